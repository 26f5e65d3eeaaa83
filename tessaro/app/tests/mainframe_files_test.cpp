// SPDX-License-Identifier: MIT
// File > Open, Save and Save As: a survey with samples that no file has is not replaced by a
// file without a question, and Save writes the survey's own file.
#include "shelltesting.h"

#include "app/controlbar.h"
#include "app/filecommands.h"
#include "app/filejobprogress.h"

#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QProgressDialog>
#include <QPushButton>

#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Answer = FramePrompts::Answer;
using Calls = std::vector<std::string>;

const std::string kAskUnsaved = "ask The survey has data that is not saved. Save it first? | Save "
                                "Discard Cancel | default Cancel";

class MainFrameFiles : public ShellTest {
protected:
    // A survey file of one sample to open, apart from the survey of the test.
    QString OtherSurvey()
    {
        const QString file = FileInTemporaryFolder("other.csv");
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("Time,Scan,Chan,Squint,Ant1,Ant2,Ant3,Ant4,Ant5,Ant6,Ant7\n"
                  "12:00:00,0,9,0,-90.0,-91.0,-92.0,-93.0,-94.0,-95.0,-96.0\n");
        return file;
    }
};

TEST_F(MainFrameFiles, OpenOverUnsavedSamplesAsksAndEachAnswerDoesItsPart)
{
    const QString other = OtherSurvey();
    const QString saved = FileInTemporaryFolder("saved.csv");
    const struct {
        const char *name;
        Answer answer;
        QString saveAs;  // the Save As dialog's answer; empty: cancelled
        bool opens;
        Calls calls;
    } cases[] = {
        {"Cancel", Answer::Cancel, "", false, {kAskUnsaved}},
        {"Discard", Answer::Discard, "", true, {kAskUnsaved, "open dialog in "}},
        {"Save, then the Save As cancelled",
         Answer::Save,
         "",
         false,
         {kAskUnsaved, "save dialog in  as "}},
        {"Save",
         Answer::Save,
         saved,
         true,
         {kAskUnsaved, "save dialog in  as ", "open dialog in "}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (doc->GetState() != ConnectionState::Disconnected)
            frame->OnStartStop();
        doc->ResetSurvey();
        settings.path.clear();
        QFile::remove(saved);
        SurveyAndStop(3);
        ASSERT_TRUE(doc->HasUnsavedSamples());
        prompts.calls.clear();
        prompts.answers = {c.answer};
        prompts.fileToSave = c.saveAs;
        prompts.fileToOpen = other;
        frame->Action(CMainFrame::ID_FILE_OPEN)->trigger();
        WaitForFileJob();

        ASSERT_GE(prompts.calls.size(), c.calls.size());
        // The save dialog's proposed name holds the time of the survey: compared up to it.
        for (size_t i = 0; i < c.calls.size(); ++i)
            EXPECT_EQ(prompts.calls[i].substr(0, c.calls[i].size()), c.calls[i]);
        EXPECT_EQ(prompts.calls.size(), c.calls.size());
        EXPECT_EQ(doc->Store().IsFromFile(), c.opens);
        EXPECT_EQ(doc->Store().GetSamples().size(), c.opens ? 1u : 3u)
            << "nothing changed unless it opened";
        EXPECT_EQ(QFile::exists(saved), !c.saveAs.isEmpty());
        EXPECT_EQ(frame->DocumentTitle(), c.opens ? "other.csv" : "Untitled");
    }
}

TEST_F(MainFrameFiles, OpenAsksNothingOnceTheSamplesAreSavedOrWereOpened)
{
    const QString other = OtherSurvey();
    SurveyAndStop(2);
    prompts.fileToSave = FileInTemporaryFolder("saved.csv");
    frame->Action(CMainFrame::ID_FILE_SAVE_AS)->trigger();
    WaitForFileJob();
    prompts.fileToOpen = other;
    frame->Action(CMainFrame::ID_FILE_OPEN)->trigger();
    WaitForFileJob();
    frame->Action(CMainFrame::ID_FILE_OPEN)->trigger();
    WaitForFileJob();
    ASSERT_EQ(prompts.calls.size(), 3u);
    EXPECT_EQ(prompts.calls[1], "open dialog in " + FileInTemporaryFolder("").toStdString() + "/");
    EXPECT_EQ(prompts.calls[2], prompts.calls[1]);
}

TEST_F(MainFrameFiles, SaveWritesTheSurveysFileAndRunsSaveAsWhenItHasNone)
{
    QAction *save = frame->Action(CMainFrame::ID_FILE_SAVE);
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->shortcut(), QKeySequence(QKeySequence::Save));
    EXPECT_EQ(save->shortcut().toString(), "Ctrl+S");
    EXPECT_FALSE(save->isEnabled()) << "nothing to save";

    SurveyAndStop(2);
    ASSERT_TRUE(save->isEnabled());
    // No file yet: Save As, here cancelled.
    save->trigger();
    WaitForFileJob();
    ASSERT_EQ(prompts.calls.size(), 1u);
    EXPECT_EQ(prompts.calls[0].rfind("save dialog in  as Survey_350000000000001_", 0), 0u)
        << prompts.calls[0];
    EXPECT_TRUE(doc->HasUnsavedSamples());

    const QString file = FileInTemporaryFolder("site.csv");
    prompts.fileToSave = file;
    save->trigger();
    WaitForFileJob();
    EXPECT_EQ(prompts.calls.size(), 2u);
    EXPECT_FALSE(doc->HasUnsavedSamples());
    EXPECT_EQ(frame->DocumentTitle(), "site.csv");

    // More samples of the same survey: Save writes them to its file without a dialog.
    prompts.answers = {Answer::Yes};  // "Keep existing data?"
    StartAndIdentify();
    ReceiveSamples(3);
    frame->OnStartStop();
    prompts.fileToSave.clear();
    save->trigger();
    WaitForFileJob();
    EXPECT_EQ(prompts.calls.size(), 3u) << "only the question of Start";
    EXPECT_FALSE(doc->HasUnsavedSamples());
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    const qsizetype header = text.indexOf("Time,Scan,Chan,");
    ASSERT_GE(header, 0);
    EXPECT_EQ(text.mid(header).count("\r\n"), 1 + 5) << "the header and all five samples";

    // A new survey (Start, then No to keeping the data) has no file: Save asks again.
    prompts.answers = {Answer::No};
    StartAndIdentify();
    ReceiveSamples(1);
    frame->OnStartStop();
    save->trigger();
    WaitForFileJob();
    EXPECT_EQ(prompts.calls.back().rfind("save dialog in ", 0), 0u) << prompts.calls.back();
}

