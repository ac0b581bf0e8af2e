#pragma once

// A small level of the test's own, for the pause screen, the HUD buttons and the devices that
// act on the hero: the hero with his real behaviour, the real pause button, menu buttons and
// devices, and stand-ins where the real ones would bring a whole level along: a scene
// behaviour named "LevelBehavior" that only carries the flags these scripts read, and a baby
// devil that counts the explosions it is told. The scene has no gravity, so whatever a test
// places stays where it is put; its camera stands at the origin, so screen and scene pixels
// are the same. Sounds are heard on a stopped clock (a sound once started plays on), haptics by
// the desktop's recording service, and fingers come through the window's input.

#include "support/EngineHarness.h"
#include "support/TemporaryFolder.h"
#include "support/audio/ManualAudio.h"
#include "support/native/NativeServices.h"

#include "platform/app/StageInput.h"
#include "platform/device/desktop/DesktopServices.h"
#include "scripts/ScriptClasses.h"
#include "scripts/ScriptFrame.h"
#include "tools/builder/SampleSource.h"
#include "zorvane/EngineClasses.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/lang/ValueMap.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/Scene.h"
#include "zorvane/models/Sound.h"
#include "zorvane/models/SoundChannel.h"
#include "zorvane/utils/Random.h"
#include "zorvane/utils/SharedObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace smalllevel {

using ActorPtr = std::shared_ptr<zorvane::models::Actor>;
using zorvane::lang::Value;

// The level controller's flags that the pause screen and the devices read; like the level
// controller it unpauses the engine first thing, so a level reloaded from the pause menu runs,
// and gives the buttons a fresh touch registry.
class LevelFlags : public scripts::GameSceneScript {
public:
    using GameSceneScript::GameSceneScript;
    void init() override
    {
        unpause();
        setGameAttribute("touchMap", Value(zorvane::lang::makeMap()));
    }
    bool _FrameIsScaling = false;
    bool _Winter = false;
    bool _LevelFinished = false;
    bool _BossLevel = false;
    double _BackgroundBeatVolume = 20;
    bool _ScrollingLevel = false;
    ActorPtr _PauseButton;
    ActorPtr _PauseButtonFloating;
};

// A baby devil that only counts what it is told.
class CountingDevil : public scripts::GameActorScript {
public:
    using GameActorScript::GameActorScript;
    double _Explosions = 0;
    void _customEvent_ExplodeEvent() { ++_Explosions; }
};

inline void registerStandIns()
{
    auto flags = scripts::sceneClass<LevelFlags>("TestLevelFlags");
    flags ZV_FIELD(LevelFlags, _FrameIsScaling) ZV_FIELD(LevelFlags, _Winter) ZV_FIELD(LevelFlags, _LevelFinished)
        ZV_FIELD(LevelFlags, _BossLevel) ZV_FIELD(LevelFlags, _BackgroundBeatVolume) ZV_FIELD(LevelFlags, _ScrollingLevel)
            ZV_FIELD(LevelFlags, _PauseButton) ZV_FIELD(LevelFlags, _PauseButtonFloating);
    scripts::finishClass(flags);
    auto devil = scripts::actorClass<CountingDevil>("TestCountingDevil");
    devil ZV_FIELD(CountingDevil, _Explosions) ZV_METHOD(CountingDevil, _customEvent_ExplodeEvent);
    scripts::finishClass(devil);
}

