// SPDX-License-Identifier: MIT
// The survey view: its layout, the panel texts, the antenna diagram's markers, click
// selection, and updates that query once and repaint later.
#include "display/tessaroview.h"

#include "display/qtgeometry.h"
#include "display/viewstyle.h"
#include "displaytesting.h"
#include "tests/sessiontestsupport.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace viewstyle;

namespace {

// Drives a CTessaroView with synthetic mouse and key events, and a bare SurveyViewRenderer that
// paints into an image, then checks the selection, the panel texts and single pixels. Samples go
// straight into the store. The view's statistics follow only with OnUpdate or with a new
// selection, so the tests fill the store first, then update or click, then look. Each fixture
// declares this struct as its first member, because members are built in order of declaration and
// the application must exist before widgets and fonts.
struct GuiApplication {
    GuiApplication() { EnsureGuiApplication(); }
};

// The scan is given twice, as the store's current scan and as the sample's own, so the two agree
// for samples added through here.
void AddSample(SurveyStore &store, uint8_t scan, int channel, const RssiValues &values)
{
    store.SetCurrentScan(scan);
    store.AddSample(0, scan, channel, values, false);
}

// Equal values on all elements have no direction, which is what puts the marker in the centre of
// the antenna diagram.
RssiValues AllAt(double value)
{
    RssiValues values;
    values.fill(value);
    return values;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False passes the event on to the widget; true would swallow it and the view would not
        // draw.
        return false;
    }
    int paints = 0;
};

class SurveyViewTest : public ::testing::Test {
protected:
    SurveyViewTest()
    {
        // The expected pixel rectangles and the click points of the tests hold for this size.
        view.resize(900, 600);
        view.grab();  // one paint, as on screen, so that clicks meet the drawn layout
    }

    // A press as the toolkit delivers it: the button pressed, the buttons held with it.
    void Press(const QPoint &at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {},
               Qt::MouseButtons alsoHeld = {})
    {
        // Qt reports the pressed button among the held ones too, hence alsoHeld | button. A press
        // with alsoHeld set looks like a second button going down.
        QMouseEvent event(QEvent::MouseButtonPress, at, view.mapToGlobal(at), button, alsoHeld | button, modifiers);
        // sendEvent delivers before it returns, so a test can check the selection on its next
        // line.
        QCoreApplication::sendEvent(&view, &event);
    }

    const GraphLayout &Channels() { return view.Renderer().ChannelGraph().Layout(); }
    // The x picks the channel; the y only has to lie inside the plot, and 20 pixels below its top
    // does.
    QPoint ChannelPoint(int channel) { return {Channels().SlotMiddle(channel), Channels().plot.top + 20}; }
    SurveyStore &Store() { return document.doc.Store(); }

    GuiApplication application;
    JournaledDocument document;
    // Declared after the document whose parts it is given, so it is destroyed before them.
    CTessaroView view{document.doc, document.settings};
};

} // namespace

// A third of the size is 300 by 200: the upper areas start at multiples of 300 and the channel
// graph at row 200, over the full width.
TEST_F(SurveyViewTest, LayoutOf900By600)
{
    const ViewAreas &areas = view.Renderer().Areas();
    EXPECT_EQ(areas.diagram, (PixelRect{0, 0, 299, 199}));
    EXPECT_EQ(areas.antennaGraph, (PixelRect{300, 0, 599, 199}));
    EXPECT_EQ(areas.info, (PixelRect{600, 0, 899, 199}));
    EXPECT_EQ(areas.channelGraph, (PixelRect{0, 200, 900, 600}));
    EXPECT_TRUE(Channels().valid);
    EXPECT_TRUE(view.Renderer().AntennaGraph().Layout().valid);

    view.resize(300, 120);
    // The areas are read after a paint at the new size. 120 / 3 = 40 puts the channel graph at row
    // 40 and leaves it 80 rows.
    view.grab();
    EXPECT_EQ(view.Renderer().Areas().channelGraph, (PixelRect{0, 40, 300, 120}));
    EXPECT_FALSE(Channels().valid);  // too small: drawn as nothing
}

