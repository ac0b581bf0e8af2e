#pragma once

// A small arena for the arm boss: scene 27 at the game's size (960 x 1400) with the view where
// the level controller puts it (x 320-640, y 460-940), the real head, arm, shuttle and scene
// scripts, and stand-ins for what they talk to: a hero behaviour named "PlayerBehavior" that
// only holds the flags they write and counts the deaths it is told, a level controller that
// holds the frame pulse's guard and the coins and counts the boss endings, and (for the head and
// arm tests) a scene script that counts the stage events. The scene has no gravity, so what a
// test places stays where it is put. Sounds play on a clock that stands still.

#include "support/EngineHarness.h"
#include "support/TemporaryFolder.h"
#include "support/audio/ManualAudio.h"

#include "scripts/ScriptClasses.h"
#include "scripts/ScriptFrame.h"
#include "tools/builder/SampleSource.h"
#include "zorvane/EngineClasses.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/ValueMap.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/SoundChannel.h"
#include "zorvane/utils/Random.h"
#include "zorvane/utils/SharedObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace armbosstest {

using ActorPtr = std::shared_ptr<zorvane::models::Actor>;
using zorvane::behavior::Script;
using zorvane::lang::Value;

// Registered as `ArmBossHeroFlags` but attached under the name `PlayerBehavior`, so access by that
// name lands in these fields. Nothing here acts on a flag, and a kill event only raises `_Deaths`,
// so a test can go on placing the hero after he was killed.
class HeroFlags : public scripts::GameActorScript {
public:
    using GameActorScript::GameActorScript;
    void init() override {}
    bool _Moving = true;
    bool _Stunned = false;
    bool _Smashing = false;
    std::string _Direction = "right";
    bool _CanBreakBreakable = true;
    bool _StageFinished = false;
    double _Deaths = 0;
    void _customEvent_KilledByMovSpike() { ++_Deaths; }
};

// `arenaGame` attaches this to each scene it builds, whichever scene script is under test.
// `_BossEndings` is a count and not a flag, so a test can tell one ending event from a repeated
// one.
class LevelFlags : public scripts::GameSceneScript {
public:
    using GameSceneScript::GameSceneScript;
    void init() override {}
    bool _FrameIsScaling = false;
    double _CoinsCollected = 0;
    double _BossEndings = 0;
    void _customEvent_GoalEvent_Boss() { ++_BossEndings; }
};

// Attached only when `start` is given its name, which is the default. One counter per event shows
// both which stage was announced and whether it was announced twice.
class StageCounter : public scripts::GameSceneScript {
public:
    using GameSceneScript::GameSceneScript;
    void init() override {}
    double _A = 0, _B = 0, _C = 0;
    void _customEvent_StageEventA() { ++_A; }
    void _customEvent_StageEventB() { ++_B; }
    void _customEvent_StageEventC() { ++_C; }
};

inline void registerStandIns()
{
    using zorvane::lang::ClassBuilder;
    auto hero = scripts::actorClass<HeroFlags>("ArmBossHeroFlags");
    // Scripts and tests reach these members by name string, so a flag added to `HeroFlags` needs
    // an entry here as well.
    hero ZV_FIELD(HeroFlags, _Moving) ZV_FIELD(HeroFlags, _Stunned) ZV_FIELD(HeroFlags, _Smashing) ZV_FIELD(HeroFlags, _Direction)
        ZV_FIELD(HeroFlags, _CanBreakBreakable) ZV_FIELD(HeroFlags, _StageFinished) ZV_FIELD(HeroFlags, _Deaths)
            ZV_METHOD(HeroFlags, _customEvent_KilledByMovSpike);
    scripts::finishClass(hero);
    auto level = scripts::sceneClass<LevelFlags>("ArmBossLevelFlags");
    level ZV_FIELD(LevelFlags, _FrameIsScaling) ZV_FIELD(LevelFlags, _CoinsCollected) ZV_FIELD(LevelFlags, _BossEndings)
        ZV_METHOD(LevelFlags, _customEvent_GoalEvent_Boss);
    scripts::finishClass(level);
    auto counter = scripts::sceneClass<StageCounter>("ArmBossStageCounter");
    counter ZV_FIELD(StageCounter, _A) ZV_FIELD(StageCounter, _B) ZV_FIELD(StageCounter, _C)
        ZV_METHOD(StageCounter, _customEvent_StageEventA) ZV_METHOD(StageCounter, _customEvent_StageEventB)
            ZV_METHOD(StageCounter, _customEvent_StageEventC);
    scripts::finishClass(counter);
}

