#pragma once

// A level of the sample game left alone: the sample pack written from its sources into a
// temporary folder, the game's scripts registered as the program does, the random source
// seeded, and the engine stepped in fixed 10 ms steps with nobody touching the screen. For the
// benchmarks that show a level's actors and memory staying flat however long it runs.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/device/DeviceServices.h"
#include "platform/display/Stage.h"
#include "scripts/ScriptClasses.h"
#include "tools/builder/AssetFolder.h"
#include "tools/builder/SampleSource.h"
#include "zorvane/Config.h"
#include "zorvane/Engine.h"
#include "zorvane/EngineClasses.h"
#include "zorvane/EngineReset.h"
#include "zorvane/EngineRoot.h"
#include "zorvane/io/Assets.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Actor.h"
#include "zorvane/utils/Random.h"
#include "zorvane/utils/SharedObject.h"

namespace bench {

// The game's logical stage, scale 1.
class PortraitRoot : public zorvane::EngineRoot {
public:
    void initScreen(bool) override {}
    double viewWidth() const override { return 320; }
    double viewHeight() const override { return 480; }
};

class IdleLevel {
public:
    // Null (with the reason on stderr) when the sample pack cannot be written.
    static std::unique_ptr<IdleLevel> start(int32_t sceneID)
    {
        std::unique_ptr<IdleLevel> level(new IdleLevel());
        if (!level->open(sceneID)) return nullptr;
        return level;
    }
    ~IdleLevel()
    {
        engine.reset();
        if (stage) stage->removeChild(root);
        zorvane::resetEngineStatics();
        zorvane::Engine::timer = nullptr;
        zorvane::utils::SharedObject::reset();
        platform::device::resetDeviceServices();
        std::filesystem::remove_all(folder);
    }
    IdleLevel(const IdleLevel&) = delete;
    IdleLevel& operator=(const IdleLevel&) = delete;

    // One logic step of the engine's step size.
    void step()
    {
        now += zorvane::Engine::STEP_SIZE;
        engine->onUpdate();
    }
    // What `measure` gives at the 100,000th step less what it gave at the 10,000th, by when the
    // level is long past its start and its pools and tables are warm.
    template <class Measure>
    long growth(Measure&& measure)
    {
        long warm = 0;
        for (int i = 1; i <= 100000; ++i) {
            step();
            if (i == 10000) warm = measure();
        }
        return measure() - warm;
    }
    // Actors neither dead, dying nor recycled.
    long liveActors() const
    {
        long count = 0;
        for (const auto& actor : engine->allActors.values())
            if (actor && actor->isAlive()) ++count;
        return count;
    }

private:
    IdleLevel() = default;

    bool open(int32_t sceneID)
    {
        folder = std::filesystem::temp_directory_path() / ("bench-idle-level-" + std::to_string(::getpid()));
        std::string error;
        auto game = tools::builder::readSampleSources(std::filesystem::path(ZORVANE_SOURCE_DIR) / "sample", error);
        if (!game) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
        }
        std::filesystem::remove_all(folder);
        if (auto failed = tools::builder::writeAssetFolder(*game, folder / "assets", {.scales = {{"1x", 1}}})) {
            std::fprintf(stderr, "%s\n", failed->c_str());
            return false;
        }
        zorvane::lang::setTraceFunction(zorvane::lang::silentTraceFunction());
        // A level's start may save the game: into the folder, never the user's saves, and the
        // device preferences beside it.
        zorvane::utils::SharedObject::reset();
        zorvane::utils::SharedObject::setStorageFolder(folder / "saves");
        platform::device::resetDeviceServices();
        platform::device::setPreferencesFolder(folder.string());
        // The classes as the program registers them. The device services (haptics and the
        // like) stay out: nobody touches a level left alone, and their start-up prints a line.
        zorvane::registerEngineClasses();
        scripts::registerScriptClasses();
        zorvane::resetEngineStatics();
        zorvane::io::Assets::setRoot(folder.string());
        zorvane::Engine::IMG_BASE = "1x";
        zorvane::Config::initSceneID = sceneID;
        zorvane::Engine::timer = [this] { return now; };
        zorvane::utils::Random::seed(7);
        stage = platform::display::Stage::create(320, 480);
        zorvane::Engine::stage = stage;
        stage->addChild(root);
        engine = zorvane::Engine::create(root);
        // One millisecond in hand: every later step of STEP_SIZE then runs exactly one step.
        now += 1;
        engine->onUpdate();
        return true;
    }

    std::filesystem::path folder;
    double now = 0;
    platform::display::StagePtr stage;
    std::shared_ptr<PortraitRoot> root = std::make_shared<PortraitRoot>();
    std::shared_ptr<zorvane::Engine> engine;
};

} // namespace bench