TEST_F(SurveyViewTest, PanelTexts)
{
    const std::array<std::string, kInfoRows> initial = {
        "Average / Peak Window Size: 10", "Completed Scans: 0", "Current Channel: 1",
        "Selected Channel: -", "Selected Antenna: All", "Equipment ID (IMEI): Unknown IMEI"};
    EXPECT_EQ(view.Renderer().InfoTexts(), initial);

    // Channel 57 in ten scans of the window; channel 58 in one; the terminal sits on 58.
    for (int scan = 0; scan < 10; ++scan)
        AddSample(Store(), uint8_t(scan), 57, AllAt(-90.0));
    // Scan 9 is the only scan with samples of both channels, and with the range set to 57 to 58
    // below the panel counts one completed scan.
    AddSample(Store(), 9, 58, AllAt(-90.0));
    Store().SetCurrentChannel(58);
    Store().SetImei("356938035643809");
    // The setting counts antennas from 0 and the panel from 1, so 2 is shown as 3.
    document.settings.selectedAntenna = 2;
    document.settings.windowSize = 12;
    document.settings.rangeFirst = 57;
    document.settings.rangeLast = 58;
    // No OnUpdate follows the changes above; the click is what brings the new figures into the
    // panel.
    Press(ChannelPoint(57));
    ASSERT_EQ(view.SelectedChannel(), 57);
    const std::array<std::string, kInfoRows> selected = {
        "Average / Peak Window Size: 12", "Completed Scans: 1", "Current Channel: 58",
        "Selected Channel: 57 (10 scans)", "Selected Antenna: 3", "Equipment ID (IMEI): 356938035643809"};
    EXPECT_EQ(view.Renderer().InfoTexts(), selected);
}

TEST_F(SurveyViewTest, ClickSelectionRules)
{
    const GraphLayout &plot = Channels();
    const ViewAreas &areas = view.Renderer().Areas();
    // The store is empty here, so each channel can be hit. The margins inside the plot go to the
    // end channels, 1 and 251. The plot's right and bottom are exclusive: right - 1 and bottom - 1
    // still hit, right and bottom miss.
    const struct {
        const char *what;
        QPoint at;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        Qt::MouseButtons alsoHeld;
        int selected;  // -1: the click changes nothing
    } cases[] = {
        {"plain", ChannelPoint(120), Qt::LeftButton, {}, {}, 120},
        {"left margin", {plot.plot.left, plot.plot.top}, Qt::LeftButton, {}, {}, 1},
        {"right margin", {plot.plot.right - 1, plot.plot.bottom - 1}, Qt::LeftButton, {}, {}, 251},
        {"with Alt", ChannelPoint(30), Qt::LeftButton, Qt::AltModifier, {}, 30},
        {"with Shift", ChannelPoint(120), Qt::LeftButton, Qt::ShiftModifier, {}, -1},
        {"with Control", ChannelPoint(120), Qt::LeftButton, Qt::ControlModifier, {}, -1},
        {"right button", ChannelPoint(120), Qt::RightButton, {}, {}, -1},
        {"middle button", ChannelPoint(120), Qt::MiddleButton, {}, {}, -1},
        {"right held", ChannelPoint(120), Qt::LeftButton, {}, Qt::RightButton, -1},
        {"middle held", ChannelPoint(120), Qt::LeftButton, {}, Qt::MiddleButton, -1},
        {"below the plot", {ChannelPoint(120).x(), plot.plot.bottom}, Qt::LeftButton, {}, {}, -1},
        {"right of the plot", {plot.plot.right, plot.plot.top + 20}, Qt::LeftButton, {}, {}, -1},
        {"antenna graph", ToQPoint(areas.antennaGraph.Centre()), Qt::LeftButton, {}, {}, -1},
        {"diagram", ToQPoint(areas.diagram.Centre()), Qt::LeftButton, {}, {}, -1},
        {"panel", ToQPoint(areas.info.Centre()), Qt::LeftButton, {}, {}, -1},
    };
    for (const auto &c : cases) {
        // Each case starts from 77, which no case aims at, so a refused click shows as 77 and no
        // result leaks from the case before.
        Press(ChannelPoint(77));
        ASSERT_EQ(view.SelectedChannel(), 77);
        Press(c.at, c.button, c.modifiers, c.alsoHeld);
        EXPECT_EQ(view.SelectedChannel(), c.selected == -1 ? 77 : c.selected) << c.what;
    }
}

