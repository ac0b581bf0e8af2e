// Level 25, the scrolling level, played through the engine with a seeded random source, in
// fixed 10 ms frames or in frames of uneven length as a window draws them: each floor's toggle
// block is touched once the hero stands on it, the camera regions hand the camera between
// following, holding and gliding and the held views show the floors he walks on, the floating
// pause button pauses the level once the fixed one has scrolled away, a touch on floor 7 before
// he has crossed its block drops him into the spikes and restarts him at the checkpoint, and
// every required touch wins at both ends of its window.
#include "scripts/level/FloatingPause.h"
#include "scripts/level/LevelTaps.h"

#include "zorvane/lang/ValueMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <utility>

namespace level_twenty_five_play_test {

using levelrun::ActorPtr;
using levelrun::LevelRun;
using zorvane::behavior::Script;
using zorvane::lang::Value;

namespace {

// Placed actors of scene 25: the toggle blocks of floors 1 to 7, the checkpoint's hole, the
// checkpoint, floor 7's spikes, the exit-hole carrier and the exit hole.
const auto& BLOCKS = levelrun::taps::TWENTY_FIVE_BLOCKS;
constexpr int HOLE = 28, CHECKPOINT = 29, SPIKES = 30, CARRIER = 31, EXIT = 32;

Value camera(const char* field) { return Script::getValueForScene("LevelBehavior", field); }

using levelrun::taps::standsOn;

// A finger on the visible part of `block`.
void touchBlock(LevelRun& run, const ActorPtr& block)
{
    const auto [x, y] = levelrun::taps::blockPoint(block);
    run.touch(x, y);
}

// Waits until he stands on the floor's block, touches it, and waits until he has left the floor.
void dropThrough(LevelRun& run, int floor)
{
    SCOPED_TRACE(floor);
    auto block = run.engine().getActor(BLOCKS[floor - 1]);
    ASSERT_TRUE(block);
    ASSERT_TRUE(run.until([&] { return standsOn(run, block) && block->getValue("PushformBehavior", "_Active").asBool(); }, 1500));
    touchBlock(run, block);
    ASSERT_TRUE(run.until([&] { return run.hero()->getY() > block->getY() + 40; }, 200));
}

// The whole of `a` lies in the view, `margin` pixels clear of its top and bottom edges.
bool inView(const ActorPtr& a, double margin)
{
    const double top = Script::getScreenY();
    return a->getY() >= top + margin && a->getY() + a->getHeight() <= top + 480 - margin;
}

// The level starts again from the checkpoint, as after a death below it, with the coins and the
// speed stage of a run that took `coins` coins above it: true once he stands at its hole.
[[nodiscard]] bool fromTheCheckpoint(LevelRun& run, int coins)
{
    Script::setGameAttribute("CheckpointActive", Value(true));
    Script::setGameAttribute("CoinsCollected", Value(coins));
    Script::setGameAttribute("CurrentSpeedStage", Value(coins));
    Script::reloadCurrentScene();
    return run.until([&] { return run.hero() && run.hero()->getX() == run.engine().getActor(HOLE)->getX(); }, 40);
}

// Floors 6 and 7 from a start at the checkpoint; on floor 7 the touch comes once he has turned
// at the right-hand wall and stands on the block on his way back, the late end of its window.
void fromCheckpointToTheExit(LevelRun& run)
{
    dropThrough(run, 6);
    auto block = run.engine().getActor(BLOCKS[6]);
    ASSERT_TRUE(run.until([&] { return run.heroValue("_Direction").toString() == "left" && standsOn(run, block); }, 1500));
    touchBlock(run, block);
    ASSERT_TRUE(run.until([&] { return run.heroValue("_InGoal").asBool(); }, 800));
}

} // namespace

TEST(LevelTwentyFive, RunsFromTheTopFloorToTheExitWhileTheRegionsFollowHoldAndGlideTheCamera)
{
    LevelRun run(25);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    Script::setGameAttribute("CheckpointActive", Value(false));
    ASSERT_TRUE(run.until([&] { return run.hero() != nullptr; }, 5));
    // The camera holds at the top until he falls through region 0 under floor 1.
    EXPECT_TRUE(camera("_CameraStop").asBool());
    dropThrough(run, 1);
    ASSERT_TRUE(run.until([&] { return !camera("_CameraStop").asBool(); }, 100));
    EXPECT_EQ(run.attribute("CoinsCollected").asDouble(), 1);
    dropThrough(run, 2);
    levelrun::pauseWithTheFloatingButton(run);
    dropThrough(run, 3);
    EXPECT_EQ(run.attribute("CoinsCollected").asDouble(), 2); // the winged coin
    dropThrough(run, 4);
    // Region 2 under floor 4: still following, now looking down.
    ASSERT_TRUE(run.until([&] { return !camera("_CameraLookUp").asBool(); }, 100));
    EXPECT_FALSE(camera("_CameraStop").asBool());
    dropThrough(run, 5);
    EXPECT_EQ(run.attribute("CoinsCollected").asDouble(), 3);
    // Region 1 above floor 6 holds the camera while he lands there, a view that shows him, the
    // floor's block and the checkpoint, which lights when he walks through it.
    ASSERT_TRUE(run.until([&] { return camera("_CameraStop").asBool(); }, 200));
    const double held = Script::getScreenY();
    auto floorSix = run.engine().getActor(BLOCKS[5]);
    ASSERT_TRUE(run.until([&] { return run.attribute("CheckpointActive").asBool(); }, 1500));
    EXPECT_EQ(run.engine().getActor(CHECKPOINT)->getAnimation(), "Active");
    ASSERT_TRUE(run.until([&] { return standsOn(run, floorSix); }, 1500));
    EXPECT_EQ(Script::getScreenY(), held);
    EXPECT_TRUE(inView(floorSix, 48) && inView(run.hero(), 48)) << "the view from y " << held;
    // Region 3 under floor 6: the camera glides to 1952 within a second and holds there.
    dropThrough(run, 6);
    ASSERT_TRUE(run.until([&] { return camera("_CameraStop").asBool(); }, 100));
    ASSERT_TRUE(run.until([&] { return std::abs(camera("_cameraY").asDouble() - 1952) < 0.5; }, 110));
    // Floor 7: over the block to the wall, back, and the touch drops him down the open half;
    // region 4 above floor 8 glides the camera on to 2177.
    auto floorSeven = run.engine().getActor(BLOCKS[6]);
    ASSERT_TRUE(run.until([&] { return run.heroValue("_Direction").toString() == "left" && standsOn(run, floorSeven); }, 1500));
    touchBlock(run, floorSeven);
    ASSERT_TRUE(run.until([&] { return std::abs(camera("_cameraY").asDouble() - 2177) < 0.5; }, 300));
    // He walks into the carried exit hole; the carrier stops on his touch.
    ASSERT_TRUE(run.until([&] { return run.heroValue("_InGoal").asBool(); }, 800));
    EXPECT_FALSE(run.engine().getActor(CARRIER)->getValue("ExitHoleMovement", "_Active").asBool());
    EXPECT_EQ(run.attribute("CoinsCollected").asDouble(), 3);
    ASSERT_TRUE(run.until([&] { return !camera("_CoinCounter").isNull(); }, 400));
    auto levels = run.attribute("LevelsCompleted").map();
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->get("Level_025").toString(), "2,3");
    EXPECT_EQ(levels->get("Level_Boss_01").toString().substr(0, 1), "1");
    Script::setGameAttribute("CheckpointActive", Value(false));
}

