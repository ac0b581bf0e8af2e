#pragma once

// A level of the sample pack run through the engine harness with fixed 10 ms frames, a seeded
// random source and the mouse standing in for a finger.

#include "support/EngineHarness.h"
#include "support/TemporaryFolder.h"

#include "native/NativeLibraries.h"
#include "platform/app/StageInput.h"
#include "scripts/ScriptClasses.h"
#include "zorvane/behavior/BehaviorManager.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/Scene.h"
#include "zorvane/models/actor/Group.h"
#include "zorvane/native/NativeClasses.h"
#include "zorvane/utils/Random.h"
#include "zorvane/utils/SharedObject.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace levelrun {

using zorvane::Engine;
using zorvane::lang::Value;
using zorvane::testsupport::EngineHarness;

using ActorPtr = std::shared_ptr<zorvane::models::Actor>;

// A level run: the engine over the sample pack, a mouse standing in for the finger, and the
// frames at which each touch went down.
struct LevelRun {
    std::unique_ptr<EngineHarness> game;
    std::unique_ptr<platform::app::StageInput> input;
    int frameNo = 0;
    int releaseAt = -1;
    std::vector<int> touchFrames;

    explicit LevelRun(int sceneID)
    {
        scripts::registerScriptClasses();
        game = EngineHarness::samplePack({.sceneID = sceneID});
        if (!game) return;
        // The haptics and the other device services answer as on the desktop.
        native::registerNativeLibraries();
        zorvane::native::loadNativePrimitives();
        zorvane::utils::Random::seed(7);
        input = std::make_unique<platform::app::StageInput>(game->stage);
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

    // One 10 ms frame; a pending touch lifts 50 ms after it went down.
    void frame()
    {
        game->frame(10);
        ++frameNo;
        if (frameNo == releaseAt) input->mouseButton(platform::app::MouseButton::Left, false, lastX, lastY, uint32_t(frameNo * 10));
    }
    // A finger (the mouse) down at a screen point.
    void touch(double x, double y)
    {
        lastX = x;
        lastY = y;
        touchFrames.push_back(frameNo);
        input->mouseButton(platform::app::MouseButton::Left, true, x, y, uint32_t(frameNo * 10));
        releaseAt = frameNo + 5;
    }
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
};

// A save folder of the test's own while it lives, so that no run reads or writes the user's saves;
// the setting is taken back even when the test stops early.
struct SaveFolder {
    zorvane::testsupport::TemporaryFolder folder;
    SaveFolder() { setenv("GLOAMWHIRL_SAVE_DIR", folder.path().c_str(), 1); }
    ~SaveFolder() { unsetenv("GLOAMWHIRL_SAVE_DIR"); }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;
};

// The save "mySave" as the last save wrote it; empty when there is none.
inline std::string saveText()
{
    std::ifstream in(zorvane::utils::SharedObject::saveFilePath("", "mySave"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace levelrun
