#pragma once

// The input services wired as a running engine wires them, with the stand-in engine of the
// script tests: a stage with the engine's root on it, the window's input delivered to the
// stage, and logic steps that make the engine's input calls in the engine's order.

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
#include "zorvane/models/Joystick.h"
#include "zorvane/utils/motion/TweenManager.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace zorvane::testsupport {

class InputFixture : public doubles::ScriptFixture {
protected:
    void SetUp() override
    {
        ScriptFixture::SetUp();
        resetInput();
        Engine::stage = stage;
        // The root covers the stage, as the scene's backgrounds do, so touches land on it.
        root->graphics.beginFill(0x000000);
        root->graphics.drawRect(0, 0, stage->stageWidth, stage->stageHeight);
        root->graphics.endFill();
        stage->addChild(root);
        InputEngine::link = {.engine = engine, .root = root, .keyPollOccurred = false};
        Input::enable();
        Input::define(Engine::INTERNAL_SHIFT, {16});
        Input::define(Engine::INTERNAL_CTRL, {17});
        Input::define(Engine::INTERNAL_COMMAND, {15});
    }
    void TearDown() override
    {
        resetInput();
        ScriptFixture::TearDown();
    }
    static void resetInput()
    {
        models::Joystick::resetStatics();
        Input::resetStatics();
        gestures::QorGestureAgent::resetStatics();
        utils::motion::TweenManager::resetStatics();
        platform::device::setAccelerometer(std::nullopt);
        InputEngine::resetStatics();
        Engine::resetStatics();
        Config::keys.reset();
    }

    // One logic step as the engine's loop makes it, then the input update that follows it:
    // tweens, the key polling (with its flag), `during` (the scene's and actors' update
    // listeners and the actor pass), the end of the flag, the input update.
    void step(const std::function<void()>& during = {})
    {
        utils::motion::TweenManager::update(Engine::STEP_SIZE);
        bool polled = false;
        for (const std::string& name : engine->whenKeyPressedEvents->keys) {
            polled = true;
            const bool isPressed = Input::pressed(name), isReleased = Input::released(name);
            if (isPressed || isReleased)
                event::dispatch(engine->whenKeyPressedEvents->getEvent(name), {lang::Value(isPressed), lang::Value(isReleased)});
        }
        if (polled) InputEngine::link.keyPollOccurred = true;
        if (during) during();
        InputEngine::link.keyPollOccurred = false;
        Input::update();
        clock += Engine::STEP_SIZE;
    }

    // The window's input between logic steps, in stage pixels, at the current clock.
    void fingerDown(int64_t finger, double x, double y) { input.finger(platform::app::FingerPhase::Down, finger, x, y, clock); }
    void fingerMove(int64_t finger, double x, double y) { input.finger(platform::app::FingerPhase::Move, finger, x, y, clock); }
    void fingerUp(int64_t finger, double x, double y) { input.finger(platform::app::FingerPhase::Up, finger, x, y, clock); }
    void key(bool down, int code) { input.key(down, code, 0, {}); }

    platform::display::StagePtr stage = platform::display::Stage::create(320, 480);
    std::shared_ptr<platform::display::Sprite> root = std::make_shared<platform::display::Sprite>();
    platform::app::StageInput input{stage};
    uint32_t clock = 1000; // ms
};

} // namespace zorvane::testsupport
