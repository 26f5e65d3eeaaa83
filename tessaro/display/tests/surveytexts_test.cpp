// SPDX-License-Identifier: MIT
// The texts the survey view shows on demand: the tool tips of bars and history cells, as
// the renderer gives them for a pixel, and the IMEI of the information panel.
#include "display/surveytexts.h"

#include "core/surveystore.h"
#include "display/surveyviewrenderer.h"
#include "displaytesting.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

cSurveyPoint PointOf(std::initializer_list<double> newestFirst)
{
    cSurveyPoint point;
    point.SetIndex(1);
    for (double value : newestFirst)
        point.AddValue(value);
    return point;
}

RssiValues Ramp(double first)
{
    RssiValues values;
    for (int k = 0; k < kElementCount; ++k)
        values[size_t(k)] = first - k;
    return values;
}

}  // namespace

TEST(SurveyTextsTest, ToolTipTexts)
{
    const cSurveyPoint three = PointOf({-90.04, -100.0, -80.0});
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {ChannelToolTip(57, three),
         "Channel 57\nMean: -90.0 dB\nPeak: -80.0 dB\nLatest: -90.0 dB\nScans: 3"},
        {ChannelToolTip(3, cSurveyPoint{}), "Channel 3\nNo samples"},
        {AntennaToolTip(2, 57, three),
         "Antenna 2, channel 57\nMean: -90.0 dB\nPeak: -80.0 dB\nLatest: -90.0 dB\nSamples: 3"},
        {AntennaToolTip(7, 57, cSurveyPoint{}), "Antenna 7, channel 57\nNo samples"},
        {AntennaToolTip(1, -1, cSurveyPoint{}), "Antenna 1\nNo channel selected"},
        {HistoryToolTip(9, 255, -101.25), "Channel 9, scan 255\n-101.2 dB"},
        {HistoryToolTip(9, 0, std::nullopt), "Channel 9, scan 0\nNo sample"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.text, c.expected);
}

TEST(SurveyTextsTest, ImeiOfTheTerminalOrRecordedInTheFile)
{
    SurveyStore store;
    EXPECT_EQ(ShownImei(store), "Unknown IMEI");
    store.SetImei("356938035643809");
    EXPECT_EQ(ShownImei(store), "356938035643809");

    store.ResetSurvey();
    store.SetFromFile(true);
    EXPECT_EQ(ShownImei(store), "Unknown IMEI");  // the file recorded none
    store.AddParam("IMEI", "");
    store.AddParam("IMEI", "4901542032\n375");
    EXPECT_EQ(ShownImei(store), "4901542032\\n375 (from file)");
}

// The renderer gives, for a pixel of a bar, the text of that bar's point.
TEST(SurveyTextsTest, RendererToolTipsComeFromTheBarsUnderThePixel)
{
    EnsureGuiApplication();
    SurveyStore store;
    SurveySettingsHolder settings;
    store.AddSample(0, 0, 57, Ramp(-80.0), false);
    SurveyViewRenderer renderer(store, settings);
    renderer.SetClientSize(900, 600);
    renderer.SetHistoryShown(true);
    renderer.Refresh(57);
    QImage image(900, 600, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        renderer.Render(painter);
    }
    const GraphLayout &channels = renderer.ChannelGraph().Layout();
    const GraphLayout &antennae = renderer.AntennaGraph().Layout();
    const HistoryLayout &history = renderer.HistoryPaneLayout();
    EXPECT_EQ(renderer.ToolTipAt(channels.SlotMiddle(57), channels.plot.top + 2),
              ChannelToolTip(57, renderer.ChannelGraph().Points()[56]));
    EXPECT_EQ(renderer.ToolTipAt(channels.SlotMiddle(57), channels.plot.top + 2),
              "Channel 57\nMean: -83.0 dB\nPeak: -80.0 dB\nLatest: -83.0 dB\nScans: 1");
    EXPECT_EQ(
        renderer.ToolTipAt(antennae.SlotMiddle(4), antennae.plot.top + 2),
        "Antenna 4, channel 57\nMean: -83.0 dB\nPeak: -83.0 dB\nLatest: -83.0 dB\nSamples: 1");
    EXPECT_EQ(renderer.ToolTipAt(channels.SlotMiddle(57), history.grid.top + 1),
              "Channel 57, scan 0\n-83.0 dB");
    EXPECT_EQ(renderer.ToolTipAt(2, 2), "");

    // Emptied and refreshed but not drawn again: the cell drawn last has no scan any more.
    store.ResetSurvey();
    renderer.Refresh(57);
    EXPECT_EQ(renderer.ToolTipAt(channels.SlotMiddle(57), history.grid.top + 1), "");
}
