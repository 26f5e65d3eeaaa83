// SPDX-License-Identifier: MIT
#include "app/sessionstatusfield.h"

#include <QFontMetrics>

SessionStatusField::SessionStatusField(QWidget *parent) : QLabel(parent)
{
    // Wide enough for the longest text, so that the field does not jump as it changes.
    setMinimumWidth(fontMetrics().horizontalAdvance("Connecting to 255.255.255.255\u2026") + 8);
    ticker.setInterval(kRefreshMs);
    connect(&ticker, &QTimer::timeout, this, &SessionStatusField::Refresh);
    Refresh();
}

void SessionStatusField::Follow(std::function<SessionStatus()> statusSource)
{
    source = std::move(statusSource);
    Refresh();
}

void SessionStatusField::Refresh()
{
    const SessionStatus status = source ? source() : SessionStatus{};
    setText(QString::fromStdString(SessionStatusText(status, SessionStatus::Clock::now())));
    if (status.phase == SessionPhase::Disconnected)
        ticker.stop();
    else if (!ticker.isActive())
        ticker.start();
}
