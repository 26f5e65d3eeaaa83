// SPDX-License-Identifier: MIT
#include "app/historycommand.h"

#include "display/tessaroview.h"
#include "display/viewlayout.h"

#include <QAction>

HistoryCommand::HistoryCommand(QAction &action, QObject *parent)
    : QObject(parent),
      action(action),
      heightPercent(kDefaultHistoryPercent)
{
    // The action is set up before it is connected, so this does not call SetShown().
    action.setCheckable(true);
    action.setChecked(false);
    connect(&action, &QAction::toggled, this, &HistoryCommand::SetShown);
}

void HistoryCommand::Attach(CTessaroView *newView)
{
    // The user may have dragged the pane, so its height is fetched from the old view, which must
    // still exist at this point.
    if (view)
        heightPercent = view->HistoryPercent();
    view = newView;
    if (view) {
        view->SetHistoryPercent(heightPercent);
        view->SetHistoryShown(shown);
    }
}

void HistoryCommand::SetHeightPercent(int percent)
{
    heightPercent = percent;
    if (view)
        view->SetHistoryPercent(percent);
}

int HistoryCommand::HeightPercent() const { return view ? view->HistoryPercent() : heightPercent; }

void HistoryCommand::SetShown(bool value)
{
    // Stored before the action changes, because setChecked() emits toggled and re-enters this
    // method at once.
    shown = value;
    if (action.isChecked() != value)
        action.setChecked(value);  // comes back here once, with nothing left to change
    if (view)
        view->SetHistoryShown(value);
}
