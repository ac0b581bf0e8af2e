// Level 35 played through the engine with fixed 10 ms frames and a seeded random source, each
// touch keyed to what the hero does: the coin spike he lands on and smashes, the evil twin that
// spots him, charges and gets stuck at the turn block, the toggle block that drops him onto the
// spinner, which he smashes, the push enemy tapped before he walks into its dive region, and the
// exit. Below, the gallery's moving spikes patrol on the sinking ground and turn at its walls and
// at each other, with the spike loop playing; the kamikazes of the gallery's hole squash the
// block under it, and the baby devil lands, runs and crashes into a wall. A second run replays
// the first one's touches at their frames and ends alike. Left alone, the push enemy dives onto
// the hero, who dies; the level reloads and, left running, keeps its regions and live actors.
#include "scripts/level/Playthrough.h"

#include "support/audio/ManualAudio.h"

#include "zorvane/models/Region.h"
#include "zorvane/models/SoundChannel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace level_thirty_five_play_test {

using levelrun::ActorPtr;
using levelrun::LevelRun;
using levelrun::Playthrough;
using zorvane::Engine;
using zorvane::behavior::Script;

namespace {

// Placed actors of scene 35.
constexpr int COIN_SPIKE = 3, TOGGLE = 4, TWIN = 6, SPINNER = 8, SPIKE_88 = 21, SPIKE_47 = 22, PUSH_ENEMY = 23,
              HOLE = 24, DEVIL = 25;
constexpr int VISUALS[] = {13, 14, 15, 16, 17, 18, 19, 20};
// The visual under the kamikaze hole's centre, which its kamikazes squash.
constexpr int SQUASHED_VISUAL = 17;
constexpr int KAMIKAZE_TYPE = 392;
constexpr int SPIKE_LOOP_CHANNEL = 23;
constexpr int SPIKE_LOOP = 563;

std::pair<double, double> screenPoint(const ActorPtr& a)
{
    return {a->getXCenter() - Script::getScreenX(), a->getYCenter() - Script::getScreenY()};
}

std::string shown(const ActorPtr& a) { return !a || a->recycled ? "gone" : a->getAnimation(); }

std::size_t liveKamikazes()
{
    const auto all = Script::getActorsOfType(Script::getActorType(KAMIKAZE_TYPE));
    return std::count_if(all.begin(), all.end(), [](const ActorPtr& k) { return k && !k->dead && !k->recycled; });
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
    for (int id : {COIN_SPIKE, TOGGLE, TWIN, SPINNER, PUSH_ENEMY, HOLE, DEVIL})
        watched.emplace_back("actor " + std::to_string(id), shown(run.engine().getActor(id)));
    watched.emplace_back("kamikazes", std::to_string(liveKamikazes()));
    auto block = run.engine().getActor(SQUASHED_VISUAL);
    watched.emplace_back("block 17", block && block->realScaleX > 1.01 ? "squashed" : "flat");
    for (int id : {SPIKE_88, SPIKE_47}) {
        auto a = run.engine().getActor(id);
        watched.emplace_back("spike " + std::to_string(id), a ? a->getValue("MovingSpikeBehavior", "_WalkDirection").toString() : "none");
    }
    watched.emplace_back("spike loop", loopPlaying() ? "on" : "off");
    return watched;
}

// The hero's road from the start down onto the spinner on F2, which he smashes: the coin spike,
// the twin stuck at the turn block, the tap on the toggle block. Meanwhile, in the gallery, the
// devil has landed, run left and crashed into the wall, and a kamikaze has squashed the block
// under the hole.
void downToTheSpinner(LevelRun& run, levelrun::Touches& touches)
{
    auto actor = [&](int id) { return run.engine().getActor(id); };
    const ActorPtr spike = actor(COIN_SPIKE), toggle = actor(TOGGLE), twin = actor(TWIN), spinner = actor(SPINNER),
                   devil = actor(DEVIL);
    ASSERT_TRUE(spike && toggle && twin && spinner && devil);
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
    touches.when([&] { return run.heroValue("_Direction").toString() == "left" && run.heroCentreX() <= 456; }, tx, ty, 400);
    EXPECT_TRUE(run.until([&] { return spinner->recycled; }, 200));
    EXPECT_FALSE(Script::getActorsOfType(Script::getActorType(141)).empty());
    EXPECT_TRUE(alive());
}

// The hero's left edge and the right edge of the push enemy's dive region, in scene pixels.
std::pair<double, double> heroAndDiveRegion(LevelRun& run, const ActorPtr& enemy)
{
    auto region = enemy->getValue("PushEnemyBehavior", "_AttackRegion").as<zorvane::models::Region>();
    auto hero = run.hero();
    if (!region || !hero) return {0, 0};
    return {hero->getX(), region->getX() + region->getWidth()};
}

Playthrough playLevelThirtyFive(LevelRun& run, const std::vector<int>& replay)
{
    Playthrough result;
    levelrun::record(run, result, [&run] { return enemies(run); });
    levelrun::Touches touches{run, replay};
    auto actor = [&](int id) { return run.engine().getActor(id); };
    const ActorPtr enemy = actor(PUSH_ENEMY), spike88 = actor(SPIKE_88), spike47 = actor(SPIKE_47);
    EXPECT_TRUE(enemy && spike88 && spike47);
    if (!(enemy && spike88 && spike47)) return result;
    downToTheSpinner(run, touches);
    if (::testing::Test::HasFatalFailure()) return result;

    // Walking left on F2 toward the push enemy's dive region: a tap on it before he is in, and
    // it pops, hangs frozen and goes with its region while he walks on under where it was.
    const auto [ex, ey] = screenPoint(enemy);
    touches.when([&] {
        const auto [heroLeft, regionRight] = heroAndDiveRegion(run, enemy);
        return heroLeft > regionRight;
    }, ex, ey, 50);
    EXPECT_TRUE(run.until([&] { return enemy->getAnimation() == "Pressed"; }, 5));
    EXPECT_TRUE(run.until([&] { return enemy->recycled; }, 60));

    // He walks left into the exit on F2.
    EXPECT_TRUE(run.until([&] { return run.heroValue("_InGoal").asBool(); }, 300));
    EXPECT_FALSE(run.heroValue("_Killed").asBool());
    // Meanwhile the gallery spikes have patrolled on the sinking ground, turning at its walls and
    // at each other, with the loop playing.
    EXPECT_TRUE(loopPlaying());
    EXPECT_TRUE(std::any_of(std::begin(VISUALS), std::end(VISUALS), [&](int id) { return actor(id)->getY() == 444; }));
    EXPECT_TRUE(run.until([&] { return run.scene() != 35; }, 1500));
    levelrun::finish(run, result);
    return result;
}

// What `frames` frames of a level left running show: the most live actors and regions at once,
// and how many kamikazes came out and squashed the block under the hole.
struct Stretch {
    std::size_t actors = 0, regions = 0;
    int kamikazes = 0, squashes = 0;
};

Stretch runFor(LevelRun& run, int frames)
{
    Stretch seen;
    std::size_t kamikazes = liveKamikazes();
    bool squashed = false;
    for (int i = 0; i < frames; ++i) {
        run.frame();
        seen.actors = std::max(seen.actors, run.engine().allActors.size());
        seen.regions = std::max(seen.regions, run.engine().regions.size());
        const std::size_t now = liveKamikazes();
        if (now > kamikazes) ++seen.kamikazes;
        kamikazes = now;
        auto block = run.engine().getActor(SQUASHED_VISUAL);
        const bool squashing = block && block->realScaleX > 1.2;
        if (squashing && !squashed) ++seen.squashes;
        squashed = squashing;
    }
    return seen;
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
    ASSERT_EQ(first.touchFrames.size(), 2u);
    EXPECT_TRUE(levelrun::showed(first, " spike 21 left"));
    EXPECT_TRUE(levelrun::showed(first, " spike 22 right"));
    EXPECT_TRUE(levelrun::showed(first, " spike loop on"));
    // The push enemy tapped and gone; the devil landed, ran and crashed, and went; kamikazes came
    // out of the hole, squashed the block under it and went.
    EXPECT_TRUE(levelrun::showed(first, " actor 23 Pressed"));
    EXPECT_TRUE(levelrun::showed(first, " actor 23 gone"));
    EXPECT_FALSE(levelrun::showed(first, " actor 23 Diving"));
    for (const char* devil : {" actor 25 HitGround", " actor 25 OnGround", " actor 25 Crash", " actor 25 gone"})
        EXPECT_TRUE(levelrun::showed(first, devil)) << devil;
    EXPECT_FALSE(levelrun::showed(first, " actor 25 Explode"));
    EXPECT_TRUE(levelrun::showed(first, " actor 24 ComingOut"));
    EXPECT_TRUE(levelrun::showed(first, " kamikazes 1"));
    EXPECT_TRUE(levelrun::showed(first, " block 17 squashed"));
    EXPECT_TRUE(levelrun::showed(first, " kamikazes 0"));
    levelrun::expectSameRuns(first, second);
}

// Left alone, the push enemy dives onto the hero as he walks under it: he dies, taking it with
// him, and the level starts again. Left running a minute after that, with no more touches (he
// paces the upper floor), the kamikazes keep coming and squashing and the level's regions and
// live actors stay as many as in its first seconds.
TEST(LevelThirtyFive, APushEnemyLeftAloneDivesOntoTheHeroAndTheLevelStartsAgain)
{
    zorvane::testsupport::ManualAudio audio;
    LevelRun run(35);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    const std::vector<int> none;
    levelrun::Touches touches{run, none};
    const ActorPtr enemy = run.engine().getActor(PUSH_ENEMY);
    ASSERT_TRUE(enemy);
    downToTheSpinner(run, touches);
    if (HasFatalFailure()) return;
    const ActorPtr hero = run.hero();
    EXPECT_TRUE(run.until([&] { return enemy->getAnimation() == "Diving"; }, 150));
    EXPECT_TRUE(run.until([&] { return run.heroValue("_Killed").asBool(); }, 100));
    EXPECT_TRUE(enemy->recycled);
    EXPECT_FALSE(run.heroValue("_InGoal").asBool());
    EXPECT_TRUE(run.until([&] { return run.hero() && run.hero() != hero; }, 200));
    EXPECT_EQ(run.scene(), 35);
    EXPECT_FALSE(run.heroValue("_Killed").asBool());
    auto again = run.engine().getActor(PUSH_ENEMY);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->getAnimation(), "Flying");

    // 12 s hold whole cycles of the hole (3 s) and of the spinner (4 s): the first and the last
    // 12 s of a minute.
    constexpr int CYCLE_FRAMES = 1200;
    const Stretch early = runFor(run, CYCLE_FRAMES);
    runFor(run, 6000 - 2 * CYCLE_FRAMES);
    const Stretch late = runFor(run, CYCLE_FRAMES);
    EXPECT_EQ(run.scene(), 35);
    EXPECT_EQ(late.kamikazes, 4);
    EXPECT_EQ(late.squashes, 4);
    // Pieces and dust fly at random speeds, so how many are still on screen at once varies by a
    // few; a kamikaze, piece or shard left behind every cycle would add a dozen and more.
    EXPECT_LE(late.actors, early.actors + 6);
    EXPECT_EQ(late.regions, early.regions);
    EXPECT_LE(liveKamikazes(), 1u);
    EXPECT_FALSE(run.heroValue("_Killed").asBool());
}

} // namespace level_thirty_five_play_test
