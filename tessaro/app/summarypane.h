// SPDX-License-Identifier: MIT
// View > Summary: a pane beside the survey view with the summary that tessaro-cli scan and
// stats print (the strongest channels with their peaks, the least steady channel, the
// arrival bearing and how far off centre it lies), for the window and antenna of the
// moment. While a sweep stores sample after sample it refreshes at most once a second.
#pragma once

#include "app/throttledcall.h"

#include <QDockWidget>

#include <functional>

class QMenu;
class QPlainTextEdit;
class SurveySettings;
class SurveyStore;

class CSummaryPane : public QDockWidget {
    Q_OBJECT
public:
    static constexpr int ID_VIEW_SUMMARY = 32842;
    static constexpr RefreshThrottle::Millis kRefreshInterval{1000};

    explicit CSummaryPane(QWidget *parent = nullptr);

    // The survey it summarises; null for none. Both must outlive the pane or be unset.
    void SetSurvey(const SurveyStore *store, const SurveySettings *settings);
    // Adds View > Summary, which shows and hides the pane (hidden at start).
    void AddTo(QMenu *menu);

    // The document's update notification: refreshes now, or schedules one refresh, so
    // that refreshes come at most once per kRefreshInterval. A hidden pane only notes it.
    void OnUpdate();

    QString Text() const;
    int Refreshes() const { return refresh.Runs(); }
    // Tests run the rule on a clock of their own.
    void SetClockForTesting(std::function<RefreshThrottle::Millis()> clock);

private:
    void Refresh();

    const SurveyStore *store = nullptr;
    const SurveySettings *settings = nullptr;
    QPlainTextEdit *text = nullptr;
    ThrottledCall refresh{kRefreshInterval, [this] { Refresh(); }};
    bool stale = true;
};
