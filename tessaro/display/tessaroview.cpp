#include "display/tessaroview.h"

#include "core/tessarodoc.h"

#include <algorithm>

#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Trace lines for developers; off unless QT_LOGGING_RULES turns "tessaro.view.debug" on.
Q_LOGGING_CATEGORY(lcView, "tessaro.view", QtInfoMsg)

// Only a plain left click selects: no other button held, neither Shift nor Control.
bool IsPlainLeftClick(const QMouseEvent &event)
{
    return event.button() == Qt::LeftButton
        && !(event.buttons() & (Qt::RightButton | Qt::MiddleButton))
        && !(event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
}

} // namespace

CTessaroView::CTessaroView(CTessaroDoc &document, SurveySettings &settings, QWidget *parent)
    : QWidget(parent), renderer(document.Store(), settings)
{
    // The paint covers every pixel, so the toolkit need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    renderer.SetClientSize(width(), height());
    // The initial update: the view shows the document as it is from the start.
    renderer.Refresh(selectedChannel);
    sinceRefresh.start();
    refreshTimer.setSingleShot(true);
    connect(&refreshTimer, &QTimer::timeout, this, [this] { ApplyPendingUpdate(true); });
}

CTessaroView::~CTessaroView() = default;

void CTessaroView::OnUpdate()
{
    updatePending = true;
    if (refreshTimer.isActive())
        return;
    const qint64 wait = kRefreshInterval - sinceRefresh.elapsed();
    refreshTimer.start(int(std::max<qint64>(wait, 0)));
}

void CTessaroView::ApplyPendingUpdate(bool repaint)
{
    if (!updatePending)
        return;
    updatePending = false;
    refreshTimer.stop();
    renderer.Refresh(selectedChannel);
    sinceRefresh.restart();
    if (repaint)
        update();
}

const SurveyViewRenderer &CTessaroView::Renderer()
{
    ApplyPendingUpdate(true);
    return renderer;
}

int CTessaroView::SelectedChannel() const
{
    return selectedChannel;
}

void CTessaroView::paintEvent(QPaintEvent *)
{
    // Qt's backing store is the off-screen bitmap; the whole view is drawn in one pass.
    ApplyPendingUpdate(false);
    QPainter painter(this);
    renderer.Render(painter);
}

void CTessaroView::resizeEvent(QResizeEvent *event)
{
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
    int channel = -1;
    double value = 0.0;
    // The bars as they are now, not as last refreshed.
    ApplyPendingUpdate(true);
    if (!renderer.SelectChannelAt(at.x(), at.y(), channel, value))
        return;
    selectedChannel = channel;
    qCDebug(lcView, "Click at %3d, %2.2f", channel, value);
    OnUpdate();
}
