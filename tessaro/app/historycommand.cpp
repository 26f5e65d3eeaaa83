// SPDX-License-Identifier: MIT
#include "app/historycommand.h"

#include "display/tessaroview.h"

#include <QAction>

HistoryCommand::HistoryCommand(QAction &action, QObject *parent) : QObject(parent), action(action)
{
    action.setCheckable(true);
    action.setChecked(false);
    connect(&action, &QAction::toggled, this, &HistoryCommand::SetShown);
}

void HistoryCommand::Attach(CTessaroView *newView)
{
    view = newView;
    if (view)
        view->SetHistoryShown(shown);
}

void HistoryCommand::SetShown(bool value)
{
    shown = value;
    if (action.isChecked() != value)
        action.setChecked(value);  // comes back here once, with nothing left to change
    if (view)
        view->SetHistoryShown(value);
}
