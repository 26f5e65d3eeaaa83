// SPDX-License-Identifier: MIT
#include "app/appicons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>

#include <cassert>

namespace {

using PaintFunction = void (*)(QPainter &painter);

// Scales the painter so that a picture drawn on a grid of `units` x `units` fills the
// largest square centred in box.
void MapGridToBox(QPainter &painter, const QRectF &box, qreal units)
{
    const qreal side = qMin(box.width(), box.height());
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(side / units, side / units);
}

QPen Outline(const QColor &colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The application icon on a 64-unit grid: a dish under a night-blue sky, receiving three
// signal arcs.
void PaintAppPicture(QPainter &painter)
{
    QLinearGradient sky(0, 2, 0, 62);
    sky.setColorAt(0, QColor(38, 94, 160));
    sky.setColorAt(1, QColor(10, 34, 68));
    painter.setPen(Outline(QColor(8, 26, 52), 1.5));
    painter.setBrush(sky);
    painter.drawRoundedRect(QRectF(2.5, 2.5, 59, 59), 12, 12);

    // Signal arcs, centred on the dish's feed and opening towards the upper right.
    const QPointF feed(27, 37);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Outline(QColor(255, 183, 3), 4.5));
    for (qreal radius : {11.0, 19.0, 27.0}) {
        const QRectF circle(feed.x() - radius, feed.y() - radius, 2 * radius, 2 * radius);
        painter.drawArc(circle, 15 * 16, 60 * 16);
    }

    // Stand and foot.
    painter.setPen(Outline(QColor(200, 210, 225), 4.5));
    painter.drawLine(QPointF(21, 44), QPointF(16, 56));
    painter.drawLine(QPointF(10, 56), QPointF(26, 56));

    // The dish: a bowl facing the feed, tilted up and to the right.
    painter.save();
    painter.translate(20, 40);
    painter.rotate(-45);
    QPainterPath bowl;
    bowl.moveTo(-16, 0);
    bowl.cubicTo(-12, 13, 12, 13, 16, 0);
    bowl.closeSubpath();
    painter.setPen(Outline(QColor(150, 165, 185), 1.5));
    painter.setBrush(QColor(240, 244, 250));
    painter.drawPath(bowl);
    painter.restore();

    // Feed arm from the bowl's centre to the feed.
    painter.setPen(Outline(QColor(240, 244, 250), 3));
    painter.drawLine(QPointF(20, 40), feed);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 183, 3));
    painter.drawEllipse(feed, 3.5, 3.5);
}

// The log icons on a 16-unit grid.
void PaintDisc(QPainter &painter, const QColor &fill, const QColor &edge)
{
    painter.setPen(Outline(edge, 1));
    painter.setBrush(fill);
    painter.drawEllipse(QPointF(8, 8), 7, 7);
}

// Red disc with a white cross.
void PaintErrorPicture(QPainter &painter)
{
    PaintDisc(painter, QColor(214, 40, 40), QColor(140, 20, 20));
    painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(5, 5), QPointF(11, 11));
    painter.drawLine(QPointF(11, 5), QPointF(5, 11));
}

