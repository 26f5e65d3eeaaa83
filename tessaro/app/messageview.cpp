#include "app/messageview.h"

#include "app/messagelogdisplay.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>

CMessageView::CMessageView(QWidget *parent) : QTableView(parent)
{
    display = new MessageLogDisplay(this);
    display->setSourceModel(&log);
    setModel(display);

    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setIconSize(QSize(16, 16));
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerItem);  // the scroll value counts rows
    setFocusPolicy(Qt::StrongFocus);
    setTabKeyNavigation(false);  // Tab goes on to the next control, not the next column

    // The selection shows also when the log does not have the focus.
    QPalette colours = palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    setPalette(colours);

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(qMax(18, fontMetrics().height() + 4));

    QHeaderView *columns = horizontalHeader();
    columns->setSectionsMovable(true);
    columns->setHighlightSections(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns->setStretchLastSection(false);
    columns->setMinimumSectionSize(kIconColumnWidth);
    columns->resizeSection(MessageLog::IconColumn, kIconColumnWidth);
    columns->resizeSection(MessageLog::TimestampColumn, kTimestampColumnWidth);
    columns->resizeSection(MessageLog::TypeColumn, kTypeColumnWidth);

    // New rows are followed while the view is at its end: the newest row stays in view also
    // when the scroll range changes after it was scrolled to, for instance when the
    // horizontal scroll bar appears with the vertical one. Scrolling up stops following,
    // scrolling back to the end resumes it.
    QScrollBar *rows = verticalScrollBar();
    connect(rows, &QScrollBar::valueChanged, this,
            [this, rows](int value) { FollowNewest(value == rows->maximum()); });
    connect(rows, &QScrollBar::rangeChanged, this, [this, rows](int, int maximum) {
        if (followingNewest)
            rows->setValue(maximum);
    });

    auto *hint = new QToolButton(viewport());
    hint->setText("New rows below");
    hint->setToolTip("Show the newest row and follow new rows again");
    hint->setArrowType(Qt::DownArrow);
    hint->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    hint->setAutoRaise(false);
    hint->setFocusPolicy(Qt::NoFocus);
    hint->hide();
    connect(hint, &QToolButton::clicked, this, [this] {
        FollowNewest(true);
        Refresh();
    });
    newRowsHint = hint;

    pendingRefresh.setSingleShot(true);
    connect(&pendingRefresh, &QTimer::timeout, this, &CMessageView::Refresh);
    // After the view's own handling of the new rows, which is connected first.
    connect(display, &QAbstractItemModel::rowsInserted, this, &CMessageView::RowsAdded);
    connect(display, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex &, int first, int last) {
                if (first == 0)
                    OldestRowsRemoved(last - first + 1);
            });
}

void CMessageView::AddMessage(MessageType type, const std::string &text)
{
    log.AddMessage(type, text);
}

// The first row after a quiet spell is painted at once. Rows that follow within the refresh
// interval wait for its end: the view's own relayout for them, which would repaint the rows
// and the scroll bar each time the event loop runs, is put off until then, so that a burst
// is laid out, scrolled to and painted once. A row that comes when the interval is over is
// painted at once, also while the event loop is kept busy.
void CMessageView::RowsAdded()
{
    if (!followingNewest && !newRowsHint->isVisible()) {
        PlaceNewRowsHint();
        newRowsHint->show();
    }
    const auto elapsed = std::chrono::milliseconds(sinceRefresh.isValid() ? sinceRefresh.elapsed() : 0);
    if (!sinceRefresh.isValid() || elapsed >= refreshInterval)
        Refresh();
    else if (!pendingRefresh.isActive())
        pendingRefresh.start(refreshInterval - elapsed);
}

void CMessageView::doItemsLayout()
{
    if (pendingRefresh.isActive()) {
        layoutPutOff = true;
        return;
    }
    QTableView::doItemsLayout();
}

// Lays out, scrolls the newest row into view and paints without waiting for the event loop.
void CMessageView::Refresh()
{
    pendingRefresh.stop();
    sinceRefresh.start();
    if (layoutPutOff) {
        layoutPutOff = false;
        QTableView::doItemsLayout();
    }
    if (followingNewest)
        scrollToBottom();
    if (isVisible())
        viewport()->repaint();
}

// The rows the user is reading move up by the rows that went; the view moves with them.
void CMessageView::OldestRowsRemoved(int count)
{
    if (followingNewest)
        return;
    QScrollBar *rows = verticalScrollBar();
    rows->setValue(std::max(0, rows->value() - count));
}

void CMessageView::FollowNewest(bool follow)
{
    followingNewest = follow;
    if (follow)
        newRowsHint->hide();
}

// In the bottom right corner of the rows, clear of the scroll bars.
void CMessageView::PlaceNewRowsHint()
{
    newRowsHint->adjustSize();
    const QRect rows = viewport()->rect();
    const int margin = 6;
    newRowsHint->move(rows.right() - newRowsHint->width() - margin,
                      rows.bottom() - newRowsHint->height() - margin);
}

void CMessageView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    PlaceNewRowsHint();
}

void CMessageView::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    FitMessageColumn();
    // Rows may have come in while the pane was hidden.
    if (followingNewest)
        scrollToBottom();
}

// At the first showing the message column takes the width that the other three leave, less
// the vertical scroll bar that the rows will soon need; the columns are not resized later.
void CMessageView::FitMessageColumn()
{
    if (messageColumnFitted)
        return;
    messageColumnFitted = true;
    const int others = kIconColumnWidth + kTimestampColumnWidth + kTypeColumnWidth;
    const int scrollBar = verticalScrollBar()->isVisible() ? 0 : verticalScrollBar()->sizeHint().width();
    horizontalHeader()->resizeSection(MessageLog::MessageColumn,
                                      qMax(kTypeColumnWidth, viewport()->width() - others - scrollBar));
}