// Every `pair` line includes group 0, the hero's, so boss parts have no pair with walls or with
// each other. The sizes add up for placing things by pixel: the head is 12 + 84 + 12 = 108 wide
// with a group 6 strip on each side, starting 24 below its top. An arm is 205 + 40 = 245 wide, its
// group 6 fist at the right end for type 137 and at the left end for 139. Platform sensors begin 8
// above the 32-high frame, so a hero standing on top still overlaps them.
inline const char* GAME_TEXT = R"(
atlas 0 Everything all-scenes=true members=all
group 0 Players
group 1 Terrain
group 3 Actors
group 4 Walls
group 6 Hazards
group 7 Breakables
pair 0 1
pair 0 3
pair 0 4
pair 0 6
pair 0 7
shape 1 0,0 1,0 1,1 0,1
tileset 1 Ground tile=32x32 sheet=1x1
tile 1 0
tileset 6 Solid tile=32x32 sheet=4x1
tile 6 0 collision=1
tile 6 1 collision=1
tile 6 2 collision=1
tile 6 3 collision=1
attribute SoundEffectsON bool true
attribute HapticFeedback bool false
attribute MusicON bool true
attribute LevelsCompleted map {Level_Boss_01: "1,0"}

sound 549 Spin tone=880 ms=10
sound 560 Break tone=160 ms=10
sound 561 Rattle tone=300 ms=10
sound 569 Music tone=200 ms=10 loop=true
sound 570 MusicTwo tone=220 ms=10 loop=true
sound 571 MusicThree tone=240 ms=10 loop=true
sound 572 Sting tone=660 ms=10

sprite 5000 Piece default=0
animation 5000 0 Normal frame=6x4
sprite 5001 Puff default=0
animation 5001 0 Normal frame=8x8
sprite 5002 Frame default=0
animation 5002 0 Normal frame=336x496
animation 5002 1 Yellow frame=336x496
sprite 5003 Decor default=0
animation 5003 0 Normal frame=64x32
sprite 5004 Spotlight default=0
animation 5004 0 Normal frame=320x480
actortype 33 Dust sprite=5001 body=static physics=minimal
actortype 51 Fragment51 sprite=5000 body=static physics=minimal
actortype 80 Fragment80 sprite=5000 body=static physics=minimal
actortype 82 Fragment82 sprite=5000 body=static physics=minimal
actortype 106 Fragment106 sprite=5000 body=static physics=minimal
actortype 141 Fragment141 sprite=5000 body=static physics=minimal
actortype 143 Fragment143 sprite=5000 body=static physics=minimal
actortype 319 Fragment319 sprite=5000 body=static physics=minimal
actortype 96 ScreenFrame sprite=5002 body=static physics=minimal
actortype 39 Lines sprite=5000 body=static physics=minimal
actortype 55 PauseButton sprite=5000 body=static physics=minimal
actortype 23 EntranceHole sprite=5000 body=static physics=minimal
actortype 207 Decor207 sprite=5003 body=static physics=minimal
actortype 751 Decor sprite=5003 body=static physics=minimal
actortype 281 Spotlight sprite=5004 body=static physics=minimal

sprite 5010 Hero default=0
animation 5010 0 Walking frame=30x40
box 5010 0 0 0 0 30 40
animation 5010 1 Box frame=30x40
box 5010 1 0 0 0 30 40
animation 5010 2 Jumping frame=30x40
box 5010 2 0 0 0 30 40
animation 5010 3 Falling frame=30x40
box 5010 3 0 0 0 30 40
animation 5010 4 Standing frame=30x40
box 5010 4 0 0 0 30 40
animation 5010 5 Spinning frame=30x40
box 5010 5 0 0 0 30 40
actortype 2 Hero sprite=5010 body=dynamic group=0 ignore-gravity=true fixed-rotation=true

