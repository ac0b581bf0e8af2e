#pragma once

// The sample game's front end on the engine harness: the scripts registered, saves kept in a
// folder of the test's own, random numbers seeded, and fingers put on the stage the way the
// window's input puts them there (so the menus' touch handlers run at once, outside the logic
// steps, as on a device).

#include "support/EngineHarness.h"
#include "support/TemporaryFolder.h"
#include "support/audio/ManualAudio.h"
#include "support/native/NativeServices.h"

#include "platform/app/StageInput.h"
#include "scripts/frontend/MenuSupport.h"
#include "scripts/ScriptClasses.h"
#include "zorvane/EngineClasses.h"
#include "zorvane/lang/ValueMap.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/Scene.h"
#include "zorvane/utils/Random.h"
#include "zorvane/utils/SharedObject.h"
#include "zorvane/utils/Utils.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace zorvane::testsupport {

class FrontEndGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        utils::SharedObject::reset();
        utils::SharedObject::setStorageFolder(folder.path() / "saves");
        native.emplace();
        audio.emplace();
        registerEngineClasses();
        scripts::registerScriptClasses();
    }
    void TearDown() override
    {
        input.reset();
        game.reset();
        native.reset();
        audio.reset();
        utils::SharedObject::reset();
    }

public:
    // Starts the game at a scene of the sample pack; false (the test then skips) when the build
    // has no pack.
    bool start(int sceneID)
    {
        std::string skip;
        utils::Random::seed(7);
        game = EngineHarness::samplePack({.sceneID = sceneID}, &skip);
        if (!game) {
            skipReason = skip;
            return false;
        }
        input.emplace(game->stage);
        return true;
    }

    Engine& engine() { return game->engine(); }
    int sceneID() { return engine().scene ? engine().scene->ID : -1; }
    std::string sceneName() { return engine().scene ? engine().scene->name : ""; }
    std::shared_ptr<models::Actor> actor(int id) { return engine().getActor(id); }
    lang::Value attribute(const std::string& name) { return engine().getGameAttribute(name); }
    void setAttribute(const std::string& name, const lang::Value& value) { engine().setGameAttribute(name, value); }
    lang::MapPtr levels() { return attribute("LevelsCompleted").map(); }
    // The live actors of a type, in the engine's order, and the last of them (the screen frame
    // of a front-end scene is the last live actor of type 96).
    std::vector<std::shared_ptr<models::Actor>> liveOfType(int type) { return scripts::menu::liveActorsOfType(type); }
    std::shared_ptr<models::Actor> lastOfType(int type) { return scripts::menu::lastLiveActorOfType(type); }
    std::shared_ptr<models::Actor> frame() { return lastOfType(96); }

    // A save as an earlier run left it under "mySave", read from its file when the game opens it.
    void writeSave(const std::map<std::string, lang::Value>& values)
    {
        auto store = utils::SharedObject::getLocal("mySave");
        for (const auto& [name, value] : values) utils::Utils::saveToSharedObject(*store, name, value);
        ASSERT_EQ(store->flush(), utils::FlushStatus::Flushed);
        utils::SharedObject::reset();
        utils::SharedObject::setStorageFolder(folder.path() / "saves");
    }
    // What the save "mySave" holds on disk now.
    lang::Value saved(const std::string& name)
    {
        utils::SharedObject::flushAll();
        utils::SharedObject::reset();
        utils::SharedObject::setStorageFolder(folder.path() / "saves");
        return utils::SharedObject::getLocal("mySave")->data()->get(name);
    }

    // Hands over to a scene at once (again, when it is the current one), as the engine does at
    // the end of a leave transition, and runs its first logic step.
    void enter(int id)
    {
        engine().enterScene(id);
        run(10);
        ASSERT_EQ(sceneID(), id);
    }
    // An attribute of a behaviour of a placed actor.
    lang::Value valueOf(int actorID, const std::string& behavior, const std::string& field)
    {
        auto a = actor(actorID);
        return a ? a->getValue(behavior, field) : lang::Value();
    }

    // Logic steps of 10 ms until `ms` have passed, the sound output keeping time with them.
    void run(double ms)
    {
        for (double t = 10; t <= ms; t += 10) step();
    }
    void step()
    {
        audio->now += 10;
        platform::audio::pumpAudioOutput();
        game->steps(1);
    }
    // Steps until the scene is `id`, at most `ms`; false when it never came.
    bool runUntilScene(int id, double ms = 3000)
    {
        for (double t = 0; t < ms && sceneID() != id; t += 10) step();
        return sceneID() == id;
    }

    // A finger on the stage, in stage pixels (the harness's stage is the 320 x 480 view).
    void fingerDown(double x, double y, int64_t finger = 1) { send(platform::app::FingerPhase::Down, x, y, finger); }
    void fingerMove(double x, double y, int64_t finger = 1) { send(platform::app::FingerPhase::Move, x, y, finger); }
    void fingerUp(double x, double y, int64_t finger = 1) { send(platform::app::FingerPhase::Up, x, y, finger); }
    // Down, 50 ms, up, 50 ms: a tap that every update sees.
    void tap(double x, double y)
    {
        fingerDown(x, y);
        run(50);
        fingerUp(x, y);
        run(50);
    }
    // A tap on the centre of a placed actor as it stands now.
    void tapActor(int id)
    {
        auto a = actor(id);
        ASSERT_TRUE(a) << "no actor " << id;
        tap(a->getScreenX() + a->getWidth() / 2, a->getScreenY() + a->getHeight() / 2);
    }

    TemporaryFolder folder;
    // The device services the boot scene's audio calls reach.
    std::optional<NativeServices> native;
    std::optional<ManualAudio> audio;
    std::unique_ptr<EngineHarness> game;
    std::optional<platform::app::StageInput> input;
    std::string skipReason;

private:
    void send(platform::app::FingerPhase phase, double x, double y, int64_t finger)
    {
        input->finger(phase, finger, x, y, static_cast<uint32_t>(game->now));
    }
};

} // namespace zorvane::testsupport