TEST(LevelTwentyFive, ATooEarlyTouchOnFloorSevenKillsHimAndHeComesBackAtTheCheckpointWithCoinsAndSpeed)
{
    LevelRun run(25);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    // As the checkpoint leaves a run that took the three coins above it.
    ASSERT_TRUE(fromTheCheckpoint(run, 3));
    auto hole = [&] { return run.engine().getActor(HOLE); };
    dropThrough(run, 6);
    // The touch comes as soon as he lands on floor 7: he walks off the edge into the spikes.
    auto floorSeven = run.engine().getActor(BLOCKS[6]);
    ASSERT_TRUE(run.until([&] { return run.heroValue("_OnGround").asBool() && run.hero()->getY() > 1950; }, 300));
    ASSERT_TRUE(run.until([&] { return floorSeven->getValue("PushformBehavior", "_Active").asBool(); }, 100));
    touchBlock(run, floorSeven);
    auto first = run.hero();
    ASSERT_TRUE(run.until([&] { return run.heroValue("_Killed").asBool(); }, 1500));
    ASSERT_TRUE(run.until([&] { return run.hero() && run.hero() != first; }, 200));

    // The restart: at the checkpoint's hole, the coins and the speed stage kept.
    EXPECT_EQ(run.hero()->getX(), hole()->getX());
    EXPECT_EQ(run.hero()->getY(), hole()->getY() + 5);
    EXPECT_EQ(run.attribute("CoinsCollected").asDouble(), 3);
    EXPECT_EQ(camera("_CoinsCollected").asDouble(), 3);
    run.frame();
    EXPECT_EQ(run.heroValue("_CurrentSpeedStage").asDouble(), 3);
    EXPECT_EQ(run.heroValue("_Speed").asDouble(), 16);
    EXPECT_EQ(run.engine().getActor(CHECKPOINT)->getAnimation(), "Active");

    fromCheckpointToTheExit(run);
    Script::setGameAttribute("CheckpointActive", Value(false));
}

