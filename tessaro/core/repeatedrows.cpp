// SPDX-License-Identifier: MIT
#include "core/repeatedrows.h"

#include <QCoreApplication>

// Add compares each row with the last one and either shows it or counts it in folded; Flush,
// called by Add, the single-shot timer or the owner, turns that count into one row.
RepeatedRowFolder::RepeatedRowFolder(ShowRow show, std::function<Clock::time_point()> now)
    : show(std::move(show)),
      now(std::move(now))
{
    quiet.setSingleShot(true);
    QObject::connect(&quiet, &QTimer::timeout, [this] { Flush(); });
}

std::string RepeatedRowFolder::RepeatedText(const std::string &text, int times)
{
    return text + " (repeated " + std::to_string(times) + " times)";
}

void RepeatedRowFolder::Add(MessageType type, const std::string &text)
{
    if (run > 0 && type == lastType && text == lastText) {
        // With kShownAsIs at 2, five equal rows in quick succession give two rows as they are and
        // folded = 3.
        if (++run <= kShownAsIs) {
            show(type, text);
            lastShown = now();
            return;
        }
        ++folded;
        if (now() - lastShown >= kCountPeriod) {
            Flush();
        } else if (!quiet.isActive() && QCoreApplication::instance()) {
            // Without an event loop the count waits for the next row.
            quiet.start(kCountPeriod);
        }
        return;
    }
    // The old run's count goes out before lastText is overwritten, since Flush builds its row from
    // it.
    Flush();
    lastType = type;
    lastText = text;
    run = 1;
    show(type, text);
    lastShown = now();
}

void RepeatedRowFolder::Flush()
{
    quiet.stop();
    if (folded == 0)
        return;
    // One folded row is shown as itself.
    const std::string text = folded == 1 ? lastText : RepeatedText(lastText, folded);
    // run is kept, so further equal rows are folded at once.
    folded = 0;
    show(lastType, text);
    lastShown = now();
}
