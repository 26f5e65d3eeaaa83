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

// Keeps a survey's summary as read-only text in a dock without rebuilding it for every change. A
// change marks the text stale, and only a pane that is not hidden asks the throttled call for a
// refresh, which rebuilds the whole text and clears the mark. A hidden pane keeps the mark, and
// becoming visible again then refreshes at once.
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
    // Shown again after changes while hidden: show what they made.
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool shown) {
        // The signal also comes when nothing has changed, so an up-to-date text is not computed
        // again.
        if (shown && stale)
            refresh.RunNow();
    });
    hide();
}

void CSummaryPane::SetSurvey(const SurveyStore *newStore, const SurveySettings *newSettings)
{
    store = newStore;
    settings = newSettings;
    // A refresh still waiting was asked for on the previous survey; the new one is read below, or
    // once the pane is shown.
    refresh.Cancel();
    stale = true;
    if (!isHidden())
        refresh.RunNow();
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
    // Set before the hidden test, because the visibility handler relies on it to catch up.
    stale = true;
    if (isHidden())
        return;
    refresh.Request();
}

void CSummaryPane::Refresh()
{
    // Stays empty without a survey, so the old summary is cleared.
    QString summary;
    if (store && settings)
        summary = QString::fromStdString(
            FormatSurveySummary(SummarizeSurvey(*store, StatsSettingsOf(*settings))));
    text->setPlainText(summary);
    stale = false;
}

QString CSummaryPane::Text() const { return text->toPlainText(); }

void CSummaryPane::SetClockForTesting(std::function<RefreshThrottle::Millis()> clock)
{
    refresh.SetClockForTesting(std::move(clock));
}
