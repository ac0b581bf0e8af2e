/*
 * Prepares world one's page and moves its tutorial pointer as level buttons are selected. `init`
 * either hides the pointer, once the tutorial is completed, or hides a fixed set of placed actors
 * together with the numbers under hidden level buttons. `_customEvent_PressedLevel` then works out
 * the selection afresh from the buttons' own state, so it keeps no record of which button was
 * pressed.
 */
#include "scripts/frontend/SceneEvents_16.h"

#include "scripts/level/LevelSupport.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/BehaviorManager.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/models/Actor.h"

namespace scripts {

namespace {

constexpr int LEVEL_BUTTON_TYPE = 63;
constexpr int MOVED_ACTOR = 185;
constexpr int HIDDEN_DURING_TUTORIAL[] = {101, 100, 98, 74, 102, 104, 79, 105, 186, 187, 185, 189, 191, 192, 193};
// How far below a level button's bottom edge its number may start, scene pixels.
constexpr double LABEL_GAP = 24;

// A level button's number stands just under it as a plain actor of its own (no behaviour): it
// hides with its button, or the page would show a number under nothing.
void hideLabelOf(const zorvane::models::Actor& button)
{
    auto* engine = zorvane::Engine::engine.get();
    if (!engine) return;
    const double left = button.getX(false), right = left + button.getWidth();
    const double bottom = button.getY(false) + button.getHeight();
    engine->allActors.forEach([&](int32_t, const menu::ActorRef& a) {
        // The number is found by position alone, so other layers and actors that are dead or
        // recycled are ruled out first.
        if (!a || a.get() == &button || a->dead || a->recycled || a->layer.lock() != button.layer.lock()) return;
        if (a->behaviors && !a->behaviors->behaviors.empty()) return;
        const double top = a->getY(false);
        // The number's centre must lie within the button's width and its top near the bottom edge:
        // with the edge at 200, tops from 196 to 224 match.
        if (a->getXCenter() >= left && a->getXCenter() <= right && top >= bottom - 4 && top <= bottom + LABEL_GAP)
            a->alpha = 0;
    });
}

} // namespace

void SceneEvents_16::init()
{
    centreCamera();
    hideCoinBoxCover("CoinBoxUnlocked01", {186, 187});
    if (menu::gameFlag("Tutorial_LevelSelect01_Completed")) {
        if (auto pointer = getActor(POINTER)) pointer->alpha = 0;
    } else {
        if (auto moved = getActor(MOVED_ACTOR)) {
            moved->setX(0);
            moved->setY(0);
        }
        for (int id : HIDDEN_DURING_TUTORIAL) {
            auto hidden = getActor(id);
            if (!hidden) continue;
            hidden->alpha = 0;
            if (level::typeOf(hidden) == LEVEL_BUTTON_TYPE) hideLabelOf(*hidden);
        }
    }
    startAmbience(60);
    jingleLater();
    musicLater(521, 0.4);
}

void SceneEvents_16::_customEvent_PressedLevel()
{
    _LevelPressed = false;
    for (const menu::ActorRef& button : menu::liveActorsOfType(LEVEL_BUTTON_TYPE)) {
        const std::string shown = button->getValue("LevelButtonBehavior", "_NormalAnimation").toString();
        // One button in either animation is enough; with none, the flag stays false and the
        // pointer goes back.
        if (shown == "In_Open" || shown == "In_Completed") _LevelPressed = true;
    }
    auto pointer = getActor(POINTER);
    if (!pointer) return;
    const std::string at = pointer->getAnimation();
    if (_LevelPressed) {
        // Only "Stage1" may start the change, so a repeated event does not restart "Transition".
        if (at != "Stage1") return;
        pointer->setAnimation("Transition");
        std::weak_ptr<zorvane::models::Actor> weak = pointer;
        menu::after(600, nullptr, [weak] {
            auto p = weak.lock();
            // If the selection was dropped within the 600 ms, the pointer is at "Stage1" again and
            // must stay there.
            if (p && p->getAnimation() == "Transition") p->setAnimation("Stage2");
        });
    } else if (at == "Stage2" || at == "Transition") {
        pointer->setAnimation("Stage1");
    }
}

void SceneEvents_16::registerClass()
{
    using T = SceneEvents_16;
    auto builder = sceneClass<T>("SceneEvents_16");
    builder ZV_FIELD(T, _LevelPressed) ZV_FIELD(T, _RandomNumber) ZV_METHOD(T, _customEvent_PressedLevel);
    finishClass(builder);
}

} // namespace scripts
