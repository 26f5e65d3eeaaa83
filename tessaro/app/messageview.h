// SPDX-License-Identifier: MIT
// The message log pane: a report-style table of the log rows (icon, time stamp, type,
// message), each row in its type's colour, at most 1000 rows, the newest kept in view while
// the view is at its end. A user who scrolls up to read is left where he is, also when the
// oldest rows go, and a "New rows below" button over the rows takes him back to the end.
// The user may drag the column headers into another order; rows still fill the columns by
// meaning. Tab leaves the log: it is one stop of the window's focus chain. The main window
// hands the view to the document (CTessaroDoc::SetMessageView), which logs "Tessaro
// started" as its first row.
//
// The log is also a tool: rows can be copied (Ctrl+C, each row as tessaro-cli prints it),
// saved (Save Log..., every row the log holds), narrowed to the errors and warnings, and
// searched (Ctrl+F opens a find bar over the rows; F3 and Shift+F3 find again). The
// commands are in the pane's context menu and in Actions() for the main window's menu.
//
// A new row is shown at once, even while a long operation keeps the event loop busy. At
// sweep speed (several rows per channel step) the rows that follow it within the refresh
// interval join the table, are laid out, scrolled to and painted together when the
// interval ends, so that logging does not slow the sweep. What the user acts on at once
// (Select All, Find, the filter, Save Log) first shows the rows still waiting.
#pragma once

#include "app/messagelogfind.h"
#include "app/throttledcall.h"
#include "core/messagelog.h"
#include "core/messageview.h"

#include <QTableView>

#include <chrono>
#include <functional>

class MessageFindBar;
class MessageLogDisplay;
class MessageLogFilter;
class QAbstractButton;
class QAction;

class CMessageView : public QTableView, public MessageView {
    Q_OBJECT
public:
    // Rows at sweep speed cannot be read one by one; 25 refreshes a second look live and
    // cost the sweep less than one a frame, since every refresh lays out and paints the rows.
    static constexpr std::chrono::milliseconds kRefreshInterval{40};
    static constexpr int kIconColumnWidth = 20;
    static constexpr int kTimestampColumnWidth = 100;
    static constexpr int kTypeColumnWidth = 100;

    explicit CMessageView(QWidget *parent = nullptr);

    void AddMessage(MessageType type, const std::string &text) override;
    // Shows the rows that wait for the end of the refresh interval now.
    void ShowWaitingRows();

    const MessageLog &Log() const { return log; }
    QAbstractButton *NewRowsHint() const { return newRowsHint; }
    MessageFindBar *FindBar() const { return findBar; }

    // --- the log as a tool ---
    // Copy, Select All, Find..., Find Next, Find Previous, Save Log..., All Rows, Errors and
    // Warnings Only, in the order of the context menu (nulls are separators).
    QList<QAction *> Actions() const { return actions; }
    // The selected rows as Copy puts them on the clipboard.
    QString SelectedRowsText() const;
    void CopySelectedRows();
    void SetErrorsAndWarningsOnly(bool only);
    bool ErrorsAndWarningsOnly() const;
    void OpenFindBar();
    // Selects the next (previous) shown row that contains text; fromCurrent lets the
    // current row itself be found. False when no row contains it.
    bool Find(const QString &text, FindDirection direction, bool fromCurrent);
    // Save Log...: asks for a file and writes every row the log holds into it.
    void SaveLog();
    // Writes every row as tessaro-cli prints it; false with the reason when it fails.
    bool WriteLog(const QString &file, QString &error) const;
    // The file dialog of Save Log (tests answer it): the file to write, empty to cancel.
    std::function<QString(QWidget *parent, const QString &suggested)> chooseLogFile;

    // For tests: how long rows are collected before the next repaint.
    void SetRefreshInterval(std::chrono::milliseconds interval) { refresh.SetInterval(interval); }
    // For tests: the clock of the refresh rule.
    void SetClockForTesting(std::function<ThrottledCall::Millis()> clock)
    {
        refresh.SetClockForTesting(std::move(clock));
    }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void RowsAdded();
    void OldestRowsRemoved(int count);
    void FollowNewest(bool follow);
    void PlaceNewRowsHint();
    void Refresh();
    void FitMessageColumn();
    void CreateActions();
    void PlaceFindBar();

    MessageLog log;
    MessageLogFilter *filter;
    MessageLogDisplay *display;
    MessageFindBar *findBar;
    QList<QAction *> actions;
    QAction *copyAction = nullptr;
    QAction *errorsAndWarningsOnlyAction = nullptr;
    QAction *allRowsAction = nullptr;
    QString lastFindText;
    QAbstractButton *newRowsHint;
    ThrottledCall refresh{kRefreshInterval, [this] { Refresh(); }};
    bool paintAtOnce = false;
    bool followingNewest = true;
    bool messageColumnFitted = false;
};
