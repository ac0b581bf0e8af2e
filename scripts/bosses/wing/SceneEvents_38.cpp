/*
 * Plays the scene's part of the boss ending: it records the win, sends placed decor away or
 * together, fades actors by type and narrows a spotlight onto the view. Placed actors are reached
 * by id through eachPlaced(), which steps over absent ones, while the fades go by actor type. The
 * flower fade is a separate event that takes its size and duration from the script's fields.
 */
#include "scripts/bosses/wing/SceneEvents_38.h"

#include "scripts/GameIds.h"
#include "scripts/bosses/BossCompletion.h"
#include "scripts/bosses/wing/WingSceneDecor.h"

#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Actor.h"
#include "zorvane/utils/motion/Easing.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace scripts::bosses::wing {

using zorvane::behavior::ScaleUtils;
using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

constexpr int FIRST_FLOWER = 230, LAST_FLOWER = 246;

// An offset in pixels from where the actor stands, covered in 2 s: actor 105 goes 50 left and 400
// up, as y grows downwards.
struct Departure {
    int id;
    double dx, dy;
};
constexpr Departure DEPARTURES[] = {{105, -50, -400}, {104, 50, -400}, {100, -60, 400}, {99, 60, 400}};

struct TypeFade {
    int32_t type;
    double seconds;
};
constexpr TypeFade TYPE_FADES[] = {{365, 1.5}, {369, 1.2}, {92, 0.5}, {90, 1.7}, {333, 1.7}};

// Runs `act` on each placed actor of `ids` that the scene holds; the missing ones are named in
// one trace, so a scene with none of the decor says so once rather than a hundred times.
void eachPlaced(const std::string& what, const std::vector<int>& ids, const std::function<void(zorvane::models::Actor&)>& act)
{
    std::string missing;
    for (int id : ids) {
        auto a = zorvane::behavior::Script::getActor(id);
        // An actor that is found but dead or recycled counts as missing too.
        if (a && !a->dead && !a->recycled) act(*a);
        else missing += (missing.empty() ? "" : " ") + std::to_string(id);
    }
    if (!missing.empty()) zorvane::lang::trace("SceneEvents_38: " + what + " skips the actors missing here: " + missing);
}

} // namespace

SceneEvents_38::SceneEvents_38(int placeholder, const Value& engine) : GameSceneScript(placeholder, engine)
{
    // The left side is the name used in the game data, the right side the field as registerClass()
    // registers it; the two lists must agree.
    nameMap["Spotlight"] = "_Spotlight";
    nameMap["SpotlightScaledWidth"] = "_SpotlightScaledWidth";
    nameMap["SpotlightScaledHeight"] = "_SpotlightScaledHeight";
    nameMap["Size"] = "_Size";
    nameMap["Seconds"] = "_Seconds";
}

void SceneEvents_38::_customEvent_LevelCompleted() { recordBossCompletion("ArrowButtonOpen04"); }

void SceneEvents_38::_customEvent_CompletedEvent()
{
    _customEvent_LevelCompleted();
    std::vector<int> departing;
    for (const Departure& d : DEPARTURES) departing.push_back(d.id);
    eachPlaced("the departure", departing, [](zorvane::models::Actor& a) {
        // The callback receives just the actor, so its row is found again by id.
        for (const Departure& d : DEPARTURES)
            if (d.id == a.getID()) a.moveBy(d.dx, d.dy, 2, Easing::quadIn);
    });
    // A type with no live actor gives an empty list and passes without a trace.
    for (const TypeFade& f : TYPE_FADES)
        for (const auto& a : menu::liveActorsOfType(f.type)) a->fadeTo(0, f.seconds, Easing::quadIn);
    spotlight();
    std::vector<int> gathering;
    for (const DecorMove& m : DECOR_GATHERING) gathering.push_back(m.id);
    eachPlaced("the decor gathering", gathering, [](zorvane::models::Actor& a) {
        // These rows hold target positions, unlike the offsets of the departure, so the decor ends
        // at the same place wherever it started.
        for (const DecorMove& m : DECOR_GATHERING)
            if (m.id == a.getID()) a.moveTo(m.x, m.y, m.seconds, Easing::quadInOut);
    });
}

void SceneEvents_38::spotlight()
{
    auto light = menu::createOnFront(SPOTLIGHT_TYPE, getScreenX(), getScreenY());
    if (!light) {
        zorvane::lang::trace("SceneEvents_38: no spotlight (actor type " + std::to_string(SPOTLIGHT_TYPE) + ")");
        return;
    }
    _Spotlight = light;
    // Starts invisible, so that the fade below brings it in from nothing to 0.6.
    light->alpha = 0;
    ScaleUtils::setScale("width", getScreenWidth(), *light);
    ScaleUtils::setScale("height", getScreenHeight(), *light);
    // The scale that just covers the view is noted here, before the light is doubled, because it
    // is where the shrinking ends. If 200 percent covers the view, the light starts at 400 percent
    // and growTo() gets 2.
    _SpotlightScaledWidth = ScaleUtils::getScale("w", *light);
    _SpotlightScaledHeight = ScaleUtils::getScale("h", *light);
    light->setXCenter(getScreenXCenter());
    light->setYCenter(getScreenYCenter());
    ScaleUtils::setScale("width", getScreenWidth() * 2, *light);
    ScaleUtils::setScale("height", getScreenHeight() * 2, *light);
    light->fadeTo(0.6, 6, Easing::linear);
    light->growTo(_SpotlightScaledWidth / 100, _SpotlightScaledHeight / 100, 6, Easing::quadOut);
}

void SceneEvents_38::_customEvent_FadeOutFlowers()
{
    // NaN fails no ordinary comparison with 0, hence the finite tests. Zero seconds is let
    // through.
    if (!std::isfinite(_Size) || !std::isfinite(_Seconds) || _Seconds < 0) {
        zorvane::lang::trace("SceneEvents_38: flowers left alone: size " + std::to_string(_Size) + ", seconds " +
                             std::to_string(_Seconds));
        return;
    }
    std::vector<int> flowers;
    for (int id = FIRST_FLOWER; id <= LAST_FLOWER; ++id) flowers.push_back(id);
    // Capturing this is enough, as eachPlaced() runs the callback before it returns and keeps no
    // copy. With the defaults, 150 percent and 0.5 s, a flower grows to 1.5.
    eachPlaced("the flower fade", flowers, [this](zorvane::models::Actor& a) {
        a.growTo(_Size / 100, _Size / 100, _Seconds, Easing::linear);
        a.fadeTo(0, _Seconds, Easing::linear);
    });
}

void SceneEvents_38::registerClass()
{
    using T = SceneEvents_38;
    auto b = sceneClass<T>("SceneEvents_38");
    b ZV_FIELD(T, _Spotlight) ZV_FIELD(T, _SpotlightScaledWidth) ZV_FIELD(T, _SpotlightScaledHeight) ZV_FIELD(T, _Size)
        ZV_FIELD(T, _Seconds) ZV_METHOD(T, _customEvent_CompletedEvent) ZV_METHOD(T, _customEvent_FadeOutFlowers)
            ZV_METHOD(T, _customEvent_LevelCompleted);
    finishClass(b);
}

} // namespace scripts::bosses::wing
