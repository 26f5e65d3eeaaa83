// SPDX-License-Identifier: MIT
// File > Compare With... and File > Clear Comparison in the main window, headless: the
// reference is read beside the survey without touching it and shown by the survey view.
#include "shelltesting.h"

#include "app/comparisoncommands.h"
#include "core/surveycsvwriter.h"
#include "display/tessaroview.h"

#include <QAction>
#include <QFile>

#include <algorithm>

namespace {

// Drives the two comparison commands through their menu actions, with scripted prompts in place of
// dialogs. Each test starts from an opened survey and makes its reference from that same survey,
// shifted by a known number of dB, so the difference the view must show is known in advance. The
// counts taken at the start let every step check that the survey itself was left alone.
class ComparisonCommandsTest : public ShellTest {
protected:
    void SetUp() override
    {
        // A fatal failure inside a helper only returns from that helper; this wrapper stops the
        // set-up too, so the counts are not taken from a survey that failed to open.
        ASSERT_NO_FATAL_FAILURE(OpenSurveyFile());
        samplesBefore = doc->Store().GetSamples().size();
        paramsBefore = doc->Store().GetParams().size();
    }

    // The survey as File > Open read it, every value moved by `shift` dB, in a file.
    QString WriteReference(const QString &name, double shift)
    {
        SurveyCsvWriter writer;
        std::string text;
        writer.AppendHead(text, {});
        // The sample is a copy, so the shift goes into the file and not into the open survey.
        for (cRssi sample : doc->Store().GetSamples()) {
            for (double &v : sample.rssi)
                v += shift;
            writer.AppendSample(text, sample);
        }
        const QString file = FileInTemporaryFolder(name);
        QFile out(file);
        // An ASSERT cannot be used here, as it returns without a value; the file is written out
        // and closed when the function ends.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.data(), qint64(text.size()));
        return file;
    }

    QAction *CompareWith() const { return frame->Action(ComparisonCommands::ID_FILE_COMPARE_WITH); }
    QAction *ClearComparison() const
    {
        return frame->Action(ComparisonCommands::ID_FILE_CLEAR_COMPARISON);
    }
    std::string PanelLine() const { return frame->SurveyView()->Renderer().ComparisonText(); }
    void ExpectSurveyUntouched() const
    {
        EXPECT_EQ(doc->Store().GetSamples().size(), samplesBefore);
        EXPECT_EQ(doc->Store().GetParams().size(), paramsBefore);
        EXPECT_TRUE(doc->Store().IsFromFile());
        EXPECT_EQ(frame->DocumentTitle(), "survey.csv");
    }

    size_t samplesBefore = 0;
    size_t paramsBefore = 0;
};

} // namespace

TEST_F(ComparisonCommandsTest, CompareWithShowsTheReferenceAndClearTakesItAway)
{
    EXPECT_TRUE(CompareWith()->isEnabled());
    EXPECT_FALSE(ClearComparison()->isEnabled());
    EXPECT_EQ(PanelLine(), "");

    // The survey is 3 dB above the reference, which is 3 dB below it.
    prompts.fileToOpen = WriteReference("lower.csv", -3.0);
    CompareWith()->trigger();
    EXPECT_EQ(prompts.calls.back(), "open dialog in " + settings.path.toStdString());
    // The sign is survey minus reference: a reference moved by -3.0 dB leaves the survey 3.0 dB
    // above it.
    EXPECT_EQ(PanelLine(), "Compared with: lower.csv (+3.0 dB)");
    EXPECT_TRUE(ClearComparison()->isEnabled());
    ASSERT_NE(frame->Comparison().Reference(), nullptr);
    EXPECT_EQ(LogRows().back(), "Information: Comparing with '" + prompts.fileToOpen.toStdString() + "'");
    ExpectSurveyUntouched();

    // Another reference replaces the first.
    prompts.fileToOpen = WriteReference("higher.csv", 1.5);
    CompareWith()->trigger();
    // Were the new reference added to the old one instead of replacing it, this would not be -1.5.
    EXPECT_EQ(PanelLine(), "Compared with: higher.csv (-1.5 dB)");

    ClearComparison()->trigger();
    EXPECT_EQ(PanelLine(), "");
    EXPECT_EQ(frame->Comparison().Reference(), nullptr);
    EXPECT_FALSE(ClearComparison()->isEnabled());
    ExpectSurveyUntouched();
}

TEST_F(ComparisonCommandsTest, AFileThatCannotBeReadWarnsAndKeepsTheReference)
{
    prompts.fileToOpen = WriteReference("lower.csv", -3.0);
    CompareWith()->trigger();
    ASSERT_EQ(PanelLine(), "Compared with: lower.csv (+3.0 dB)");

    const QString missing = FileInTemporaryFolder("missing.csv");
    const QString bad = FileInTemporaryFolder("bad.csv");
    QFile out(bad);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("Site,Mast\r\n\r\nTime,Scan,Chan,Squint,Ant1,Ant2,Ant3,Ant4,Ant5,Ant6,Ant7\r\n"
              "12:00:00,0,300,0,-90,-90,-90,-90,-90,-90,-90\r\n");
    // Closed now, so that the rows are on disk before the command reads them.
    out.close();
    for (const QString &file : {missing, bad}) {
        prompts.fileToOpen = file;
        CompareWith()->trigger();
        ASSERT_FALSE(prompts.calls.empty());
        // Finding the prefix at position 0 means that the last prompt was a message box, not just
        // the open dialog.
        EXPECT_EQ(prompts.calls.back().rfind("box ", 0), 0u) << prompts.calls.back();
        EXPECT_EQ(PanelLine(), "Compared with: lower.csv (+3.0 dB)") << file.toStdString();
        ExpectSurveyUntouched();
    }
    const auto rows = LogRows();
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Error: Invalid channel (300) at line 4"), rows.end());

    // Cancel changes nothing either.
    prompts.fileToOpen.clear();
    CompareWith()->trigger();
    EXPECT_EQ(PanelLine(), "Compared with: lower.csv (+3.0 dB)");
}
