// SPDX-License-Identifier: MIT
#include "app/mainfrm.h"

#include "app/appicons.h"
#include "app/appsettings.h"
#include "app/commandrules.h"
#include "app/comparisoncommands.h"
#include "app/controlbar.h"
#include "app/exportcommands.h"
#include "app/extsplitter.h"
#include "app/filecommands.h"
#include "app/frameprompts.h"
#include "app/historycommand.h"
#include "app/messageview.h"
#include "app/propertiesdialog.h"
#include "app/recentfilesmenu.h"
#include "app/resumecommand.h"
#include "app/sessionstatusfield.h"
#include "app/summarypane.h"
#include "app/updownedit.h"
#include "app/windowsizetext.h"
#include "app/workspacesettings.h"
#include "core/surveycomparison.h"
#include "core/tessarodoc.h"
#include "display/tessaroview.h"
#include "rslider/rslider.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

// Ties the menus, control bar, views and status bar of the main window to one survey document.
// Commands run from an action or button to the document, to the file and comparison helpers or to
// the prompts, and changes come back through the handlers that CreateClient installs on the
// document's store. UpdateCommands works out which commands are enabled from the connection state,
// the data and a running file job. CreateClient is called once, and DestroyClient takes the links
// apart again, so the document must still exist at that point.
CMainFrame::CMainFrame(AppSettings &appSettings, FramePrompts &prompts, QWidget *parent)
    : QMainWindow(parent), appSettings(appSettings), prompts(prompts),
      comparison(std::make_unique<ComparisonCommands>(this, prompts, appSettings.path)),
      files(std::make_unique<FileCommands>(
          prompts, appSettings,
          FileCommands::Window{this, [this](const QString &title) { SetDocumentTitle(title); },
                               [this] { UpdateAllViews(); }, [this] { UpdateCommands(); },
                               [this](const QString &file) { recentFiles->Add(file); }}))
{
    // The menus come first and UpdateCommands last, because it uses the command table, the control
    // bar, the recent files and the resume command without testing for null.
    CreateMenus();
    controlBar = new CControlBar;
    CreateStatusBar();
    ConnectControlBar();
    setWindowIcon(AppIcon());
    setMinimumSize(kMinimumSize);
    // As large as the survey view wants it, on screens that have the room.
    const QSize room = screen() ? screen()->availableSize() * 9 / 10 : kInitialSize;
    // The minimum is applied last and so wins on a small screen. With 1000 pixels available the
    // room is 900, and a smaller minimum leaves that as the limit.
    resize(kInitialSize.boundedTo(room).expandedTo(kMinimumSize));
    SetDocumentTitle(documentTitle);
    UpdateCommands();
}

CMainFrame::~CMainFrame()
{
    // The store holds handlers that capture this window, so they must be taken out before its
    // members go.
    DestroyClient();
}

QAction *CMainFrame::AddCommand(QMenu *menu, int commandId, const QString &text,
                                const QString &prompt)
{
    QAction *action = menu->addAction(text);
    action->setData(commandId);
    action->setStatusTip(prompt);
    // The table lets UpdateCommands and the handlers find an action by its id. They use the result
    // without a null test, so an id looked up there must have been entered here or in CreateMenus.
    actions.insert(commandId, action);
    return action;
}

