#pragma once

// A level of the sample pack run through the engine harness with fixed 10 ms frames, a seeded
// random source and the mouse standing in for a finger.

#include "support/EngineHarness.h"
#include "support/TemporaryFolder.h"

#include "native/NativeLibraries.h"
#include "platform/app/StageInput.h"
#include "platform/device/DeviceServices.h"
#include "scripts/ScriptClasses.h"
#include "zorvane/behavior/BehaviorManager.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/graphics/transitions/Transition.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/Scene.h"
#include "zorvane/models/actor/Group.h"
#include "zorvane/native/NativeClasses.h"
#include "zorvane/utils/Random.h"
#include "zorvane/utils/SharedObject.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace levelrun {

// Every scene of the sample pack the hero plays in: the levels, the boss fights and the benches.
struct PlayScene {
    int scene;
    const char* name;
};

inline constexpr std::array PLAY_SCENES = {
    PlayScene{1, "Level_001"},      PlayScene{2, "Level_002"},
    PlayScene{4, "Level_004"},      PlayScene{11, "Level_011"},
    PlayScene{25, "Level_025"},     PlayScene{35, "Level_035"},
    PlayScene{39, "Level_039"},     PlayScene{50, "Level_Rainbow_X2"},
    PlayScene{27, "Level_Boss_01"}, PlayScene{36, "Level_Boss_01_Winter"},
    PlayScene{37, "Level_Boss_02"}, PlayScene{38, "Level_Boss_03"},
    PlayScene{48, "Level_Boss_04"}, PlayScene{18, "Level_Bonus_White_01"},
    PlayScene{44, "Level_Bench_44"},
};

// A failure names the scene it played in, not the table entry's bytes.
inline void PrintTo(const PlayScene& s, std::ostream* os) { *os << "scene " << s.scene << " (" << s.name << ")"; }

using zorvane::Engine;
using zorvane::lang::Value;
using zorvane::testsupport::EngineHarness;

using ActorPtr = std::shared_ptr<zorvane::models::Actor>;

// A level run: the engine over the sample pack, a mouse standing in for the finger, and the
// frames at which each touch went down. The run keeps its saves and the device preferences in a
// folder of its own (a level's start may save "mySave"), and its random source is seeded before
// the level loads, so the draws of the level's start repeat too.
struct LevelRun {
    // Declared first: it goes after the engine that may still flush into it.
    zorvane::testsupport::TemporaryFolder folder;
    std::unique_ptr<EngineHarness> game;
    std::unique_ptr<platform::app::StageInput> input;
    int frameNo = 0;
    int releaseAt = -1;
    std::vector<int> touchFrames;
    // Run after every frame, for a test that records what the level does.
    std::function<void()> afterFrame;
    // The lengths of the frames in turn, in ms, for a run that steps as a window does (a frame
    // of 17 ms runs one logic step or two, a slow one several); empty: 10 ms, one step each.
    std::vector<double> frameLengths;

