// SPDX-License-Identifier: MIT
#include "app/messageview.h"

#include "app/messagefindbar.h"
#include "app/messagelogdisplay.h"
#include "app/messagelogfilter.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QSaveFile>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>

CMessageView::CMessageView(QWidget *parent) : QTableView(parent)
{
    filter = new MessageLogFilter(this);
    filter->setSourceModel(&log);
    display = new MessageLogDisplay(this);
    display->setSourceModel(filter);
    setModel(display);

    setSelectionBehavior(SelectRows);
    setSelectionMode(ExtendedSelection);  // rows are selected to be copied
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
        ShowWaitingRows();
    });
    newRowsHint = hint;

    findBar = new MessageFindBar(this);
    connect(findBar, &MessageFindBar::findRequested, this,
            [this](const QString &text, FindDirection direction, bool fromCurrent) {
                Find(text, direction, fromCurrent);
            });
    connect(findBar, &MessageFindBar::closed, this, [this] { setFocus(Qt::OtherFocusReason); });
    CreateActions();

    // After the view's own handling of the new rows, which is connected first.
    connect(display, &QAbstractItemModel::rowsInserted, this, &CMessageView::RowsAdded);
    connect(display, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex &, int first, int last) {
                if (first == 0)
                    OldestRowsRemoved(last - first + 1);
            });
}

void CMessageView::CreateActions()
{
    const auto add = [this](const QString &text, QKeySequence keys, auto slot) {
        auto *action = new QAction(text, this);
        action->setShortcut(keys);
        // Only while the log (or its find bar) has the focus: Ctrl+C elsewhere is not the log's.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
        actions.append(action);
        return action;
    };
    const auto separator = [this] {
        auto *line = new QAction(this);
        line->setSeparator(true);
        addAction(line);
        actions.append(line);
    };
    copyAction = add("&Copy", QKeySequence::Copy, [this] { CopySelectedRows(); });
    copyAction->setStatusTip("Copy the selected rows of the log");
    copyAction->setEnabled(false);
    add("Select &All", QKeySequence::SelectAll, [this] {
        ShowWaitingRows();
        selectAll();
    });
    separator();
    add("&Find...", QKeySequence::Find, [this] {
        OpenFindBar();
    })->setStatusTip("Find a text in the log");
    add("Find &Next", QKeySequence::FindNext,
        [this] { Find(lastFindText, FindDirection::Forward, false); });
    add("Find Pre&vious", QKeySequence::FindPrevious,
        [this] { Find(lastFindText, FindDirection::Backward, false); });
    separator();
    allRowsAction =
        add("Show All &Rows", QKeySequence(), [this] { SetErrorsAndWarningsOnly(false); });
    errorsAndWarningsOnlyAction = add("Show &Errors and Warnings Only", QKeySequence(),
                                      [this] { SetErrorsAndWarningsOnly(true); });
    auto *shown = new QActionGroup(this);
    for (QAction *choice : {allRowsAction, errorsAndWarningsOnlyAction}) {
        choice->setCheckable(true);
        choice->setActionGroup(shown);
    }
    allRowsAction->setChecked(true);
    separator();
    add("&Save Log...", QKeySequence(), [this] {
        SaveLog();
    })->setStatusTip("Save the rows of the log to a text file");
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { copyAction->setEnabled(selectionModel()->hasSelection()); });
}

QString CMessageView::SelectedRowsText() const
{
    QList<int> rows;
    for (const QModelIndex &row : selectionModel()->selectedRows())
        rows.append(row.row());
    std::sort(rows.begin(), rows.end());
    return ShownRowsText(*display, rows);
}

void CMessageView::CopySelectedRows()
{
    const QString text = SelectedRowsText();
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void CMessageView::SetErrorsAndWarningsOnly(bool only)
{
    ShowWaitingRows();
    filter->SetErrorsAndWarningsOnly(only);
    (only ? errorsAndWarningsOnlyAction : allRowsAction)->setChecked(true);
    if (followingNewest)
        scrollToBottom();
}

bool CMessageView::ErrorsAndWarningsOnly() const { return filter->ErrorsAndWarningsOnly(); }

void CMessageView::OpenFindBar()
{
    PlaceFindBar();
    findBar->Open();
    PlaceFindBar();
}

bool CMessageView::Find(const QString &text, FindDirection direction, bool fromCurrent)
{
    lastFindText = text;
    ShowWaitingRows();
    if (text.isEmpty()) {
        findBar->ShowOutcome(true, false);
        return false;
    }
    const bool forward = direction == FindDirection::Forward;
    const QModelIndex current = currentIndex();
    // Without a current row the search starts at the first row (next) or the last (previous).
    int start = forward ? 0 : model()->rowCount() - 1;
    if (current.isValid())
        start = fromCurrent ? current.row() : current.row() + (forward ? 1 : -1);
    const int row = FindLogRow(*model(), text, start, direction);
    const int count = model()->rowCount();
    const int from = count > 0 ? ((start % count) + count) % count : 0;
    findBar->ShowOutcome(row >= 0, row >= 0 && (forward ? row < from : row > from));
    PlaceFindBar();
    if (row < 0)
        return false;
    const QModelIndex found = model()->index(row, MessageLog::MessageColumn);
    selectionModel()->setCurrentIndex(
        found, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(found);
    return true;
}

void CMessageView::SaveLog()
{
    const QString suggested = QDir::home().filePath(
        "Tessaro log " + QDateTime::currentDateTime().toString("yyyy-MM-dd HHmm") + ".txt");
    const QString file = chooseLogFile
        ? chooseLogFile(this, suggested)
        : QFileDialog::getSaveFileName(this, "Save Log", suggested,
                                       "Text files (*.txt *.log);;All files (*)");
    if (file.isEmpty())
        return;
    QString error;
    if (!WriteLog(file, error))
        QMessageBox::warning(this, "Save Log", "Could not save the log to " + file + ": " + error);
}

bool CMessageView::WriteLog(const QString &file, QString &error) const
{
    QSaveFile out(file);
    const QByteArray text = QByteArray::fromStdString(log.Text());
    if (out.open(QIODevice::WriteOnly) && out.write(text) == text.size() && out.commit())
        return true;
    error = out.errorString();
    return false;
}

// Over the top right corner of the rows.
void CMessageView::PlaceFindBar()
{
    findBar->adjustSize();
    const QRect rows = viewport()->geometry();
    findBar->move(std::max(0, rows.right() - findBar->width() - 4), rows.top() + 2);
}

void CMessageView::AddMessage(MessageType type, const std::string &text)
{
    log.Stage(type, text);
    // A refresh that runs from here may find the event loop kept busy: it paints at once.
    paintAtOnce = true;
    refresh.Request();
    paintAtOnce = false;
}

void CMessageView::ShowWaitingRows()
{
    paintAtOnce = true;
    refresh.RunNow();
    paintAtOnce = false;
}

// The waiting rows join the table in one change; the view lays them out and scrolls the
// newest into view. A refresh at the end of the interval comes from the event loop, so its
// paint joins the window's next repaint, with the survey view's; others paint at once.
void CMessageView::Refresh()
{
    log.PublishStaged();
    executeDelayedItemsLayout();
    if (followingNewest)
        scrollToBottom();
    if (!isVisible())
        return;
    if (paintAtOnce)
        viewport()->repaint();
    else
        viewport()->update();
}

void CMessageView::RowsAdded()
{
    if (!followingNewest && !newRowsHint->isVisible()) {
        PlaceNewRowsHint();
        newRowsHint->show();
    }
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
    PlaceFindBar();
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