void CMainFrame::CreateMenus()
{
    QMenu *file = menuBar()->addMenu("&File");
    QAction *open =
        AddCommand(file, ID_FILE_OPEN, "&Open...", "Prompt to read in data from a CSV file");
    open->setShortcut(QKeySequence("Ctrl+O"));
    connect(open, &QAction::triggered, this, &CMainFrame::OnFileOpen);
    QAction *save = AddCommand(file, ID_FILE_SAVE, "&Save", "Save the survey to its CSV file");
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, &CMainFrame::OnFileSave);
    QAction *saveAs =
        AddCommand(file, ID_FILE_SAVE_AS, "Save &As...", "Promts to save data as a CSV file");
    saveAs->setShortcut(QKeySequence("Ctrl+Shift+S"));
    connect(saveAs, &QAction::triggered, this, &CMainFrame::OnFileSaveAs);
    connect(AddCommand(file, ID_FILE_PROPERTIES, "P&roperties...",
                       "List the parameters of the survey and of its file"),
            &QAction::triggered, this, &CMainFrame::OnFileProperties);
    file->addSeparator();
    connect(AddCommand(file, ComparisonCommands::ID_FILE_COMPARE_WITH, "Compare &With...",
                       "Compare the survey with a reference survey from a CSV file"),
            &QAction::triggered, this, [this] { comparison->OnCompareWith(); });
    connect(AddCommand(file, ComparisonCommands::ID_FILE_CLEAR_COMPARISON, "Clear Co&mparison",
                       "Stop comparing with the reference survey"),
            &QAction::triggered, this, [this] { comparison->OnClearComparison(); });
    exportCommands = new ExportCommands(this, *this, [this] { return ShownSubject(); });
    exportCommands->AddTo(file, nullptr);
    // The export actions are made by their own class and are entered by hand, as AddCommand did
    // not create them.
    actions.insert(ExportCommands::ID_FILE_EXPORT_IMAGE, exportCommands->ImageAction());
    actions.insert(ExportCommands::ID_FILE_EXPORT_REPORT, exportCommands->ReportAction());
    recentFiles = new RecentFilesMenu(file, this);
    connect(recentFiles, &RecentFilesMenu::fileChosen, this, &CMainFrame::OnFileOpenRecent);
    file->addSeparator();
    QAction *exit = AddCommand(file, ID_APP_EXIT, "E&xit", "Quit the application");
    exit->setShortcut(QKeySequence("Ctrl+Q"));
    // Goes through close(), so Exit asks the same question and ends the session in closeEvent just
    // as the window's close button does.
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu *survey = menuBar()->addMenu("S&urvey");
    QAction *start =
        AddCommand(survey, ID_SURVEY_START, "&Start", "Connect to the terminal and start scanning");
    start->setShortcut(QKeySequence("F5"));
    connect(start, &QAction::triggered, this, &CMainFrame::OnSurveyStart);
    QAction *stop = AddCommand(survey, ID_SURVEY_STOP, "S&top", "Stop scanning and disconnect");
    stop->setShortcut(QKeySequence("Shift+F5"));
    connect(stop, &QAction::triggered, this, &CMainFrame::OnSurveyStop);
    survey->addSeparator();
    connect(AddCommand(survey, ID_SURVEY_RESET, "&Reset", "Clear data"), &QAction::triggered, this,
            &CMainFrame::OnReset);

    QMenu *view = menuBar()->addMenu("&View");
    QAction *statusBarCommand =
        AddCommand(view, ID_VIEW_STATUS_BAR, "&Status Bar", "Show or hide the status bar");
    statusBarCommand->setCheckable(true);
    statusBarCommand->setChecked(true);
    // The box is ticked before this connection is made, so setting it up does not call the
    // handler.
    connect(statusBarCommand, &QAction::toggled, this,
            [this](bool shown) { statusBar()->setVisible(shown); });
    QAction *messageWindow =
        AddCommand(view, ID_MESSAGE_WINDOW, "Message Window", "Show or hide the Message Window");
    messageWindow->setCheckable(true);
    // Uses triggered, not toggled: the setChecked calls in CreateClient and OnMessageWindow only
    // correct the tick. With toggled they would run the handler again and switch the log back.
    connect(messageWindow, &QAction::triggered, this, &CMainFrame::OnMessageWindow);
    historyCommand = new HistoryCommand(
        *AddCommand(view, ID_VIEW_HISTORY, "&History",
                    "Show or hide the history of every channel under the channel graph"),
        this);
    summaryPane = new CSummaryPane(this);
    addDockWidget(Qt::RightDockWidgetArea, summaryPane);
    summaryPane->AddTo(view);
    actions.insert(CSummaryPane::ID_VIEW_SUMMARY, summaryPane->toggleViewAction());
    // Stays empty until CreateClient has made the message view, whose actions fill it.
    messageLogMenu = view->addMenu("Message &Log");

    QMenu *antenna = menuBar()->addMenu("&Antenna");
    // The group is exclusive, so ticking one entry clears the others and OnAntenna has to tick
    // only the chosen one.
    auto *antennae = new QActionGroup(this);
    // Elements count from 0 but are shown from 1: element 2 is "Antenna 3" with the id
    // ID_ANTENNA_1 + 2. The ids must therefore be consecutive, which OnAntenna relies on as well.
    for (int element = 0; element < kElementCount; ++element) {
        const QString number = QString::number(element + 1);
        QAction *command = AddCommand(antenna, ID_ANTENNA_1 + element, "Antenna &" + number,
                                      "View Antenna " + number);
        command->setCheckable(true);
        command->setActionGroup(antennae);
        connect(command, &QAction::triggered, this, [this, element] { OnAntenna(element); });
    }
    QAction *all = AddCommand(antenna, ID_ALL_ANTENNAE, "&All Antennae", "Viewall Antennae combined");
    all->setCheckable(true);
    all->setChecked(true);
    all->setActionGroup(antennae);
    connect(all, &QAction::triggered, this, [this] { OnAntenna(kAllAntennae); });

    QMenu *settings = menuBar()->addMenu("&Settings");
    connect(AddCommand(settings, ID_IP_ADDRESS, "&IP Address...", "Set IP Address"),
            &QAction::triggered, this, &CMainFrame::OnIpAddress);
    resume = std::make_unique<ResumeCommand>(
        AddCommand(settings, ID_RESUME_AFTER_FAULT, "&Resume After a Fault",
                   "Take a survey up again after a time-out or a failed send"),
        appSettings);

    QMenu *help = menuBar()->addMenu("&Help");
    connect(AddCommand(help, ID_APP_ABOUT, "&About Tessaro", QString()), &QAction::triggered,
            this, &CMainFrame::OnAbout);

    for (QMenu *menu : {file, survey, view, antenna, settings, help}) {
        // The enable rules are checked again whenever a menu opens, and once the user has
        // browsed the menu the message pane goes back to its idle text.
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommands);
        connect(menu, &QMenu::aboutToHide, this, [this] { messagePane->setText(kIdleText); });
    }
}

