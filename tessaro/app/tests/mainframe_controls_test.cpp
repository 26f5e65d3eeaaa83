// SPDX-License-Identifier: MIT
// The main window's control bar, menu and status bar: initial values, tooltips and
// prompts, the window-size corrections, the range slider, the Step box, the Antenna menu,
// the title and the file commands.
#include "shelltesting.h"

#include "app/controlbar.h"
#include "app/extsplitter.h"
#include "app/updownedit.h"
#include "core/timeformat.h"
#include "core/tpimessages.h"
#include "display/surveygraph.h"
#include "display/tessaroview.h"
#include "display/viewstyle.h"
#include "rslider/rslider.h"
#include "widgettesting.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <array>
#include <fstream>
#include <map>

namespace {

using Calls = std::vector<std::string>;

// Drives the control bar, menu and status bar mostly as a user would, with key presses and
// triggered actions, and here and there by emitting a slider signal or calling a frame handler.
// Results are then read back from two sides: the text a widget shows and the value the frame's
// getters return, because one can change without the other. The frame, document, prompts and
// settings come from the base fixture. File tests first set the path that the dialog is to return,
// trigger the command, wait for the file job, and only then check the title, the store and the
// recorded prompts.
class MainFrameControls : public ShellTest {
protected:
    CControlBar &Bar() const { return frame->ControlBar(); }
    // Finds the edit inside the size control by type; findChild gives null if there is none, and
    // the callers use the pointer unchecked.
    QLineEdit *WindowEdit() const { return Bar().windowSize->findChild<QLineEdit *>(); }
    // Replaces the edit's text by typing: select all, then the keys.
    void TypeWindowSize(const QString &keys)
    {
        WindowEdit()->selectAll();
        // Typing an empty string sends no key at all, so the selected text would stay; Backspace
        // deletes the selection instead.
        if (keys.isEmpty())
            QTest::keyClick(WindowEdit(), Qt::Key_Backspace);
        else
            QTest::keyClicks(WindowEdit(), keys);
    }
    // Empties the box before typing, so an empty text leaves it empty. Nothing is committed: no
    // Return is sent and the focus does not move.
    void TypeStep(const QString &text)
    {
        Bar().step->lineEdit()->selectAll();
        QTest::keyClick(Bar().step->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(Bar().step->lineEdit(), text);
    }
    // Reads the checks by walking the ids from the first antenna to the "all" command. This needs
    // the ids to be consecutive and each to have an action, since the pointer is dereferenced at
    // once.
    std::map<int, bool> AntennaChecks() const
    {
        std::map<int, bool> checks;
        for (int id = CMainFrame::ID_ANTENNA_1; id <= CMainFrame::ID_ALL_ANTENNAE; ++id)
            checks[id] = frame->Action(id)->isChecked();
        return checks;
    }
    // Builds a map with the same keys as AntennaChecks, so comparing the two also catches a second
    // item left checked. For ID_ANTENNA_1 + 2 it holds true once and false for the seven other
    // ids.
    std::map<int, bool> OnlyChecked(int checkedId) const
    {
        std::map<int, bool> checks;
        for (int id = CMainFrame::ID_ANTENNA_1; id <= CMainFrame::ID_ALL_ANTENNAE; ++id)
            checks[id] = id == checkedId;
        return checks;
    }
};

TEST_F(MainFrameControls, StartsWithTheControlBarsInitialValues)
{
    EXPECT_EQ(Bar().startStop->text(), "Start");
    EXPECT_EQ(Bar().reset->text(), "Reset");
    EXPECT_EQ(Bar().rangeFirst->text(), "1");
    EXPECT_EQ(Bar().rangeLast->text(), "251");
    EXPECT_TRUE(Bar().rangeFirst->isReadOnly());
    EXPECT_TRUE(Bar().rangeLast->isReadOnly());
    const CRangeSlider &slider = *Bar().rangeSlider;
    // The extra parentheses are needed: braces do not protect commas from the preprocessor, which
    // would otherwise split the array into several macro arguments.
    EXPECT_EQ((std::array{slider.Min(), slider.Max(), slider.Lower(), slider.Upper(),
                          slider.MinSpan(), slider.Step()}),
              (std::array{1, 251, 1, 251, 0, 1}));
    ASSERT_EQ(Bar().step->count(), 4);
    EXPECT_EQ((std::array{Bar().step->itemText(0), Bar().step->itemText(1), Bar().step->itemText(2),
                          Bar().step->itemText(3)}),
              (std::array<QString, 4>{"1", "2", "5", "10"}));
    EXPECT_TRUE(Bar().step->isEditable());
    EXPECT_EQ(Bar().step->currentText(), "1");
    EXPECT_EQ(Bar().windowSize->Text(), "10");

    int first = 0, last = 0;
    frame->GetRange(first, last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 251);
    EXPECT_EQ(frame->GetStep(), 1);
    EXPECT_EQ(frame->GetWindowSize(), 10);
    // -1 stands for all antennae together; a single antenna is reported counting from zero, so
    // Antenna 3 reads as 2.
    EXPECT_EQ(frame->GetSelectedAntenna(), -1);
    EXPECT_EQ(frame->GetAntennaText(), "All");
    EXPECT_EQ(AntennaChecks(), OnlyChecked(CMainFrame::ID_ALL_ANTENNAE));
    EXPECT_TRUE(frame->Action(CMainFrame::ID_MESSAGE_WINDOW)->isChecked());
    EXPECT_TRUE(frame->Action(CMainFrame::ID_VIEW_STATUS_BAR)->isChecked());

    EXPECT_EQ(frame->windowTitle(), "Untitled - Velorin Tessaro");
    EXPECT_EQ(frame->minimumSize(), QSize(600, 440));
    // Comparing the whole list also shows that start-up writes just this one row.
    EXPECT_EQ(LogRows(), (Calls{"Information: Tessaro started"}));
}

TEST_F(MainFrameControls, ControlsCarryTheirTooltipsWithTheLineBreaks)
{
    const QString step = "Set the scan step size\n1 = Scan every channel\n2 = Scan every second channel\netc...";
    const QString range = "Set the scan range\nThe range sliders set the minimum and maximum channels to scan";
    const QString window = "Set the Average / Peak window size\nSets the number of scans used for the moving "
                           "window of measurements used to calculate peak and mean RSSI values";
    // Keyed by control id and compared as a whole map below, so a missing control, an additional
    // one and a wrong text all fail.
    const std::map<int, QString> expected = {
        {1007, "Start and stop scanning"}, {1008, step}, {1009, "Clear data"}, {1010, step},
        {1011, range}, {1012, range}, {1013, range}, {1014, range}, {1016, window}, {1017, window},
    };
    std::map<int, QString> found;
    for (QWidget *control : Bar().findChildren<QWidget *>()) {
        // The search is recursive and also finds inner widgets. Those without the property give an
        // invalid variant and are skipped.
        const QVariant id = control->property("controlId");
        if (id.isValid()) {
            found[id.toInt()] = control->toolTip();
            // The duration is in milliseconds, so a tip stays for ten seconds.
            EXPECT_EQ(control->toolTipDuration(), 10000) << id.toInt();
        }
    }
    EXPECT_EQ(found, expected);
    EXPECT_EQ(CControlBar::ToolTipText(1015), window);  // the arrows are part of the 1016 widget
    EXPECT_EQ(CControlBar::ToolTipText(0), QString());
}

TEST_F(MainFrameControls, MenuHoldsEveryCommandWithItsPrompt)
{
    // The ids are written as numbers to pin their values, not just their names. The antenna ids
    // run on from 32789: Antenna 4 is 32789 + 3 = 32792, Antenna 7 is 32795, and the "all" command
    // follows at 32796. The ampersands are part of the action's text and mark the access key.
    const struct { int id; const char *text; const char *prompt; } commands[] = {
        {57601, "&Open...", "Prompt to read in data from a CSV file"},
        {57604, "Save &As...", "Promts to save data as a CSV file"},
        {57665, "E&xit", "Quit the application"},
        {59393, "&Status Bar", "Show or hide the status bar"},
        {32800, "Message Window", "Show or hide the Message Window"},
        {32789, "Antenna &1", "View Antenna 1"},
        {32792, "Antenna &4", "View Antenna 4"},
        {32795, "Antenna &7", "View Antenna 7"},
        {32796, "&All Antennae", "Viewall Antennae combined"},
        {32802, "&IP Address...", "Set IP Address"},
        {57664, "&About Tessaro", ""},
    };
    for (const auto &c : commands) {
        const QAction *action = frame->Action(c.id);
        // Stops the test here, because the next lines dereference the pointer.
        ASSERT_NE(action, nullptr) << c.id;
        EXPECT_EQ(action->text(), c.text);
        EXPECT_EQ(action->statusTip(), c.prompt);
    }
    QStringList menus;
    for (QAction *menu : frame->menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus, (QStringList{"&File", "S&urvey", "&View", "&Antenna", "&Settings", "&Help"}));
    QStringList survey;
    // Index 1 is the Survey menu, second in the list just checked. A separator is an action with
    // an empty text, hence the empty entry before Reset.
    for (QAction *item : frame->menuBar()->actions()[1]->menu()->actions())
        survey << item->text();
    EXPECT_EQ(survey, (QStringList{"&Start", "S&top", "", "&Reset"}));
}

TEST_F(MainFrameControls, CommandsHaveTheirStandardKeys)
{
    const struct {
        int id;
        QKeySequence keys;
    } commands[] = {
        {CMainFrame::ID_FILE_OPEN, QKeySequence("Ctrl+O")},
        {CMainFrame::ID_FILE_SAVE_AS, QKeySequence("Ctrl+Shift+S")},
        {CMainFrame::ID_APP_EXIT, QKeySequence("Ctrl+Q")},
        {CMainFrame::ID_SURVEY_START, QKeySequence("F5")},
        {CMainFrame::ID_SURVEY_STOP, QKeySequence("Shift+F5")},
    };
    for (const auto &c : commands) {
        const QAction *action = frame->Action(c.id);
        ASSERT_NE(action, nullptr) << c.id;
        EXPECT_EQ(action->shortcut(), c.keys) << c.id;
    }
    // Ctrl+S is for saving to the survey's own file (command 57603) and nothing else.
    constexpr int kFileSave = 57603;
    // Looks at every action below the frame and not just at the table above, so a second user of
    // Ctrl+S is found wherever it sits. An action without data reads as 0 and would fail too.
    for (const QAction *action : frame->findChildren<QAction *>()) {
        if (action->shortcut() == QKeySequence("Ctrl+S")) {
            EXPECT_EQ(action->data().toInt(), kFileSave) << action->text().toStdString();
        }
    }
}

TEST_F(MainFrameControls, TabVisitsTheControlsTheChannelGraphAndTheLogOnceEach)
{
    frame->show();
    frame->activateWindow();
    // Without an active window no widget has the focus, and focusWidget() would return null.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    EXPECT_EQ(QApplication::focusWidget(), frame->SurveyView())
        << "the survey view is active at start";
    QWidget *log = frame->Splitter()->Pane(1, 0);
    std::vector<QWidget *> visited;
    // Stops when the focus is back on the first widget visited. The empty() test keeps front()
    // from being called before anything is stored, and the limit of 30 ends the loop if Tab never
    // comes round, which the assertion after it reports.
    for (int i = 0; i < 30 && (visited.empty() || visited.front() != QApplication::focusWidget());
         ++i) {
        visited.push_back(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), visited.front()) << "Tab goes round";
    EXPECT_EQ(std::count(visited.begin(), visited.end(), frame->SurveyView()), 1);
    EXPECT_EQ(std::count(visited.begin(), visited.end(), log), 1);
    // For these controls the focus may rest on an inner widget, such as the edit of the size
    // control, so a descendant counts as well. The view and the log were matched exactly.
    for (QWidget *control :
         {static_cast<QWidget *>(Bar().startStop), static_cast<QWidget *>(Bar().rangeSlider),
          static_cast<QWidget *>(Bar().windowSize)})
        EXPECT_TRUE(std::any_of(visited.begin(), visited.end(), [&](QWidget *w) {
            return w == control || control->isAncestorOf(w);
        }));
    // Shift+Tab goes back the same way.
    frame->SurveyView()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(frame->SurveyView(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), log);
    // Qt reports Shift+Tab as the separate key Backtab with the Shift modifier, so that is what
    // has to be sent.
    QTest::keyClick(log, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), frame->SurveyView());
}

TEST_F(MainFrameControls, StatusPaneShowsReadyAfterTheMenuWasBrowsed)
{
    frame->show();
    frame->SetConnectionState(ConnectionState::Disconnected);
    EXPECT_EQ(frame->StatusText(), "Disconnected");
    QMenu *file = frame->menuBar()->actions().first()->menu();
    // popup() returns at once, unlike exec(), so the test can go on and close the menu itself.
    file->popup(frame->mapToGlobal(QPoint(0, 0)));
    file->hide();
    EXPECT_EQ(frame->StatusText(), "Ready");
    // Sets the same state a second time: the text must be written again even though the state is
    // unchanged, or the pane would stay on "Ready".
    frame->SetConnectionState(ConnectionState::Disconnected);
    EXPECT_EQ(frame->StatusText(), "Disconnected");
}

TEST_F(MainFrameControls, WindowSizeEditKeepsWhatIsTypedUntilItIsCommitted)
{
    // Typed key by key ('\b' is Backspace) after the edit's "10", then Return: the text
    // stays as typed and the size in use stays 10 until Return corrects and takes it.
    const struct {
        // Each case gives the keys, the text before Return, the text after it, and the size then
        // in use. With "\b37" the "10" becomes "1", then "137", and Return corrects it to 100.
        // With "\b\b" nothing is left, and an empty text counts as 10.
        const char *keys;
        const char *typed;
        const char *shown;
        int size;
    } cases[] = {
        {"\b\b5", "5", "5", 5}, {"\b\b", "", "10", 10},      {"\b\b250", "250", "100", 100},
        {"\b\b0", "0", "1", 1}, {"\b37", "137", "100", 100}, {"\b\b100", "100", "100", 100},
        {"\bx", "1", "1", 1},  // the edit takes digits only
    };
    for (const auto &c : cases) {
        // Brings the edit and the size back to 10, since the case before has committed another
        // value.
        TypeWindowSize("10");
        QTest::keyClick(WindowEdit(), Qt::Key_Return);
        ASSERT_EQ(frame->GetWindowSize(), 10);
        // Puts the cursor at the end with nothing selected, so that one Backspace removes one
        // digit and not the whole text.
        WindowEdit()->end(false);
        for (const char *key = c.keys; *key; ++key) {
            if (*key == '\b')
                QTest::keyClick(WindowEdit(), Qt::Key_Backspace);
            else
                QTest::keyClick(WindowEdit(), *key);
        }
        EXPECT_EQ(Bar().windowSize->Text(), QString(c.typed)) << c.keys;
        EXPECT_EQ(frame->GetWindowSize(), 10) << c.keys;
        QTest::keyClick(WindowEdit(), Qt::Key_Return);
        EXPECT_EQ(Bar().windowSize->Text(), QString(c.shown)) << c.keys;
        EXPECT_EQ(frame->GetWindowSize(), c.size) << c.keys;
    }
    // Pasted in one piece: a number that reads as negative when signed counts as below 1,
    // one beyond 32 bits as no number at all.
    const struct { const char *pasted; const char *shown; int size; } pasted[] = {
        {"3000000000", "1", 1}, {"99999999999", "10", 10}, {"0042", "0042", 42}, {"12a", "0042", 42},
    };
    // These cases build on one another, as nothing is reset between them. 3000000000 read as
    // signed 32 bits is -1294967296, below 1, so it becomes 1. The next does not fit and gives 10,
    // although 1 was in use. "0042" is within range and keeps its zeros. "12a" is refused whole,
    // so the text and size of the case before remain.
    for (const auto &c : pasted) {
        WindowEdit()->selectAll();
        // insert() replaces the selection and has the new text validated in one piece, unlike
        // typed keys, which are accepted or refused one by one.
        WindowEdit()->insert(c.pasted);
        QTest::keyClick(WindowEdit(), Qt::Key_Return);
        EXPECT_EQ(Bar().windowSize->Text(), c.shown) << '"' << c.pasted << '"';
        EXPECT_EQ(frame->GetWindowSize(), c.size) << '"' << c.pasted << '"';
    }
}

TEST_F(MainFrameControls, WindowSizeIsCommittedWhenTheEditLosesTheFocus)
{
    frame->show();
    frame->activateWindow();
    // Focus changes reach the widgets only in an active window, and the commit below depends on
    // the edit losing the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    WindowEdit()->setFocus();
    TypeWindowSize("250");
    EXPECT_EQ(frame->GetWindowSize(), 10);
    frame->SurveyView()->setFocus();
    EXPECT_EQ(Bar().windowSize->Text(), "100");
    EXPECT_EQ(frame->GetWindowSize(), 100);
    // Shows that the new size has also reached the view's information panel, not only the frame's
    // getter.
    EXPECT_EQ(frame->SurveyView()->Renderer().InfoTexts()[0], "Average / Peak Window Size: 100");
}

TEST_F(MainFrameControls, WindowSizeArrowsStepWithinOneToHundred)
{
    Bar().windowSize->stepUp();
    EXPECT_EQ(Bar().windowSize->Text(), "11");
    EXPECT_EQ(frame->GetWindowSize(), 11);
    TypeWindowSize("100");
    // At the upper limit the step has no effect: it neither wraps round to 1 nor goes beyond 100.
    Bar().windowSize->stepUp();
    EXPECT_EQ(frame->GetWindowSize(), 100);
    TypeWindowSize("1");
    Bar().windowSize->stepDown();
    EXPECT_EQ(Bar().windowSize->Text(), "1");
    EXPECT_EQ(frame->GetWindowSize(), 1);
    // The Up key in the edit steps just as the arrow does, here from 1 to 2.
    QTest::keyClick(WindowEdit(), Qt::Key_Up);
    EXPECT_EQ(frame->GetWindowSize(), 2);
    // An arrow commits what was typed before it, corrected, then steps from there.
    TypeWindowSize("250");
    // 250 is first corrected to 100, and the step down then gives 99.
    Bar().windowSize->stepDown();
    EXPECT_EQ(Bar().windowSize->Text(), "99");
    EXPECT_EQ(frame->GetWindowSize(), 99);
    TypeWindowSize("");
    // The empty text counts as 10, not as the 99 still in use, so the step up gives 11.
    Bar().windowSize->stepUp();
    EXPECT_EQ(Bar().windowSize->Text(), "11");
    EXPECT_EQ(frame->GetWindowSize(), 11);
}

TEST_F(MainFrameControls, SliderChangeShowsTheRangeInBothEditsAtOnce)
{
    // The third and fourth arguments are the new lower and upper ends. Emitting the signal checks
    // the frame's reaction apart from the slider's own key handling.
    emit Bar().rangeSlider->rangeChanged(1, 251, 100, 150, 0, 1);
    EXPECT_EQ(Bar().rangeFirst->text(), "100");
    EXPECT_EQ(Bar().rangeLast->text(), "150");
    int first = 0, last = 0;
    frame->GetRange(first, last);
    EXPECT_EQ(first, 100);
    EXPECT_EQ(last, 150);
}

TEST_F(MainFrameControls, SliderMovedByTheUserUpdatesBothEdits)
{
    CRangeSlider &slider = *Bar().rangeSlider;
    // Ctrl+Left narrows the range from above, Right moves it up.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&slider, Qt::Key_Left, Qt::ControlModifier);
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(&slider, Qt::Key_Right);
    // Starting from 1 to 251, three Ctrl+Left take the upper end to 248, and two Right move both
    // ends up by 2, which gives 3 and 250.
    ASSERT_EQ(std::make_pair(slider.Lower(), slider.Upper()), std::make_pair(3, 250));
    EXPECT_EQ(Bar().rangeFirst->text(), QString::number(slider.Lower()));
    EXPECT_EQ(Bar().rangeLast->text(), QString::number(slider.Upper()));
    int first = 0, last = 0;
    frame->GetRange(first, last);
    EXPECT_EQ(std::make_pair(first, last), std::make_pair(slider.Lower(), slider.Upper()));
}

TEST_F(MainFrameControls, SliderRangeTakesEffectAtTheNextSweepStep)
{
    StartAndIdentify();
    emit Bar().rangeSlider->rangeChanged(1, 251, 100, 150, 0, 1);
    // Forgets the calls made so far, so that the first link call found below is the one caused by
    // the sample.
    journal.clear();
    ReceiveSamples(1);  // from channel 1 the next step is 2, below 100: wraps to 100
    // front() on an empty list is undefined, so the test has to stop here if nothing was sent.
    ASSERT_FALSE(LinkCalls().empty());
    EXPECT_EQ(LinkCalls().front(), SentCommand(BuildL1rx(100).bytes));
}

TEST_F(MainFrameControls, StepIsTheBoxTextReadAsANumber)
{
    // Leading spaces and a plus sign are accepted and reading stops at the first character that is
    // no digit, so "  +5x" gives 5. Text without a number gives 0, and a negative number is passed
    // on uncorrected.
    const struct { const char *typed; int step; } cases[] = {
        {"  +5x", 5}, {"", 0}, {"abc", 0}, {"7", 7}, {"-3", -3},
    };
    for (const auto &c : cases) {
        TypeStep(c.typed);
        // The step is read straight from the text, without Return having been pressed.
        EXPECT_EQ(frame->GetStep(), c.step) << '"' << c.typed << '"';
    }
    Bar().step->setCurrentIndex(3);
    EXPECT_EQ(frame->GetStep(), 10);
    TypeStep("3");
    // By default an editable combo box adds the typed text to its list on Return, so this key is
    // what puts the count of 4 to the test.
    QTest::keyClick(Bar().step->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(Bar().step->count(), 4) << "a typed step is not added to the list";
    EXPECT_EQ(frame->GetStep(), 3);
}

TEST_F(MainFrameControls, AntennaCommandsCheckOneItemAndSelectTheElementInTheView)
{
    SurveyAndStop(1);  // one sample on channel 1
    const CSurveyGraph &channelGraph = frame->SurveyView()->Renderer().ChannelGraph();
    // A lambda, so that the panel's text is fetched afresh after each command.
    const auto infoAntenna = [&] { return frame->SurveyView()->Renderer().InfoTexts()[4]; };
    EXPECT_EQ(infoAntenna(), "Selected Antenna: All");
    EXPECT_EQ(channelGraph.Points()[0].GetValueCount(), 7) << "all seven elements combined";

    // Ids and selected elements count from zero while the texts count from one: ID_ANTENNA_1 + 2
    // selects element 2, shown as "3". The point then holds one value instead of seven.
    frame->Action(CMainFrame::ID_ANTENNA_1 + 2)->trigger();
    EXPECT_EQ(AntennaChecks(), OnlyChecked(CMainFrame::ID_ANTENNA_1 + 2));
    EXPECT_EQ(frame->GetSelectedAntenna(), 2);
    EXPECT_EQ(frame->GetAntennaText(), "3");
    EXPECT_EQ(infoAntenna(), "Selected Antenna: 3");
    EXPECT_EQ(channelGraph.Points()[0].GetValueCount(), 1) << "the view was updated for element 3 alone";

    frame->Action(CMainFrame::ID_ANTENNA_1 + 6)->trigger();
    EXPECT_EQ(infoAntenna(), "Selected Antenna: 7");
    frame->Action(CMainFrame::ID_ALL_ANTENNAE)->trigger();
    EXPECT_EQ(AntennaChecks(), OnlyChecked(CMainFrame::ID_ALL_ANTENNAE));
    EXPECT_EQ(frame->GetSelectedAntenna(), -1);
    EXPECT_EQ(infoAntenna(), "Selected Antenna: All");
    EXPECT_EQ(channelGraph.Points()[0].GetValueCount(), 7);
}

TEST_F(MainFrameControls, OpenReadsTheFileAndTakesItsNameAndFolder)
{
    SurveyAndStop(3);
    const QString file = FileInTemporaryFolder("site 4.csv");
    // Exports through the document, not through the frame's command, so the title is still
    // "Untitled" when the first Open is tried.
    ASSERT_TRUE(doc->ExportCsv(file.toStdString()));
    prompts.calls.clear();

    frame->Action(CMainFrame::ID_FILE_OPEN)->trigger();  // cancelled
    WaitForFileJob();
    EXPECT_EQ(frame->windowTitle(), "Untitled - Velorin Tessaro");
    EXPECT_FALSE(doc->Store().IsFromFile());

    prompts.fileToOpen = file;
    frame->Action(CMainFrame::ID_FILE_OPEN)->trigger();
    WaitForFileJob();
    // Both dialogs start without a folder: the cancelled one stored none, and the second was
    // opened before its file was chosen.
    EXPECT_EQ(prompts.calls, (Calls{"open dialog in ", "open dialog in "}));
    EXPECT_TRUE(doc->Store().IsFromFile());
    EXPECT_EQ(doc->Store().GetSamples().size(), 3u);
    // Reading a file adds a parameter with the full path at the end of the list, whereas the title
    // shows the bare name.
    EXPECT_EQ(doc->Store().GetParams().back().key, "ReadFromFile");
    EXPECT_EQ(doc->Store().GetParams().back().value, file.toStdString());
    EXPECT_EQ(frame->windowTitle(), "site 4.csv - Velorin Tessaro");
    EXPECT_EQ(settings.path, FileInTemporaryFolder("") + "/");

    prompts.fileToOpen.clear();
    frame->Action(CMainFrame::ID_FILE_OPEN)->trigger();
    WaitForFileJob();
    // The third dialog starts in the folder of the file opened before it, even though this one is
    // cancelled as well.
    EXPECT_EQ(prompts.calls.back(), "open dialog in " + settings.path.toStdString());
}

TEST_F(MainFrameControls, OpenOfABadFileWarnsLeavesAnEmptySurveyAndStillTakesItsName)
{
    const QString file = FileInTemporaryFolder("bad.csv");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the frame opens it.
    std::ofstream(file.toStdString()) << "Time,Scan,Channel,Squint,Ant1,Ant2,Ant3,Ant4,Ant5,Ant6,Ant7\n";
    prompts.fileToOpen = file;
    frame->OnFileOpen();
    WaitForFileJob();
    // One call for the dialog and one for the warning box; stopping here keeps the index below
    // within range.
    ASSERT_EQ(prompts.calls.size(), 2u);
    EXPECT_EQ(prompts.calls[1], "box Invalid column header (Channel) at line 1");
    EXPECT_FALSE(doc->Store().HasData());
    EXPECT_EQ(frame->windowTitle(), "bad.csv - Velorin Tessaro");
    EXPECT_FALSE(frame->Action(CMainFrame::ID_FILE_SAVE_AS)->isEnabled());
}

TEST_F(MainFrameControls, SaveAsProposesTheSurveyNameAndWritesTheFile)
{
    SurveyAndStop(2);
    settings.path = FileInTemporaryFolder("") + "/";
    prompts.calls.clear();
    // The expected name takes its time from the store's first sample and formats it as local time,
    // so the test does not depend on the clock or the time zone.
    const QString expectedName = QString::fromStdString(
        "Survey_350000000000001_" + FormatLocalTime(doc->Store().GetFirstSampleTime(), "%Y%m%dT%H%M%S") + ".csv");

    frame->Action(CMainFrame::ID_FILE_SAVE_AS)->trigger();  // cancelled: nothing written
    WaitForFileJob();
    EXPECT_EQ(frame->windowTitle(), "Untitled - Velorin Tessaro");

    const QString file = FileInTemporaryFolder("saved.csv");
    prompts.fileToSave = file;
    frame->Action(CMainFrame::ID_FILE_SAVE_AS)->trigger();
    WaitForFileJob();
    // Built after saving, yet it matches both calls: the file went into the folder already set, so
    // the path is the same, and cancelling did not alter the proposed name.
    const std::string dialog = "save dialog in " + settings.path.toStdString() + " as " + expectedName.toStdString();
    EXPECT_EQ(prompts.calls, (Calls{dialog, dialog}));
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(frame->windowTitle(), "saved.csv - Velorin Tessaro");
    EXPECT_FALSE(doc->Store().IsFromFile()) << "saving changes nothing in the store";
}

TEST_F(MainFrameControls, SaveAsThatCannotWriteWarnsAndStillTakesTheName)
{
    SurveyAndStop(2);
    // The folder is never created, so opening the file for writing fails.
    prompts.fileToSave = FileInTemporaryFolder("no such folder/out.csv");
    frame->OnFileSaveAs();
    WaitForFileJob();
    ASSERT_EQ(prompts.calls.size(), 2u);
    // rfind() with position 0 tests only the start of the text, leaving out the rest of the
    // message.
    EXPECT_EQ(prompts.calls[1].rfind("box Error opening file '", 0), 0u) << prompts.calls[1];
    EXPECT_EQ(frame->windowTitle(), "out.csv - Velorin Tessaro");
    // The folder is remembered although nothing could be written there.
    EXPECT_EQ(settings.path, FileInTemporaryFolder("no such folder/"));
}

TEST_F(MainFrameControls, ResetTitlesTheSurveyUntitled)
{
    OpenSurveyFile();
    EXPECT_EQ(frame->windowTitle(), "survey.csv - Velorin Tessaro");
    frame->OnReset();
    EXPECT_EQ(frame->windowTitle(), "Untitled - Velorin Tessaro");
}

TEST_F(MainFrameControls, MessageWindowHidesAndShowsTheLogWithItsHeightAndRows)
{
    frame->show();
    // The heights read below mean something only once the window has been shown and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    QWidget *log = frame->Splitter()->Pane(1, 0);
    QWidget *view = frame->SurveyView();
    const int logHeight = log->height();
    const int viewHeight = view->height();
    ASSERT_GT(logHeight, 0);
    // The tolerance of 8 pixels leaves room for rounding. With 400 for the view and 80 for the
    // log, 5 * 480 / 6 is 400.
    EXPECT_NEAR(viewHeight, 5 * (viewHeight + logHeight) / 6, 8) << "the view takes five sixths";

    frame->Action(CMainFrame::ID_MESSAGE_WINDOW)->trigger();
    // Lets pending events run, so the splitter has its new layout before the heights are read.
    QTest::qWait(0);
    EXPECT_FALSE(frame->IsMessageWindowVisible());
    EXPECT_FALSE(frame->Action(CMainFrame::ID_MESSAGE_WINDOW)->isChecked());
    EXPECT_FALSE(log->isVisible());
    // The view must gain at least the whole height of the log, so no empty strip remains.
    EXPECT_GT(view->height(), viewHeight + logHeight - 1) << "the view takes the log's room";

    // The row written here must appear in the list at the end, which shows that hiding the log
    // does not stop it from collecting.
    frame->OnReset();  // a row while the log is hidden
    frame->Action(CMainFrame::ID_MESSAGE_WINDOW)->trigger();
    QTest::qWait(0);
    EXPECT_TRUE(frame->IsMessageWindowVisible());
    EXPECT_TRUE(frame->Action(CMainFrame::ID_MESSAGE_WINDOW)->isChecked());
    EXPECT_TRUE(log->isVisible());
    EXPECT_EQ(log->height(), logHeight);
    EXPECT_EQ(view->height(), viewHeight);
    EXPECT_EQ(LogRows(), (Calls{"Information: Tessaro started", "Information: Resetting data"}));
}

// The main window at the minimum size, at the default sizes on 800 x 600 and 1280 x 800
// screens, and large: the control bar's controls never overlap or get cut, and every row
// of the information panel fits its row.
TEST_F(MainFrameControls, NothingOverlapsOrIsCutFromTheMinimumSizeUp)
{
    // The widest texts the panel shows in a survey.
    doc->Store().SetImei("356938035643809");
    doc->Store().SetCurrentChannel(251);
    TypeWindowSize("100");
    // Typed text alone would not reach the panel; Return commits it, so the window-size row has
    // its three digits.
    QTest::keyClick(WindowEdit(), Qt::Key_Return);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    QTest::keyClick(frame->SurveyView(), Qt::Key_End);  // "Selected Channel: 251 (0 scans)"

    const QSize sizes[] = {{600, 440}, {720, 540}, {800, 600}, {1152, 720}, {1920, 1080}};
    for (const QSize &size : sizes) {
        frame->resize(size);
        QTest::qWait(0);
        QApplication::processEvents();
        // If the window did not take the size, the checks below would be made for a different one
        // than their messages name.
        ASSERT_EQ(frame->size(), size);
        const std::string at = std::to_string(size.width()) + "x" + std::to_string(size.height());

        // Each control whole, inside the bar, clear of every other.
        std::vector<std::pair<QWidget *, QRect>> controls;
        // Positions are mapped into the bar's coordinates, because a control may sit in a nested
        // widget and its own geometry would then be relative to that.
        for (QWidget *control : Bar().findChildren<QWidget *>())
            if (control->property("controlId").isValid() && control->isVisible())
                controls.emplace_back(control,
                                      QRect(control->mapTo(&Bar(), QPoint(0, 0)), control->size()));
        // The same ten ids as in the tooltip test; without this check a hidden control would
        // simply drop out of the comparisons.
        ASSERT_EQ(controls.size(), 10u) << at;
        for (size_t i = 0; i < controls.size(); ++i) {
            const auto &[control, rect] = controls[i];
            const std::string name =
                at + " " + std::to_string(control->property("controlId").toInt());
            EXPECT_TRUE(Bar().rect().contains(rect)) << name;
            EXPECT_GE(rect.width(), control->minimumSizeHint().width()) << name;
            // A label is also measured against its full text, so that a shortened or clipped one
            // is noticed.
            if (auto *label = qobject_cast<QLabel *>(control)) {
                EXPECT_GE(rect.width(), label->fontMetrics().horizontalAdvance(label->text()))
                    << name;
            }
            // Starting at i + 1 compares each pair once, 45 pairs for ten controls. Rectangles
            // that merely touch share no pixel and do not count as intersecting.
            for (size_t j = i + 1; j < controls.size(); ++j) {
                EXPECT_FALSE(rect.intersects(controls[j].second))
                    << name << " and " << controls[j].first->property("controlId").toInt();
            }
        }
        EXPECT_GE(Bar().rangeSlider->width(), 150) << at << ": a slider long enough to use";
        EXPECT_TRUE(frame->SurveyView()->geometry().isValid());
        // Both positions are mapped into the frame, as the two widgets may have different parents.
        // The bar's height is the first line below it, so the view may begin exactly there.
        EXPECT_GE(frame->SurveyView()->mapTo(frame.get(), QPoint(0, 0)).y(),
                  Bar().mapTo(frame.get(), QPoint(0, Bar().height())).y())
            << at << ": the view starts below the bar";

        // Every row of the panel in its font, inside its row, the rows one below the other.
        const QImage picture = frame->SurveyView()->grab().toImage();
        const SurveyViewRenderer &renderer = frame->SurveyView()->Renderer();
        const InfoPanelLayout panel = renderer.InfoLayout(nullptr);
        EXPECT_LE(panel.fontPixels, 18) << at;
        EXPECT_GE(panel.fontPixels, 8) << at;
        // Measures with the font size the layout has chosen for this window size, so the widths
        // and heights belong to the text as laid out.
        const QFontMetrics metrics(viewstyle::BoldSansFont(panel.fontPixels));
        const auto texts = renderer.InfoTexts();
        const PixelRect &area = renderer.Areas().info;
        for (int row = 0; row < kInfoRows; ++row) {
            const PixelRect &r = panel.rows[size_t(row)];
            const std::string name = at + " row " + std::to_string(row + 1);
            EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(texts[size_t(row)])),
                      r.Width())
                << name;
            EXPECT_LE(metrics.height(), r.Height()) << name;
            // The right and bottom edges may lie one pixel beyond the area; the left and top edges
            // may not lie outside it.
            EXPECT_TRUE(r.left >= area.left && r.right <= area.right + 1 && r.top >= area.top
                        && r.bottom <= area.bottom + 1)
                << name;
            if (row > 0) {
                // A row may start exactly where the one above it ends, but not higher.
                EXPECT_GE(r.top, panel.rows[size_t(row - 1)].bottom) << name;
            }
        }
        EXPECT_EQ(texts[5], "Equipment ID (IMEI): 356938035643809");
        GrabWidget(*frame, ("mainframe-" + at).c_str());
    }
}

TEST_F(MainFrameControls, StatusBarCommandHidesAndShowsTheStatusBar)
{
    // A child of a hidden window never counts as visible, so without this the last check could not
    // succeed.
    frame->show();
    frame->Action(CMainFrame::ID_VIEW_STATUS_BAR)->trigger();
    EXPECT_FALSE(frame->statusBar()->isVisible());
    frame->Action(CMainFrame::ID_VIEW_STATUS_BAR)->trigger();
    EXPECT_TRUE(frame->statusBar()->isVisible());
}

}  // namespace
