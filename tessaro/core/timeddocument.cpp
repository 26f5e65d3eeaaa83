// SPDX-License-Identifier: MIT
#include "core/timeddocument.h"

#include <cassert>

// The base timer handler only asserts; closing destroys the timer window.
void CTimedDocument::OnTimer(unsigned)
{
    assert(!"timeddocument: OnTimer is not overridden");
}

void CTimedDocument::OnCloseDocument()
{
    timerWnd.DestroyWindow();
}