void CMainFrame::CreateStatusBar()
{
    // The message pane is a normal widget of the status bar, so the menu prompts shown as
    // temporary messages cover it and leave it as it was.
    messagePane = new QLabel(kIdleText);
    statusBar()->addWidget(messagePane, 1);
    sessionStatus = new SessionStatusField;
    // A permanent widget is not covered by the temporary menu prompts, so the session status stays
    // readable while a menu is browsed.
    statusBar()->addPermanentWidget(sessionStatus);
}

void CMainFrame::ConnectControlBar()
{
    // Set before rangeChanged is connected, so this first setting does not reach OnRangeChanged.
    RangeSliderSet(controlBar->rangeSlider, kFirstChannel, kLastChannel, kFirstChannel,
                   kLastChannel, 0, 1);
    connect(controlBar->rangeSlider, &CRangeSlider::rangeChanged, this, &CMainFrame::OnRangeChanged);
    connect(controlBar->windowSize, &CUpDownEdit::textCommitted, this,
            &CMainFrame::OnWindowSizeCommitted);
    connect(controlBar->startStop, &QPushButton::clicked, this, &CMainFrame::OnStartStop);
    connect(controlBar->reset, &QPushButton::clicked, this, &CMainFrame::OnReset);
}

void CMainFrame::CreateClient(CTessaroDoc &doc)
{
    Q_ASSERT_X(!document, "mainfrm", "the client area is created once");
    // From here on the commands act on this document. The pointer is not owned: DestroyClient
    // clears it without deleting the document.
    document = &doc;

    // Two rows, one column: the survey view above the message log.
    splitter = new CExtSplitter(2, 1);
    surveyView = new CTessaroView(doc, *this);
    messageView = new CMessageView;
    historyCommand->Attach(surveyView);
    splitter->SetPane(0, 0, surveyView);
    splitter->SetPane(1, 0, messageView);
    messageLogMenu->addActions(messageView->Actions());
    // The survey view takes five sixths of the height, the log the rest.
    const int height = std::max(size().height(), kMinimumSize.height());
    // The log gets the remainder, not a rounded sixth, so the two always add up to the height: 601
    // gives 500 and 101.
    splitter->setSizes({height * 5 / 6, height - height * 5 / 6});
    messageWindowVisible = true;
    actions.value(ID_MESSAGE_WINDOW)->setChecked(true);

    auto *client = new QWidget;
    auto *layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(controlBar);
    layout->addWidget(splitter, 1);
    // The main window now owns the client widget, and through its layout the control bar and the
    // splitter.
    setCentralWidget(client);
    // The survey view is the active pane when the window opens.
    surveyView->setFocus();

    summaryPane->SetSurvey(&doc.Store(), this);
    // Every update the store reports reaches both views here. The lambda uses the raw view
    // pointers, so DestroyClient must remove it before it deletes the splitter.
    doc.Store().SetUpdateViewsHandler([this] {
        surveyView->OnUpdate();
        summaryPane->OnUpdate();
        // The survey's part in the commands is whether it holds data: a change of that (the
        // first sample, a reset) shows at once, the samples after it once a frame.
        if (document->Store().HasData() != commandsSawData)
            UpdateCommands();
        else
            sampleCommandRefresh.Request();
    });
    doc.Store().SetTitleHandler(
        [this](const std::string &title) { SetDocumentTitle(QString::fromStdString(title)); });
    doc.SetMessageView(messageView);
    comparison->log = [this](MessageType type, const std::string &text) { document->Log(type, text); };
    // A new or cleared reference has to reach the view and also the Clear Comparison entry, which
    // UpdateCommands enables only while there is a reference.
    comparison->changed = [this] {
        surveyView->SetReference(comparison->Reference(), comparison->ReferenceName().toStdString());
        UpdateCommands();
    };
    files->SetDocument(&doc);
    resume->SetDocument(&doc);
    sessionStatus->Follow([&doc] { return doc.Status(); });
    UpdateCommands();
}

