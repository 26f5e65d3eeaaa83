// SPDX-License-Identifier: MIT
// Exporting the survey view: PNG and SVG pictures that are what the renderer paints at the
// size asked for, the format taken from the file name, refusals that write nothing, and
// the one-page PDF report with the survey's summary, parameters and a comparison's verdict.
#include "display/viewexport.h"

#include "core/surveystore.h"
#include "core/surveysummary.h"
#include "display/surveyviewrenderer.h"
#include "display/viewstyle.h"
#include "displaytesting.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Exports a survey to PNG, SVG and PDF files in a temporary folder and reads them back. The
// fixture fills a store with one scan of channels 10 to 30, and a scene pointing to the store and
// the settings goes to the export functions. These return an error text, empty on success, which
// the tests check before they open a file. PNG pixels are compared with a direct run of the
// renderer, SVG is parsed and drawn again, and PDF text is read with external tools; without them
// the rest of the test is skipped.
class ViewExportTest : public ::testing::Test {
protected:
    ViewExportTest()
    {
        // The members are already built when this runs; painting, which needs the application for
        // its fonts, starts only in the tests.
        EnsureGuiApplication();
        store.ResetSurvey();
        store.SetParam("IpAddress", "127.0.0.1");
        store.SetParam("CpVersion", "CP 7.1.2");
        store.SetParam("DspVersion", "DSP 3.4");
        store.SetParam("IMEI", "352099001761481");
        RssiValues values;
        for (int channel = 10; channel <= 30; ++channel) {
            // The level rises by 1 dB per channel and per element. Channel 30 is thus the
            // strongest, with -90 to -84 dB over its seven elements: mean -87, peak -84, the
            // figures the report test looks for.
            for (size_t element = 0; element < values.size(); ++element)
                values[element] = -120.0 + channel + double(element);
            store.AddSample(0, 0, channel, values, false);
        }
        store.SetCurrentChannel(30);
    }

    std::string PathOf(const QString &name) const { return folder.filePath(name).toStdString(); }

    // A file that cannot be opened gives an empty array, so the checks on its beginning fail
    // instead of crashing.
    static QByteArray Contents(const std::string &path)
    {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // What the renderer paints directly, as tessaro-cli render does.
    QImage Rendered(QSize size, bool history = false) const
    {
        QImage image(size, QImage::Format_RGB32);
        SurveyViewRenderer renderer(store, settings);
        // The flag is a parameter and not read from the scene, so a test can render both forms and
        // compare them. The size and the flag are set before Refresh queries the store.
        renderer.SetHistoryShown(history);
        renderer.SetClientSize(size.width(), size.height());
        renderer.Refresh(scene.selectedChannel);
        QPainter painter(&image);
        renderer.Render(painter);
        return image;
    }

    SurveyStore store;
    SurveySettingsHolder settings;
    // Holds pointers, so it is declared after the store and the settings; a copy, as in the
    // reports, points to the same two. Channel 20 is the selected one.
    SurveyViewScene scene{&store, &settings, 20};
    QTemporaryDir folder;
};

TEST(ImageFormatTest, TakenFromTheSuffixInAnyCase)
{
    // Only a suffix of the file name itself counts: "png" has no dot, and the dot in
    // "folder.png/view" belongs to the folder.
    const struct {
        const char *path;
        ImageFormat format;
    } cases[] = {
        {"view.png", ImageFormat::Png},     {"/tmp/a.b/VIEW.PNG", ImageFormat::Png},
        {"view.svg", ImageFormat::Svg},     {"view.Svg", ImageFormat::Svg},
        {"view.jpg", ImageFormat::Unknown}, {"view", ImageFormat::Unknown},
        {"png", ImageFormat::Unknown},      {"folder.png/view", ImageFormat::Unknown},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ImageFormatOf(c.path), c.format) << c.path;
}

TEST_F(ViewExportTest, PngIsWhatTheRendererPaintsAtTheSizeAskedFor)
{
    // The usual size, the smallest possible one, and a tall narrow one whose height does not
    // divide by three. All go to the same path, so the later rounds also replace an existing file.
    for (const QSize size : {QSize(900, 600), QSize(1, 1), QSize(333, 1201)}) {
        const std::string path = PathOf("view.png");
        ASSERT_EQ(ExportSurveyImage(scene, size, path), "");
        EXPECT_TRUE(Contents(path).startsWith("\x89PNG\r\n\x1a\n"));
        QImage written(QString::fromStdString(path));
        ASSERT_EQ(written.size(), size);
        // Images of different formats do not compare equal, and the reader chooses its own format,
        // hence the conversion.
        EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), Rendered(size))
            << size.width() << "x" << size.height();
    }
}

TEST_F(ViewExportTest, PngHoldsTheHistoryWhenTheSceneShowsIt)
{
    const QSize size(900, 600);
    scene.history = true;
    const std::string path = PathOf("history.png");
    ASSERT_EQ(ExportSurveyImage(scene, size, path), "");
    const QImage written =
        QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(written, Rendered(size, true));
    // Shows that the history changes the picture; otherwise the check above would also pass if the
    // flag had no effect.
    EXPECT_NE(written, Rendered(size, false));
}