// A window draws frames of uneven length, each running as many 10 ms logic steps as its time
// holds (one or two at 60 frames a second, more in a slow frame). Run so, from the top and from
// the checkpoint, the camera glides to floor 7 and holds it: every frame from his landing to the
// tap shows him and his block well inside the view, and floor 8 below with its spikes and the
// exit; on floor 8 the next view shows him and the exit.
TEST(LevelTwentyFive, WithFramesOfUnevenLengthTheHeldViewsShowFloorsSevenAndEight)
{
    for (const bool fromCheckpoint : {false, true}) {
        SCOPED_TRACE(fromCheckpoint ? "from the checkpoint" : "from the top");
        LevelRun run(25);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        run.frameLengths = {17, 16, 17, 33, 17, 16, 50, 17};
        Script::setGameAttribute("CheckpointActive", Value(false));
        if (fromCheckpoint) {
            ASSERT_TRUE(fromTheCheckpoint(run, 3));
        }
        ASSERT_TRUE(run.until([&] { return run.hero() != nullptr; }, 20));
        for (int floor = fromCheckpoint ? 6 : 1; floor <= 6; ++floor) dropThrough(run, floor);
        if (HasFatalFailure()) return;
        auto block = run.engine().getActor(BLOCKS[6]);
        auto spikes = run.engine().getActor(SPIKES);
        auto exitHole = run.engine().getActor(EXIT);
        ASSERT_TRUE(block && spikes && exitHole);
        ASSERT_TRUE(run.until([&] { return run.heroValue("_OnGround").asBool() && run.hero()->getY() + 40 >= block->getY() - 1; }, 300));
        // The glide ends within a second of his entering region 3; from then on nothing moves
        // the view until the tap.
        ASSERT_TRUE(run.until([&] { return std::abs(camera("_cameraY").asDouble() - 1952) < 0.5 && !Script::getValueForScene("SceneEvents_25", "_ChangeCameraPos").asBool(); }, 120));
        const double held = Script::getScreenY();
        int shown = 0, moved = 0, heroOut = 0, blockOut = 0, spikesOut = 0, exitOut = 0;
        ASSERT_TRUE(run.until([&] {
            ++shown;
            moved += Script::getScreenY() != held;
            heroOut += !inView(run.hero(), 48);
            blockOut += !inView(block, 48);
            // Floor 8 lies 48 px above the view's foot.
            spikesOut += !inView(spikes, 40);
            exitOut += !inView(exitHole, 40);
            return run.heroValue("_Direction").toString() == "left" && standsOn(run, block);
        }, 800));
        // A second or more: from his landing he walks to the left-hand wall, over the block to
        // the right-hand one and back onto it.
        EXPECT_GT(shown, 30);
        EXPECT_EQ(moved, 0) << "of " << shown << " frames, the view held from y " << held;
        EXPECT_EQ(heroOut, 0) << "of " << shown << " frames; he walks at y " << run.hero()->getY() << ", the view from y " << held;
        EXPECT_EQ(blockOut, 0) << "of " << shown << " frames; the block at y " << block->getY();
        EXPECT_EQ(spikesOut, 0) << "of " << shown << " frames; the spikes at y " << spikes->getY();
        EXPECT_EQ(exitOut, 0) << "of " << shown << " frames; the exit at y " << exitHole->getY();
        touchBlock(run, block);
        ASSERT_TRUE(run.until([&] { return std::abs(camera("_cameraY").asDouble() - 2177) < 0.5; }, 300));
        ASSERT_TRUE(run.until([&] { return run.heroValue("_InGoal").asBool(); }, 800));
        EXPECT_TRUE(inView(run.hero(), 48));
        EXPECT_TRUE(inView(exitHole, 48));
        EXPECT_FALSE(run.heroValue("_Killed").asBool());
    }
    Script::setGameAttribute("CheckpointActive", Value(false));
}

