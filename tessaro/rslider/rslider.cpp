// SPDX-License-Identifier: MIT
#include "rslider/rslider.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimerEvent>
#include <QWheelEvent>

#include <algorithm>

namespace {

RangeSliderKey KeyFor(int key, bool vertical)
{
    switch (key) {
    case Qt::Key_Left:
        return vertical ? RangeSliderKey::Other : RangeSliderKey::Decrease;
    case Qt::Key_Right:
        return vertical ? RangeSliderKey::Other : RangeSliderKey::Increase;
    case Qt::Key_Up:
        return vertical ? RangeSliderKey::Decrease : RangeSliderKey::Other;
    case Qt::Key_Down:
        return vertical ? RangeSliderKey::Increase : RangeSliderKey::Other;
    case Qt::Key_Home:
        return RangeSliderKey::Home;
    case Qt::Key_End:
        return RangeSliderKey::End;
    default:
        return RangeSliderKey::Other;
    }
}

// Halfway between the two colours: a line in it shows on either of them, in a light palette
// as in a dark one.
QColor Between(const QColor &a, const QColor &b)
{
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

}  // namespace

CRangeSlider::CRangeSlider(QWidget *parent, int style) : QWidget(parent), sliderStyle(style)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::ArrowCursor);
    // Every paint covers the whole control.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(IsVertical() ? QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding)
                               : QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed));
}

void CRangeSlider::Set(int min, int max, int lower, int upper, int minSpan, int step)
{
    state.Set({min, max, lower, upper, minSpan, step});
    update();
}

QSize CRangeSlider::sizeHint() const
{
    return SizeInThumbs(12);
}

QSize CRangeSlider::minimumSizeHint() const
{
    return SizeInThumbs(3);  // the track needs some length beyond the two thumbs
}

QSize CRangeSlider::SizeInThumbs(int thumbs) const
{
    // As thick as the style's scroll bars, so that the thumbs are their arrow buttons.
    const int thickness = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return IsVertical() ? QSize(thickness, thumbs * thickness) : QSize(thumbs * thickness, thickness);
}

RangeSliderGeometry CRangeSlider::Geometry() const
{
    return IsVertical() ? RangeSliderGeometry(state.Values(), width(), height())
                        : RangeSliderGeometry(state.Values(), height(), width());
}

std::int64_t CRangeSlider::AlongAxis(const QMouseEvent *event) const
{
    const QPoint point = event->position().toPoint();
    return IsVertical() ? point.y() : point.x();
}

void CRangeSlider::Changed()
{
    const RangeSliderValues &v = state.Values();
    emit rangeChanged(v.min, v.max, v.lower, v.upper, v.minSpan, v.step);
}

bool CRangeSlider::WantsKey(const QKeyEvent *event) const
{
    // While a press is active every key comes here, so that Escape can cancel it.
    if (state.Zone() != RangeSliderZone::None)
        return true;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

bool CRangeSlider::event(QEvent *event)
{
    // Keep the slider's keys from being taken as shortcuts of the window around it.
    if (event->type() == QEvent::ShortcutOverride && WantsKey(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void CRangeSlider::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}

void CRangeSlider::contextMenuEvent(QContextMenuEvent *event)
{
    if (!capturing)
        setFocus(Qt::OtherFocusReason);
    event->accept();  // not passed on to the parent
}

void CRangeSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    Press(AlongAxis(event), false);
}

void CRangeSlider::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    Press(AlongAxis(event), true);
}

void CRangeSlider::Press(std::int64_t p, bool doubleClick)
{
    setFocus(Qt::MouseFocusReason);
    capturing = true;
    pointer = p;
    const RangeSliderState::PressResult press = state.Press(Geometry(), p, doubleClick);
    update();  // the pressed track part or thumb changes its look
    if (press.toggled) {
        Changed();  // even when the toggle changed nothing
        capturing = false;
        return;
    }
    if (press.zone == RangeSliderZone::LowTrack || press.zone == RangeSliderZone::HighTrack)
        AutoPage(kFirstRepeatDelayMs);
}

void CRangeSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (!capturing) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    pointer = AlongAxis(event);
    if (state.DragTo(Geometry(), pointer)) {
        update();
        Changed();
    }
}

void CRangeSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    capturing = false;
    if (state.Release())
        update();
    repeatTimer.stop();
}

void CRangeSlider::AutoPage(int delayMs)
{
    const int direction = state.AutoPageDirection(Geometry(), pointer);
    if (direction == 0)
        return;
    if (state.Page(direction)) {
        update();
        Changed();
    }
    repeatTimer.start(delayMs, this);
}

void CRangeSlider::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != repeatTimer.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    AutoPage(kRepeatDelayMs);
}

