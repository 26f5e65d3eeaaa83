// SPDX-License-Identifier: MIT
// The main window: menu, control bar, status bar and the client area with the survey view
// above the message log. It turns the user's commands into calls on the survey document,
// asks before data would be lost, and holds the survey settings that the document and the
// view read (range, step, window size, selected antenna).
#pragma once

#include "app/throttledcall.h"
#include "core/documentprompts.h"
#include "core/surveysettings.h"

#include <QHash>
#include <QMainWindow>
#include <QSize>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class CControlBar;
class ComparisonCommands;
class CExtSplitter;
class FileCommands;
class FileJobProgress;
class ResumeCommand;
class SessionStatusField;
class CTessaroDoc;
class CTessaroView;
class CSummaryPane;
class ExportCommands;
struct ExportSubject;
class FramePrompts;
class HistoryCommand;
class QAbstractItemModel;
class QAction;
class QLabel;
class QMenu;
class CMessageView;
class RecentFilesMenu;
struct AppSettings;
struct Workspace;

class CMainFrame : public QMainWindow, public SurveySettings, public DocumentPrompts {
    Q_OBJECT
public:
    // Command ids of the menu.
    static constexpr int ID_FILE_OPEN = 57601;
    static constexpr int ID_FILE_SAVE = 57603;
    static constexpr int ID_FILE_SAVE_AS = 57604;
    static constexpr int ID_APP_EXIT = 57665;
    static constexpr int ID_VIEW_STATUS_BAR = 59393;
    static constexpr int ID_MESSAGE_WINDOW = 32800;
    static constexpr int ID_VIEW_HISTORY = 32850;
    static constexpr int ID_FILE_PROPERTIES = 32851;
    static constexpr int ID_ANTENNA_1 = 32789;  // ... ID_ANTENNA_1 + 6 for antenna 7
    static constexpr int ID_ALL_ANTENNAE = 32796;
    static constexpr int ID_IP_ADDRESS = 32802;
    static constexpr int ID_RESUME_AFTER_FAULT = 32820;
    static constexpr int ID_APP_ABOUT = 57664;
    // The Survey menu: Start and Stop are the Start/Stop button under its two labels,
    // Reset is the Reset button's command.
    static constexpr int ID_SURVEY_START = 32810;
    static constexpr int ID_SURVEY_STOP = 32811;
    static constexpr int ID_SURVEY_RESET = 1009;

    static constexpr QSize kMinimumSize{600, 440};
    static constexpr QSize kInitialSize{1200, 800};
    static constexpr char kFrameTitle[] = "Velorin Tessaro";
    // The message pane's text while nothing else is shown.
    static constexpr char kIdleText[] = "Ready";

    // Both must outlive the frame.
    CMainFrame(AppSettings &appSettings, FramePrompts &prompts, QWidget *parent = nullptr);
    ~CMainFrame() override;

    // Creates the client area on the document: the survey view above the message log,
    // the document's view updates and title. Once, before the window is shown.
    void CreateClient(CTessaroDoc &document);
    // Destroys the views; call it before the document is destroyed.
    void DestroyClient();
    // Shows and applies the persistent settings again once they have been read.
    void SettingsRead();

    // --- survey settings, on the control bar and the Antenna menu ---
    void GetRange(int &first, int &last) const override;
    int GetStep() const override;
    int GetWindowSize() const override { return windowSize; }
    int GetSelectedAntenna() const override { return selectedAntenna; }
    std::string GetAntennaText() const override;
    void SetConnectionState(ConnectionState state) override;

    // --- the document's message boxes and wait cursor ---
    void ShowMessage(const std::string &text, Icon icon) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;

    // --- commands ---
    void OnStartStop();
    // The Survey menu's Start and Stop: the button's command while it carries that label.
    void OnSurveyStart();
    void OnSurveyStop();
    void OnReset();
    void OnFileOpen();
    void OnFileSave();
    // What File > Open does with the file chosen; also for a file named at start-up.
    // The file is read on a worker thread; `then` runs once the open has ended.
    void OpenSurveyFile(const QString &file, std::function<void()> then = {});
    // Lets a survey file still being read or written end within `limit` (and the open a
    // Save As was asked before), without the event loop; true once none runs.
    bool WaitForFileJob(std::chrono::milliseconds limit);
    // The progress of the survey file being read or written; null when none is.
    const FileJobProgress *FileProgress() const;
    // File > Recent Files: File > Open with the file already chosen.
    void OnFileOpenRecent(const QString &file);
    void OnFileSaveAs();
    // Shows the survey's parameters in a modal dialog.
    void OnFileProperties();
    // antenna: -1 for all antennae, 0..6 for elements 1..7.
    void OnAntenna(int antenna);
    void OnMessageWindow();
    void OnIpAddress();
    void OnAbout();

