#pragma once

// The input services inside a real engine: the crate game with a colour background run by the
// engine harness, the window's input delivered to the stage between logic steps, and steps that are the engine's own (key polling, the scene's update listeners, the
// actor pass, then the input update).

#include "support/EngineGames.h"
#include "support/EngineHarness.h"
#include "support/TestScripts.h"

#include "platform/app/StageInput.h"
#include "platform/device/Accelerometer.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "zorvane/Config.h"
#include "zorvane/Engine.h"
#include "zorvane/Input.h"
#include "zorvane/InputEngine.h"
#include "zorvane/event/EventDispatcher.h"
#include "zorvane/gestures/QorGestureAgent.h"
#include "zorvane/lang/Function.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/Joystick.h"
#include "zorvane/utils/motion/TweenManager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace zorvane::testsupport {

// The element ID of the crate that the input games place.
inline constexpr int32_t INPUT_CRATE_ID = 5;

class InputFixture : public doubles::ScriptFixture {
protected:
    void SetUp() override
    {
        // The script classes first: the harness then installs its engine as the scripts' engine.
        ScriptFixture::SetUp();
        platform::device::setAccelerometer(std::nullopt);
        Config::keys.reset();
        auto description = crateGame();
        placeCrate(description, INPUT_CRATE_ID, 100, 100);
        // A colour background covers the stage, so touches land in the engine's root (whose
        // gesture agent reads them) wherever no actor stands.
        description.scenes.front().background = tools::builder::SceneColour{.color1 = 0xFF102030};
        game.emplace(description, HarnessOptions{.sceneID = 1});
        engine = game->enginePtr();
        root = game->root;
        stage = game->stage;
        crate = engine->getActor(INPUT_CRATE_ID);
    }
    void TearDown() override
    {
        crate.reset();
        engine.reset();
        root.reset();
        stage.reset();
        game.reset();
        platform::device::setAccelerometer(std::nullopt);
        ScriptFixture::TearDown();
    }

    // One logic step of the engine, with `during` run where the scene's update listeners run:
    // after the key polling, before the actor pass and the input update that ends the step.
    void step(const std::function<void()>& during = {})
    {
        lang::Value listener;
        if (during) {
            listener = lang::Function::closure([&during](const lang::Args&) {
                during();
                return lang::Value();
            });
            engine->whenUpdated->add(listener);
        }
        game->steps(1);
        if (during) engine->whenUpdated->remove(listener);
        clock += static_cast<uint32_t>(Engine::STEP_SIZE);
    }

    // The window's input between logic steps, in stage pixels. Events carry `clock` (ms), which
    // the gesture tests move by hand; the engine's own timer only moves with the steps.
    void fingerDown(int64_t finger, double x, double y) { input().finger(platform::app::FingerPhase::Down, finger, x, y, clock); }
    void fingerMove(int64_t finger, double x, double y) { input().finger(platform::app::FingerPhase::Move, finger, x, y, clock); }
    void fingerUp(int64_t finger, double x, double y) { input().finger(platform::app::FingerPhase::Up, finger, x, y, clock); }
    void key(bool down, int code) { game->key(down, code); }
    platform::app::StageInput& input() { return *game->input; }

    std::optional<EngineHarness> game;
    std::shared_ptr<Engine> engine;                       // the harness's engine, for the test's length
    std::shared_ptr<HarnessRoot> root;
    platform::display::StagePtr stage;
    models::ActorPtr crate;                               // the placed crate, a real actor of the scene
    uint32_t clock = 1000; // ms
};

} // namespace zorvane::testsupport
