// SPDX-License-Identifier: MIT
// The history pane painted by the survey-view renderer into an image: the colour scale, the
// cells' colours and order (newest scan at the top), the columns under the channel graph's
// bars, and the channel that a click on a cell picks.
#include "display/historypicture.h"

#include "core/surveystore.h"
#include "display/surveyviewrenderer.h"
#include "displaytesting.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

RssiValues AllAt(double value)
{
    RssiValues values;
    values.fill(value);
    return values;
}

class HistoryPictureTest : public ::testing::Test {
protected:
    HistoryPictureTest() { EnsureGuiApplication(); }

    void Add(uint8_t scan, int channel, const RssiValues &values)
    {
        store.SetCurrentScan(scan);
        store.AddSample(0, scan, channel, values, false);
    }

    QImage Render(SurveyViewRenderer &renderer, int selected = -1)
    {
        renderer.SetClientSize(900, 600);
        renderer.Refresh(selected);
        QImage image(900, 600, QImage::Format_RGB32);
        QPainter painter(&image);
        renderer.Render(painter);
        return image;
    }

    // The middle pixel of a cell.
    std::string CellColour(const QImage &image, const SurveyViewRenderer &renderer, int row,
                           int channel)
    {
        const HistoryLayout &h = renderer.HistoryPaneLayout();
        const GraphLayout &g = renderer.ChannelGraph().Layout();
        const int x = (HistoryColumnLeft(g, channel) + HistoryColumnRight(g, channel) - 1) / 2;
        return ColourAt(image, x, h.grid.top + row * h.rowHeight + h.rowHeight / 2);
    }

    SurveyStore store;
    SurveySettingsHolder settings;
};

}  // namespace

TEST(HistoryColourTest, ScaleEndsAndClamps)
{
    const struct {
        double db;
        QRgb colour;
    } cases[] = {
        {-130.0, qRgb(0, 0, 128)}, {-200.0, qRgb(0, 0, 128)},  {-60.0, qRgb(230, 0, 0)},
        {0.0, qRgb(230, 0, 0)},    {-74.0, qRgb(255, 230, 0)},  // 0.8 of the span
    };
    for (const auto &c : cases)
        EXPECT_EQ(ColourName(HistoryColour(c.db)), ColourName(c.colour)) << c.db;
    // Stronger is always redder or less blue along the scale.
    for (int db = -130; db < -60; ++db) {
        const QColor a(HistoryColour(db)), b(HistoryColour(db + 1));
        EXPECT_TRUE(b.red() >= a.red() || b.blue() <= a.blue()) << db;
    }
}

TEST_F(HistoryPictureTest, OffByDefaultAndTheChannelGraphKeepsItsArea)
{
    SurveyViewRenderer renderer(store, settings);
    EXPECT_FALSE(renderer.IsHistoryShown());
    Render(renderer);
    EXPECT_EQ(renderer.Areas().channelGraph, (PixelRect{0, 200, 900, 600}));
    EXPECT_EQ(renderer.Areas().history, PixelRect{});
    renderer.SetHistoryShown(true);
    EXPECT_EQ(renderer.Areas().channelGraph, (PixelRect{0, 200, 900, 440}));
    EXPECT_EQ(renderer.Areas().history, (PixelRect{0, 440, 900, 600}));
}

// Scan 0 has channels 10 (-125 dB) and 200 (-65 dB), scan 1 only channel 10 (-65 dB),
// element 3 differs: the newest scan is the top row, a missing cell is grey, the selected
// antenna picks the values, and each column lies under its channel's bar.
TEST_F(HistoryPictureTest, CellColoursAndOrder)
{
    RssiValues mixed = AllAt(-65.0);
    mixed[2] = -125.0;
    Add(0, 10, AllAt(-125.0));
    Add(0, 200, mixed);
    Add(1, 10, AllAt(-65.0));
    SurveyViewRenderer renderer(store, settings);
    renderer.SetHistoryShown(true);
    QImage image = Render(renderer);
    ASSERT_TRUE(renderer.HistoryPaneLayout().valid);
    ASSERT_EQ(renderer.HistoryPaneLayout().rowsShown, 2);
    const std::string missing = ColourName(kHistoryMissing);
    EXPECT_EQ(CellColour(image, renderer, 0, 10), ColourName(HistoryColour(-65.0)));
    EXPECT_EQ(CellColour(image, renderer, 1, 10), ColourName(HistoryColour(-125.0)));
    EXPECT_EQ(CellColour(image, renderer, 0, 200), missing);
    // All antennae: the mean of six at -65 and one at -125.
    EXPECT_EQ(CellColour(image, renderer, 1, 200), ColourName(HistoryColour(-65.0 - 60.0 / 7)));
    EXPECT_EQ(CellColour(image, renderer, 2, 10), missing);  // below the rows: no scan

    settings.selectedAntenna = 2;
    image = Render(renderer);
    EXPECT_EQ(CellColour(image, renderer, 1, 200), ColourName(HistoryColour(-125.0)));

    const GraphLayout &g = renderer.ChannelGraph().Layout();
    for (int channel : {1, 10, 251})
        EXPECT_EQ(HistoryColumnLeft(g, channel), g.SlotLeft(channel)) << channel;
}

TEST_F(HistoryPictureTest, ClickOnACellSelectsItsChannel)
{
    Add(0, 10, AllAt(-100.0));
    Add(0, 40, AllAt(-100.0));
    SurveyViewRenderer renderer(store, settings);
    renderer.SetHistoryShown(true);
    Render(renderer);
    const HistoryLayout &h = renderer.HistoryPaneLayout();
    const GraphLayout &g = renderer.ChannelGraph().Layout();
    const int y = h.grid.top + 1;
    int channel = 0;
    double value = 0.0;
    ASSERT_TRUE(renderer.SelectChannelAt(g.SlotMiddle(10), y, channel, value));
    EXPECT_EQ(channel, 10);
    EXPECT_EQ(value, -100.0);
    // Between the two measured channels, as on the graph: the nearer one with a bar.
    ASSERT_TRUE(renderer.SelectChannelAt(g.SlotMiddle(36), y, channel, value));
    EXPECT_EQ(channel, 40);
    // The pane's caption row selects nothing.
    EXPECT_FALSE(renderer.SelectChannelAt(g.SlotMiddle(10), h.grid.top - 2, channel, value));
}
