// SPDX-License-Identifier: MIT
// A document with numbered timers: its hidden timer window delivers each timer event as
// an OnTimer call on the user-interface thread.
#pragma once

#include "core/timerwnd.h"

class CTimedDocument {
public:
    CTimedDocument() = default;
    virtual ~CTimedDocument() = default;
    CTimedDocument(const CTimedDocument &) = delete;
    CTimedDocument &operator=(const CTimedDocument &) = delete;

    // Called once for every event of timer id. Every derived document overrides it; the
    // base reports a programming error.
    virtual void OnTimer(unsigned id);

    virtual bool OnNewDocument() { return true; }
    // Destroys the timer window (so no OnTimer follows), then closes the document.
    virtual void OnCloseDocument();

protected:
    int SetTimer(unsigned id, unsigned periodMs) { return timerWnd.SetTimer(id, periodMs, this); }
    void KillTimer(unsigned id) { timerWnd.KillTimer(id); }

private:
    CTimerWnd timerWnd;
};