    explicit LevelRun(int sceneID) : levelScene(sceneID)
    {
        // The save layer keeps the folder of its first use: a run sets its own, and forgets it
        // at its end, so no later run writes into a folder already deleted.
        zorvane::utils::SharedObject::reset();
        zorvane::utils::SharedObject::setStorageFolder(folder.path() / "saves");
        platform::device::resetDeviceServices();
        platform::device::setPreferencesFolder(folder.path().string());
        scripts::registerScriptClasses();
        zorvane::utils::Random::seed(7);
        game = EngineHarness::samplePack({.sceneID = sceneID});
        if (!game) return;
        // The haptics and the other device services answer as on the desktop.
        native::registerNativeLibraries();
        zorvane::native::loadNativePrimitives();
        input = std::make_unique<platform::app::StageInput>(game->stage);
    }
    ~LevelRun()
    {
        input.reset();
        game.reset();
        // Both back as at start-up, pointing nowhere into the deleted folder.
        zorvane::utils::SharedObject::reset();
        platform::device::resetDeviceServices();
        platform::device::setPreferencesFolder(".");
    }
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    // The level again from its start in the same engine, as a new run starts it: the random
    // source seeded anew, the game attributes at their first values, no finger down, the frames
    // counted from 0. Loading the pack is most of what a new run costs; a test that plays one
    // scene many times restarts it instead.
    void restart()
    {
        if (releaseAt >= frameNo) input->mouseButton(platform::app::MouseButton::Left, false, lastX, lastY, clock());
        zorvane::utils::Random::seed(7);
        Engine& e = engine();
        e.gameAttributes = zorvane::lang::makeMap();
        e.fillGameAttributes();
        // What a death leaves going gives way, as a new run starts with neither: the screen's
        // shake (which draws from the random source each step) and the switch to the level's own
        // restart, whose leave transition the hand-over takes down.
        e.stopShakingScreen();
        if (e.enter) {
            e.enter->deactivate();
            e.enter->cleanup();
            e.enter = nullptr;
        }
        e.enterScene(levelScene);
        // The step clock as a new run has it: one millisecond in hand, so that every frame of
        // 10 ms runs exactly one step (the slowed steps of a hit-stop leave another remainder).
        e.acc = 0;
        game->frame(1);
        framesBefore += frameNo;
        frameNo = 0;
        releaseAt = -1;
        touchFrames.clear();
    }

    Engine& engine() { return game->engine(); }
    Value attribute(const std::string& name) { return engine().getGameAttribute(name); }
    int scene() { return engine().scene ? engine().scene->ID : -1; }

    ActorPtr hero()
    {
        auto group = engine().getGroup(0);
        if (!group) return nullptr;
        for (const auto& a : group->list)
            if (a && !a->dead && !a->recycled && a->behaviors && a->behaviors->hasBehavior("PlayerBehavior")) return a;
        return nullptr;
    }
    Value heroValue(const std::string& field)
    {
        auto h = hero();
        return h ? h->getValue("PlayerBehavior", field) : Value();
    }
    double heroCentreX()
    {
        auto h = hero();
        return h ? h->getXCenter() : -1;
    }

    // One frame (10 ms unless `frameLengths` says otherwise); a pending touch lifts 5 frames
    // after it went down.
    void frame()
    {
        game->frame(frameLengths.empty() ? 10.0 : frameLengths[static_cast<std::size_t>(frameNo) % frameLengths.size()]);
        ++frameNo;
        if (frameNo == releaseAt) input->mouseButton(platform::app::MouseButton::Left, false, lastX, lastY, clock());
        if (afterFrame) afterFrame();
    }
    // A finger (the mouse) down at a screen point.
    void touch(double x, double y)
    {
        lastX = x;
        lastY = y;
        touchFrames.push_back(frameNo);
        input->mouseButton(platform::app::MouseButton::Left, true, x, y, clock());
        releaseAt = frameNo + 5;
    }
    // The last touch has lifted (a touch lifts 50 ms after it went down).
    bool lifted() const { return frameNo > releaseAt + 1; }
    // Frames until `done` holds, at most `limit`; false when it never did.
    bool until(const std::function<bool()>& done, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    // How many traces so far hold `part`.
    long tracesWith(std::string_view part) const
    {
        const auto& lines = game->traces.lines();
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    double lastX = 0, lastY = 0;

private:
    // The input's time in ms, on from one start of the level to the next.
    uint32_t clock() const { return uint32_t((framesBefore + frameNo) * 10); }

    int levelScene;
    int framesBefore = 0; // the frames of the starts before the last restart
};

// He walks on the ground on his way: moving, his feet on it, neither falling nor stunned.
inline bool walking(LevelRun& run)
{
    auto h = run.hero();
    return h && run.heroValue("_Moving").asBool() && run.heroValue("_OnGround").asBool() &&
           !run.heroValue("_Stunned").asBool() && !run.heroValue("_Falling").asBool() && h->getXVelocity() != 0;
}

// The save "mySave" as the last save wrote it; empty when there is none.
inline std::string saveText()
{
    std::ifstream in(zorvane::utils::SharedObject::saveFilePath("", "mySave"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace levelrun
