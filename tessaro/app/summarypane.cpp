// SPDX-License-Identifier: MIT
#include "app/summarypane.h"

#include "core/surveysettings.h"
#include "core/surveystore.h"
#include "core/surveysummary.h"

#include <QAction>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMenu>
#include <QPlainTextEdit>

CSummaryPane::CSummaryPane(QWidget *parent) : QDockWidget("Summary", parent)
{
    setObjectName("SummaryPane");
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    text = new QPlainTextEdit;
    text->setReadOnly(true);
    // The summary's columns line up in a fixed-width font, as on a terminal.
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Wide enough for the rows of the strongest channels; longer lines wrap at words.
    constexpr int kRowChars = 48;
    text->setMinimumWidth(QFontMetrics(text->font()).horizontalAdvance(QString(kRowChars, '0'))
                          + 2 * text->frameWidth() + 2 * int(text->document()->documentMargin()));
    setWidget(text);
    pending.setSingleShot(true);
    connect(&pending, &QTimer::timeout, this, &CSummaryPane::Refresh);
    // Shown again after changes while hidden: show what they made.
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool shown) {
        if (shown && stale)
            Refresh();
    });
    hide();
}

void CSummaryPane::SetSurvey(const SurveyStore *newStore, const SurveySettings *newSettings)
{
    store = newStore;
    settings = newSettings;
    pending.stop();
    stale = true;
    if (!isHidden())
        Refresh();
}

void CSummaryPane::AddTo(QMenu *menu)
{
    QAction *action = toggleViewAction();
    action->setText("S&ummary");
    action->setData(ID_VIEW_SUMMARY);
    action->setStatusTip(
        "Show or hide the summary: the strongest channels, the least steady one and the bearing");
    menu->addAction(action);
}

void CSummaryPane::OnUpdate()
{
    stale = true;
    if (isHidden())
        return;
    const std::optional<RefreshThrottle::Millis> wait = throttle.OnChange(Now());
    if (!wait)
        return;
    if (wait->count() == 0)
        Refresh();
    else
        pending.start(int(wait->count()));
}

void CSummaryPane::Refresh()
{
    pending.stop();
    QString summary;
    if (store && settings)
        summary = QString::fromStdString(
            FormatSurveySummary(SummarizeSurvey(*store, StatsSettingsOf(*settings))));
    text->setPlainText(summary);
    stale = false;
    ++refreshes;
    throttle.OnRefreshed(Now());
}

QString CSummaryPane::Text() const { return text->toPlainText(); }

void CSummaryPane::SetClockForTesting(std::function<RefreshThrottle::Millis()> testClock)
{
    clock = std::move(testClock);
}

RefreshThrottle::Millis CSummaryPane::Now() const
{
    if (clock)
        return clock();
    return std::chrono::duration_cast<RefreshThrottle::Millis>(
        std::chrono::steady_clock::now().time_since_epoch());
}