sprite 5020 Head default=0
animation 5020 0 Stage01 frame=108x120
box 5020 0 0 12 0 84 120
box 5020 0 1 0 24 12 96 group=6
box 5020 0 2 96 24 12 96 group=6
animation 5020 1 Stage02 frame=108x120
box 5020 1 0 12 0 84 120
box 5020 1 1 0 24 12 96 group=6
box 5020 1 2 96 24 12 96 group=6
animation 5020 2 Stage03 frame=108x120
box 5020 2 0 12 0 84 120
box 5020 2 1 0 24 12 96 group=6
box 5020 2 2 96 24 12 96 group=6
actortype 731 Head sprite=5020 body=kinematic group=3 ignore-gravity=true fixed-rotation=true
sprite 5021 ArmsDown default=0
animation 5021 0 Stage01 frame=250x40
animation 5021 1 Stage02 frame=250x40
animation 5021 2 Stage03 frame=250x40
actortype 135 ArmsDown sprite=5021 body=static physics=minimal
sprite 5022 ArmRight default=0
animation 5022 0 Stage01 frame=245x40
box 5022 0 0 0 0 205 40
box 5022 0 1 205 0 40 40 group=6
animation 5022 1 Stage02 frame=245x40
box 5022 1 0 0 0 205 40
box 5022 1 1 205 0 40 40 group=6
animation 5022 2 Stage03 frame=245x40
box 5022 2 0 0 0 205 40
box 5022 2 1 205 0 40 40 group=6
actortype 137 ArmRight sprite=5022 body=kinematic group=3 ignore-gravity=true fixed-rotation=true
sprite 5023 ArmLeft default=0
animation 5023 0 Stage01 frame=245x40
box 5023 0 0 40 0 205 40
box 5023 0 1 0 0 40 40 group=6
animation 5023 1 Stage02 frame=245x40
box 5023 1 0 40 0 205 40
box 5023 1 1 0 0 40 40 group=6
animation 5023 2 Stage03 frame=245x40
box 5023 2 0 40 0 205 40
box 5023 2 1 0 0 40 40 group=6
actortype 139 ArmLeft sprite=5023 body=kinematic group=3 ignore-gravity=true fixed-rotation=true

sprite 5030 Platform default=0
animation 5030 0 In frame=64x32
box 5030 0 0 0 -8 64 40 sensor=true
animation 5030 1 Normal frame=64x32
box 5030 1 0 0 -8 64 40 sensor=true
animation 5030 2 Shaking frame=64x32
box 5030 2 0 0 -8 64 40 sensor=true
actortype 133 ShakingDouble sprite=5030 body=static group=7
actortype 306 BreakableDouble sprite=5030 body=static group=7
sprite 5031 Ice default=0
animation 5031 0 IN frame=32x64
animation 5031 1 Stage01 frame=32x64
actortype 313 IceWall sprite=5031 body=static group=4

behavior 7200 ArmBossHeroFlags name=PlayerBehavior kind=actor
behavior 7201 ArmBossLevelFlags name=LevelBehavior kind=scene
behavior 7202 ArmBossStageCounter kind=scene
attach 2 ArmBossHeroFlags
behavior 110 Design_110_110_BossBehaviorHead name=BossBehaviorHead kind=actor
field Design_110_110_BossBehaviorHead _StageOfHead number 1 label=StageOfHead
behavior 114 Design_114_114_BossBehaviorArm name=BossBehaviorArm kind=actor
attach 731 Design_110_110_BossBehaviorHead
attach 137 Design_114_114_BossBehaviorArm
attach 139 Design_114_114_BossBehaviorArm
behavior 8137 ActorEvents_137 kind=actor event=true
behavior 8139 ActorEvents_139 kind=actor event=true
behavior 8133 ActorEvents_133 kind=actor event=true
behavior 8306 ActorEvents_306 kind=actor event=true
behavior 8313 ActorEvents_313 kind=actor event=true
attach 137 ActorEvents_137
attach 139 ActorEvents_139
attach 133 ActorEvents_133
attach 306 ActorEvents_306
attach 313 ActorEvents_313
behavior 9027 SceneEvents_27 kind=scene
behavior 9036 SceneEvents_36 kind=scene
)";

