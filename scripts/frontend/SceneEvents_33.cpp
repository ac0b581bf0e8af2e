/*
 * Sets up a menu page on which two one-shot timers, both started in init, first nudge a decor
 * actor and then send it away. Each timer looks the actor up again by id, so a page without it
 * skips that step.
 */
#include "scripts/frontend/SceneEvents_33.h"

#include "zorvane/behavior/Script.h"
#include "zorvane/utils/motion/Easing.h"

namespace scripts {

namespace {

constexpr int DECOR = 275;

} // namespace

void SceneEvents_33::init()
{
    centreCamera();
    menu::after(600, nullptr, [] {
        auto decor = getActor(DECOR);
        if (!decor) return;
        decor->moveBy(-3, -8, 0.4, zorvane::utils::motion::Easing::elasticOut);
        decor->setAnimation("Moving");
        menu::playEffectIfOn(599);
    });
    menu::after(1000, nullptr, [] {
        auto decor = getActor(DECOR);
        if (!decor) return;
        // The 0.4 s move begun at 600 ms is due to end just as this velocity takes over.
        decor->setXVelocity(8);
        decor->setYVelocity(-3);
        decor->killSelfAfterLeavingScreen();
    });
    hideCoinBoxCover("CoinBoxUnlocked04", {276});
    startAmbience(60);
    jingleLater();
    musicLater(597, 0.4);
}

void SceneEvents_33::registerClass()
{
    auto builder = sceneClass<SceneEvents_33>("SceneEvents_33");
    builder ZV_FIELD(SceneEvents_33, _RandomNumber);
    finishClass(builder);
}

} // namespace scripts
