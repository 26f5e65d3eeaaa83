#include "app/windowsizetext.h"

#include <cstdint>

namespace {
constexpr int kMinimum = 1;
constexpr int kMaximum = 100;
constexpr int kNotANumber = 10;
}

WindowSizeReading ReadWindowSizeText(const QString &text)
{
    bool ok = !text.isEmpty();
    for (QChar c : text)
        ok = ok && c >= u'0' && c <= u'9';
    const qulonglong value = ok ? text.toULongLong(&ok) : 0;
    if (!ok || value > UINT32_MAX)
        return {kNotANumber, true};
    if (value > qulonglong(INT32_MAX) || value < kMinimum)
        return {kMinimum, true};
    if (value > kMaximum)
        return {kMaximum, true};
    return {int(value), false};
}
