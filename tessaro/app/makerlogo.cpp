// SPDX-License-Identifier: MIT
#include "app/makerlogo.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

// Draws a fixed 350 x 130 picture into a box of another size by moving and scaling the painter
// first, so that the later coordinates are in the logo's own units. Layers go on from back to
// front: panel, orbit, satellite, text. The caller's painter state is saved before and restored
// after.
void PaintMakerLogo(QPainter &painter, const QRectF &box)
{
    // The smaller ratio keeps the whole logo inside: a 700 x 130 box gives min(2, 1) = 1 and
    // leaves 175 free on each side.
    const qreal scale = qMin(box.width() / kMakerLogoSize.width(), box.height() / kMakerLogoSize.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(box.center().x() - scale * kMakerLogoSize.width() / 2,
                      box.center().y() - scale * kMakerLogoSize.height() / 2);
    painter.scale(scale, scale);

    // Panel with a deep blue gradient.
    QLinearGradient sky(0, 0, 0, 130);
    sky.setColorAt(0, QColor(20, 60, 120));
    sky.setColorAt(1, QColor(6, 24, 56));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sky);
    painter.drawRoundedRect(QRectF(0, 0, 350, 130), 10, 10);

    // An orbit sweeping over the wordmark, with a satellite on it.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 183, 3), 3, Qt::SolidLine, Qt::RoundCap));
    // Angles count in sixteenths of a degree, anticlockwise from three o'clock, so the arc runs
    // from 20 to 160 degrees.
    painter.drawArc(QRectF(30, 18, 290, 110), 20 * 16, 140 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 214, 90));
    painter.drawEllipse(QPointF(293, 38), 6, 6);

    // The wordmark.
    QFont name(QStringLiteral("DejaVu Sans"));
    name.setPixelSize(46);
    name.setBold(true);
    name.setLetterSpacing(QFont::AbsoluteSpacing, 5);
    painter.setFont(name);
    painter.setPen(QColor(240, 244, 250));
    painter.drawText(QRectF(0, 46, 350, 52), Qt::AlignCenter, QStringLiteral("VELORIN"));

    QFont line(QStringLiteral("DejaVu Sans"));
    line.setPixelSize(13);
    line.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    painter.setFont(line);
    painter.setPen(QColor(170, 195, 230));
    painter.drawText(QRectF(0, 98, 350, 20), Qt::AlignCenter, QStringLiteral("COMMUNICATIONS"));
    painter.restore();
}
