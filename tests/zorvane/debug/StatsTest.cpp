#include "zorvane/debug/Colors.h"
#include "zorvane/debug/Stats.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zorvane::debug;

namespace {

struct FakePlatform : StatsSource {
    int32_t now = 0;
    int32_t bytes = 0;
    double rate = 60;
    int32_t getTimer() const override { return now; }
    int32_t memoryInUse() const override { return bytes; }
    double frameRate() const override { return rate; }
};

// Bytes that read back as the given figure after the platform factor.
int32_t bytesFor(double megabytes) { return static_cast<int32_t>(std::ceil(megabytes / 9.54e-7)); }

class StatsTest : public ::testing::Test {
protected:
    // Frames at a fixed interval; answers the number of refreshes.
    int frames(int count, int32_t interval)
    {
        int refreshes = 0;
        for (int i = 0; i < count; ++i) {
            platform.now += interval;
            const int32_t before = stats.ms_prev;
            stats.update();
            refreshes += stats.ms_prev != before;
        }
        return refreshes;
    }

    FakePlatform platform;
    Stats stats{platform};
};

} // namespace

TEST_F(StatsTest, RefreshesAtOnceWhenTheProgramRanLongerThanASecond)
{
    platform.now = 5000;
    stats.init();
    stats.update();
    EXPECT_EQ(stats.fpsStr, "FPS: 0 / 60");
    EXPECT_TRUE(stats.graphShown);
    EXPECT_EQ(stats.htmlText, "<font color='#ffff00'>FPS: 0 / 60</font><br><font color='#00ffff'>MEM: 0</font><br>"
                              "<font color='#ff0070'>MAX: 0</font>");
}

TEST_F(StatsTest, RefreshesOnlyAfterMoreThanASecond)
{
    platform.now = 2000;
    stats.init();
    stats.update();
    platform.now = 3000;
    stats.update();
    EXPECT_EQ(stats.ms_prev, 2000);
    EXPECT_EQ(stats.fps, 1);
    platform.now = 3001;
    stats.update();
    EXPECT_EQ(stats.ms_prev, 3001);
    EXPECT_EQ(stats.fpsStr, "FPS: 1 / 60");
}

TEST_F(StatsTest, ShowsAtMostSixtyFramesButGraphsTheRealCount)
{
    platform.now = 2000;
    platform.rate = 100;
    stats.init();
    stats.update();
    frames(75, 13);
    platform.now = stats.ms_prev + 1001;
    stats.update();
    EXPECT_EQ(stats.fpsStr, "FPS: 60 / 60");
    EXPECT_EQ(stats.fps_graph, 50 - static_cast<int>(std::min(75.0 / 100 * 50, 50.0)));
    EXPECT_EQ(stats.graph->pixel(Stats::XPOS, stats.fps_graph), Colors::fps);
}

TEST_F(StatsTest, RoundsMemoryAndNeverShowsAPeakBelowTheFigure)
{
    stats.init();
    struct Case { double megabytes; const char* mem; const char* max; };
    const Case cases[] = {{2.5, "MEM: 3", "MAX: 3"}, {2.4999, "MEM: 2", "MAX: 3"}, {7.2, "MEM: 7", "MAX: 7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.megabytes);
        platform.bytes = c.megabytes == 2.4999 ? bytesFor(2.4999) - 2 : bytesFor(c.megabytes);
        platform.now += 1001;
        stats.update();
        EXPECT_EQ(stats.memStr, c.mem);
        EXPECT_EQ(stats.memMaxStr, c.max);
    }
}

TEST_F(StatsTest, PlacesMemoryAndFrameLengthPointsByTheirRows)
{
    struct Memory { double mem; int32_t row; };
    for (const Memory& m : {Memory{0, 52}, Memory{0.0162, 49}, Memory{1250, 2}, Memory{5000, 2}}) {
        EXPECT_EQ(50 - Stats::normalizeMem(m.mem), m.row) << m.mem;
    }
    struct Frame { int32_t length; int32_t row; };
    for (const Frame& f : {Frame{16, 42}, Frame{100, 0}, Frame{101, 0}, Frame{102, -1}}) {
        SCOPED_TRACE(f.length);
        Stats panel(platform);
        platform.now = 2000;
        panel.init();
        panel.update();
        platform.now = 2990;
        panel.update();
        platform.now = 2990 + f.length;
        panel.update();
        EXPECT_EQ(panel.ms_prev, platform.now);
        EXPECT_EQ(panel.ms_graph, f.row);
        if (f.row >= 0) {
            EXPECT_EQ(panel.graph->pixel(Stats::XPOS, f.row), Colors::ms);
        }
    }
}

TEST_F(StatsTest, GraphScrollsLeftAndDrawsTheNewestColumn)
{
    platform.now = 2000;
    platform.bytes = bytesFor(1);
    stats.init();
    stats.update();
    const StatsGraph first = *stats.graph;
    platform.now += 1016;
    stats.update();
    const StatsGraph& graph = *stats.graph;
    for (int32_t y = 0; y < Stats::GRAPH_HEIGHT; ++y) EXPECT_EQ(graph.pixel(Stats::XPOS - 1, y), first.pixel(Stats::XPOS, y));
    // Memory and peak share a row here: the peak, drawn later, stays.
    EXPECT_EQ(stats.mem_graph, stats.mem_max_graph);
    EXPECT_EQ(graph.pixel(Stats::XPOS, stats.mem_graph), Colors::memmax);
    EXPECT_EQ(graph.pixel(0, 0), Colors::bg);
}

TEST_F(StatsTest, APanelOffTheStageDoesNothingAndANewOneStartsAfresh)
{
    platform.now = 5000;
    stats.update();
    EXPECT_EQ(stats.ms_prev, 0);
    stats.init();
    stats.update();
    stats.destroy();
    EXPECT_FALSE(stats.graph.has_value());
    EXPECT_FALSE(stats.graphShown);
    Stats fresh(platform);
    EXPECT_EQ(fresh.mem_max, 0.0);
    EXPECT_EQ(fresh.htmlText, "");
}
