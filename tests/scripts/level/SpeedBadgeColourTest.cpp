// The speed badge and the screen frame's band say one thing: each coin's speed stage turns the band
// a colour and pops the badge in that very colour, so a player sees that the coins make the hero
// faster and which stage he is at.
#include "scripts/level/LevelRun.h"

#include "scripts/bosses/LookColours.h"
#include "scripts/frontend/MenuSupport.h"
#include "scripts/level/BandPulse.h"

#include "support/SampleSources.h"
#include "zorvane/behavior/Script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

namespace speed_badge_colour_test {

using levelrun::ActorPtr;
using levelrun::LevelRun;
using zorvane::behavior::Script;

namespace {

ActorPtr sceneActor(const std::string& field) { return Script::getValueForScene("LevelBehavior", field).as<zorvane::models::Actor>(); }

// The colour, without its alpha, of the animation `actor` shows; 0 when it shows none of the sample's.
uint32_t shownColour(const ActorPtr& actor)
{
    const tools::builder::Animation* shown = actor ? zorvane::testsupport::shownAnimation(*actor) : nullptr;
    return shown ? shown->colour & 0xFFFFFFu : 0;
}

} // namespace

// At every stage, from the first coin's to the top one (which keeps the band of the stage before),
// the badge pops up (growing to half again its size and back) in the colour of the frame's band,
// the band and the badge changing in the same step; the stages below the top one show three
// colours of their own.
TEST(SpeedBadgeColour, TheBadgeTakesTheColourOfTheFramesBandAtEveryStage)
{
    // Level 39 holds no coin: only these speed-ups change the stage.
    LevelRun run(39);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    ASSERT_TRUE(run.until([&] { return run.hero() && run.hero()->alpha == 1; }, 200)) << "he has dropped in";
    auto frame = sceneActor("_Frame"), badge = sceneActor("_SpeedText");
    ASSERT_TRUE(frame && badge);
    std::set<uint32_t> colours;
    for (int stage = 1; stage <= 4; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        const std::string formBefore = badge->getAnimation();
        const uint32_t bandBefore = shownColour(frame);
        run.hero()->say("PlayerBehavior", "_customEvent_NewSpeed", {});
        ASSERT_EQ(run.heroValue("_CurrentSpeedStage").asDouble(), stage) << "the stage came";
        // In the step of the speed-up, before the badge has settled.
        if (stage >= 2) {
            EXPECT_NE(badge->getAnimation(), formBefore) << "the badge names the new speed at once";
        }
        if (stage <= 3) {
            EXPECT_NE(shownColour(frame), bandBefore) << "the band turns at once";
        }
        double largest = 0;
        for (int i = 0; i < 80; ++i) {
            run.frame();
            largest = std::max(largest, badge->realScaleX);
        }
        EXPECT_GT(largest, 1.4) << "the badge popped";
        ASSERT_EQ(badge->alpha, 1) << "the badge shows";
        ASSERT_NE(shownColour(frame), 0u);
        EXPECT_EQ(shownColour(badge), shownColour(frame)) << "the badge shows \"" << badge->getAnimation() << "\", the frame \""
                                                          << frame->getAnimation() << "\"";
        if (stage <= 3) colours.insert(shownColour(badge));
    }
    EXPECT_EQ(colours.size(), 3u) << "each stage below the top has a colour of its own";
}

// With the badge's pop, the band pulses at every stage, the top one too: in the step of the
// speed-up a band as large as the view shows over the frame's, in a lighter form of the colour
// the frame then shows, and fades, over the view wherever it moves; within a short time it has
// gone and the frame keeps its band.
TEST(SpeedBadgeColour, TheBandPulsesWithTheBadgeAtEveryStageAndSettles)
{
    LevelRun run(39);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    ASSERT_TRUE(run.until([&] { return run.hero() && run.hero()->alpha == 1; }, 200)) << "he has dropped in";
    auto frame = sceneActor("_Frame");
    ASSERT_TRUE(frame);
    auto pulse = [] { return scripts::menu::lastLiveActorOfType(scripts::level::BAND_PULSE_TYPE); };
    ASSERT_FALSE(pulse()) << "no pulse before a speed-up";
    for (int stage = 1; stage <= 4; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        run.hero()->say("PlayerBehavior", "_customEvent_NewSpeed", {});
        ASSERT_EQ(run.heroValue("_CurrentSpeedStage").asDouble(), stage) << "the stage came";
        auto shown = pulse();
        ASSERT_TRUE(shown) << "the band pulses at once";
        EXPECT_EQ(shown->getAnimation(), frame->getAnimation()) << "in the colour the band turns to";
        EXPECT_EQ(shown->alpha, 1);
        EXPECT_GT(lookcolours::lightnessOf(shownColour(shown)), lookcolours::lightnessOf(shownColour(frame)) + 20) << "lighter than the band";
        EXPECT_NEAR(shown->getWidth() * shown->realScaleX, zorvane::behavior::Script::getScreenWidth(), 1) << "as wide as the view";
        // A frame may run no logic step while the level's own slow motion holds.
        EXPECT_TRUE(run.until([&] { return shown->alpha < 1; }, 5)) << "it fades";
        if (stage == 1) {
            // A view that moves on (as a scrolling level's does) takes the pulse with it.
            using zorvane::behavior::Script;
            run.engine().moveCamera(Script::getScreenXCenter() + 40, Script::getScreenYCenter() + 60);
            run.until([&] { return false; }, 5);
            ASSERT_TRUE(pulse());
            EXPECT_NEAR(shown->getXCenter(), Script::getScreenXCenter(), 1);
            EXPECT_NEAR(shown->getYCenter(), Script::getScreenYCenter(), 1);
        }
        EXPECT_TRUE(run.until([&] { return !pulse(); }, 100)) << "gone within a second";
        EXPECT_EQ(frame->alpha, 1);
        ASSERT_NE(shownColour(frame), 0u) << "the frame keeps its band";
    }
}

} // namespace speed_badge_colour_test
