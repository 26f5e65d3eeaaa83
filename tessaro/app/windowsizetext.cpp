// SPDX-License-Identifier: MIT
#include "app/windowsizetext.h"

#include "core/sessiontypes.h"

#include <cstdint>

// Refuses anything but ASCII digits before converting, so signs and spaces never reach the
// conversion, then sorts the number by range.
WindowSizeReading ReadWindowSizeText(const QString &text)
{
    bool ok = !text.isEmpty();
    for (QChar c : text)
        ok = ok && c >= u'0' && c <= u'9';
    const qulonglong value = ok ? text.toULongLong(&ok) : 0;
    if (!ok || value > UINT32_MAX)
        return {kDefaultWindowSize, true};
    // 3000000000 passes the check above but exceeds INT32_MAX.
    if (value > qulonglong(INT32_MAX) || value < kMinWindowSize)
        return {kMinWindowSize, true};
    if (value > kMaxWindowSize)
        return {kMaxWindowSize, true};
    return {int(value), false};
}
