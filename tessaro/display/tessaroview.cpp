// SPDX-License-Identifier: MIT
#include "display/tessaroview.h"

#include "core/tessarodoc.h"
#include "display/channelkeys.h"
#include "display/qtgeometry.h"
#include "display/viewstyle.h"

#include <algorithm>
#include <cstdlib>

#include <QHelpEvent>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <optional>

namespace {

// Trace lines for developers; off unless QT_LOGGING_RULES turns "tessaro.view.debug" on.
Q_LOGGING_CATEGORY(lcView, "tessaro.view", QtInfoMsg)

// Only a plain left click selects: no other button held, neither Shift nor Control.
bool IsPlainLeftClick(const QMouseEvent &event)
{
    // button() is the one that caused the event, while buttons() holds all that are down, the left
    // one included; so only the right and middle ones are tested there.
    return event.button() == Qt::LeftButton
        && !(event.buttons() & (Qt::RightButton | Qt::MiddleButton))
        && !(event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
}

// An empty result means that the key is not one of the view's own, and keyPressEvent then leaves
// it to the base class.
std::optional<ChannelKey> ChannelKeyOf(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return ChannelKey::Previous;
    case Qt::Key_Right:
        return ChannelKey::Next;
    case Qt::Key_PageUp:
        return ChannelKey::PageBack;
    case Qt::Key_PageDown:
        return ChannelKey::PageForward;
    case Qt::Key_Home:
        return ChannelKey::First;
    case Qt::Key_End:
        return ChannelKey::Last;
    default:
        return std::nullopt;
    }
}

} // namespace

CTessaroView::CTessaroView(CTessaroDoc &document, SurveySettings &settings, QWidget *parent)
    : QWidget(parent), renderer(document.Store(), settings)
{
    // The paint covers every pixel, so the toolkit need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);  // for the resize cursor over the history's divider
    renderer.SetClientSize(width(), height());
    // The initial update: the view shows the document as it is from the start.
    renderer.Refresh(selectedChannel);
    // The clock must run before the first OnUpdate, which reads the time elapsed since the last
    // refresh.
    sinceRefresh.start();
    refreshTimer.setSingleShot(true);
    connect(&refreshTimer, &QTimer::timeout, this, [this] { ApplyPendingUpdate(true); });
}

CTessaroView::~CTessaroView() = default;

void CTessaroView::OnUpdate()
{
    updatePending = true;
    // A running timer already covers this update, so any number of samples in between lead to a
    // single refresh.
    if (refreshTimer.isActive())
        return;
    // A refresh 5 ms ago leaves 11 ms to wait. After 200 ms the difference is negative and becomes
    // 0, which still goes through the event loop, so the caller never waits for a query.
    const qint64 wait = kRefreshInterval - sinceRefresh.elapsed();
    refreshTimer.start(int(std::max<qint64>(wait, 0)));
}

// Shared by the timer, the paint and callers that need current data at once; whichever comes first
// does the work and the others find nothing pending.
void CTessaroView::ApplyPendingUpdate(bool repaint)
{
    if (!updatePending)
        return;
    updatePending = false;
    // If a paint or click got here before the timer, a timer left running could fire for a later
    // update sooner than the interval allows.
    refreshTimer.stop();
    renderer.Refresh(selectedChannel);
    sinceRefresh.restart();
    // Not asked for from within a paint, which is about to show the new data anyway and would only
    // cause another paint.
    if (repaint)
        update();
}

const SurveyViewRenderer &CTessaroView::Renderer()
{
    ApplyPendingUpdate(true);
    return renderer;
}

void CTessaroView::SetHistoryShown(bool shown)
{
    if (shown == renderer.IsHistoryShown())
        return;
    renderer.SetHistoryShown(shown);
    // Marked pending by hand, since no sample has arrived: a pane just shown has no data until a
    // refresh queries it.
    updatePending = true;
    ApplyPendingUpdate(true);
}

void CTessaroView::SetHistoryPercent(int percent)
{
    renderer.SetHistoryPercent(percent);
    // The share changes only the layout, not the statistics, so a repaint is enough.
    update();
}

bool CTessaroView::OnHistoryDivider(int y) const
{
    constexpr int kGrip = 3;
    const PixelRect &history = renderer.Areas().history;
    // Rows up to three pixels to either side count, so a line at 300 can be caught from 297 to
    // 303. Only the row is tested, not the column.
    return renderer.IsHistoryShown() && history.Height() > 0 && std::abs(y - history.top) <= kGrip;
}