// A survey file that is read only as fast as the test writes it: a pipe with a name.
class SurveyPipe {
public:
    explicit SurveyPipe(const QString &path) : path(QFile::encodeName(path).toStdString())
    {
        EXPECT_EQ(mkfifo(this->path.c_str(), 0600), 0);
        // Held open for writing (and reading, so that opening it does not wait): the
        // program's read waits for lines and sees no end until the test closes it.
        fd = open(this->path.c_str(), O_RDWR | O_NONBLOCK);
        EXPECT_GE(fd, 0);
        // Room for all the lines the test writes in one go.
        EXPECT_GE(fcntl(fd, F_SETPIPE_SZ, 1 << 20), 1 << 20);
    }
    ~SurveyPipe() { Close(); }
    void Write(const std::string &text)
    {
        EXPECT_EQ(write(fd, text.data(), text.size()), ssize_t(text.size()));
    }
    // Writes as much of `text` as the pipe takes now; returns the bytes written.
    std::size_t WriteSome(std::string_view text)
    {
        const ssize_t written = write(fd, text.data(), text.size());
        return written > 0 ? std::size_t(written) : 0;
    }
    void Close()
    {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }

private:
    std::string path;
    int fd = -1;
};

TEST_F(MainFrameFiles, LongReadShowsItsProgressHoldsTheCommandsAndCancelKeepsTheSurvey)
{
    SurveyAndStop(3);
    const std::vector<std::string> rowsBefore = LogRows();
    const size_t paramsBefore = doc->Store().GetParams().size();
    const QString file = FileInTemporaryFolder("slow.csv");
    SurveyPipe pipe(file);
    pipe.Write("Time,Scan,Chan,Squint,Ant1,Ant2,Ant3,Ant4,Ant5,Ant6,Ant7\n");
    prompts.answers = {Answer::Discard};
    prompts.fileToOpen = file;
    frame->Action(CMainFrame::ID_FILE_OPEN)->trigger();

    // Reading now: nothing may change the survey, and nothing shows before the event loop.
    for (int id : {CMainFrame::ID_FILE_OPEN, CMainFrame::ID_FILE_SAVE, CMainFrame::ID_FILE_SAVE_AS,
                   CMainFrame::ID_SURVEY_START, CMainFrame::ID_SURVEY_RESET})
        EXPECT_FALSE(frame->Action(id)->isEnabled()) << id;
    EXPECT_FALSE(frame->ControlBar().startStop->isEnabled());
    EXPECT_FALSE(frame->ControlBar().reset->isEnabled());
    auto dialog = [&]() -> QProgressDialog * {
        const FileJobProgress *progress = frame->FileProgress();
        return progress ? progress->Dialog() : nullptr;
    };
    ASSERT_EQ(dialog(), nullptr);

    // A read that outlasts the delay: the dialog, window-modal, over the window.
    ASSERT_TRUE(RunEventsUntil([&] { return dialog() && dialog()->isVisible(); }, 10000));
    EXPECT_EQ(dialog()->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog()->parentWidget(), frame.get());
    EXPECT_EQ(dialog()->maximum(), 0) << "a pipe has no size: a busy bar";
    EXPECT_EQ(dialog()->labelText(), "Reading slow.csv\n0.0 MB");

    // Cancel, then lines as fast as the read takes them: more than it reads in one block
    // and more than it takes between two looks at a cancel request. Once the read has
    // stopped the rest stays in the pipe.
    QPushButton *cancel = dialog()->findChild<QPushButton *>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Cancel");
    cancel->click();
    std::string lines;
    for (int i = 0; i < 80000; ++i)
        lines += "12:00:00,0,9,0,-90.0,-91.0,-92.0,-93.0,-94.0,-95.0,-96.0\n";
    std::string_view unwritten = lines;
    ASSERT_TRUE(RunEventsUntil(
        [&] {
            unwritten.remove_prefix(pipe.WriteSome(unwritten));
            return !frame->FileProgress();
        },
        10000));

    EXPECT_EQ(doc->Store().GetSamples().size(), 3u);
    EXPECT_FALSE(doc->Store().IsFromFile());
    EXPECT_EQ(doc->Store().GetParams().size(), paramsBefore);
    EXPECT_TRUE(doc->HasUnsavedSamples());
    EXPECT_EQ(frame->DocumentTitle(), "Untitled");
    std::vector<std::string> rows = LogRows();
    ASSERT_EQ(rows.size(), rowsBefore.size() + 2);
    EXPECT_EQ(rows[rows.size() - 2],
              "Information: Importing CSV file '" + file.toStdString() + "'");
    EXPECT_EQ(rows.back(), "Information: Reading cancelled");
    EXPECT_EQ(prompts.calls, (Calls{kAskUnsaved, "open dialog in "})) << "no box";
    EXPECT_TRUE(frame->Action(CMainFrame::ID_FILE_OPEN)->isEnabled());
    EXPECT_TRUE(frame->Action(CMainFrame::ID_FILE_SAVE)->isEnabled());
    EXPECT_TRUE(frame->ControlBar().startStop->isEnabled());
}

}  // namespace
