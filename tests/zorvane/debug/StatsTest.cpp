/*
 * Checks the debug panel that shows frame rate and memory as text and as a scrolling graph.
 * frameAt() sets the fake clock and then fires a frame on the stage, which makes the panel read
 * time and memory. A frame more than 1000 ms after the last refresh renews text and graph, while
 * an earlier one is just counted. The panel depends on its stage for frames, so leaving the stage
 * has to stop it and release its graph.
 */
#include "zorvane/debug/Colors.h"
#include "zorvane/debug/Stats.h"

#include "platform/display/Stage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace stats_test {

using namespace zorvane::debug;

// Time and memory are plain fields, so a test decides exactly what the panel will read.
struct FakeSystem : StatsSource {
    int32_t now = 0;
    int32_t bytes = 0;
    int32_t getTimer() const override { return now; }
    int32_t memoryInUse() const override { return bytes; }
};

namespace {

// Bytes that read back as at least the given figure after the platform factor.
int32_t bytesFor(double megabytes) { return static_cast<int32_t>(std::ceil(megabytes / 9.54e-7)); }

} // namespace

class StatsTest : public ::testing::Test {
protected:
    // Puts a new panel on a stage running at `frameRate`.
    std::shared_ptr<Stats> show(double frameRate = 60)
    {
        // A new stage replaces the one before, so a second call starts over with a panel that has
        // seen no frame.
        stage = platform::display::Stage::create(320, 480, frameRate);
        auto panel = Stats::create(system);
        stage->addChild(panel);
        return panel;
    }
    void frameAt(int32_t now)
    {
        // The clock is set first because the panel reads it while the frame is handled.
        system.now = now;
        stage->enterFrame();
    }
    static uint32_t pixel(const Stats& panel, int32_t y) { return panel.graph->getPixel(Stats::XPOS, y); }

    // The panel goes on reading this object after it is made. Declared before stage, it is
    // destroyed after the stage and the panel on it.
    FakeSystem system;
    std::shared_ptr<platform::display::Stage> stage;
};

TEST_F(StatsTest, RefreshesAtOnceWhenTheProgramRanLongerThanASecond)
{
    auto panel = show();
    EXPECT_EQ(panel->numChildren(), 1);
    EXPECT_EQ(panel->text->htmlText(), "");
    // The last refresh stands at 0 in a new panel, so 5000 is already past the limit. No frame was
    // counted before this one, hence the 0.
    frameAt(5000);
    EXPECT_EQ(panel->fpsStr, "FPS: 0 / 60");
    EXPECT_EQ(panel->text->htmlText(), "<font color='#ffff00'>FPS: 0 / 60</font><br><font color='#00ffff'>MEM: 0</font>"
                                       "<br><font color='#ff0070'>MAX: 0</font>");
}

TEST_F(StatsTest, RefreshesOnlyAfterMoreThanASecond)
{
    auto panel = show();
    frameAt(2000);
    // Exactly 1000 ms after the refresh is not enough. This frame is counted, but the one at 2000
    // that refreshed was not, so fps is 1.
    frameAt(3000);
    EXPECT_EQ(panel->ms_prev, 2000);
    EXPECT_EQ(panel->fps, 1);
    frameAt(3001);
    EXPECT_EQ(panel->ms_prev, 3001);
    EXPECT_EQ(panel->fpsStr, "FPS: 1 / 60");
}

TEST_F(StatsTest, ShowsAtMostSixtyFramesButGraphsTheRealCount)
{
    auto panel = show(100);
    frameAt(2000);
    // 75 frames 13 ms apart end at 2975, within the second; the next one, at 3976, refreshes.
    // Against a rate of 100 the bar is 37 high, so the point is in row 13.
    for (int i = 1; i <= 75; ++i) frameAt(2000 + 13 * i);
    frameAt(3001 + 13 * 75);
    EXPECT_EQ(panel->fpsStr, "FPS: 60 / 60");
    EXPECT_EQ(panel->fps_graph, 50 - static_cast<int>(std::min(75.0 / 100 * 50, 50.0)));
    EXPECT_EQ(pixel(*panel, panel->fps_graph), static_cast<uint32_t>(Colors::fps));
}

