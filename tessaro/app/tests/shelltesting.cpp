// SPDX-License-Identifier: MIT
#include "shelltesting.h"

#include "widgettesting.h"

#include "app/messageview.h"
#include "core/tpimessages.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QTemporaryDir>

// Defined here to keep QTemporaryDir out of the header. The unique_ptr needs the complete type
// where it is destroyed, which is why the destructor is in this file too. The folder on disk goes
// with the fixture.
struct ShellTest::Folder {
    QTemporaryDir dir;
};

ShellTest::ShellTest() : folder(std::make_unique<Folder>())
{
    // Qt needs the application object before the first widget, so the frame is made in the body
    // and not in the initializer list.
    EnsureWidgetApplication();
    frame = std::make_unique<CMainFrame>(settings, prompts);
    doc = std::make_unique<CTessaroDoc>(*frame, link, *frame);
    frame->CreateClient(*doc);
}

ShellTest::~ShellTest()
{
    // The document holds references to the frame, so it goes before the frame does, and the client
    // made on the document goes before both.
    frame->DestroyClient();
    doc.reset();
    frame.reset();
}

void ShellTest::Deliver(const Bytes &message) { link.Deliver(message); }

void ShellTest::StartAndIdentify()
{
    // A failed ASSERT returns from this helper only; the calling test goes on with its next line.
    ASSERT_EQ(doc->GetState(), ConnectionState::Disconnected);
    frame->OnStartStop();
    ASSERT_EQ(doc->GetState(), ConnectionState::Connecting);
    Deliver(RsvnReply("CP-1", "DSP-1"));
    Deliver(RseeReply("350000000000001"));
    ASSERT_EQ(doc->GetState(), ConnectionState::Connected);
}

void ShellTest::ReceiveSamples(int count)
{
    // Each reply carries the same value, 150 * 64 = 9600, so the samples differ in number and not
    // in level.
    for (int i = 0; i < count; ++i)
        Deliver(Rssi7Reply(uint32_t((240 - 90) * 64)));
}

void ShellTest::SurveyAndStop(int samples)
{
    StartAndIdentify();
    ReceiveSamples(samples);
    // The same command that started the survey stops it; which of the two it does depends on the
    // connection state.
    frame->OnStartStop();
    ASSERT_EQ(doc->GetState(), ConnectionState::Disconnected);
    ASSERT_TRUE(doc->Store().HasData());
    ASSERT_FALSE(doc->Store().IsFromFile());
}

void ShellTest::OpenSurveyFile()
{
    SurveyAndStop();
    const QString file = FileInTemporaryFolder("survey.csv");
    ASSERT_TRUE(doc->ExportCsv(file.toStdString()));
    prompts.fileToOpen = file;
    frame->OnFileOpen();
    WaitForFileJob();
    // Emptied so that a later open dialog counts as cancelled instead of opening this file again.
    prompts.fileToOpen.clear();
    ASSERT_TRUE(doc->Store().HasData());
    ASSERT_TRUE(doc->Store().IsFromFile());
}

void ShellTest::WaitForFileJob()
{
    EXPECT_TRUE(frame->WaitForFileJob(std::chrono::seconds(10))) << "the file job did not end";
}

std::vector<std::string> ShellTest::LogRows() const
{
    // Rows that came within the log's refresh interval join its table when it ends; the
    // test reads them now.
    frame->MessageLogView()->ShowWaitingRows();
    const QAbstractItemModel *model = frame->MessageLogModel();
    std::vector<std::string> rows;
    for (int row = 0; row < model->rowCount(); ++row)
        rows.push_back(model->index(row, 2).data().toString().toStdString() + ": "
                       + model->index(row, 3).data().toString().toStdString());
    return rows;
}

std::vector<std::string> ShellTest::LinkCalls() const
{
    std::vector<std::string> calls;
    // rfind with position 0 matches only at the start of the line, while "close" must be the whole
    // line. Other journal lines are left out.
    for (const std::string &line : journal)
        if (line.rfind("open", 0) == 0 || line.rfind("send", 0) == 0 || line == "close")
            calls.push_back(line);
    return calls;
}

QString ShellTest::FileInTemporaryFolder(const QString &name) const
{
    // Builds the path only; the file need not exist.
    return folder->dir.filePath(name);
}

std::string SentCommand(const std::vector<uint8_t> &bytes) { return HexText("send", bytes); }
