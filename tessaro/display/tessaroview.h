// SPDX-License-Identifier: MIT
// The survey view: antenna diagram, antenna graph, information panel and channel graph of
// the document, with the channel chosen by a click in the channel graph or, while the view
// has the keyboard focus (shown by a frame around the channel graph), by the arrow, Home,
// End and page keys.
#pragma once

#include "display/surveyviewrenderer.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

class CTessaroDoc;
class SurveySettings;

class CTessaroView : public QWidget {
    Q_OBJECT
public:
    // Both must outlive the view.
    CTessaroView(CTessaroDoc &document, SurveySettings &settings, QWidget *parent = nullptr);
    ~CTessaroView() override;

    // The document's update notification, after every sample: marks the view out of date
    // and schedules one refresh, never paints synchronously. A refresh queries the
    // statistics once and repaints (QWidget::update); refreshes come at most every
    // kRefreshInterval, so a sweep at full speed does not wait for drawing, and at once
    // after a quiet spell.
    void OnUpdate();
    int SelectedChannel() const;   // -1 = none
    // The channel history pane under the channel graph; hidden at first.
    void SetHistoryShown(bool shown);
    bool IsHistoryShown() const { return renderer.IsHistoryShown(); }
    // The history's share of the view's lower two thirds, in per cent; the user drags the
    // line between the channel graph and the history to change it.
    void SetHistoryPercent(int percent);
    int HistoryPercent() const { return renderer.HistoryPercent(); }
    // A reference survey drawn over the document's (null: none); see SurveyViewRenderer.
    // The store must outlive the view or the next call.
    void SetReference(const SurveyStore *reference, const std::string &name);

    static constexpr int kRefreshInterval = 16;  // ms, about the screen's rate

    // The renderer with a pending update applied.
    const SurveyViewRenderer &Renderer();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // What a click on a channel does: select it and run the update step.
    void SelectChannel(int channel);
    void DrawFocusFrame(QPainter &painter) const;
    // Whether a pixel row lies on the line between the channel graph and the history.
    bool OnHistoryDivider(int y) const;
    // Queries the statistics if an update is pending; repaint asks for the repaint too.
    void ApplyPendingUpdate(bool repaint);

    SurveyViewRenderer renderer;
    int selectedChannel = -1;
    bool updatePending = false;
    bool draggingDivider = false;
    QTimer refreshTimer;
    QElapsedTimer sinceRefresh;
};