// The types, sounds and behaviours every small level has. Type ids are the game's; sprites
// take 1000 + their type.
inline const char* GAME_TEXT = R"(
atlas 0 Everything all-scenes=true members=all
group 0 Players
group 1 Terrain
group 3 Actors
group 4 Walls
group 18 Snowballs
group 26 EvilTwins
pair 0 4
attribute SoundEffectsON bool true
attribute HapticFeedback bool true
attribute MusicON bool true
attribute touchMap map {}
attribute CheckpointActive bool false
attribute CurrentSpeedStage int 0
attribute CoinsCollected int 0
attribute CurrentLevelSelectScene text Page
sprite 1002 Hero default=0
animation 1002 0 Walking frame=30x40 frames=8 durations=100,100,100,100,100,100,100,100
animation 1002 1 Running frame=30x40 frames=8 durations=100,100,100,100,100,100,100,100
animation 1002 2 Box frame=30x40
animation 1002 3 Jumping frame=30x40
animation 1002 4 Falling frame=30x40
box 1002 0 0 0 0 30 40
box 1002 1 0 0 0 30 40
box 1002 2 0 0 0 30 40
box 1002 3 0 0 0 30 40
box 1002 4 0 0 0 30 40
actortype 2 Hero sprite=1002 body=dynamic group=0 fixed-rotation=true
sprite 1020 Plain default=0
animation 1020 0 Normal frame=20x20
box 1020 0 0 0 0 20 20
actortype 20 Snowball sprite=1020 body=dynamic group=18 fixed-rotation=true
actortype 21 EvilTwin sprite=1020 body=dynamic group=26 fixed-rotation=true
actortype 472 BabyDevil sprite=1020 body=dynamic group=3 fixed-rotation=true
sprite 1055 Button default=0
animation 1055 0 Out frame=32x32
animation 1055 1 In frame=32x32
animation 1055 2 Pressed frame=32x32
actortype 55 PauseButton sprite=1055 body=static group=2 pausable=false
actortype 668 FloatingPauseButton sprite=1055 body=static group=2 pausable=false
sprite 1057 MenuButton default=0
animation 1057 0 Out frame=96x32
animation 1057 1 Pressed frame=96x32
animation 1057 2 In frame=96x32
actortype 57 Resume sprite=1057 body=static group=2 pausable=false
actortype 59 Restart sprite=1057 body=static group=2 pausable=false
actortype 61 Exit sprite=1057 body=static group=2 pausable=false
actortype 64 OtherMenuButton sprite=1057 body=static group=2 pausable=false
sprite 1096 Frame default=0
animation 1096 0 Stage0 frame=320x480 colour=#00000000
animation 1096 1 Moving frame=320x480 colour=#00000000
animation 1096 2 Moving_Paused frame=320x480 colour=#00000000
actortype 96 Frame sprite=1096 body=static group=2 pausable=false
sprite 1098 Cover default=0
animation 1098 0 Cover frame=336x880 colour=#ff101010
actortype 98 Cover sprite=1098 body=static group=2 pausable=false
sprite 1147 Bubble default=0
animation 1147 0 Out frame=40x40 colour=#00000000
animation 1147 1 In frame=40x40 colour=#00000000
actortype 147 Bubble sprite=1147 body=static group=2
sprite 1283 Frost default=0
animation 1283 0 Frost frame=340x500 colour=#00000000
actortype 283 Frost sprite=1283 body=static group=2 pausable=false
sprite 1700 Block default=0
animation 1700 0 Normal frame=40x40 colour=#f0c040
actortype 700 Block sprite=1700 body=static group=2
sprite 1707 PushHole default=0
animation 1707 0 Empty frame=64x16
animation 1707 1 Empty_Pressed frame=64x16
animation 1707 2 In frame=64x16
animation 1707 3 In_Pressed frame=64x16
actortype 707 PushHole sprite=1707 body=static group=2
sprite 1708 Latch default=0
animation 1708 0 Out frame=32x32
animation 1708 1 Pressed frame=32x32
animation 1708 2 In frame=32x32
actortype 708 Latch sprite=1708 body=static group=2
sprite 1709 Pad default=0
animation 1709 0 Idle frame=48x48
animation 1709 1 Pressed frame=48x48
animation 1709 2 In frame=48x48
animation 1709 3 Empty frame=48x48
animation 1709 4 Out frame=48x48
actortype 709 TeleportPad sprite=1709 body=static group=2
sprite 1710 MoleHole default=0
animation 1710 0 Out frame=32x64
box 1710 0 0 0 0 32 64
animation 1710 1 In frame=32x64
animation 1710 2 Pressed frame=32x64
actortype 710 MoleHole sprite=1710 body=static group=4
sprite 1711 Spring default=0
animation 1711 0 Out frame=48x32
animation 1711 1 SteppedOn frame=48x32
animation 1711 2 Pressed frame=48x32
actortype 711 JumpSpring sprite=1711 body=static group=2
sprite 1712 Toggle default=0
animation 1712 0 Out frame=40x32
animation 1712 1 In frame=40x32
animation 1712 2 Pressed frame=40x32
actortype 712 WalkRunToggle sprite=1712 body=static group=2 pausable=false
sound 531 PressA tone=900 ms=40
sound 532 PressB tone=1000 ms=40
sound 533 ReleaseA tone=700 ms=40
sound 534 ReleaseB tone=760 ms=40
sound 536 CoverSlide tone=300 ms=40
sound 545 PauseLoop tone=330 ms=400 loop=true
sound 550 Arrive tone=440 ms=40
sound 564 Launch tone=300 ms=40
sound 565 Empty tone=420 ms=40
sound 566 Release tone=520 ms=40
sound 567 StepOn tone=260 ms=40
sound 587 EmptyTap tone=360 ms=40
sound 588 Depart tone=900 ms=40
sound 635 MoleA tone=200 ms=40
sound 636 MoleB tone=240 ms=40
behavior 4 Design_4_4_PlayerBehavior name=PlayerBehavior kind=actor
field Design_4_4_PlayerBehavior _MovingAnimation text Walking label=MovingAnimation
behavior 11 TestLevelFlags name=LevelBehavior kind=scene
field TestLevelFlags _Winter bool false label=Winter
field TestLevelFlags _BossLevel bool false label=BossLevel
field TestLevelFlags _PauseButton actor -1 label=PauseButton
behavior 472 TestCountingDevil name=BabyDevilBehavior kind=actor
behavior 48 Design_48_48 name=PauseButtonBehavior kind=actor
field Design_48_48 _NormalAnimation text Out label="Normal Animation"
field Design_48_48 _PressedAnimation text Pressed label="Pressed Animation"
behavior 368 Design_368_368 name=PauseButtonFloatBehavior kind=actor
field Design_368_368 _NormalAnimation text Out label="Normal Animation"
field Design_368_368 _PressedAnimation text Pressed label="Pressed Animation"
behavior 77 Design_77_77 name=PauseMenuButton kind=actor
field Design_77_77 _NormalAnimation text Out label="Normal Animation"
field Design_77_77 _PressedAnimation text Pressed label="Pressed Animation"
behavior 223 Design_223_223 name=PushHoleBehavior kind=actor
field Design_223_223 _NormalAnimation text Empty label="Normal Animation"
field Design_223_223 _PressedAnimation text Empty_Pressed label="Pressed Animation"
field Design_223_223 _BigPushRegion bool false label=BigPushRegion
behavior 6 Design_6_6 name=LatchButton kind=actor
field Design_6_6 _NormalAnimation text Out label="Normal Animation"
field Design_6_6 _PressedAnimation text Pressed label="Pressed Animation"
field Design_6_6 _AllowSlide bool false label="Allow Slide"
field Design_6_6 _ButtonActive bool true label=ButtonActive
behavior 229 Design_229_229 name=TeleportBehavior kind=actor
field Design_229_229 _NormalAnimation text Idle label="Normal Animation"
field Design_229_229 _PressedAnimation text Pressed label="Pressed Animation"
field Design_229_229 _OtherTeleport actor -1 label=OtherTeleport
behavior 297 Design_297_297 name=MoleFormBehavior kind=actor
field Design_297_297 _NormalAnimation text Out label="Normal Animation"
field Design_297_297 _PressedAnimation text Pressed label="Pressed Animation"
field Design_297_297 _OtherMoleHole actor -1 label=OtherMoleHole
behavior 93 Design_93_93 name=JumpSpringBehavior kind=actor
field Design_93_93 _NormalAnimation text Out label="Normal Animation"
field Design_93_93 _PressedAnimation text Pressed label="Pressed Animation"
behavior 17 Design_17_17 name=WalkRunToggle kind=actor
field Design_17_17 _NormalAnimation text Out label="Normal Animation"
field Design_17_17 _PressedAnimation text Pressed label="Pressed Animation"
attach 2 Design_4_4_PlayerBehavior _MovingAnimation=Walking
attach 472 TestCountingDevil
attach 55 Design_48_48 _NormalAnimation=Out _PressedAnimation=Pressed
attach 668 Design_368_368 _NormalAnimation=Out _PressedAnimation=Pressed
attach 57 Design_77_77 _NormalAnimation=Out _PressedAnimation=Pressed
attach 59 Design_77_77 _NormalAnimation=Out _PressedAnimation=Pressed
attach 61 Design_77_77 _NormalAnimation=Out _PressedAnimation=Pressed
attach 64 Design_77_77 _NormalAnimation=Out _PressedAnimation=Pressed
attach 707 Design_223_223 _NormalAnimation=Empty _PressedAnimation=Empty_Pressed
attach 708 Design_6_6 _NormalAnimation=Out _PressedAnimation=Pressed
attach 709 Design_229_229 _NormalAnimation=Idle _PressedAnimation=Pressed
attach 710 Design_297_297 _NormalAnimation=Out _PressedAnimation=Pressed
attach 711 Design_93_93 _NormalAnimation=Out _PressedAnimation=Pressed
attach 712 Design_17_17 _NormalAnimation=Out _PressedAnimation=Pressed
)";