// A sweep with a step leaves channels without samples between its bars: a click there
// selects the channel whose bar is nearest (the lower of two as near), never one with
// "0 scans".
TEST_F(SurveyViewTest, AClickBesideTheBarsSelectsTheNearestChannelWithSamples)
{
    for (int channel : {10, 14, 18})  // range 10..18, step 4
        AddSample(Store(), 0, channel, AllAt(-90.0));
    // Brings the samples into the view's statistics; until then it holds those of the empty store,
    // in which no channel has a bar.
    view.OnUpdate();
    const GraphLayout &plot = Channels();
    // Distances count in channels: 11 is 1 from 10 and 3 from 14, 13 is 3 from 10 and 1 from 14,
    // while 12 and 16 lie 2 from both neighbours and go to the lower. 200 is beyond the last bar
    // and goes to 18.
    const struct {
        const char *what;
        QPoint at;
        int selected;
    } cases[] = {
        {"on a bar", ChannelPoint(14), 14},
        {"next to a bar", ChannelPoint(11), 10},
        {"nearer the next bar", ChannelPoint(13), 14},
        {"half way", ChannelPoint(12), 10},
        {"half way further on", ChannelPoint(16), 14},
        {"left margin", {plot.plot.left, plot.plot.top}, 10},
        {"far right", ChannelPoint(200), 18},
    };
    for (const auto &c : cases) {
        Press(c.at);
        EXPECT_EQ(view.SelectedChannel(), c.selected) << c.what;
    }
    // 15 is 1 from 14 and 3 from 18. The panel names the channel selected, not the one under the
    // pointer.
    Press(ChannelPoint(15));
    EXPECT_EQ(view.Renderer().InfoTexts()[3], "Selected Channel: 14 (1 scans)");
}

// -1 means no selection and the panel shows it as a dash; a click that misses must leave it so.
TEST_F(SurveyViewTest, NothingIsSelectedUntilAClickHits)
{
    EXPECT_EQ(view.SelectedChannel(), -1);
    Press(ToQPoint(view.Renderer().Areas().diagram.Centre()));
    EXPECT_EQ(view.SelectedChannel(), -1);
    EXPECT_EQ(view.Renderer().InfoTexts()[3], "Selected Channel: -");
}

TEST_F(SurveyViewTest, KeysMoveTheSelectedChannelAsAClickWould)
{
    EXPECT_EQ(view.focusPolicy(), Qt::StrongFocus) << "Tab and a click give the graph the focus";
    // Arrows move by 1 and the page keys by 10, held within 1 to 251: 5 - 10 gives 1 and 245 + 10
    // gives 251. With nothing selected the keys act as if from 0: Right gives 1, PageDown 10, and
    // Left is held at 1. Up does nothing.
    const struct {
        int from;  // -1: nothing selected
        Qt::Key key;
        int selected;
    } cases[] = {
        {57, Qt::Key_Right, 58},      {57, Qt::Key_Left, 56},     {57, Qt::Key_Home, 1},
        {57, Qt::Key_End, 251},       {57, Qt::Key_PageUp, 47},   {57, Qt::Key_PageDown, 67},
        {1, Qt::Key_Left, 1},         {251, Qt::Key_Right, 251},  {5, Qt::Key_PageUp, 1},
        {245, Qt::Key_PageDown, 251}, {-1, Qt::Key_Right, 1},     {-1, Qt::Key_Left, 1},
        {-1, Qt::Key_End, 251},       {-1, Qt::Key_PageDown, 10}, {57, Qt::Key_Up, 57},
    };
    for (const auto &c : cases) {
        // A new view for each case, because some start with nothing selected and a click cannot
        // bring that state back.
        JournaledDocument fresh;
        CTessaroView keyed(fresh.doc, fresh.settings);
        keyed.resize(900, 600);
        keyed.grab();
        if (c.from != -1)
            QTest::mouseClick(&keyed, Qt::LeftButton, {},
                              QPoint(keyed.Renderer().ChannelGraph().Layout().SlotMiddle(c.from),
                                     keyed.Renderer().ChannelGraph().Layout().plot.top + 20));
        // Makes sure the click set the starting channel; otherwise the key's result would say
        // nothing.
        ASSERT_EQ(keyed.SelectedChannel(), c.from);
        QTest::keyClick(&keyed, c.key);
        EXPECT_EQ(keyed.SelectedChannel(), c.selected) << c.from << " key " << c.key;
    }

    // The same update as a click: the panel and the antenna graph show the channel.
    for (int scan = 0; scan < 3; ++scan)
        AddSample(Store(), uint8_t(scan), 58, AllAt(-90.0));
    Press(ChannelPoint(57));
    // The samples on 58 were added without OnUpdate, so the three scans and the antenna points
    // checked below come from the query that selecting makes.
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(view.Renderer().InfoTexts()[3], "Selected Channel: 58 (3 scans)");
    EXPECT_TRUE(view.Renderer().AntennaGraph().Points()[0].IsValid());
}

