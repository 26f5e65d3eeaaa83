// SPDX-License-Identifier: MIT
// View > History in the main window: hidden at start-up, the menu check and the pane go
// together, the setter a kept workspace uses agrees with the menu, and a click on the
// history selects the channel as a click on the graph does.
#include "shelltesting.h"

#include "app/historycommand.h"
#include "display/tessaroview.h"

#include <QAction>
#include <QCoreApplication>
#include <QMouseEvent>

class ViewHistoryCommand : public ShellTest {
protected:
    QAction *Command() const { return frame->Action(CMainFrame::ID_VIEW_HISTORY); }
    CTessaroView &View() const { return *frame->SurveyView(); }
};

TEST_F(ViewHistoryCommand, HiddenAtStartAndTheMenuShowsAndHidesIt)
{
    ASSERT_NE(Command(), nullptr);
    EXPECT_TRUE(Command()->isCheckable());
    EXPECT_FALSE(Command()->isChecked());
    EXPECT_FALSE(View().IsHistoryShown());
    EXPECT_FALSE(frame->History().IsShown());

    Command()->trigger();
    EXPECT_TRUE(View().IsHistoryShown());
    EXPECT_TRUE(frame->History().IsShown());
    EXPECT_GT(View().Renderer().Areas().history.Height(), 0);

    frame->History().SetShown(false);
    EXPECT_FALSE(Command()->isChecked());
    EXPECT_FALSE(View().IsHistoryShown());
    EXPECT_EQ(View().Renderer().Areas().history.Height(), 0);
    frame->History().SetShown(true);
    EXPECT_TRUE(Command()->isChecked());
    EXPECT_TRUE(View().IsHistoryShown());
}

TEST_F(ViewHistoryCommand, AClickOnTheHistorySelectsTheChannel)
{
    SurveyAndStop(5);
    frame->History().SetShown(true);
    View().resize(900, 600);
    View().grab();  // one paint, so that the click meets the drawn pane
    const SurveyViewRenderer &renderer = View().Renderer();
    ASSERT_TRUE(renderer.HistoryPaneLayout().valid);
    ASSERT_GT(renderer.History().ScanCount(), 0);
    int measured = -1;
    for (int channel = kFirstChannel; channel <= kLastChannel && measured == -1; ++channel)
        if (renderer.History().Cell(0, channel) || renderer.History().Cell(1, channel))
            measured = channel;
    ASSERT_NE(measured, -1);
    const QPoint at(renderer.ChannelGraph().Layout().SlotMiddle(measured),
                    renderer.HistoryPaneLayout().grid.top + 1);
    QMouseEvent press(QEvent::MouseButtonPress, at, View().mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, {});
    QCoreApplication::sendEvent(&View(), &press);
    EXPECT_EQ(View().SelectedChannel(), measured);
}
