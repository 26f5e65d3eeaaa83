// SPDX-License-Identifier: MIT
// View > History in the main window: hidden at start-up, the menu check and the pane go
// together, the setter a kept workspace uses agrees with the menu, and a click on the
// history selects the channel as a click on the graph does. After File > Open: the file's
// IMEI in the panel and File > Properties.
#include "shelltesting.h"

#include "app/historycommand.h"
#include "app/propertiesdialog.h"
#include "app/workspacesettings.h"
#include "display/tessaroview.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTimer>

class ViewCommands : public ShellTest {
protected:
    QAction *Command() const { return frame->Action(CMainFrame::ID_VIEW_HISTORY); }
    CTessaroView &View() const { return *frame->SurveyView(); }
};

TEST_F(ViewCommands, HiddenAtStartAndTheMenuShowsAndHidesIt)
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

TEST_F(ViewCommands, TheWorkspaceKeepsWhetherTheHistoryIsShown)
{
    for (const bool shown : {true, false}) {
        Workspace kept;
        kept.SetHistoryVisible(shown);
        frame->RestoreWorkspace(kept);
        EXPECT_EQ(Command()->isChecked(), shown);
        EXPECT_EQ(View().IsHistoryShown(), shown);
        EXPECT_EQ(frame->CurrentWorkspace(Workspace()).HistoryVisible(), shown);
    }
    Command()->trigger();
    EXPECT_TRUE(frame->CurrentWorkspace(Workspace()).HistoryVisible());
}

TEST_F(ViewCommands, AClickOnTheHistorySelectsTheChannel)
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

// The line between the channel graph and the history is dragged like a splitter's: the
// pane keeps the height the user gave it, within its limits, and the drag selects nothing.
TEST_F(ViewCommands, DraggingTheDividerSetsTheHistorysHeight)
{
    frame->History().SetShown(true);
    View().grab();
    const ViewAreas areas = View().Renderer().Areas();
    const int bottom = areas.history.bottom;
    const int lower = bottom - areas.channelGraph.top;  // the lower two thirds
    ASSERT_GT(lower, 100);
    const auto topAt = [&](int percent) { return bottom - lower * percent / 100; };
    ASSERT_EQ(areas.history.top, topAt(kDefaultHistoryPercent));
    const auto send = [&](QEvent::Type type, int y, Qt::MouseButton button, Qt::MouseButtons held) {
        const QPoint at(View().width() / 2, y);
        QMouseEvent event(type, at, View().mapToGlobal(at), button, held, {});
        QCoreApplication::sendEvent(&View(), &event);
    };
    send(QEvent::MouseButtonPress, areas.history.top + 1, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, topAt(25), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, topAt(25), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(frame->History().HeightPercent(), 25);
    EXPECT_EQ(View().Renderer().Areas().history.top, topAt(25));
    EXPECT_EQ(View().SelectedChannel(), -1);

    const int top = View().Renderer().Areas().history.top;
    send(QEvent::MouseButtonPress, top, Qt::LeftButton, Qt::LeftButton);
    // Far up: held at the limit.
    send(QEvent::MouseMove, areas.channelGraph.top + 2, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, areas.channelGraph.top + 2, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(frame->History().HeightPercent(), kMaxHistoryPercent);

    // A kept height comes back through the command, and stays over hiding and showing.
    frame->History().SetHeightPercent(30);
    frame->History().SetShown(false);
    frame->History().SetShown(true);
    EXPECT_EQ(View().HistoryPercent(), 30);
    EXPECT_EQ(View().Renderer().Areas().history.top, topAt(30));
}

// After File > Open the panel shows the IMEI recorded in the file, and File > Properties
// lists the file's parameters in a table that cannot be edited.
TEST_F(ViewCommands, OpenedFileShowsItsImeiAndProperties)
{
    OpenSurveyFile();
    const std::vector<cParam> &params = doc->Store().GetParams();
    const auto imei =
        std::find_if(params.begin(), params.end(), [](const cParam &p) { return p.key == "IMEI"; });
    ASSERT_NE(imei, params.end());
    EXPECT_EQ(View().Renderer().InfoTexts()[5],
              "Equipment ID (IMEI): " + imei->value + " (from file)");

    QAction *properties = frame->Action(CMainFrame::ID_FILE_PROPERTIES);
    ASSERT_NE(properties, nullptr);
    std::vector<std::pair<std::string, std::string>> shown;
    bool editable = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<PropertiesDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        const QTableWidget &table = dialog->Table();
        for (int row = 0; row < table.rowCount(); ++row) {
            shown.emplace_back(table.item(row, 0)->text().toStdString(),
                               table.item(row, 1)->text().toStdString());
            editable = editable || (table.item(row, 1)->flags() & Qt::ItemIsEditable);
        }
        dialog->reject();
    });
    properties->trigger();
    // The file's parameters: those after the three that the reset before the import seeded,
    // the file's own TessaroVersion first.
    ASSERT_EQ(shown.size(), params.size() - 3);
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], std::pair(params[i + 3].key, params[i + 3].value)) << i;
    EXPECT_EQ(shown.front().first, "TessaroVersion");
    EXPECT_EQ(shown.back().first, "ReadFromFile");
    EXPECT_NE(std::find(shown.begin(), shown.end(),
                        std::pair<std::string, std::string>("IMEI", imei->value)),
              shown.end());
    EXPECT_FALSE(editable);
}

// A survey being taken lists all of its parameters.
TEST_F(ViewCommands, PropertiesOfASurveyTakenListEveryParameter)
{
    SurveyAndStop();
    const std::vector<cParam> shown = ShownProperties(doc->Store());
    ASSERT_EQ(shown.size(), doc->Store().GetParams().size());
    EXPECT_EQ(shown.front().key, "TessaroVersion");
}