TEST_F(SurveyViewTest, TheChannelGraphShowsAFocusFrameWhileItHasTheFocus)
{
    view.show();
    view.activateWindow();
    // A widget has the focus only while its window is active, so hasFocus below would fail without
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    // The view may have received the focus when its window was activated; the first picture must
    // be taken without it.
    view.clearFocus();
    const QImage without = view.grab().toImage();
    view.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(view.hasFocus());
    const QImage with = view.grab().toImage();
    const PixelRect area = view.Renderer().Areas().channelGraph;
    // Along the edges of the channel graph's area, and nowhere else.
    int changed = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) {
                ++changed;
                // A band 3 pixels wide along the four edges. These comparisons also hold for
                // pixels outside the area, such as all rows above it, so Contains must hold as
                // well.
                const bool nearEdge = x < area.left + 3 || x >= area.right - 3 || y < area.top + 3
                    || y >= area.bottom - 3;
                ASSERT_TRUE(nearEdge && area.Contains(x, y)) << x << "," << y;
            }
    // For an area of 900 by 400 this asks for more than 650 changed pixels, a quarter of the 2600
    // around it: a dotted line passes, a missing frame does not.
    EXPECT_GT(changed, (area.Width() + area.Height()) / 2);
}

TEST_F(SurveyViewTest, UpdatesRepaintLaterAndOnce)
{
    PaintCounter counter;
    view.installEventFilter(&counter);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, 5000));  // the first paint
    // Lets paints that still follow the window's appearance arrive before the count starts again
    // from zero.
    QTest::qWait(50);
    counter.paints = 0;
    // The loop does not return to the event loop, so OnUpdate can only ask for a repaint, and Qt
    // merges such requests into one paint event.
    for (int i = 0; i < 50; ++i) {
        AddSample(Store(), 0, 1 + i, AllAt(-90.0));
        view.OnUpdate();
    }
    EXPECT_EQ(counter.paints, 0);  // nothing painted inside the notifications
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, 5000));
    // Gives a second repaint time to arrive; without the wait the count of one would prove little.
    QTest::qWait(50);
    EXPECT_EQ(counter.paints, 1);  // fifty notifications, one repaint
    // The counter is local and dies before the view.
    view.removeEventFilter(&counter);
}

TEST_F(SurveyViewTest, PaintShowsTheStatisticsOfTheLastUpdate)
{
    AddSample(Store(), 0, 100, AllAt(-90.0));
    view.grab();
    // Index 99 is channel 100, as the points count from 0. The paint alone must leave it without a
    // value although the store has the sample.
    EXPECT_FALSE(view.Renderer().ChannelGraph().Points()[99].IsValid());  // no query at paint
    view.OnUpdate();
    view.grab();
    EXPECT_TRUE(view.Renderer().ChannelGraph().Points()[99].IsValid());
}

namespace {

// The whole view rendered into an image, with the renderer's own statistics.
class SurveyViewRenderTest : public ::testing::Test {
protected:
    // Size first, then the query, then the painting. Samples must be in the store before this
    // call, since Refresh reads them; -1 renders without a selection.
    QImage Render(int selectedChannel, int width = 900, int height = 600)
    {
        renderer.SetClientSize(width, height);
        renderer.Refresh(selectedChannel);
        QImage image(width, height, QImage::Format_RGB32);
        // A new QImage has undefined pixels; the fill makes the result the same on each run.
        image.fill(Qt::white);
        QPainter painter(&image);
        renderer.Render(painter);
        return image;
    }

    // Lays the diagram out again to learn where its parts were painted. Call it after Render,
    // which sets the areas. The font matters, because the text extents decide the radius and so
    // the marker positions.
    AntennaDiagramLayout Diagram(QImage &image) const
    {
        return LayoutAntennaDiagram(renderer.Areas().diagram,
                                    QtTextMetrics(BoldSansFont(kDiagramFontPixels), &image));
    }

    GuiApplication application;
    SurveySettingsHolder settings;
    SurveyStore store;
    SurveyViewRenderer renderer{store, settings};
};

} // namespace

TEST_F(SurveyViewRenderTest, BackgroundPlotsAndHighlight)
{
    // The two channels differ in level, so bars reaching -80 in the antenna graph can only be
    // channel 40's.
    AddSample(store, 0, 40, AllAt(-80.0));
    AddSample(store, 0, 41, AllAt(-100.0));
    QImage image = Render(40);
    const GraphLayout &channels = renderer.ChannelGraph().Layout();
    const GraphLayout &antennae = renderer.AntennaGraph().Layout();
    EXPECT_EQ(ColourAt(image, 0, 0), ColourName(kBackground));
    EXPECT_EQ(ColourAt(image, 899, 599), ColourName(kBackground));
    EXPECT_EQ(ColourAt(image, channels.plot.right - 3, channels.plot.top + 3), ColourName(kPlot));
    EXPECT_EQ(ColourAt(image, antennae.plot.right - 3, antennae.plot.top + 3), ColourName(kPlot));
    // Channel 40 is selected and framed; 41 holds the newest sample and gets the dot.
    EXPECT_EQ(ColourAt(image, channels.SlotLeft(40) - 1, channels.Row(-80) + 5), ColourName(kHighlight));
    EXPECT_EQ(ColourAt(image, channels.SlotMiddle(41), channels.plot.bottom), ColourName(kFlag));
    // The antenna graph shows channel 40's seven elements.
    for (int antenna = 1; antenna <= 7; ++antenna)
        EXPECT_EQ(ColourAt(image, antennae.SlotMiddle(antenna), antennae.Row(-80) + 3), ColourName(kMean)) << antenna;
}