// After a death on floor 7 the level starts again at the checkpoint, in a run whose frames are
// of uneven length as a window draws them: the view leaves floor 7's held view at the restart
// and is never drawn there again while he walks out of the checkpoint's hole and along floor 6;
// it holds where the restart put it, and no region pulls it back.
TEST(LevelTwentyFive, AfterACheckpointRestartTheViewNeverSwingsBackToTheOldOne)
{
    LevelRun run(25);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    run.frameLengths = {17, 16, 17, 33, 17, 16, 50, 17};
    ASSERT_TRUE(fromTheCheckpoint(run, 3));
    dropThrough(run, 6);
    auto floorSeven = run.engine().getActor(BLOCKS[6]);
    ASSERT_TRUE(run.until([&] { return run.heroValue("_OnGround").asBool() && std::abs(camera("_cameraY").asDouble() - 1952) < 0.5; }, 300));
    ASSERT_TRUE(run.until([&] { return run.lifted(); }, 20));
    const double oldView = Script::getScreenY();
    touchBlock(run, floorSeven);
    auto first = run.hero();
    ASSERT_TRUE(run.until([&] { return run.heroValue("_Killed").asBool(); }, 1500));
    ASSERT_TRUE(run.until([&] { return run.hero() && run.hero() != first; }, 300));
    auto block = run.engine().getActor(BLOCKS[5]);
    const double restartView = Script::getScreenY();
    EXPECT_LT(restartView, oldView - 100);
    // Until he stands on floor 6's block, some 10 s of play.
    int frames = 0, backToOld = 0, turns = 0;
    double last = restartView, lastStep = 0;
    ASSERT_TRUE(run.until([&] {
        const double y = Script::getScreenY();
        backToOld += std::abs(y - oldView) < 50;
        const double step = y - last;
        if (std::abs(step) > 0.01) {
            turns += lastStep != 0 && (step > 0) != (lastStep > 0);
            lastStep = step;
        }
        last = y;
        ++frames;
        return standsOn(run, block);
    }, 1500));
    EXPECT_GT(frames, 100);
    EXPECT_EQ(backToOld, 0) << "of " << frames << " frames";
    EXPECT_EQ(turns, 0) << "of " << frames << " frames";
    Script::setGameAttribute("CheckpointActive", Value(false));
}

