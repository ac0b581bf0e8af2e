/*
 * Prepares a scene of level buttons and moves its pointer actor through the tutorial. init hides
 * the pointer once the tutorial flag is set; until then it hides a list of other actors instead.
 * Each press event then looks at the buttons and switches the pointer between Stage1, Transition
 * and Stage2.
 */
#include "scripts/SceneEvents_16.h"

#include "zorvane/behavior/Script.h"

namespace scripts {

namespace {

constexpr int LEVEL_BUTTON_TYPE = 63;
constexpr int MOVED_ACTOR = 185;
constexpr int HIDDEN_DURING_TUTORIAL[] = {101, 100, 98, 74, 102, 104, 79, 105, 186, 187, 185, 189, 191, 192, 193};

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
            if (auto hidden = getActor(id)) hidden->alpha = 0;
        }
    }
    startAmbience(60);
    jingleLater();
    musicLater(521, 0.4);
}

void SceneEvents_16::_customEvent_PressedLevel()
{
    // Worked out afresh on each event; one button showing In_Open or In_Completed is enough.
    _LevelPressed = false;
    for (const menu::ActorRef& button : menu::liveActorsOfType(LEVEL_BUTTON_TYPE)) {
        const std::string shown = button->getValue("LevelButtonBehavior", "_NormalAnimation").toString();
        if (shown == "In_Open" || shown == "In_Completed") _LevelPressed = true;
    }
    auto pointer = getActor(POINTER);
    if (!pointer) return;
    const std::string at = pointer->getAnimation();
    if (_LevelPressed) {
        if (at != "Stage1") return;
        pointer->setAnimation("Transition");
        std::weak_ptr<zorvane::models::Actor> weak = pointer;
        // The animation is checked again because another event within the 600 ms may have sent the
        // pointer back to Stage1. The weak pointer keeps the timer from holding the actor alive.
        menu::after(600, nullptr, [weak] {
            auto p = weak.lock();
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
