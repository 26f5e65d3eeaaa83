// The survey view: antenna diagram, antenna graph, information panel and channel graph of
// the document, with the channel chosen by a click in the channel graph.
#pragma once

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

private:
    CTessaroDoc &document;
    SurveySettings &settings;
    int selectedChannel = -1;
};