// The placed actors of the arena as the scene scripts know them: the hero (41) well away from
// everything, the head (67) at rest, its lowered arms (70), both arms outside the view (75, 74)
// and a screen frame.
inline constexpr const char* ARENA = "actor 41 Hero 500 500 layer=0\n"
                                     "actor 70 ArmsDown 329 790 layer=0\n"
                                     "actor 67 Head 394 762 layer=0\n"
                                     "actor 75 ArmRight 40 611 layer=0\n"
                                     "actor 74 ArmLeft 700 460 layer=0\n"
                                     "actor 99 ScreenFrame 312 452 layer=0\n";

// Decor pieces with every id either scene names, in the view.
inline std::string decor(const std::vector<int>& ids)
{
    // Pieces stand 20 apart from x 330 to 570 and then start over, so there are 13 places and a
    // fourteenth piece lands on the first. The last place still fits: 570 plus the frame's 64 is
    // 634, short of the view's edge at 640. Each line ends in a line break, so the result can be
    // joined to `ARENA`.
    std::string text;
    int x = 330;
    for (int id : ids) {
        text += "actor " + std::to_string(id) + " Decor " + std::to_string(x) + " 480 layer=1\n";
        x = x >= 560 ? 330 : x + 20;
    }
    return text;
}

// `lines` is pasted in directly before the `attach scene` lines, so it must be empty or end in a
// line break; otherwise its last actor would run into the first attachment.
inline tools::builder::Game arenaGame(int sceneID, const std::string& lines, const std::string& sceneScript)
{
    tools::builder::Game game;
    std::string error;
    // A parse error is reported with the reader's message but does not end the function: it
    // returns a value, and GoogleTest allows fatal assertions only in functions returning void.
    EXPECT_TRUE(tools::builder::readGameSource(game, GAME_TEXT, "game.txt", error)) << error;
    const std::string name = sceneID == 36 ? "Level_Boss_01_Winter" : "Level_Boss_01";
    std::string scene = "scene " + std::to_string(sceneID) + " " + name + " size=960x1400 tile=32x32 gravity=0,0\n"
                        "layer 0 Collision order=0\nlayer 1 Back order=1\n"
                        "legend # 1:0\ntiles 0\n";
    // 30 columns of 32 fill the width of 960, and 43 rows cover 1376 of the height of 1400. The
    // legend defines only `#` and the rows hold only dots, so no solid tile is laid.
    for (int row = 0; row < 43; ++row) scene.append(30, '.').append("\n");
    scene += "end\n" + lines + "attach scene ArmBossLevelFlags\nattach scene " + sceneScript + "\n";
    EXPECT_TRUE(tools::builder::readSceneSource(game, scene, "scene-" + std::to_string(sceneID) + ".txt", error)) << error;
    return game;
}

// The step length, random source and saved data are static and outlive a test, so they are set up
// or put back around each one. The game itself is rebuilt by each `start`, which a test may call
// repeatedly, for example once per case in a loop.
class ArmBossArena : public ::testing::Test {
protected:
    void SetUp() override
    {
        zorvane::utils::SharedObject::reset();
        // Saves go to the fixture's own temporary folder, so what one test stores does not reach
        // another.
        zorvane::utils::SharedObject::setStorageFolder(folder.path() / "saves");
        audio.emplace();
        zorvane::registerEngineClasses();
        scripts::registerScriptClasses();
        registerStandIns();
    }
    void TearDown() override
    {
        // The game goes first, while the manual audio it was started with still exists.
        game.reset();
        audio.reset();
        zorvane::utils::Random::reset();
        zorvane::utils::SharedObject::reset();
        // The arm smash raises this static to 40 for its hit-stop. A test that ends inside one
        // would otherwise pass the longer step on to the next test.
        zorvane::Engine::STEP_SIZE = 10;
    }

