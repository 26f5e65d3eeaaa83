// SPDX-License-Identifier: MIT
#include "display/qtgeometry.h"

#include <QPainter>
#include <QString>

// Places and measures text for the layouts: Qt draws from the baseline, hence the added ascent,
// and texts are decoded as UTF-8.
void DrawTextAt(QPainter &painter, int x, int y, const QString &text)
{
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
}

TextExtent QtTextMetrics::Extent(std::string_view text) const
{
    const QString qtext = QString::fromUtf8(text.data(), qsizetype(text.size()));
    return {metrics.horizontalAdvance(qtext), metrics.height()};
}