TEST_F(ViewExportTest, SvgIsAPictureOfTheViewAtTheSizeAskedFor)
{
    const QSize size(900, 600);
    // The upper-case suffix takes the case-blind choice of format through a whole export.
    const std::string path = PathOf("view.SVG");
    ASSERT_EQ(ExportSurveyImage(scene, size, path), "");
    const QByteArray svg = Contents(path);
    EXPECT_TRUE(svg.startsWith("<?xml")) << svg.left(40).toStdString();
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 900 600\""));
    // The texts stay texts.
    EXPECT_TRUE(svg.contains("Selected Channel: 20 (1 scans)"));

    QSvgRenderer picture(svg);
    ASSERT_TRUE(picture.isValid());
    EXPECT_EQ(picture.viewBox(), QRect(0, 0, 900, 600));
    QImage drawn(size, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    picture.render(&painter);
    // Finishes the drawing before the pixels are read.
    painter.end();
    // The view's background fills the corners, as in the window.
    EXPECT_EQ(ColourAt(drawn, 1, 1), ColourName(viewstyle::kBackground));
    EXPECT_EQ(ColourAt(drawn, 898, 598), ColourName(viewstyle::kBackground));
}

TEST_F(ViewExportTest, RefusalsWriteNothingAndKeepTheOldFile)
{
    const std::string old = PathOf("old.png");
    QFile file(QString::fromStdString(old));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old picture");
    file.close();
    // An empty width, a height beyond the limit, an unknown suffix, no suffix, and a folder that
    // does not exist. The first two aim at the existing file, which must survive the refusal.
    const struct {
        QSize size;
        std::string path;
    } cases[] = {
        {QSize(0, 600), old},
        {QSize(900, 8193), old},
        {QSize(900, 600), PathOf("view.jpg")},
        {QSize(900, 600), PathOf("view")},
        {QSize(900, 600), PathOf("missing/view.png")},
    };
    for (const auto &c : cases)
        EXPECT_NE(ExportSurveyImage(scene, c.size, c.path), "") << c.path;
    EXPECT_EQ(Contents(old), "old picture");
    // The old file is still the only one listed, so a refused export leaves no partly written
    // picture beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"old.png"});
}

// What one of poppler's tools prints about a PDF file (pdftotext: its text), or nothing
// when the tools are missing.
QString PdfText(const std::string &path, const char *tool = "pdftotext")
{
    QStringList arguments{QString::fromStdString(path)};
    // Without "-" pdftotext writes its text to a file beside the PDF instead of to standard
    // output.
    if (QString(tool) == "pdftotext")
        arguments << "-";
    QProcess process;
    process.start(tool, arguments);
    // A tool that cannot be started, one that runs past 30 seconds and one that reports an error
    // all give the empty string.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST_F(ViewExportTest, ReportIsOnePdfPageWithSummaryParametersAndVerdict)
{
    SurveyReport report;
    report.scene = scene;
    report.title = "roof-north.csv";
    report.summary = FormatSurveySummary(SummarizeSurvey(store, StatsSettingsOf(settings)));
    report.parameters = store.GetParams();
    report.verdict = "B is stronger by 4.2 dB on the five strongest channels";
    const std::string path = PathOf("report.pdf");
    ASSERT_EQ(ExportSurveyReport(report, path), "");
    const QByteArray pdf = Contents(path);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // Trimmed because a line break may follow the end marker.
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    // The view is drawn into it, not only a few lines of text.
    EXPECT_GT(pdf.size(), 10000);

    const QString info = PdfText(path, "pdfinfo");
    // The checks above need no tools and have already run when the test is skipped here.
    if (info.isEmpty())
        GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext) are not installed";
    EXPECT_TRUE(info.contains(QRegularExpression("Pages: +1\n"))) << info.toStdString();
    // Turns line breaks and runs of spaces into single spaces, so the expected phrases match
    // however the page is laid out.
    const QString text = PdfText(path).simplified();
    for (const char *expected :
         {kReportHeading, "roof-north.csv", "Summary", "Strongest channels by mean:",
          "channel 30 mean -87.0 dB peak -84.0 dB", "Survey parameters", "IpAddress: 127.0.0.1",
          "CpVersion: CP 7.1.2", "DspVersion: DSP 3.4", "IMEI: 352099001761481",
          "TestStartTime:", "Comparison", "B is stronger by 4.2 dB on the five strongest channels",
          "Selected Channel: 20 (1 scans)"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\nin: " << text.toStdString();
}

TEST_F(ViewExportTest, ReportWithoutComparisonHasNoVerdict)
{
    // Summary and verdict stay unset; the missing verdict is what must keep the comparison heading
    // off the page.
    SurveyReport report;
    report.scene = scene;
    report.title = "Untitled";
    report.parameters = store.GetParams();
    const std::string path = PathOf("report.pdf");
    ASSERT_EQ(ExportSurveyReport(report, path), "");
    const QString text = PdfText(path).simplified();
    if (text.isEmpty())
        GTEST_SKIP() << "poppler-utils (pdftotext) are not installed";
    // Proves that the page's text was really read, without which the absence checked next would
    // mean nothing.
    EXPECT_TRUE(text.contains("Survey parameters"));
    EXPECT_FALSE(text.contains("Comparison"));
}

TEST_F(ViewExportTest, ReportIntoAMissingFolderFails)
{
    SurveyReport report;
    report.scene = scene;
    // PathOf only joins names and creates nothing, so the folder "missing" does not exist.
    EXPECT_NE(ExportSurveyReport(report, PathOf("missing/report.pdf")), "");
}

}  // namespace
