// SPDX-License-Identifier: MIT
// File > Export Image... and Export Report... in the main window: what the dialogs are
// offered, the files written, the log rows, a failure's box, and the image dialog's rules
// for the file name and the size.
#include "shelltesting.h"
#include "widgettesting.h"

#include "app/exportcommands.h"
#include "app/exportdialog.h"
#include "display/tessaroview.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>

namespace {

// Answers the export dialogs and notes what they were offered.
class ScriptedExportPrompts : public ExportPrompts {
public:
    // The path and the shown size go into one string, so a test checks both with a single
    // comparison: a view of 900 by 600 is noted with "900x600" at the end. The answer is whatever
    // the test left in image, and an empty optional plays Cancel.
    std::optional<ImageChoice> ChooseImage(QWidget *, const QString &suggestedPath,
                                           QSize shownSize) override
    {
        calls.push_back("image dialog " + suggestedPath.toStdString() + " "
                        + std::to_string(shownSize.width()) + "x"
                        + std::to_string(shownSize.height()));
        return image;
    }
    // An empty string plays Cancel here, where ChooseImage uses an empty optional.
    QString ChooseReport(QWidget *, const QString &suggestedPath) override
    {
        calls.push_back("report dialog " + suggestedPath.toStdString());
        return report;
    }