// A level's pause screen as the level controller would leave it: the pause button (its middle
// at (296, 26)), the screen frame and the cover, above the view.
inline constexpr const char* PAUSE_PLACED = "actor 1 PauseButton 280 10 layer=0\n"
                                            "actor 2 Frame 0 0 layer=4\n"
                                            "actor 3 Cover 0 -1000 layer=4\n";

// The level scene around a test's own placed actors (scene-text lines) and its controller's
// values, and the two scenes the pause menu leaves for: the page "Page" and the title.
inline tools::builder::Game smallGame(const std::string& placed, const std::string& levelValues = "")
{
    tools::builder::Game game;
    std::string error;
    EXPECT_TRUE(tools::builder::readGameSource(game, GAME_TEXT, "game.txt", error)) << error;
    const std::string level = "scene 1 Level size=320x480 tile=32x32 gravity=0,0 background=#2b3a55\n"
                              "layer 4 Front order=0\nlayer 3 Top02 order=1\nlayer 2 Top01 order=2\n"
                              "layer 0 Collision order=3\nlayer 1 Back order=4\n" +
                              placed + "attach scene TestLevelFlags " + levelValues + "\n";
    EXPECT_TRUE(tools::builder::readSceneSource(game, level, "scene-1.txt", error)) << error;
    EXPECT_TRUE(tools::builder::readSceneSource(game, "scene 16 Page size=320x480 tile=32x32\nlayer 0 Main order=0\n",
                                                "scene-16.txt", error))
        << error;
    EXPECT_TRUE(tools::builder::readSceneSource(game, "scene 17 TitleScreen size=320x480 tile=32x32\nlayer 0 Main order=0\n",
                                                "scene-17.txt", error))
        << error;
    return game;
}

