// SPDX-License-Identifier: MIT
#include "core/timerwnd.h"

#include "core/timeddocument.h"

#include <QBasicTimer>
#include <QCoreApplication>
#include <QObject>
#include <QTimerEvent>

#include <map>

// Owns the running timers; QBasicTimer gives Qt-chosen ids, so each is kept under the
// document's own timer id.
class CTimerWnd::Window : public QObject {
public:
    explicit Window(CTimerWnd &owner) : owner(owner) {}

    // Precise: Qt's default coarse timers may fire up to 5% early, and a time-out must
    // never end a session before its full period.
    void Start(unsigned id, unsigned periodMs)
    {
        timers[id].start(int(periodMs), Qt::PreciseTimer, this);
    }
    void Stop(unsigned id)
    {
        auto it = timers.find(id);
        if (it != timers.end())
            it->second.stop();
    }
    void StopAll()
    {
        for (auto &entry : timers)
            entry.second.stop();
    }

protected:
    void timerEvent(QTimerEvent *event) override
    {
        for (const auto &[id, timer] : timers) {
            if (timer.timerId() != event->timerId())
                continue;
            // Copy the id out: OnTimer may start or stop timers and so change the map.
            const unsigned firedId = id;
            if (owner.target)
                owner.target->OnTimer(firedId);
            return;
        }
        QObject::timerEvent(event);
    }

private:
    CTimerWnd &owner;
    std::map<unsigned, QBasicTimer> timers;
};

CTimerWnd::CTimerWnd() = default;
CTimerWnd::~CTimerWnd() = default;

int CTimerWnd::SetTimer(unsigned id, unsigned periodMs, CTimedDocument *newTarget)
{
    timerId = id;
    period = periodMs;
    if (created) {
        window->Start(id, periodMs);
        return 1;
    }
    // Timers need the application's event loop; without one the window cannot exist.
    if (!QCoreApplication::instance())
        return 0;
    target = newTarget;
    if (!window)
        window = std::make_unique<Window>(*this);
    created = 1;
    window->Start(timerId, period);
    return 1;
}

void CTimerWnd::KillTimer(unsigned id)
{
    if (created)
        window->Stop(id);
}

void CTimerWnd::DestroyWindow()
{
    // The object is kept for reuse (it may be inside its own timer event right now);
    // stopping every timer and forgetting the target is what destroying it means.
    if (!created)
        return;
    window->StopAll();
    created = 0;
    target = nullptr;
}
