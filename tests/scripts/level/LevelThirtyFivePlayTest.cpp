// Level 35 played through the engine with fixed 10 ms frames and a seeded random source, each
// touch keyed to what the hero does: the coin spike he lands on and smashes, the evil twin that
// spots him, charges and gets stuck at the turn block, the toggle block that drops him onto the
// spinner, which he smashes, and the exit. Below, the gallery's moving spikes patrol on the
// sinking ground and turn at its walls and at each other, with the spike loop playing. A second
// run replays the first one's touches at their frames and ends alike.
#include "scripts/level/Playthrough.h"

#include "support/audio/ManualAudio.h"

#include "zorvane/models/SoundChannel.h"

#include <gtest/gtest.h>

using levelrun::ActorPtr;
using levelrun::LevelRun;
using levelrun::Playthrough;
using zorvane::Engine;
using zorvane::behavior::Script;

namespace {

// Placed actors of scene 35.
constexpr int COIN_SPIKE = 3, TOGGLE = 4, TWIN = 6, SPINNER = 8, SPIKE_88 = 21, SPIKE_47 = 22;
constexpr int VISUALS[] = {13, 14, 15, 16, 17, 18, 19, 20};
constexpr int SPIKE_LOOP_CHANNEL = 23;
constexpr int SPIKE_LOOP = 563;

std::pair<double, double> screenPoint(const ActorPtr& a)
{
    return {a->getXCenter() - Script::getScreenX(), a->getYCenter() - Script::getScreenY()};
}

bool loopPlaying()
{
    const auto& channel = Engine::engine->channels.at(SPIKE_LOOP_CHANNEL);
    return channel && channel->currentSound && channel->currentClip && channel->currentClip->ID == SPIKE_LOOP;
}

// The enemies as the player sees them: shown, or gone; the gallery spikes by their way.
levelrun::Watched enemies(LevelRun& run)
{
    levelrun::Watched watched;
    for (int id : {COIN_SPIKE, TOGGLE, TWIN, SPINNER}) {
        auto a = run.engine().getActor(id);
        watched.emplace_back("actor " + std::to_string(id), !a || a->recycled ? "gone" : a->getAnimation());
    }
    for (int id : {SPIKE_88, SPIKE_47}) {
        auto a = run.engine().getActor(id);
        watched.emplace_back("spike " + std::to_string(id), a ? a->getValue("MovingSpikeBehavior", "_WalkDirection").toString() : "none");
    }
    watched.emplace_back("spike loop", loopPlaying() ? "on" : "off");
    return watched;
}

Playthrough playLevelThirtyFive(LevelRun& run, const std::vector<int>& replay)
{
    Playthrough result;
    levelrun::record(run, result, [&run] { return enemies(run); });
    levelrun::Touches touches{run, replay};
    auto actor = [&](int id) { return run.engine().getActor(id); };
    const ActorPtr spike = actor(COIN_SPIKE), toggle = actor(TOGGLE), twin = actor(TWIN), spinner = actor(SPINNER),
                   spike88 = actor(SPIKE_88), spike47 = actor(SPIKE_47);
    EXPECT_TRUE(spike && toggle && twin && spinner && spike88 && spike47);
    if (!(spike && toggle && twin && spinner && spike88 && spike47)) return result;
    auto alive = [&] { return !run.heroValue("_Killed").asBool(); };

    // He drops onto the coin spike and smashes it: slow motion, and the coin it leaves on him is
    // his at once.
    EXPECT_TRUE(run.until([&] { return spike->recycled; }, 300));
    EXPECT_EQ(Engine::STEP_SIZE, 40);
    EXPECT_TRUE(run.until([&] { return run.attribute("CoinsCollected").asInt() == 1; }, 20));
    EXPECT_TRUE(run.until([&] { return run.heroValue("_Moving").asBool(); }, 200));
    EXPECT_EQ(run.heroValue("_Direction").toString(), "right");

    // Walking right he enters the twin's region: it spots him, shifts and charges, and sticks at
    // the turn block, which he meets on its other side and turns at.
    EXPECT_TRUE(run.until([&] { return twin->getAnimation() == "Spotted"; }, 100));
    EXPECT_TRUE(run.until([&] { return twin->getAnimation() == "Attack"; }, 70));
    EXPECT_TRUE(run.until([&] { return twin->getAnimation() == "Stuck"; }, 100));
    EXPECT_GE(twin->getX(), 544);
    EXPECT_TRUE(run.until([&] { return run.heroValue("_Direction").toString() == "left"; }, 300));
    EXPECT_LE(run.heroCentreX(), 512);
    EXPECT_TRUE(alive());

    // Back on the toggle block, a tap takes its tiles and he falls onto the spinner, which he
    // smashes into its burst.
    const auto [tx, ty] = screenPoint(toggle);
    touches.when([&] { return run.heroValue("_Direction").toString() == "left" && run.heroCentreX() <= 424; }, tx, ty, 400);
    EXPECT_TRUE(run.until([&] { return spinner->recycled; }, 200));
    EXPECT_FALSE(Script::getActorsOfType(Script::getActorType(141)).empty());
    EXPECT_TRUE(alive());

    // He walks left into the exit on F2.
    EXPECT_TRUE(run.until([&] { return run.heroValue("_InGoal").asBool(); }, 300));
    EXPECT_TRUE(alive());
    // Meanwhile the gallery spikes have patrolled on the sinking ground, turning at its walls and
    // at each other, with the loop playing.
    EXPECT_TRUE(loopPlaying());
    EXPECT_TRUE(std::any_of(std::begin(VISUALS), std::end(VISUALS), [&](int id) { return actor(id)->getY() == 444; }));
    EXPECT_TRUE(run.until([&] { return run.scene() != 35; }, 1500));
    levelrun::finish(run, result);
    return result;
}

} // namespace

// The road of the design note, and what it leaves: the level completed with its coin, and
// "Level_Boss_02" open.
TEST(LevelThirtyFive, PlaysThroughItsEnemiesToTheEndAndASecondRunWithTheSameTouchesEndsAlike)
{
    Playthrough first, second;
    // Sounds are heard on a clock that stands still, so the loop, once started, stays on its channel.
    zorvane::testsupport::ManualAudio audio;
    {
        LevelRun run(35);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        ASSERT_EQ(run.scene(), 35);
        first = playLevelThirtyFive(run, {});
        EXPECT_NE(first.savedLevels.find("Level_Boss_02=1,0;"), std::string::npos) << first.savedLevels;
        EXPECT_NE(first.savedLevels.find("Level_035=2,"), std::string::npos) << first.savedLevels;
    }
    {
        LevelRun run(35);
        second = playLevelThirtyFive(run, first.touchFrames);
    }
    ASSERT_EQ(first.touchFrames.size(), 1u);
    EXPECT_TRUE(levelrun::showed(first, " spike 21 left"));
    EXPECT_TRUE(levelrun::showed(first, " spike 22 right"));
    EXPECT_TRUE(levelrun::showed(first, " spike loop on"));
    levelrun::expectSameRuns(first, second);
}