namespace {

// One end of a required tap's window: the first frame at which the tap goes down.
using TapMoment = std::function<bool(LevelRun&, const ActorPtr& block)>;

// He has landed on the block's floor and the block shows whole in the view: a tap from now on
// opens the gap he then walks into.
bool landedBy(LevelRun& run, const ActorPtr& block)
{
    auto h = run.hero();
    return h && run.heroValue("_OnGround").asBool() && std::abs(h->getY() + h->getHeight() - block->getY()) <= 2 && inView(block, 0) &&
           block->getValue("PushformBehavior", "_Active").asBool();
}

// Wholly on the block on his way to the wall beside it. (Walking back from that wall at his top
// speed he skims the block, off the ground, and may carry on over the open gap: the window is
// counted up to here.)
bool onTheBlockTowardsTheWall(LevelRun& run, const ActorPtr& block)
{
    const std::string towards = block->getXCenter() > 480 ? "right" : "left";
    return standsOn(run, block) && run.heroValue("_Direction").toString() == towards;
}

// Floor 7: the window opens once he has crossed the block (his leading edge over the floor
// beyond it) and closes as he stands wholly on it again on his way back; the gap then drops him
// going left, and he walks away from the spikes on floor 8 to the exit. Opened later, once he is
// over the block's left half, the gap lets him carry on over its left edge onto the floor, and
// he drops through it going right, towards the spikes, on his next pass.
bool pastFloorSevensBlock(LevelRun& run, const ActorPtr& block)
{
    auto h = run.hero();
    return h && run.heroValue("_OnGround").asBool() && run.heroValue("_Direction").toString() == "right" &&
           h->getX() + h->getWidth() >= block->getX() + block->getWidth() - 2;
}
bool backOnFloorSevensBlock(LevelRun& run, const ActorPtr& block)
{
    return run.heroValue("_Direction").toString() == "left" && standsOn(run, block);
}

// How close the hero comes to the spikes' kill box from this frame on, in pixels across, over
// the frames in which he is level with it: `closest` keeps the least; -1 once he touches it.
void watchTheSpikes(LevelRun& run, double& closest)
{
    auto spikes = run.engine().getActor(SPIKES);
    run.afterFrame = [&run, spikes, &closest] {
        auto h = run.hero();
        if (!h || !spikes) return;
        // The spikes' kill box: the lower 24 px of their 32 x 32 frame.
        const double left = spikes->getX(), right = left + spikes->getWidth(), top = spikes->getY() + 8, bottom = spikes->getY() + 32;
        if (h->getY() + h->getHeight() <= top || h->getY() >= bottom) return;
        const double gap = std::max(left - (h->getX() + h->getWidth()), h->getX() - right);
        closest = std::min(closest, std::max(gap, -1.0));
    };
}

struct TapWindow {
    int floor;
    TapMoment early, late;
    // The shortest the window may be: 0.4 s for any tap.
    int leastMs = 400;
};

// The least room he keeps from floor 7's spikes after a tap that wins: the width of a block's
// border and more, so a tap a frame later or a step of uneven length does not carry him in.
constexpr double SPIKE_ROOM = 16;

} // namespace