    // The arena with these placed actors and scene script loaded, the view where the level
    // controller puts it; no logic step has run.
    void start(const std::string& lines, const std::string& sceneScript = "ArmBossStageCounter", int sceneID = 27,
               const std::vector<std::pair<std::string, Value>>& attributes = {})
    {
        // Without this the old and the new engine would exist together for a while, since the
        // assignment below frees the old harness only after the new one is built.
        game.reset();
        // Seeded before loading, so random draws made while the scene starts repeat as well as
        // later ones.
        zorvane::utils::Random::seed(7);
        game = std::make_unique<zorvane::testsupport::EngineHarness>(arenaGame(sceneID, lines, sceneScript),
                                                                     zorvane::testsupport::HarnessOptions{.sceneID = sceneID});
        // The harness has already been built for the scene at this point, so the scene is entered
        // again to let its scripts start with the new attribute values.
        for (const auto& [name, value] : attributes) engine().setGameAttribute(name, value);
        if (!attributes.empty()) engine().enterScene(sceneID);
        // The point is the centre of the view: 480 - 160 = 320 and 700 - 240 = 460 for a view of
        // 320 x 480. It comes after the possible second entry, so it applies to the scene the test
        // goes on with.
        engine().moveCamera(480, 700);
    }

    zorvane::Engine& engine() { return game->engine(); }
    // Takes the id from the `actor` lines, such as 41 or 75, not a type number. The result can be
    // null, so ask `gone` about an actor that may have left.
    ActorPtr actor(int id) { return engine().getActor(id); }
    // The placed actor has been recycled (the scene no longer finds it) or killed.
    bool gone(int id)
    {
        // An id that was never placed counts as gone too, so a mistyped one passes here.
        auto a = actor(id);
        return !a || a->recycled || a->dead;
    }
    // Logic steps of 10 ms at the normal step length.
    void steps(int n) { game->steps(n); }
    // Steps until `done` holds, at most `limit`; the steps taken, or -1.
    template <class F>
    int stepsUntil(F done, int limit = 1000)
    {
        // The condition is tested before each step, so 0 means that it held already. With a limit
        // of 5 it can succeed after five steps at the latest. The -1 lets a caller write
        // `ASSERT_GE(..., 0)` to catch a miss.
        for (int i = 0; i <= limit; ++i) {
            if (done()) return i;
            steps(1);
        }
        return -1;
    }
    // Needs a hero placed as actor 41 and still in the scene, because the pointer is used without
    // a check.
    Value hero(const std::string& field) { return actor(41)->getValue("PlayerBehavior", field); }
    // Pass `behavior` when `start` was given another scene script, since the counter is not
    // attached then.
    Value scene(const std::string& field, const std::string& behavior = "ArmBossStageCounter")
    {
        return Script::getValueForScene(behavior, field);
    }
    Value level(const std::string& field) { return Script::getValueForScene("LevelBehavior", field); }
    // Takes a type number, so 82 finds the fragments of a burst whatever ids they got. Dead and
    // recycled actors are left out, which makes the size the number still in play.
    std::vector<ActorPtr> live(int type)
    {
        std::vector<ActorPtr> found;
        for (const auto& a : Script::getActorsOfType(Script::getActorType(type)))
            if (a && !a->dead && !a->recycled) found.push_back(a);
        return found;
    }
    long traced(const std::string& part) const
    {
        long count = 0;
        // Counts lines, not occurrences: a line holding `part` twice adds one, and an empty `part`
        // matches every line.
        for (const auto& line : game->traces.lines())
            if (line.find(part) != std::string::npos) ++count;
        return count;
    }
    int playing(int soundID)
    {
        int count = 0;
        // The same sound on two channels counts twice. The null checks come first in the condition
        // because the clip's id is read through the pointer.
        for (const auto& channel : engine().channels)
            if (channel && channel->currentSound && channel->currentClip && channel->currentClip->ID == soundID) ++count;
        return count;
    }
    static double degrees(const ActorPtr& a)
    {
        // `fmod` keeps the sign, so -90 stays -90 and becomes 270, while 725 becomes 5. Rounding
        // to thousandths removes floating-point noise so that tests can compare exactly; it
        // follows the wrap, so 359.9996 comes out as 360 and not 0.
        double d = std::fmod(a->getAngleInDegrees(), 360.0);
        if (d < 0) d += 360;
        return std::round(d * 1000) / 1000;
    }

    // Members are destroyed in reverse order, so the folder outlives the game that may save into
    // it.
    zorvane::testsupport::TemporaryFolder folder;
    // Optional, so that `SetUp` and `TearDown` decide when the audio begins and ends instead of
    // the fixture's own lifetime.
    std::optional<zorvane::testsupport::ManualAudio> audio;
    std::unique_ptr<zorvane::testsupport::EngineHarness> game;
};

} // namespace armbosstest