// Yellow triangle with a black exclamation mark.
void PaintWarningPicture(QPainter &painter)
{
    const QPointF corners[] = {{8, 1}, {15.2, 14.5}, {0.8, 14.5}};
    painter.setPen(Outline(QColor(150, 110, 0), 1));
    painter.setBrush(QColor(255, 214, 10));
    painter.drawPolygon(corners, 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRect(QRectF(7, 5, 2, 5));
    painter.drawRect(QRectF(7, 11.2, 2, 2));
}

// Green disc with a white tick.
void PaintSuccessPicture(QPainter &painter)
{
    PaintDisc(painter, QColor(43, 147, 72), QColor(20, 90, 40));
    painter.setPen(Outline(Qt::white, 2.2));
    painter.setBrush(Qt::NoBrush);
    const QPointF tick[] = {{4.5, 8.2}, {7, 10.8}, {11.6, 5.3}};
    painter.drawPolyline(tick, 3);
}

// White speech bubble with a blue letter i.
void PaintInformationPicture(QPainter &painter)
{
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(1, 1, 14, 11), 3.5, 3.5);
    QPainterPath tail;
    const QPointF tailCorners[] = {{4, 11}, {3, 15.2}, {8, 11}};
    tail.addPolygon(QPolygonF(std::begin(tailCorners), std::end(tailCorners)));
    tail.closeSubpath();
    painter.setPen(Outline(QColor(70, 100, 150), 1));
    painter.setBrush(Qt::white);
    painter.drawPath(bubble.united(tail));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 230));
    painter.drawEllipse(QPointF(8, 3.9), 1.25, 1.25);
    painter.drawRect(QRectF(7, 5.8, 2, 4.7));
}

PaintFunction MessageTypePicture(MessageType type)
{
    switch (type) {
    case MessageType::Error: return PaintErrorPicture;
    case MessageType::Warning: return PaintWarningPicture;
    case MessageType::Success: return PaintSuccessPicture;
    case MessageType::Information: return PaintInformationPicture;
    }
    assert(!"appicons: unknown message type");
    return PaintInformationPicture;
}

void PaintPicture(QPainter &painter, const QRectF &box, qreal gridUnits, PaintFunction paint)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    MapGridToBox(painter, box, gridUnits);
    paint(painter);
    painter.restore();
}

// An icon that paints its picture for every size asked for, so a screen at twice the
// pixel density gets a picture drawn at twice the size rather than an enlarged one. The
// pixmaps are cached: a log view asks for one per row it paints.
class DrawnIconEngine : public QIconEngine {
public:
    DrawnIconEngine(const char *name, qreal gridUnits, PaintFunction paint)
        : name(name), gridUnits(gridUnits), paintPicture(paint) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        painter->save();
        if (mode == QIcon::Disabled)
            painter->setOpacity(0.4);
        PaintPicture(*painter, rect, gridUnits, paintPicture);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        const QString cacheKey = QStringLiteral("tessaro-icon-%1-%2x%3-%4")
                                     .arg(QLatin1String(name))
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(int(mode));
        QPixmap picture;
        if (QPixmapCache::find(cacheKey, &picture))
            return picture;
        picture = QPixmap(size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        painter.end();
        QPixmapCache::insert(cacheKey, picture);
        return picture;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int side : {16, 20, 24, 32, 48, 64, 128, 256})
            sizes.append(QSize(side, side));
        return sizes;
    }

    QString key() const override { return QStringLiteral("tessaro-drawn"); }
    QIconEngine *clone() const override { return new DrawnIconEngine(*this); }

private:
    const char *name;
    qreal gridUnits;
    PaintFunction paintPicture;
};

const char *MessageTypeIconName(MessageType type)
{
    switch (type) {
    case MessageType::Error: return "error";
    case MessageType::Warning: return "warning";
    case MessageType::Success: return "success";
    case MessageType::Information: return "information";
    }
    return "information";
}

constexpr qreal kAppGrid = 64;
constexpr qreal kLogGrid = 16;

}  // namespace

QIcon AppIcon()
{
    return QIcon(new DrawnIconEngine("app", kAppGrid, PaintAppPicture));
}

QIcon MessageTypeIcon(MessageType type)
{
    return QIcon(new DrawnIconEngine(MessageTypeIconName(type), kLogGrid, MessageTypePicture(type)));
}

void PaintAppIcon(QPainter &painter, const QRectF &box)
{
    PaintPicture(painter, box, kAppGrid, PaintAppPicture);
}

void PaintMessageTypeIcon(QPainter &painter, const QRectF &box, MessageType type)
{
    PaintPicture(painter, box, kLogGrid, MessageTypePicture(type));
}