void CMainFrame::DestroyClient()
{
    // Makes a second call harmless: the destructor calls this even if the client was taken down
    // earlier or never created.
    if (!document)
        return;
    // All links into the views are cut before the views are deleted below. In the other order an
    // update or a log line arriving in between would use a dead pointer.
    document->Store().SetUpdateViewsHandler(nullptr);
    document->Store().SetTitleHandler(nullptr);
    document->SetMessageView(nullptr);  // logs nowhere; the document forgets the view
    historyCommand->Attach(nullptr);
    comparison->log = nullptr;
    comparison->changed = nullptr;
    summaryPane->SetSurvey(nullptr, nullptr);
    files->SetDocument(nullptr);
    resume->SetDocument(nullptr);
    sessionStatus->Follow(nullptr);
    // The two panes go with the splitter, so their pointers are only cleared. The null splitter
    // also tells OnMessageWindow and the workspace methods that there is nothing to act on.
    delete splitter;
    splitter = nullptr;
    surveyView = nullptr;
    messageView = nullptr;
    document = nullptr;
}

void CMainFrame::SettingsRead() { resume->Sync(); }

// --- survey settings ---

void CMainFrame::GetRange(int &first, int &last) const
{
    first = rangeFirst;
    last = rangeLast;
}

int CMainFrame::GetStep() const
{
    // Read from the box at each call with no copy kept, unlike the window size, so a typed step
    // counts without being committed first.
    return ParseStepText(controlBar->step->currentText().toStdString());
}

std::string CMainFrame::GetAntennaText() const { return AntennaText(selectedAntenna); }

void CMainFrame::SetConnectionState(ConnectionState state)
{
    // A state without signs changes nothing: label, texts and enabled commands stay as they were.
    const auto signs = SignsOfState(state);
    if (!signs)
        return;
    // These two flags are inputs of UpdateCommands, so they are stored before it runs at the end.
    startStopEnabled = signs->startStopEnabled;
    idle = signs->idle;
    controlBar->startStop->setText(signs->startStopLabel);
    messagePane->setText(signs->statusText);
    sessionStatus->Refresh();
    // The socket open blocks the window right after Connecting is shown.
    messagePane->repaint();
    sessionStatus->repaint();
    UpdateCommands();
}

void CMainFrame::UpdateCommands()
{
    // Without a document the window counts as disconnected and empty, which lets the constructor
    // call this before CreateClient.
    const bool hasData = document && document->Store().HasData();
    // Remembered for the store's update handler, which calls this method directly only when the
    // answer has changed and otherwise asks for a later refresh.
    commandsSawData = hasData;
    const ConnectionState state = document ? document->GetState() : ConnectionState::Disconnected;
    const CommandAvailability available =
        AvailableCommands(startStopEnabled, idle, state, hasData, files->Busy());
    controlBar->startStop->setEnabled(available.startStop);
    controlBar->reset->setEnabled(available.reset);
    actions.value(ID_SURVEY_START)->setEnabled(available.start);
    actions.value(ID_SURVEY_STOP)->setEnabled(available.stop);
    actions.value(ID_SURVEY_RESET)->setEnabled(available.reset);
    actions.value(ID_FILE_OPEN)->setEnabled(available.fileOpen);
    // The recent files follow the same rule as Open, since both replace the survey with one from a
    // file.
    recentFiles->SetAllowed(available.fileOpen);
    actions.value(ID_FILE_SAVE)->setEnabled(available.fileSave);
    actions.value(ID_FILE_SAVE_AS)->setEnabled(available.fileSaveAs);
    actions.value(ID_IP_ADDRESS)->setEnabled(available.ipAddress);
    actions.value(ComparisonCommands::ID_FILE_CLEAR_COMPARISON)->setEnabled(comparison->Reference() != nullptr);
    resume->Sync();
}

