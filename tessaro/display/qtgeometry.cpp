#include "display/qtgeometry.h"

#include <QString>

TextExtent QtTextMetrics::Extent(std::string_view text) const
{
    const QString qtext = QString::fromUtf8(text.data(), qsizetype(text.size()));
    return {metrics.horizontalAdvance(qtext), metrics.height()};
}