// Every required tap of the level has a window of at least 0.4 s at his speed there: the level is
// won with that tap at the early end of its window and at its late end, the other taps made as
// a player would (on the block, on floor 7 once he is back on it). A late tap still drops him on
// the same pass, and after floor 7's tap, at either end, he keeps 16 px or more from the spikes.
TEST(LevelTwentyFive, WinsWithEachTapAtTheEarlyAndTheLateEndOfItsWindow)
{
    const TapWindow windows[] = {
        {1, landedBy, onTheBlockTowardsTheWall}, {2, landedBy, onTheBlockTowardsTheWall}, {3, landedBy, onTheBlockTowardsTheWall},
        {4, landedBy, onTheBlockTowardsTheWall}, {5, landedBy, onTheBlockTowardsTheWall}, {6, landedBy, onTheBlockTowardsTheWall},
        {7, pastFloorSevensBlock, backOnFloorSevensBlock},
    };
    for (const auto& window : windows) {
        for (const bool late : {false, true}) {
            SCOPED_TRACE(std::string("floor ") + std::to_string(window.floor) + (late ? ", late end" : ", early end"));
            LevelRun run(25);
            if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
            Script::setGameAttribute("CheckpointActive", Value(false));
            ASSERT_TRUE(run.until([&] { return run.hero() != nullptr; }, 5));
            double closest = 1e9;
            for (int floor = 1; floor <= 7; ++floor) {
                SCOPED_TRACE(floor);
                auto block = run.engine().getActor(BLOCKS[floor - 1]);
                ASSERT_TRUE(block);
                if (floor != window.floor) {
                    auto asAPlayer = [&] {
                        const bool back = floor < 7 || run.heroValue("_Direction").toString() == "left";
                        return back && standsOn(run, block) && block->getValue("PushformBehavior", "_Active").asBool();
                    };
                    ASSERT_TRUE(run.until(asAPlayer, 1500));
                    touchBlock(run, block);
                    ASSERT_TRUE(run.until([&] { return run.hero()->getY() > block->getY() + 40; }, 300));
                    continue;
                }
                int opened = -1;
                ASSERT_TRUE(run.until([&] {
                    if (opened < 0 && window.early(run, block)) opened = run.frameNo;
                    // The late end comes after the early one: on floor 7 he lands, facing left, on
                    // the floor beside the block before he has crossed it.
                    return late ? opened >= 0 && window.late(run, block) : opened >= 0;
                }, 1500));
                const int tapped = run.frameNo;
                touchBlock(run, block);
                if (floor == 7) watchTheSpikes(run, closest);
                // A late tap drops him on this pass, well before he could come back to the block.
                ASSERT_TRUE(run.until([&] { return run.hero()->getY() > block->getY() + 40; }, late ? 150 : 1500));
                if (late) {
                    EXPECT_GE((tapped - opened) * 10, window.leastMs) << "a window of " << (tapped - opened) * 10 << " ms";
                }
            }
            ASSERT_TRUE(run.until([&] { return run.heroValue("_InGoal").asBool() || run.heroValue("_Killed").asBool(); }, 1000));
            run.afterFrame = nullptr;
            EXPECT_TRUE(run.heroValue("_InGoal").asBool());
            if (window.floor == 7) {
                EXPECT_GE(closest, SPIKE_ROOM) << "he came within " << closest << " px of the spikes";
            }
        }
    }
}

namespace {

// Until he goes down floor 7's open gap on this pass, his feet sinking below the floor's top
// (spikes below may kill him before he has fallen further), or walks off the block's left edge
// on his way back, which ends the pass: true when he went down.
bool goesDownOnThisPass(LevelRun& run, const ActorPtr& block)
{
    bool down = false;
    run.until([&] {
        auto h = run.hero();
        if (!h) return true;
        down = h->getY() + h->getHeight() > block->getY() + 16;
        const bool passed = run.heroValue("_Direction").toString() == "left" && h->getX() + h->getWidth() < block->getX();
        return down || passed || run.heroValue("_Killed").asBool();
    }, 1500);
    return down;
}

// A tap on floor 7, from the moment the player watches for (his front foot on the floor beyond
// the block, on his way to the right-hand wall): that many ms after it, or at the window's late
// end, as he stands wholly on the block again on his way back.
struct FloorSevenTap {
    const char* what;
    int afterCueMs;
    bool lateEnd = false;
};

} // namespace

// Floor 7's cue, his front foot past the block on his way to the wall, is the early end of the
// tap's window: a player who taps 0.25 s or 0.4 s after it wins at every speed stage the level
// has (no coin to three: a player who missed coins comes to floor 7 slower), and so do taps at
// the cue itself and at the late end, 0.4 s or more after it. Each tap drops him on this pass,
// 16 px or more clear of the spikes: he carries on 14 to 24 px over the gap by his speed before
// he falls straight, so the room he keeps from them differs from stage to stage.
TEST(LevelTwentyFive, FloorSevensTapWinsClearOfTheSpikesAtEverySpeedStage)
{
    const FloorSevenTap TAPS[] = {
        {"at the cue", 0}, {"0.25 s after the cue", 250}, {"0.4 s after the cue", 400}, {"at the late end", 0, true}};
    for (const int stage : {0, 1, 2, 3}) {
        for (const FloorSevenTap& tap : TAPS) {
            SCOPED_TRACE("speed stage " + std::to_string(stage) + ", " + tap.what);
            LevelRun run(25);
            if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
            ASSERT_TRUE(fromTheCheckpoint(run, stage));
            dropThrough(run, 6);
            auto block = run.engine().getActor(BLOCKS[6]);
            int cue = -1;
            ASSERT_TRUE(run.until([&] {
                if (cue < 0 && pastFloorSevensBlock(run, block)) cue = run.frameNo;
                if (cue < 0) return false;
                return tap.lateEnd ? backOnFloorSevensBlock(run, block) : run.frameNo >= cue + tap.afterCueMs / 10;
            }, 1500));
            const int tapped = run.frameNo;
            double closest = 1e9;
            touchBlock(run, block);
            watchTheSpikes(run, closest);
            ASSERT_TRUE(goesDownOnThisPass(run, block)) << "he goes down the gap on this pass";
            ASSERT_TRUE(run.until([&] { return run.heroValue("_InGoal").asBool() || run.heroValue("_Killed").asBool(); }, 1000));
            run.afterFrame = nullptr;
            EXPECT_GE(closest, SPIKE_ROOM) << "he came within " << closest << " px of the spikes";
            EXPECT_TRUE(run.heroValue("_InGoal").asBool()) << "he reached the exit";
            if (tap.lateEnd) {
                EXPECT_GE((tapped - cue) * 10, 400) << "a window of " << (tapped - cue) * 10 << " ms";
            }
        }
    }
    Script::setGameAttribute("CheckpointActive", Value(false));
}