TEST_F(SurveyViewRenderTest, NoSelectionShowsEmptyAntennaGraphAndNoMarkers)
{
    AddSample(store, 0, 40, AllAt(-80.0));
    QImage image = Render(-1);
    const GraphLayout &antennae = renderer.AntennaGraph().Layout();
    // This spot, 3 pixels below the -80 row, has the mean's colour when channel 40 is selected.
    EXPECT_EQ(ColourAt(image, antennae.SlotMiddle(4), antennae.Row(-80) + 3), ColourName(kPlot));
    const AntennaDiagramLayout d = Diagram(image);
    EXPECT_EQ(ColourAt(image, d.centre.x, d.centre.y), ColourName(kPlot));  // the hexagon, bare
    // Around the hexagon's top corner: 5 pixels below is inside, the corner itself is on the
    // outline, 3 pixels above is outside.
    EXPECT_EQ(ColourAt(image, d.hexagon[0].x, d.hexagon[0].y + 5), ColourName(kPlot));
    EXPECT_EQ(ColourAt(image, d.hexagon[0].x, d.hexagon[0].y), ColourName(kAxis));
    EXPECT_EQ(ColourAt(image, d.hexagon[0].x, d.hexagon[0].y - 3), ColourName(kBackground));
}

TEST_F(SurveyViewRenderTest, MarkerOfADominantOuterElement)
{
    // -200 dB is 14 powers of ten below -60 dB, so the other elements have no visible pull on the
    // marker.
    RssiValues values = AllAt(-200.0);
    values[4] = -60.0;  // element 5, toward the right
    AddSample(store, 0, 10, values);
    QImage image = Render(10);
    const AntennaDiagramLayout d = Diagram(image);
    // A single dominant element puts the marker at 0.866 of the radius, rounded to the nearest
    // pixel: a radius of 85 gives 73.61, so 74.
    const int reach = int(0.866 * d.radius + 0.5);
    EXPECT_EQ(ColourAt(image, d.centre.x + reach, d.centre.y), ColourName(kPeak));
    EXPECT_EQ(ColourAt(image, d.centre.x, d.centre.y), ColourName(kPlot));
}

TEST_F(SurveyViewRenderTest, MarkersOfEqualValuesSitInTheCentre)
{
    AddSample(store, 0, 10, AllAt(-75.0));
    QImage image = Render(10);
    const AntennaDiagramLayout d = Diagram(image);
    EXPECT_EQ(ColourAt(image, d.centre.x, d.centre.y), ColourName(kPeak));
}

TEST_F(SurveyViewRenderTest, SampleMarkerUnderThePeakMarkerWhereTheyDiffer)
{
    // Peaks equal on elements 2 and 5 (centre); twice the power summed on element 2 (left).
    RssiValues right = AllAt(-200.0), left = AllAt(-200.0);
    right[4] = -60.0;
    left[1] = -60.0;
    AddSample(store, 0, 10, right);
    AddSample(store, 1, 10, left);
    AddSample(store, 2, 10, left);
    QImage image = Render(10);
    const AntennaDiagramLayout d = Diagram(image);
    // The expected place comes from the same three samples through the same direction and layout
    // code, so this test checks what is painted there, not the formula.
    cDirection sample;
    sample.Accumulate(right);
    sample.Accumulate(left);
    sample.Accumulate(left);
    double u = 0.0, v = 0.0;
    sample.GetOffset(u, v);
    const PixelPoint m = DirectionMarkerCentre(d, u, v);
    // The markers must lie well apart, or the peak marker, painted on top, could cover the point
    // checked next.
    ASSERT_LT(m.x, d.centre.x - 10);
    EXPECT_EQ(ColourAt(image, m.x, m.y), ColourName(kMean));
    EXPECT_EQ(ColourAt(image, d.centre.x, d.centre.y), ColourName(kPeak));
}