void CMainFrame::UpdateAllViews()
{
    // Goes through the store and not straight to the views, so a changed setting and new data take
    // the same path.
    if (document)
        document->Store().UpdateAllViews();
}

// --- the document's boxes and wait cursor ---

void CMainFrame::ShowMessage(const std::string &text, Icon icon)
{
    // A box shown under the wait cursor (a failed open) gets the normal cursor while it is up.
    int waitCursors = 0;
    // Override cursors form a stack, so all of them are taken off and counted. Two nested waits
    // mean two removed here and two put back below, and the later EndWaitCursor calls still find
    // their match.
    for (; QApplication::overrideCursor(); ++waitCursors)
        QApplication::restoreOverrideCursor();
    prompts.Inform(this, QString::fromStdString(text), icon);
    while (waitCursors-- > 0)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CMainFrame::BeginWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void CMainFrame::EndWaitCursor() { QApplication::restoreOverrideCursor(); }

// --- commands ---

void CMainFrame::OnStartStop()
{
    if (!document)
        return;
    // One button has three meanings, chosen by the state at the moment of the click: start, give
    // up connecting, or stop.
    switch (document->GetState()) {
    case ConnectionState::Disconnected: {
        SurveyStore &store = document->Store();
        if (store.HasData()) {
            using Answer = FramePrompts::Answer;
            // Data from a file can only be deleted or left alone, while measured data may also be
            // kept and added to. Cancel is the fallback answer in both questions.
            const Answer answer = store.IsFromFile()
                ? prompts.Ask(this, "Delete data from file before starting test?",
                              FramePrompts::Buttons::OkCancel, Answer::Cancel)
                : prompts.Ask(this, "Keep existing data?", FramePrompts::Buttons::YesNoCancel,
                              Answer::Cancel);
            // Ok and No both clear the survey before connecting, Yes connects with the data in
            // place, and what is left, Cancel, returns without connecting.
            if (answer == Answer::Ok || answer == Answer::No)
                document->ResetSurvey();
            else if (answer != Answer::Yes)
                return;
        }
        document->Connect(appSettings.TerminalAddress());
        return;
    }
    case ConnectionState::Connecting:
        // Stops an identification, or the pause before resuming after a fault.
        document->Log(MessageType::Information, "Connecting stopped");
        document->CancelConnect();
        return;
    case ConnectionState::Connected:
        document->StopTest();
        return;
    }
    // The three known states have returned by now, so only a value outside the enumeration gets
    // here.
    Q_ASSERT_X(false, "mainfrm", "unknown connection state");
}

void CMainFrame::OnSurveyStart()
{
    // OnStartStop is a toggle, so without this test F5 during a survey would stop it.
    if (document && document->GetState() == ConnectionState::Disconnected)
        OnStartStop();
}

void CMainFrame::OnSurveyStop()
{
    // Anything but Disconnected counts, so Stop also ends an attempt that is still connecting.
    if (document && document->GetState() != ConnectionState::Disconnected)
        OnStartStop();
}

void CMainFrame::OnReset()
{
    if (!document)
        return;
    SurveyStore &store = document->Store();
    // Only measured data is asked about; data from a file can be read again. The tests run from
    // left to right, so an empty survey is reset without a question.
    if (store.HasData() && !store.IsFromFile()
        && prompts.Ask(this, "Are you sure you want to reset all data?",
                       FramePrompts::Buttons::OkCancel, FramePrompts::Answer::Cancel)
            != FramePrompts::Answer::Ok)
        return;
    document->Log(MessageType::Information, "Resetting data");
    document->ResetSurvey();
}

void CMainFrame::OnFileOpen() { files->Open(); }

void CMainFrame::OnFileOpenRecent(const QString &file) { files->OpenChosen(file); }

void CMainFrame::OnFileProperties()
{
    if (!document)
        return;
    PropertiesDialog dialog(ShownProperties(document->Store()), this);
    dialog.exec();
}

void CMainFrame::OpenSurveyFile(const QString &file, std::function<void()> then)
{
    files->OpenFile(file, std::move(then));
}

void CMainFrame::OnFileSave() { files->Save(); }

bool CMainFrame::WaitForFileJob(std::chrono::milliseconds limit)
{
    return files->WaitForFileJob(limit);
}

const FileJobProgress *CMainFrame::FileProgress() const { return files->Progress(); }

void CMainFrame::OnFileSaveAs() { files->SaveAs(); }

void CMainFrame::OnAntenna(int antenna)
{
    Q_ASSERT_X(antenna >= kAllAntennae && antenna < kElementCount, "mainfrm", "antenna out of range");
    // The assertion is gone in a release build, where the clamp still keeps an out-of-range
    // number, such as one from a saved workspace, within the menu's entries.
    selectedAntenna = std::clamp(antenna, kAllAntennae, kElementCount - 1);
    const int checkedId = selectedAntenna == kAllAntennae ? ID_ALL_ANTENNAE : ID_ANTENNA_1 + selectedAntenna;
    // A menu click has ticked the entry already, but RestoreWorkspace also comes this way and
    // needs it. setChecked does not emit triggered, so this does not call itself.
    actions.value(checkedId)->setChecked(true);
    UpdateAllViews();
}

void CMainFrame::OnMessageWindow()
{
    if (!splitter)
        return;
    // The log keeps its rows while hidden, and new rows still arrive.
    if (messageWindowVisible)
        splitter->HideRow(1);
    else
        splitter->ShowRow(1);
    messageWindowVisible = !messageWindowVisible;
    // The tick follows the flag, not the click, so both agree whichever way the log was switched.
    actions.value(ID_MESSAGE_WINDOW)->setChecked(messageWindowVisible);
}

void CMainFrame::OnIpAddress()
{
    // The prompt edits a local copy, and the settings change only when it returns true, so a
    // cancelled box leaves them alone.
    uint32_t address = appSettings.TerminalAddress();
    if (prompts.EditIpAddress(this, address))
        appSettings.SetIpAddress(address);
}

void CMainFrame::OnAbout() { prompts.ShowAbout(this); }

// Corrected when committed, not at every keystroke: an edit emptied to retype it must not
// turn into "10" before the new number is typed.
void CMainFrame::OnWindowSizeCommitted(const QString &text)
{
    const WindowSizeReading reading = ReadWindowSizeText(text);
    // The box is rewritten only if its text was not usable as it stood, while the value in use is
    // taken from the reading in either case.
    if (reading.corrected)
        controlBar->windowSize->SetText(QString::number(reading.value));
    windowSize = reading.value;
    UpdateAllViews();
}

void CMainFrame::OnRangeChanged(int, int, int lower, int upper, int, int)
{
    Q_ASSERT_X(lower >= kFirstChannel && upper <= kLastChannel && lower <= upper, "mainfrm",
               "range slider outside 1..251");
    rangeFirst = std::clamp(lower, kFirstChannel, kLastChannel);
    // The upper end is clamped against the lower one just set, so the range can never be reversed:
    // 40 and 20 give 40 and 40.
    rangeLast = std::clamp(upper, rangeFirst, kLastChannel);
    controlBar->rangeFirst->setText(QString::number(rangeFirst));
    controlBar->rangeLast->setText(QString::number(rangeLast));
}

// --- workspace ---

void CMainFrame::RestoreWorkspace(const Workspace &workspace)
{
    // A saved position may lie on a monitor that is no longer there; the window then keeps the
    // size from the constructor.
    if (FitsAScreen(workspace.windowGeometry, AvailableScreenAreas()))
        setGeometry(workspace.windowGeometry);
    // Comes after the geometry, so that leaving the maximized state goes back to the saved size.
    if (workspace.windowMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    // Guards against a workspace without sizes for exactly the two rows; the split from
    // CreateClient then stays.
    if (splitter && workspace.splitterSizes.size() == 2)
        splitter->setSizes(workspace.splitterSizes);
    // findText gives -1 for a step that is not in the list, and such a step goes into the edit as
    // if typed.
    const int step = controlBar->step->findText(QString::number(workspace.step));
    if (step >= 0)
        controlBar->step->setCurrentIndex(step);
    else
        controlBar->step->setEditText(QString::number(workspace.step));
    controlBar->windowSize->SetText(QString::number(workspace.windowSize));
    // Called directly so that the saved size is corrected and stored whether or not SetText
    // reports a commit. The range is treated the same way below.
    OnWindowSizeCommitted(controlBar->windowSize->Text());
    RangeSliderSet(controlBar->rangeSlider, kFirstChannel, kLastChannel, workspace.rangeFirst,
                   workspace.rangeLast, 0, 1);
    OnRangeChanged(kFirstChannel, kLastChannel, workspace.rangeFirst, workspace.rangeLast, 0, 1);
    OnAntenna(workspace.selectedAntenna);
    recentFiles->SetFiles(workspace.recentFiles);
    historyCommand->SetShown(workspace.HistoryVisible());
}

Workspace CMainFrame::CurrentWorkspace(const Workspace &previous) const
{
    // Starts from the previous workspace so that whatever is not set below is carried over, not
    // lost.
    Workspace workspace = previous;
    // The geometry of the window when not maximized; the full-screen size would leave nothing to
    // go back to.
    workspace.windowGeometry = normalGeometry();
    workspace.windowMaximized = isMaximized();
    // With the log hidden the current sizes do not show how the user divided the window, so the
    // earlier ones are kept.
    if (splitter && messageWindowVisible)
        workspace.splitterSizes = splitter->sizes();
    workspace.step = GetStep();
    workspace.windowSize = windowSize;
    workspace.selectedAntenna = selectedAntenna;
    workspace.rangeFirst = rangeFirst;
    workspace.rangeLast = rangeLast;
    workspace.recentFiles = recentFiles->Files();
    workspace.SetHistoryVisible(historyCommand->IsShown());
    return workspace;
}

// --- window ---

QString CMainFrame::StatusText() const { return messagePane->text(); }

QString CMainFrame::SessionStatusText() const { return sessionStatus->text(); }

const QAbstractItemModel *CMainFrame::MessageLogModel() const { return &messageView->Log(); }

void CMainFrame::SetDocumentTitle(const QString &title)
{
    // Kept apart from the window title because ShownSubject hands it to the exports without the
    // program's name.
    documentTitle = title;
    setWindowTitle(title + " - " + kFrameTitle);
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    if (document) {
        const SurveyStore &store = document->Store();
        // Asks only when measured data would be lost. Any answer but Yes, including a dismissed
        // box, keeps the window open and has touched neither the file job nor the session.
        if (store.HasData() && !store.IsFromFile()
            && prompts.Ask(this, "Are you sure you want to exit?", FramePrompts::Buttons::YesNo,
                           FramePrompts::Answer::No)
                != FramePrompts::Answer::Yes) {
            event->ignore();
            return;
        }
        // The file job is ended before the session, and both while the document still exists, as
        // EndSession uses it without a test.
        files->EndFileJob();
        document->Log(MessageType::Information, "Exiting Application");
        EndSession();
    }
    event->accept();
}

std::optional<ExportSubject> CMainFrame::ShownSubject() const
{
    if (!document || !surveyView)
        return std::nullopt;
    ExportSubject subject;
    subject.document = document;
    // The scene holds pointers to the store and to this window, not copies, so a subject is good
    // only while both exist and shows later changes too.
    subject.scene = {&document->Store(), this, surveyView->SelectedChannel()};
    subject.scene.history = historyCommand->IsShown();
    // Without a reference the scene's reference fields and the verdict keep their defaults. With
    // one, the comparison is worked out afresh from the settings in force at this moment.
    if (const SurveyStore *reference = comparison->Reference()) {
        subject.scene.reference = reference;
        subject.scene.referenceName = comparison->ReferenceName().toStdString();
        subject.verdict = ComparisonVerdict(
            CompareSurveys(*reference, document->Store(), StatsSettingsOf(*this)));
    }
    subject.shownSize = surveyView->size();
    subject.title = documentTitle;
    subject.folder = appSettings.path;
    return subject;
}

void CMainFrame::EndSession()
{
    // A test still running would leave the terminal in its test mode: stop it as Stop does
    // (EXST, then the link closes; the send waits at most one acknowledgement). A
    // connection still identifying is only dropped: the terminal is not in test mode yet.
    switch (document->GetState()) {
    case ConnectionState::Connected:
        document->StopTest();
        break;
    case ConnectionState::Connecting:
        document->CancelConnect();
        break;
    case ConnectionState::Disconnected:
        break;
    }
}