namespace {

// The time the frames from `since` to now took, in ms.
double msSince(const LevelRun& run, int since)
{
    double ms = 0;
    for (int f = since; f < run.frameNo; ++f)
        ms += run.frameLengths.empty() ? 10.0 : run.frameLengths[static_cast<std::size_t>(f) % run.frameLengths.size()];
    return ms;
}

} // namespace

// A player taps where he saw the block when its cue came, 0.25 s or 0.4 s later, in a run whose
// frames are of uneven length as a window draws them: on floor 6 the cue is his landing there,
// on floor 7 his front foot past the block on his way to the wall. Each such tap finds the block
// still under it and drops him there, from the top and after a checkpoint restart: the view rests
// from his landing on floor 6. (It glided on after him for 0.3 s and more, 40 to 70 px, and the
// tap found the background under the block's old place.)
TEST(LevelTwentyFive, OnFloorsSixAndSevenATapWhereTheBlockShowedAtItsCueFindsIt)
{
    struct Start {
        const char* what;
        bool fromCheckpoint;
    };
    LevelRun run(25);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    for (const Start start : {Start{"from the top", false}, Start{"from the checkpoint", true}}) {
        for (const int afterMs : {250, 400}) {
            SCOPED_TRACE(std::string(start.what) + ", " + std::to_string(afterMs) + " ms after the cue");
            run.restart();
            run.frameLengths = {17, 16, 17, 33, 17, 16, 50, 17};
            if (start.fromCheckpoint) {
                ASSERT_TRUE(fromTheCheckpoint(run, 3));
            }
            ASSERT_TRUE(run.until([&] { return run.hero() != nullptr; }, 20));
            for (int floor = start.fromCheckpoint ? 6 : 1; floor <= 5; ++floor) dropThrough(run, floor);
            if (HasFatalFailure()) return;
            for (const int floor : {6, 7}) {
                SCOPED_TRACE("floor " + std::to_string(floor));
                auto block = run.engine().getActor(BLOCKS[floor - 1]);
                ASSERT_TRUE(block);
                const TapMoment cue = floor == 6 ? TapMoment(landedBy) : TapMoment(pastFloorSevensBlock);
                ASSERT_TRUE(run.until([&] { return cue(run, block); }, 1500)) << "the cue came";
                // Where he saw the block, in the frame that showed the cue.
                const std::pair<double, double> seen = levelrun::taps::blockPoint(block);
                const int cueFrame = run.frameNo;
                ASSERT_TRUE(run.until([&] { return msSince(run, cueFrame) >= afterMs; }, 100));
                run.touch(seen.first, seen.second);
                ASSERT_TRUE(run.until([&] { return block->getAnimation() != "Out"; }, 3))
                    << "the tap at " << seen.first << "," << seen.second << " missed: the block shows at y "
                    << block->getY() - Script::getScreenY() << " to " << block->getY() + block->getHeight() - Script::getScreenY();
                ASSERT_TRUE(run.until([&] { return run.hero()->getY() > block->getY() + 40; }, 150)) << "he drops there";
            }
            ASSERT_TRUE(run.until([&] { return run.heroValue("_InGoal").asBool() || run.heroValue("_Killed").asBool(); }, 1000));
            EXPECT_TRUE(run.heroValue("_InGoal").asBool());
            run.frameLengths.clear();
        }
    }
    Script::setGameAttribute("CheckpointActive", Value(false));
}

