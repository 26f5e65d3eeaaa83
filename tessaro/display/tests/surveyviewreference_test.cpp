// SPDX-License-Identifier: MIT
// A reference survey drawn over the survey view: its means as outlines over the channel
// graph's bars, its direction as a ring on the antenna diagram, and the comparison line.
#include "display/surveyviewrenderer.h"

#include "core/surveystore.h"
#include "display/qtgeometry.h"
#include "display/viewstyle.h"
#include "displaytesting.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace viewstyle;

namespace {

RssiValues AllAt(double value)
{
    RssiValues values;
    values.fill(value);
    return values;
}

RssiValues StrongOn(int element)
{
    RssiValues values = AllAt(-110.0);
    values[size_t(element - 1)] = -100.0;  // well inside the hexagon
    return values;
}

class SurveyViewReferenceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    QImage Render(int selectedChannel)
    {
        renderer.SetClientSize(900, 600);
        renderer.Refresh(selectedChannel);
        QImage image(900, 600, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        renderer.Render(painter);
        return image;
    }

    PixelPoint MarkerCentre(QImage &image, const cDirection &direction) const
    {
        const AntennaDiagramLayout diagram = LayoutAntennaDiagram(
            renderer.Areas().diagram, QtTextMetrics(BoldSansFont(kDiagramFontPixels), &image));
        double u = 0.0, v = 0.0;
        direction.GetOffset(u, v);
        return DirectionMarkerCentre(diagram, u, v);
    }

    SurveySettingsHolder settings;
    SurveyStore survey;     // B, the survey shown
    SurveyStore reference;  // A
    SurveyViewRenderer renderer{survey, settings};
};

} // namespace

TEST_F(SurveyViewReferenceTest, ReferenceMeansAreOutlinesOverTheBars)
{
    // B: channel 40 at -80 dB. A: channel 40 at -100 dB (inside B's bar), channel 60 at
    // -90 dB where B has no bar.
    survey.AddSample(0, 0, 40, AllAt(-80.0), false);
    reference.AddSample(0, 0, 40, AllAt(-100.0), false);
    reference.AddSample(0, 0, 60, AllAt(-90.0), false);

    const QImage plain = Render(-1);
    renderer.SetReference(&reference, "a.csv");
    const QImage compared = Render(-1);
    const GraphLayout &graph = renderer.ChannelGraph().Layout();

    const struct {
        int channel;
        double mean;
        QRgb inside;  // what the outline leaves inside it
    } marks[] = {{40, -100.0, kMean}, {60, -90.0, kPlot}};
    for (const auto &m : marks) {
        const int left = graph.SlotLeft(m.channel) - 1;
        const int right = graph.SlotLeft(m.channel) + graph.barWidth;
        const int row = graph.Row(m.mean);
        for (const PixelPoint edge : {PixelPoint{left, row - 2}, PixelPoint{right, row + 2},
                                      PixelPoint{left, row}, PixelPoint{right, row}}) {
            EXPECT_EQ(ColourAt(compared, edge.x, edge.y), ColourName(kReference)) << m.channel;
            EXPECT_NE(ColourAt(plain, edge.x, edge.y), ColourName(kReference)) << m.channel;
        }
        EXPECT_EQ(ColourAt(compared, graph.SlotMiddle(m.channel), row), ColourName(m.inside)) << m.channel;
    }
    EXPECT_EQ(renderer.ComparisonText(), "Compared with: a.csv (+20.0 dB)");

    // Cleared, the view is as it was.
    renderer.SetReference(nullptr, "");
    EXPECT_EQ(Render(-1), plain);
    EXPECT_EQ(renderer.ComparisonText(), "");
}

TEST_F(SurveyViewReferenceTest, ReferenceDirectionIsAHollowRing)
{
    // B's signal comes from element 5 (Starboard), A's from element 2 (Port).
    survey.AddSample(0, 0, 40, StrongOn(5), false);
    reference.AddSample(0, 0, 40, StrongOn(2), false);
    renderer.SetReference(&reference, "a.csv");
    QImage image = Render(40);

    cDirection direction;
    direction.Accumulate(StrongOn(2));
    const PixelPoint m = MarkerCentre(image, direction);
    int ringPixels = 0;
    for (int x = m.x + 8; x <= m.x + 10; ++x)
        ringPixels += ColourAt(image, x, m.y) == ColourName(kReference);
    EXPECT_GT(ringPixels, 0);
    EXPECT_EQ(ColourAt(image, m.x, m.y), ColourName(kPlot));  // hollow
    direction.Clear();
    direction.Accumulate(StrongOn(5));
    const PixelPoint own = MarkerCentre(image, direction);
    EXPECT_EQ(ColourAt(image, own.x, own.y), ColourName(kPeak));  // B's own markers stay

    // No channel selected: no direction, so no ring.
    image = Render(-1);
    for (int x = m.x + 8; x <= m.x + 10; ++x)
        EXPECT_NE(ColourAt(image, x, m.y), ColourName(kReference));
}

TEST_F(SurveyViewReferenceTest, ComparisonLineIsDrawnBelowTheSixRows)
{
    survey.AddSample(0, 0, 40, AllAt(-80.0), false);
    reference.AddSample(0, 0, 41, AllAt(-80.0), false);
    const QImage plain = Render(-1);
    renderer.SetReference(&reference, "a.csv");
    const QImage compared = Render(-1);
    EXPECT_EQ(renderer.ComparisonText(), "Compared with: a.csv (no channel in common)");

    // The six rows move up to make room; the new line's text lies below the last of them.
    const InfoPanelLayout layout = renderer.InfoLayout(nullptr);
    const PixelRect &info = renderer.Areas().info;
    EXPECT_LT(layout.rows.back().bottom, info.bottom - 15);
    int textPixels = 0;
    for (int y = layout.rows.back().bottom + 1; y < info.bottom; ++y)
        for (int x = info.left; x < info.right; ++x)
            textPixels += compared.pixel(x, y) == kText && plain.pixel(x, y) != kText;
    EXPECT_GT(textPixels, 20);
}