    // Grows with each dialog until a test clears it, so its size also tells how many dialogs were
    // opened.
    std::vector<std::string> calls;
    std::optional<ImageChoice> image;
    QString report;
};

// Gives an empty array for a file that cannot be opened, so a check of the first bytes simply
// fails and needs no existence check before it.
QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ExportCommandsTest : public ShellTest {
protected:
    ExportCommandsTest()
    {
        frame->Exports().SetPrompts(&exportPrompts);
        // The suggested paths are expected in this folder, and Suggested builds the same paths for
        // the comparison.
        settings.path = FileInTemporaryFolder("");
        frame->resize(1000, 700);
    }
    // exportPrompts is a member of this class and is destroyed before the members of ShellTest, so
    // the frame has to let go of the pointer while the object still lives.
    ~ExportCommandsTest() override { frame->Exports().SetPrompts(nullptr); }

    std::string Suggested(const char *name) const
    {
        return FileInTemporaryFolder(name).toStdString();
    }

    ScriptedExportPrompts exportPrompts;
};

TEST_F(ExportCommandsTest, TheFileMenuOffersBothExportsAtAnyTime)
{
    for (int id : {ExportCommands::ID_FILE_EXPORT_IMAGE, ExportCommands::ID_FILE_EXPORT_REPORT}) {
        // A missing action ends the test here, since the next line would dereference null.
        ASSERT_NE(frame->Action(id), nullptr) << id;
        EXPECT_TRUE(frame->Action(id)->isEnabled()) << id;
    }
    EXPECT_EQ(frame->Action(ExportCommands::ID_FILE_EXPORT_IMAGE)->text(), "Export &Image...");
    EXPECT_EQ(frame->Action(ExportCommands::ID_FILE_EXPORT_REPORT)->text(), "Export &Report...");
    StartAndIdentify();  // also while sweeping
    for (int id : {ExportCommands::ID_FILE_EXPORT_IMAGE, ExportCommands::ID_FILE_EXPORT_REPORT})
        EXPECT_TRUE(frame->Action(id)->isEnabled()) << id;
}

TEST_F(ExportCommandsTest, ImagesAreWrittenInTheChosenFormatAndSize)
{
    SurveyAndStop(5);
    // Read from the view, since the layout of the frame decides it. The dialog must be offered
    // this size, whatever size the answer then picks.
    const QSize shown = frame->SurveyView()->size();
    // header holds the first bytes expected in each format. It is compared as a C string, which
    // works because neither header contains a zero byte.
    const struct {
        const char *name;
        QSize size;
        const char *header;
    } cases[] = {
        {"view.png", QSize(640, 480), "\x89PNG\r\n\x1a\n"},
        {"view.svg", QSize(320, 200), "<?xml"},
    };
    for (const auto &c : cases) {
        // The comparison below expects exactly one entry, so the dialog of the round before has to
        // go.
        exportPrompts.calls.clear();
        const QString path = FileInTemporaryFolder(c.name);
        // Set before the trigger, because the dialog is answered while trigger runs.
        exportPrompts.image = ExportPrompts::ImageChoice{path, c.size};
        frame->Action(ExportCommands::ID_FILE_EXPORT_IMAGE)->trigger();
        // Both rounds expect Untitled.png: the file name chosen in the first round does not become
        // the next suggestion.
        EXPECT_EQ(exportPrompts.calls,
                  std::vector<std::string>{"image dialog " + Suggested("Untitled.png") + " "
                                           + std::to_string(shown.width()) + "x"
                                           + std::to_string(shown.height())});
        EXPECT_TRUE(Contents(path).startsWith(c.header)) << c.name;
        EXPECT_EQ(LogRows().back(),
                  "Information: Exported the survey view to " + path.toStdString());
    }
    // The sizes are checked in the files themselves: the PNG is decoded to 640 by 480 pixels,
    // while the SVG carries its 320 by 200 in the viewBox.
    EXPECT_EQ(QImage(FileInTemporaryFolder("view.png")).size(), QSize(640, 480));
    EXPECT_TRUE(Contents(FileInTemporaryFolder("view.svg")).contains("viewBox=\"0 0 320 200\""));
}

TEST_F(ExportCommandsTest, TheReportCarriesTheSessionsParameters)
{
    SurveyAndStop(5);
    const QString path = FileInTemporaryFolder("report.pdf");
    exportPrompts.report = path;
    frame->Action(ExportCommands::ID_FILE_EXPORT_REPORT)->trigger();
    EXPECT_EQ(exportPrompts.calls,
              std::vector<std::string>{"report dialog " + Suggested("Untitled.pdf")});
    EXPECT_TRUE(Contents(path).startsWith("%PDF-"));
    EXPECT_EQ(LogRows().back(), "Information: Exported the survey report to " + path.toStdString());

    QProcess pdftotext;
    pdftotext.start("pdftotext", {path, "-"});
    // waitForFinished also returns false when the program could not be started. The skip comes
    // after the checks of the file and the log, so those count on a machine without the tool too.
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // Line breaks and runs of spaces become single spaces, so a phrase is found however the page
    // spaces it.
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    for (const char *expected :
         {"Untitled", "IMEI: 350000000000001", "CpVersion: CP-1", "DspVersion: DSP-1",
          "TestStartTime:", "Strongest channels by mean:"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\nin: " << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("IpAddress: \\d+\\.\\d+\\.\\d+\\.\\d+")))
        << text.toStdString();
}

TEST_F(ExportCommandsTest, AFailureIsLoggedAndShownAndCancelDoesNothing)
{
    SurveyAndStop(2);
    // SurveyAndStop may leave rows and calls of its own, so the cancelled exports are measured
    // against these counts.
    const size_t rows = LogRows().size();
    const size_t boxes = prompts.calls.size();
    exportPrompts.image.reset();
    frame->Action(ExportCommands::ID_FILE_EXPORT_IMAGE)->trigger();
    exportPrompts.report.clear();
    frame->Action(ExportCommands::ID_FILE_EXPORT_REPORT)->trigger();
    EXPECT_EQ(LogRows().size(), rows);
    EXPECT_EQ(prompts.calls.size(), boxes);
    // Both dialogs did open, so the unchanged counts come from the cancelled answers and not from
    // commands that never ran.
    EXPECT_EQ(exportPrompts.calls.size(), 2u);

    // Nothing here creates the folder "missing", so the report cannot be written into it.
    const std::string missing = FileInTemporaryFolder("missing/report.pdf").toStdString();
    exportPrompts.report = QString::fromStdString(missing);
    frame->Action(ExportCommands::ID_FILE_EXPORT_REPORT)->trigger();
    ASSERT_FALSE(prompts.calls.empty());
    // With position 0, rfind can match only at the start, which makes this a prefix test. The
    // reason after the colon is left open.
    EXPECT_EQ(prompts.calls.back().rfind("box Cannot write " + missing + ": ", 0), 0u)
        << prompts.calls.back();
    EXPECT_EQ(LogRows().back().rfind("Error: Cannot write " + missing + ": ", 0), 0u)
        << LogRows().back();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(missing)));
}

TEST(ExportImagePathTest, SuffixChoosesTheFormatAndAMissingOneIsAdded)
{
    // The fallback counts only when no suffix was typed: "/tmp/view" with Svg becomes
    // "/tmp/view.svg", but "/tmp/view.png" with Svg stays as it is. Outer spaces are dropped and
    // the case of the suffix is kept. An unknown suffix, an empty text or a bare folder gives no
    // path.
    const struct {
        const char *typed;
        ImageFormat fallback;
        std::optional<QString> path;
    } cases[] = {
        {"/tmp/view.png", ImageFormat::Svg, "/tmp/view.png"},
        {"/tmp/view.SVG", ImageFormat::Png, "/tmp/view.SVG"},
        {"/tmp/view", ImageFormat::Png, "/tmp/view.png"},
        {"/tmp/view", ImageFormat::Svg, "/tmp/view.svg"},
        {" /tmp/view.png ", ImageFormat::Png, "/tmp/view.png"},
        {"/tmp/view.jpg", ImageFormat::Png, std::nullopt},
        {"", ImageFormat::Png, std::nullopt},
        {"/tmp/", ImageFormat::Png, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ImageExportPath(c.typed, c.fallback), c.path) << c.typed;
}

TEST(ExportImageDialogTest, ShownOrCustomSize)
{
    EnsureWidgetApplication();
    CExportImageDialog dialog("/tmp/Untitled.png", QSize(900, 600));
    EXPECT_FALSE(dialog.widthBox->isEnabled());
    ExportPrompts::ImageChoice choice = dialog.Choice();
    EXPECT_EQ(choice.path, "/tmp/Untitled.png");
    EXPECT_EQ(choice.size, QSize(900, 600));

    dialog.customSizeButton->setChecked(true);
    EXPECT_TRUE(dialog.widthBox->isEnabled());
    // A spin box clamps setValue to its range, so 9000 and 0 end up as the two limits that Choice
    // returns below.
    dialog.widthBox->setValue(9000);  // beyond the largest side
    dialog.heightBox->setValue(0);    // below the smallest
    dialog.fileEdit->setText("/tmp/picture");
    choice = dialog.Choice();
    EXPECT_EQ(choice.path, "/tmp/picture.png");
    EXPECT_EQ(choice.size, QSize(kMaxImageSide, kMinImageSide));
}

}  // namespace
