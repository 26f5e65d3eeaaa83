// The document's log and message boxes on a terminal: every log row on standard output as
// "HH:MM:SS<TAB>Type<TAB>Message", every message box text also on standard error.
#pragma once

#include "core/documentprompts.h"
#include "core/messageview.h"
#include "core/tessarodoc.h"

class ConsoleMessageView : public MessageView {
public:
    void AddMessage(MessageType type, const std::string &text) override;
};

class ConsolePrompts : public DocumentPrompts {
public:
    void ShowMessage(const std::string &text, Icon icon) override;
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
};

// A survey document that only reads files: its log and boxes on the console, a terminal
// link that is never opened.
class ConsoleSurveyDocument {
public:
    explicit ConsoleSurveyDocument(SurveySettings &settings) : doc(settings, link, prompts)
    {
        doc.SetMessageView(&view);
    }
    CTessaroDoc &Document() { return doc; }

private:
    ConsoleMessageView view;
    ConsolePrompts prompts;
    TarvikTerminalLink link;
    CTessaroDoc doc;
};