    // --- what the window shows, for tests and start-up ---
    CControlBar &ControlBar() const { return *controlBar; }
    QAction *Action(int commandId) const { return actions.value(commandId); }
    // The text of the status bar's message pane (a menu prompt shown over it aside).
    QString StatusText() const;
    // The text of the status bar's permanent field of the session's state.
    QString SessionStatusText() const;
    QString DocumentTitle() const { return documentTitle; }
    bool IsMessageWindowVisible() const { return messageWindowVisible; }
    CTessaroView *SurveyView() const { return surveyView; }
    // View > History, whose state a kept workspace may set and read.
    HistoryCommand &History() const { return *historyCommand; }
    CExtSplitter *Splitter() const { return splitter; }
    // File > Compare With... and Clear Comparison, and the reference they hold.
    ComparisonCommands &Comparison() const { return *comparison; }
    // The rows of the message log.
    const QAbstractItemModel *MessageLogModel() const;
    ExportCommands &Exports() const { return *exportCommands; }
    CSummaryPane *SummaryPane() const { return summaryPane; }
    CMessageView *MessageLogView() const { return messageView; }
    RecentFilesMenu *RecentFiles() const { return recentFiles; }
    // How the commands are enabled again after samples: at most once a frame.
    ThrottledCall &SampleCommandRefresh() { return sampleCommandRefresh; }

    // --- the workspace kept across runs ---
    // Places the window and sets the control bar, the antenna and the recent files as they
    // were left; before the window is shown. Geometry that fits no screen is not used.
    void RestoreWorkspace(const Workspace &workspace);
    // How the window is now; values it cannot tell (the split while the log is hidden) are
    // taken from `previous`.
    Workspace CurrentWorkspace(const Workspace &previous) const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QAction *AddCommand(QMenu *menu, int commandId, const QString &text, const QString &prompt);
    void CreateMenus();
    void CreateStatusBar();
    void ConnectControlBar();
    // Enables the commands by the state of the session and the document.
    void UpdateCommands();
    void UpdateAllViews();
    void SetDocumentTitle(const QString &title);
    void OnWindowSizeCommitted(const QString &text);
    void OnRangeChanged(int min, int max, int lower, int upper, int minSpan, int step);
    // Leaves the terminal as Stop would before the program ends.
    void EndSession();
    // What the window shows, for the export commands.
    std::optional<ExportSubject> ShownSubject() const;

    AppSettings &appSettings;
    FramePrompts &prompts;
    CTessaroDoc *document = nullptr;

    CControlBar *controlBar = nullptr;
    QLabel *messagePane = nullptr;
    SessionStatusField *sessionStatus = nullptr;
    QHash<int, QAction *> actions;
    ExportCommands *exportCommands = nullptr;
    CSummaryPane *summaryPane = nullptr;
    RecentFilesMenu *recentFiles = nullptr;
    // View > Message Log: the log pane's own commands.
    QMenu *messageLogMenu = nullptr;
    CExtSplitter *splitter = nullptr;
    CTessaroView *surveyView = nullptr;
    CMessageView *messageView = nullptr;
    HistoryCommand *historyCommand = nullptr;
    std::unique_ptr<ComparisonCommands> comparison;
    bool messageWindowVisible = false;
    QString documentTitle = "Untitled";

    // The survey settings; the step is the text of the Step box.
    int selectedAntenna = kAllAntennae;
    int rangeFirst = kFirstChannel;
    int rangeLast = kLastChannel;
    int windowSize = kDefaultWindowSize;
    bool startStopEnabled = true;
    bool idle = true;
    // After samples the commands are enabled again at most once a frame; a change of the
    // connection state, and a menu that opens, enable them at once.
    ThrottledCall sampleCommandRefresh{RefreshThrottle::kFrameInterval,
                                       [this] { UpdateCommands(); }};
    bool commandsSawData = false;

    std::unique_ptr<FileCommands> files;
    std::unique_ptr<ResumeCommand> resume;
};
