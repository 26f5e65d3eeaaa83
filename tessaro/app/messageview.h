// The message log pane: a report-style table of the log rows (icon, time stamp, type,
// message), each row in its type's colour, at most 1000 rows, the newest kept in view while
// the view is at its end. A user who scrolls up to read is left where he is, also when the
// oldest rows go, and a "New rows below" button over the rows takes him back to the end.
// The user may drag the column headers into another order; rows still fill the columns by
// meaning. Tab leaves the log: it is one stop of the window's focus chain. The main window
// hands the view to the document (CTessaroDoc::SetMessageView), which logs "Tessaro
// started" as its first row.
//
// A new row is painted at once, even while a long operation keeps the event loop busy. At
// sweep speed (several rows per channel step) the rows that follow it within the refresh
// interval are laid out, scrolled to and painted together when the interval ends, so that
// logging does not slow the sweep.
#pragma once

#include "core/messagelog.h"
#include "core/messageview.h"

#include <QElapsedTimer>
#include <QTableView>
#include <QTimer>

#include <chrono>

class MessageLogDisplay;
class QAbstractButton;

class CMessageView : public QTableView, public MessageView {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kRefreshInterval{40};
    static constexpr int kIconColumnWidth = 20;
    static constexpr int kTimestampColumnWidth = 100;
    static constexpr int kTypeColumnWidth = 100;

    explicit CMessageView(QWidget *parent = nullptr);

    void AddMessage(MessageType type, const std::string &text) override;

    const MessageLog &Log() const { return log; }
    QAbstractButton *NewRowsHint() const { return newRowsHint; }

    // For tests: how long rows are collected before the next repaint.
    void SetRefreshInterval(std::chrono::milliseconds interval) { refreshInterval = interval; }

    void doItemsLayout() override;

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

    MessageLog log;
    MessageLogDisplay *display;
    QAbstractButton *newRowsHint;
    QTimer pendingRefresh;
    QElapsedTimer sinceRefresh;
    std::chrono::milliseconds refreshInterval = kRefreshInterval;
    bool layoutPutOff = false;
    bool followingNewest = true;
    bool messageColumnFitted = false;
};
