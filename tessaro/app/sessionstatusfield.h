// SPDX-License-Identifier: MIT
// The status bar's permanent field that says what the session is doing (SessionStatusText):
// refreshed on every change of the connection state and, while a session runs, twice a
// second, so that the wait for a late reply counts up.
#pragma once

#include "core/sessionstatus.h"

#include <QLabel>
#include <QTimer>

#include <functional>

class SessionStatusField : public QLabel {
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 500;

    explicit SessionStatusField(QWidget *parent = nullptr);

    // Where the status comes from; empty shows "Disconnected".
    void Follow(std::function<SessionStatus()> source);
    // Shows the status of the moment.
    void Refresh();

private:
    std::function<SessionStatus()> source;
    QTimer ticker;
};
