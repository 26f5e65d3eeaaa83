// SPDX-License-Identifier: MIT
#include "app/resumecommand.h"

#include "app/appsettings.h"
#include "core/tessarodoc.h"

#include <QAction>
#include <QSignalBlocker>

ResumeCommand::ResumeCommand(QAction *action, AppSettings &settings)
    : action(action), settings(settings)
{
    action->setCheckable(true);
    QObject::connect(action, &QAction::toggled, action, [this](bool checked) {
        this->settings.resumeAfterFault = checked;
        Apply();
    });
    Sync();
}

void ResumeCommand::SetDocument(CTessaroDoc *doc)
{
    document = doc;
    Apply();
}

void ResumeCommand::Sync()
{
    // Without the blocker, setChecked would emit toggled when the state changes, and the handler
    // would write the setting back and apply it. Apply is called below instead, so the document is
    // updated even when the check mark stays the same.
    const QSignalBlocker quiet(action);
    action->setChecked(settings.resumeAfterFault);
    Apply();
}

void ResumeCommand::Apply()
{
    if (document)
        document->SetResumeAttempts(settings.resumeAfterFault ? kAttempts : 0);
}