void CTessaroView::SetReference(const SurveyStore *reference, const std::string &name)
{
    renderer.SetReference(reference, name);
    OnUpdate();
}

int CTessaroView::SelectedChannel() const
{
    return selectedChannel;
}

bool CTessaroView::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    // Goes through Renderer() so that a pending update is applied before the text is looked up.
    const std::string text = Renderer().ToolTipAt(help->pos().x(), help->pos().y());
    if (text.empty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), QString::fromStdString(text), this);
    }
    return true;
}

void CTessaroView::paintEvent(QPaintEvent *)
{
    // Qt's backing store is the off-screen bitmap; the whole view is drawn in one pass.
    ApplyPendingUpdate(false);
    QPainter painter(this);
    renderer.Render(painter);
    // Drawn after the view, which paints every pixel and would cover the frame.
    if (hasFocus())
        DrawFocusFrame(painter);
}

// A dotted line just inside the channel graph's area, in the view's text colour: the
// style's focus rectangle would not show on the view's dark background.
void CTessaroView::DrawFocusFrame(QPainter &painter) const
{
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, hence -2 at
    // the far sides: an area 100 wide gets lines in columns 1 and 98, one pixel inside either
    // edge.
    const QRect area = ToQRect(renderer.Areas().channelGraph).adjusted(1, 1, -2, -2);
    if (area.isEmpty())
        return;
    painter.setPen(QPen(QColor(viewstyle::kText), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);
}

void CTessaroView::focusInEvent(QFocusEvent *event)
{
    // The focus frame appears or goes with the focus, so both focus handlers ask for a repaint.
    update();
    QWidget::focusInEvent(event);
}

void CTessaroView::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}

void CTessaroView::resizeEvent(QResizeEvent *event)
{
    // No repaint is requested, as Qt sends a paint event after a resize.
    renderer.SetClientSize(width(), height());
    QWidget::resizeEvent(event);
}

void CTessaroView::mousePressEvent(QMouseEvent *event)
{
    if (!IsPlainLeftClick(*event)) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    // Tested before the channels, so that a press on the line starts a drag and leaves the
    // selection alone.
    if (OnHistoryDivider(at.y())) {
        draggingDivider = true;
        return;
    }
    int channel = -1;
    double value = 0.0;
    // The bars as they are now, not as last refreshed.
    ApplyPendingUpdate(true);
    if (!renderer.SelectChannelAt(at.x(), at.y(), channel, value))
        return;
    qCDebug(lcView, "Click at %3d, %2.2f", channel, value);
    SelectChannel(channel);
}

void CTessaroView::mouseMoveEvent(QMouseEvent *event)
{
    const int y = int(event->position().y());
    if (draggingDivider) {
        const ViewAreas &areas = renderer.Areas();
        const int lower = areas.history.bottom - areas.channelGraph.top;
        // Guards the division. Adding half the divisor rounds to the nearest per cent: for a lower
        // part from 200 to 600 and the mouse at 497, (103 * 100 + 200) / 400 gives 26 for 25.75.
        if (lower > 0)
            SetHistoryPercent(((areas.history.bottom - y) * 100 + lower / 2) / lower);
        return;
    }
    if (OnHistoryDivider(y))
        setCursor(Qt::SplitVCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void CTessaroView::mouseReleaseEvent(QMouseEvent *event)
{
    // Only the left button ends the drag; releasing another one meanwhile leaves it going.
    if (draggingDivider && event->button() == Qt::LeftButton) {
        draggingDivider = false;
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void CTessaroView::keyPressEvent(QKeyEvent *event)
{
    const std::optional<ChannelKey> key = ChannelKeyOf(event->key());
    // The keypad flag is ignored because arrow and page keys on the numeric keypad carry it. With
    // any other modifier the key is passed on.
    if (!key || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    SelectChannel(ChannelAfterKey(selectedChannel, *key));
}

void CTessaroView::SelectChannel(int channel)
{
    // The renderer learns of the new channel only at the next refresh, which OnUpdate schedules;
    // several quick key presses may thus share one query.
    selectedChannel = channel;
    OnUpdate();
}
