// SPDX-License-Identifier: MIT
// View > History: shows or hides the channel history pane, which the survey view draws
// under its channel graph. Hidden at start-up.
#pragma once

#include <QObject>

class CTessaroView;
class QAction;

class HistoryCommand : public QObject {
    Q_OBJECT
public:
    // Makes `action` checkable and unchecked and follows it; the action must outlive this.
    HistoryCommand(QAction &action, QObject *parent = nullptr);

    // The view that draws the pane; null detaches. The view takes the pane's state.
    void Attach(CTessaroView *view);
    // What the command does, also for restoring a kept workspace; the menu check follows.
    void SetShown(bool shown);
    bool IsShown() const { return shown; }
    // The pane's height in per cent of the view's lower two thirds, as the user dragged it;
    // for keeping it in a workspace.
    void SetHeightPercent(int percent);
    int HeightPercent() const;

private:
    QAction &action;
    CTessaroView *view = nullptr;
    bool shown = false;
    int heightPercent;  // until a view is attached
};