// A tap that comes too late on floor 7, as he walks back with his middle 20 px onto the block
// from its left edge (at x2, about half a second after his turn at the wall): the block opens at
// once, but he carries on over the gap's left edge onto the floor, turns at the left-hand wall,
// and on his next pass drops through the gap going right, into the spikes.
TEST(LevelTwentyFive, ALateTapOnFloorSevenOpensTheBlockButSendsHimIntoTheSpikesOnHisNextPass)
{
    LevelRun run(25);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    ASSERT_TRUE(fromTheCheckpoint(run, 3));
    dropThrough(run, 6);
    auto block = run.engine().getActor(BLOCKS[6]);
    ASSERT_TRUE(run.until([&] {
        return run.heroValue("_Direction").toString() == "left" && run.heroValue("_OnGround").asBool() &&
               run.hero()->getXCenter() <= block->getX() + 20 && run.hero()->getXCenter() > block->getX();
    }, 1500));
    touchBlock(run, block);
    ASSERT_TRUE(run.until([&] { return block->getAnimation() != "Out"; }, 2)) << "the tap is taken";
    EXPECT_FALSE(goesDownOnThisPass(run, block));
    ASSERT_TRUE(run.until([&] { return run.heroValue("_Direction").toString() == "right"; }, 300)) << "he turns at the left-hand wall";
    double closest = 1e9;
    watchTheSpikes(run, closest);
    ASSERT_TRUE(run.until([&] { return run.heroValue("_Killed").asBool(); }, 1000));
    run.afterFrame = nullptr;
    EXPECT_EQ(closest, -1) << "the spikes took him";
    Script::setGameAttribute("CheckpointActive", Value(false));
}

// Left alone, the level keeps making and killing its leaves, butterflies and motes at one
// pace: after its first minute (6,000 steps of 10 ms) the count of live actors stays where it
// was, and so do the lists that hold some of them. (The 100,000-step figures are the benchmarks scripts_level_idle_actor_growth and
// scripts_level_idle_heap_growth.)
TEST(LevelTwentyFive, LeftAloneKeepsItsLiveActorCountFlat)
{
    LevelRun run(25);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    auto live = [&] {
        long count = 0;
        for (const auto& a : run.engine().allActors.values())
            if (a && a->isAlive()) ++count;
        return count;
    };
    // The most seen over a window of steps, so that a leaf made a step early does not count.
    auto most = [&](int steps) {
        long seen = 0;
        for (int i = 0; i < steps; ++i) {
            run.frame();
            seen = std::max(seen, live());
        }
        return seen;
    };
    for (int i = 0; i < 5000; ++i) run.frame();
    const long early = most(1000);
    for (int i = 0; i < 13000; ++i) run.frame();
    const long late = most(1000);
    EXPECT_LE(late, early + 3) << "most live actors over steps 5,001 to 6,000: " << early << "; over 19,001 to 20,000: " << late;
    // Nor does the hero's list of smoke puffs grow: it holds each puff still showing, once.
    auto puffs = run.heroValue("_SmokeActorList").list();
    ASSERT_TRUE(puffs);
    std::set<const zorvane::models::Actor*> distinct;
    for (const Value& v : *puffs) {
        auto puff = v.as<zorvane::models::Actor>();
        ASSERT_TRUE(puff && puff->isAlive());
        distinct.insert(puff.get());
    }
    EXPECT_EQ(distinct.size(), puffs->size());
    // One puff each 200 ms, each gone after its 2 s fade.
    EXPECT_LE(puffs->size(), 11u);
}

} // namespace level_twenty_five_play_test