void CRangeSlider::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape && state.CancelPress()) {
        update();
        Changed();
        return;
    }
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        if (state.Page(key == Qt::Key_PageUp ? -1 : +1)) {
            update();
            Changed();
        }
        return;
    }
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    if (state.Key(KeyFor(key, IsVertical()), ctrl)) {
        update();
        Changed();
    }
    if (!WantsKey(event))
        event->ignore();  // for the window around the slider (Enter, Escape, mnemonics)
}

void CRangeSlider::wheelEvent(QWheelEvent *event)
{
    if (event->buttons() != Qt::NoButton || event->modifiers() != Qt::NoModifier) {
        event->ignore();
        return;
    }
    const RangeWheelAction action = WheelAction(QApplication::wheelScrollLines(), event->angleDelta().y());
    switch (action.kind) {
    case RangeWheelAction::Kind::None:
        event->ignore();
        return;
    case RangeWheelAction::Kind::Page:
        if (state.Page(action.pageDirection)) {
            update();
            Changed();
        }
        break;
    case RangeWheelAction::Kind::Keys:
        for (int i = 0; i < action.presses; ++i) {
            if (state.Key(action.key, false)) {
                update();
                Changed();
            }
        }
        break;
    }
    event->accept();
}

void CRangeSlider::paintEvent(QPaintEvent *)
{
    const RangeSliderGeometry geometry = Geometry();
    const int t = geometry.Thickness();
    const int length = geometry.Length();
    // Positions far outside the control (a degenerate configuration) are drawn at its edge.
    const auto clampToView = [&](std::int64_t p) { return int(std::clamp<std::int64_t>(p, -t, length + t)); };
    const int start = clampToView(geometry.RangeStart());
    const int end = clampToView(geometry.RangeEnd());
    const auto axisRect = [&](int from, int to) {
        return IsVertical() ? QRect(0, from, t, to - from) : QRect(from, 0, to - from, t);
    };

    // The track is a groove in the colour of an edit field, framed by a line that stands out
    // from the window around it, so that both its ends show wherever the thumbs are.
    const QPalette &colours = palette();
    const QColor track = colours.color(isEnabled() ? QPalette::Base : QPalette::Button);
    const QColor shadow = colours.color(QPalette::Dark);
    const QColor frame =
        Between(colours.color(QPalette::Window), colours.color(QPalette::WindowText));
    const RangeSliderZone zone = state.Zone();

    QPainter painter(this);
    const auto fill = [&](int from, int to, const QColor &colour) {
        if (to > from)
            painter.fillRect(axisRect(from, to), colour);
    };
    fill(0, start, zone == RangeSliderZone::LowTrack ? shadow : track);
    fill(start, end, isEnabled() && hasFocus() ? colours.color(QPalette::Highlight) : shadow);
    fill(end, length, zone == RangeSliderZone::HighTrack ? shadow : track);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    PaintThumb(painter, axisRect(start - t, start), true, zone == RangeSliderZone::LowerThumb);
    PaintThumb(painter, axisRect(end, end + t), false, zone == RangeSliderZone::UpperThumb);
}

void CRangeSlider::PaintThumb(QPainter &painter, const QRect &thumb, bool lowerThumb, bool hot) const
{
    if (thumb.isEmpty())
        return;
    // A scroll bar's arrow button pointing at the range: the lower thumb is the button that
    // scrolls toward the end (right or down), the upper one the button that scrolls toward
    // the start. The style draws it on a scroll bar of its own thickness, and the button is
    // scaled from there onto the thumb's square.
    const int t = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    QStyleOptionSlider option;
    option.initFrom(this);
    option.direction = Qt::LeftToRight;  // the slider's min is left even in right-to-left layouts
    option.orientation = IsVertical() ? Qt::Vertical : Qt::Horizontal;
    option.rect = IsVertical() ? QRect(0, 0, t, 4 * t) : QRect(0, 0, 4 * t, t);
    option.minimum = 0;
    option.maximum = 1;
    option.pageStep = 1;
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus | QStyle::State_Horizontal);
    if (!IsVertical())
        option.state |= QStyle::State_Horizontal;
    const QStyle::SubControl button = lowerThumb ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine;
    option.subControls = button;
    if (hot) {
        option.state |= QStyle::State_MouseOver;
        option.activeSubControls = button;
    }
    const QRect source = style()->subControlRect(QStyle::CC_ScrollBar, &option, button, this);
    if (source.isEmpty())
        return;

    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(thumb.topLeft());
    painter.scale(double(thumb.width()) / source.width(), double(thumb.height()) / source.height());
    painter.translate(-source.topLeft());
    painter.setClipRect(source);
    style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
    painter.restore();
}

bool RangeSliderSet(CRangeSlider *slider, int min, int max, int lower, int upper, int minSpan, int step)
{
    if (!slider)
        return false;
    slider->Set(min, max, lower, upper, minSpan, step);
    return true;
}
