// SPDX-License-Identifier: MIT
// Settings > Resume After a Fault: a check item over the program's setting. While it is
// checked, a survey that a time-out or a failed send ended is taken up again by the
// document after a pause, up to kAttempts times in a row.
#pragma once

class CTessaroDoc;
class QAction;
struct AppSettings;

class ResumeCommand {
public:
    static constexpr int kAttempts = 5;

    // Makes `action` the check item of the setting; both must outlive the command.
    ResumeCommand(QAction *action, AppSettings &settings);

    // The document that follows the setting; null while there is none.
    void SetDocument(CTessaroDoc *document);
    // Shows the setting on the item and hands it to the document, for a setting that was
    // read or changed elsewhere.
    void Sync();

private:
    void Apply();

    QAction *action;
    AppSettings &settings;
    CTessaroDoc *document = nullptr;
};