TEST_F(StatsTest, RoundsMemoryAndNeverShowsAPeakBelowTheFigure)
{
    auto panel = show();
    struct Case { int32_t bytes; const char* mem; const char* max; };
    const Case cases[] = {{bytesFor(2.5), "MEM: 3", "MAX: 3"},
                          {bytesFor(2.4999) - 2, "MEM: 2", "MAX: 3"},
                          {bytesFor(7.2), "MEM: 7", "MAX: 7"}};
    int32_t now = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mem);
        system.bytes = c.bytes;
        // 1001 ms per case makes each frame a refresh. In the second case the figure drops to 2,
        // but the peak kept from 2.5 still rounds to 3.
        now += 1001;
        frameAt(now);
        EXPECT_EQ(panel->memStr, c.mem);
        EXPECT_EQ(panel->memMaxStr, c.max);
    }
}

TEST_F(StatsTest, PlacesMemoryAndFrameLengthPointsByTheirRows)
{
    struct Memory { double mem; int32_t row; };
    // 1250 and 5000 share row 2: the height stops at 48.
    for (const Memory& m : {Memory{0, 52}, Memory{0.0162, 49}, Memory{1250, 2}, Memory{5000, 2}}) {
        EXPECT_EQ(50 - Stats::normalizeMem(m.mem), m.row) << m.mem;
    }
    struct Frame { int32_t length; int32_t row; };
    for (const Frame& f : {Frame{16, 42}, Frame{100, 0}, Frame{101, 0}, Frame{102, -1}}) {
        SCOPED_TRACE(f.length);
        auto panel = show();
        frameAt(2000);
        // 990 ms after the refresh this frame renews nothing, but the next frame's length is
        // measured from it. With 16 the next is at 3006, so it refreshes, and its row is 50 - 16 /
        // 2 = 42.
        frameAt(2990);
        frameAt(2990 + f.length);
        EXPECT_EQ(panel->ms_prev, 2990 + f.length);
        EXPECT_EQ(panel->ms_graph, f.row);
        // A length of 102 gives row -1, outside the graph, so there is no pixel to compare.
        if (f.row >= 0) {
            EXPECT_EQ(pixel(*panel, f.row), static_cast<uint32_t>(Colors::ms));
        }
    }
}

TEST_F(StatsTest, GraphScrollsLeftAndDrawsTheNewestColumn)
{
    system.bytes = bytesFor(1);
    auto panel = show();
    frameAt(2000);
    std::vector<uint32_t> newest;
    for (int32_t y = 0; y < Stats::GRAPH_HEIGHT; ++y) newest.push_back(pixel(*panel, y));
    // 1016 ms after the last refresh, so the graph moves one column to the left and the saved
    // column must turn up at XPOS - 1.
    frameAt(3016);
    for (int32_t y = 0; y < Stats::GRAPH_HEIGHT; ++y) {
        EXPECT_EQ(panel->graph->getPixel(Stats::XPOS - 1, y), newest[static_cast<std::size_t>(y)]);
    }
    // Memory and peak share a row here: the peak, drawn later, stays.
    EXPECT_EQ(panel->mem_graph, panel->mem_max_graph);
    EXPECT_EQ(pixel(*panel, panel->mem_graph), static_cast<uint32_t>(Colors::memmax));
    EXPECT_EQ(panel->graph->getPixel(0, 0), static_cast<uint32_t>(Colors::bg));
    EXPECT_FALSE(panel->graphics.isEmpty());
}

TEST_F(StatsTest, LeavingTheStageEmptiesThePanelAndStopsIt)
{
    auto panel = show();
    frameAt(2000);
    // Holding the bitmap here keeps it reachable after the panel lets go, to see that its pixels
    // were released too.
    const auto graph = panel->graph;
    stage->removeChild(panel);
    EXPECT_EQ(panel->numChildren(), 0);
    EXPECT_TRUE(panel->graphics.isEmpty());
    EXPECT_EQ(panel->graph, nullptr);
    EXPECT_FALSE(graph->readable());
    // The stage still fires frames, but the panel no longer follows them, so its last refresh
    // stays at 2000.
    frameAt(9000);
    EXPECT_EQ(panel->ms_prev, 2000);

    auto fresh = show();
    EXPECT_EQ(fresh->mem_max, 0.0);
    EXPECT_EQ(fresh->ms_prev, 0);
}

TEST_F(StatsTest, DoesNotKeepItselfAliveThroughItsListeners)
{
    std::weak_ptr<Stats> weak;
    {
        auto panel = Stats::create(system);
        weak = panel;
    }
    // The inner block held the one strong pointer, so a listener that owned the panel would keep
    // it alive here.
    EXPECT_TRUE(weak.expired());
}

} // namespace stats_test
