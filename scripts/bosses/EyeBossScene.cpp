/*
 * Stages the arena around the eye. init() hides the placed actors, then timers fade them in by
 * type, and at 2000 ms one of them hands control to the eye. From there scene and eye share state
 * only through the eye behaviour's attributes, by name: the scene sets two of them to start it and
 * reads the avalanche flag at each update. Actors are looked up again whenever a step runs, so one
 * that is gone by then is passed over.
 */
#include "scripts/bosses/EyeBossScene.h"

#include "scripts/GameIds.h"
#include "scripts/bosses/BossCompletion.h"
#include "scripts/frontend/MenuSupport.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Actor.h"
#include "zorvane/utils/motion/Easing.h"

#include <initializer_list>

namespace scripts::bosses {

using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

constexpr int EYE = 103;
constexpr int SHADE = 109;
// Each pair (below, above): the first is kept just under the second.
constexpr int Z_PAIRS[][2] = {{110, 108}, {111, 107}};
constexpr const char* EYE_BEHAVIOR = "Boss02_EyeBehavior";
constexpr int SNOWBALL_TYPE = 317;
constexpr int FIGHT_MUSIC = 589;

void eachLive(std::initializer_list<int> types, const std::function<void(zorvane::models::Actor&)>& step)
{
    for (int type : types)
        for (const auto& a : menu::liveActorsOfType(type)) step(*a);
}

void fadeIn(std::initializer_list<int> types)
{
    eachLive(types, [](zorvane::models::Actor& a) { a.fadeTo(1, 0.5, Easing::linear); });
}

// The end fade: every live actor of the types fades out growing to twice its size.
void fadeOutGrowing(std::initializer_list<int> types)
{
    eachLive(types, [](zorvane::models::Actor& a) {
        a.fadeTo(0, 1.0, Easing::quadIn);
        a.growTo(2.0, 2.0, 1.0, Easing::quadIn);
    });
}

menu::ActorRef placed(int id)
{
    // The trace makes a missing id visible once at setup; the per-step handler uses plain getActor
    // so that it does not trace at every update.
    auto a = zorvane::behavior::Script::getActor(id);
    if (!a) zorvane::lang::trace("Eye boss arena: placed actor " + std::to_string(id) + " is missing; its steps are skipped");
    return a;
}

} // namespace

void SceneEvents_37::init()
{
    eachLive({SPIKE_HOLE_TYPE, 300, 315, 333, 84, 19}, [](zorvane::models::Actor& a) { a.alpha = 0; });
    if (auto shade = placed(SHADE)) shade->moveToBottom();
    // Called only for the trace: the returned actors are dropped, and _event_Updating fetches them
    // again.
    for (const auto& pair : Z_PAIRS)
        for (int id : pair) placed(id);
    if (auto* engine = zorvane::Engine::engine.get())
        addListener(engine->whenUpdated, zorvane::lang::getMember(shared_from_this(), "_event_Updating"));
    // Timers bound to no actor; at 2000 ms the music comes first and the eye last.
    menu::after(2000, nullptr, [] {
        // The music option is read when the timer fires, so a change during the first two seconds
        // still counts.
        if (!menu::musicOn()) return;
        loopSoundOnChannel(getSound(FIGHT_MUSIC), menu::MUSIC_CHANNEL);
        setVolumeForChannel(0.5, menu::MUSIC_CHANNEL);
    });
    menu::after(1000, nullptr, [] { fadeIn({84, 19}); });
    menu::after(1300, nullptr, [] { fadeIn({315}); });
    menu::after(1500, nullptr, [] { fadeIn({300, 333}); });
    menu::after(2000, nullptr, [] {
        fadeIn({SPIKE_HOLE_TYPE});
        if (auto shade = getActor(SHADE)) shade->fadeTo(0, 0.5, Easing::quadIn);
    });
    menu::after(2000, nullptr, [] {
        auto eye = placed(EYE);
        if (!eye) return;
        // `_Moving` lets the eye's step handler run its patrol, and `_ReadyForNewSpikeHole` lets
        // it start the first hole activation. Without the second no cycle begins, because the
        // cycles raise that flag again only at or near their own end.
        eye->setValue(EYE_BEHAVIOR, "_Moving", Value(true));
        eye->setValue(EYE_BEHAVIOR, "_ReadyForNewSpikeHole", Value(true));
    });
}

void SceneEvents_37::_event_Updating(double)
{
    if (!behaviorEnabled()) return;
    // Set anew at each step, so a later change of either actor's order is corrected. With 108 at
    // index 7, actor 110 is put at 6.
    for (const auto& pair : Z_PAIRS) {
        auto below = getActor(pair[0]), above = getActor(pair[1]);
        if (below && above) below->setZIndex(above->getZIndex() - 1);
    }
    auto eye = getActor(EYE);
    // The type is checked before asBool, so an attribute that holds no boolean counts as no
    // avalanche.
    if (!eye || !eye->getValue(EYE_BEHAVIOR, "_AvalancheIsActive").isBool() ||
        !eye->getValue(EYE_BEHAVIOR, "_AvalancheIsActive").asBool())
        return;
    for (const auto& snowball : menu::liveActorsOfType(SNOWBALL_TYPE)) snowball->moveToTop();
}

void SceneEvents_37::_customEvent_LevelCompleted() { recordBossCompletion("ArrowButtonOpen03"); }

void SceneEvents_37::_customEvent_EndEvent()
{
    // The groups start at 0, 200, 300, 400 and 500 ms and each fade lasts 1 s, so the last ends
    // about 1500 ms in. Each group is collected when its timer fires.
    fadeOutGrowing({310, 315, 55, 23});
    menu::after(200, nullptr, [] { fadeOutGrowing({SPIKE_HOLE_TYPE, 84}); });
    menu::after(300, nullptr, [] { fadeOutGrowing({300}); });
    menu::after(400, nullptr, [] { fadeOutGrowing({333}); });
    menu::after(500, nullptr, [] { fadeOutGrowing({19}); });
}

void SceneEvents_37::registerClass()
{
    using T = SceneEvents_37;
    auto b = sceneClass<T>("SceneEvents_37");
    b ZV_METHOD(T, _event_Updating) ZV_METHOD(T, _customEvent_LevelCompleted) ZV_METHOD(T, _customEvent_EndEvent);
    finishClass(b);
}

} // namespace scripts::bosses
