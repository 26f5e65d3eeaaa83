// The survey view: antenna diagram, antenna graph, information panel and channel graph of
// the document, with the channel chosen by a click in the channel graph.
#pragma once

#include "display/surveyviewrenderer.h"

#include <QWidget>

class CTessaroDoc;
class SurveySettings;

class CTessaroView : public QWidget {
    Q_OBJECT
public:
    // Both must outlive the view.
    CTessaroView(CTessaroDoc &document, SurveySettings &settings, QWidget *parent = nullptr);
    ~CTessaroView() override;

    // The document's update notification: queries the statistics once, schedules one repaint
    // (QWidget::update), never paints synchronously.
    void OnUpdate();
    int SelectedChannel() const;   // -1 = none

    const SurveyViewRenderer &Renderer() const { return renderer; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    SurveyViewRenderer renderer;
    int selectedChannel = -1;
};