class SmallLevel : public ::testing::Test {
protected:
    void SetUp() override
    {
        zorvane::utils::SharedObject::reset();
        zorvane::utils::SharedObject::setStorageFolder(folder.path() / "saves");
        native.emplace();
        audio.emplace();
        zorvane::registerEngineClasses();
        scripts::registerScriptClasses();
        registerStandIns();
    }
    void TearDown() override
    {
        input.reset();
        game.reset();
        native.reset();
        audio.reset();
        zorvane::utils::SharedObject::reset();
    }

    // The level with these placed actors (and its controller's values), loaded and started.
    void start(const std::string& placed, const std::string& levelValues = "")
    {
        input.reset();
        game.reset();
        zorvane::utils::Random::seed(7);
        game = std::make_unique<zorvane::testsupport::EngineHarness>(smallGame(placed, levelValues),
                                                                     zorvane::testsupport::HarnessOptions{.sceneID = 1});
        input.emplace(game->stage);
        haptics().calls.clear();
    }

    // Hands over to the level again at once, as the end of a transition does, and runs a step.
    void enter(int id = 1)
    {
        engine().enterScene(id);
        steps(1);
        haptics().calls.clear();
    }
    // How many traces so far hold `part`, or are `text` exactly.
    long traced(const std::string& part) const
    {
        return countTraces([&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    long tracedExactly(const std::string& text) const
    {
        return countTraces([&](const std::string& line) { return line == text; });
    }

    zorvane::Engine& engine() { return game->engine(); }
    ActorPtr actor(int id) { return engine().getActor(id); }
    int sceneID() { return engine().scene ? engine().scene->ID : -1; }
    Value attribute(const std::string& name) { return engine().getGameAttribute(name); }
    void setAttribute(const std::string& name, const Value& value) { engine().setGameAttribute(name, value); }
    Value level(const std::string& field) { return zorvane::behavior::Script::getValueForScene("LevelBehavior", field); }
    void setLevel(const std::string& field, const Value& value)
    {
        zorvane::behavior::Script::setValueForScene("LevelBehavior", field, value);
    }
    ActorPtr create(int type, double x, double y, int layerPosition = zorvane::behavior::Script::FRONT)
    {
        return zorvane::behavior::Script::createRecycledActor(zorvane::behavior::Script::getActorType(type), x, y, layerPosition);
    }

    // Logic steps of 10 ms.
    void steps(int n = 1) { game->steps(n); }
    int stepNo() const { return game ? static_cast<int>(game->now / 10) : 0; }

    // A finger on the stage (its pixels are the screen's here).
    void down(double x, double y, int64_t finger = 1) { send(platform::app::FingerPhase::Down, x, y, finger); }
    void move(double x, double y, int64_t finger = 1) { send(platform::app::FingerPhase::Move, x, y, finger); }
    void up(double x, double y, int64_t finger = 1) { send(platform::app::FingerPhase::Up, x, y, finger); }
    // Down on the middle of an actor, two steps, up, two steps: a press and a release.
    void tap(const ActorPtr& a)
    {
        const double x = a->getScreenX() + a->getWidth() / 2, y = a->getScreenY() + a->getHeight() / 2;
        down(x, y);
        steps(2);
        up(x, y);
        steps(2);
    }

    platform::device::desktop::DesktopHaptics& haptics()
    {
        return dynamic_cast<platform::device::desktop::DesktopHaptics&>(*platform::device::services().haptics);
    }
    // How many channels have started each sound since the last `silence` (the clock stands, so
    // none has ended).
    std::map<int, int> sounds()
    {
        std::map<int, int> heard;
        for (const auto& channel : engine().channels)
            if (channel && channel->currentSound && channel->currentClip) ++heard[channel->currentClip->ID];
        return heard;
    }
    int heard(int soundID) { return sounds()[soundID]; }
    void silence()
    {
        zorvane::behavior::Script::stopAllSounds();
        haptics().calls.clear();
    }

    zorvane::testsupport::TemporaryFolder folder;
    std::optional<zorvane::testsupport::NativeServices> native;
    std::optional<zorvane::testsupport::ManualAudio> audio;
    std::unique_ptr<zorvane::testsupport::EngineHarness> game;
    std::optional<platform::app::StageInput> input;

private:
    template <class Match>
    long countTraces(Match match) const
    {
        const auto& lines = game->traces.lines();
        return std::count_if(lines.begin(), lines.end(), match);
    }
    void send(platform::app::FingerPhase phase, double x, double y, int64_t finger)
    {
        input->finger(phase, finger, x, y, static_cast<uint32_t>(game->now));
    }
};

} // namespace smalllevel
