/*
 * Steers the level controller's camera by writing its scene attributes when the hero enters one of
 * six regions. init starts with the camera stopped and looking up, and ties each region to its
 * handler. Four handlers only switch those flags; the other two start a glide, in which a tween
 * moves _NewYPosition and _event_Updating copies it into _cameraY until a timer clears
 * _ChangeCameraPos.
 */
#include "scripts/scenes/SceneEvents_25.h"

#include "scripts/level/LevelSupport.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/models/Region.h"
#include "zorvane/utils/motion/Easing.h"
#include "zorvane/utils/motion/TweenFloat.h"

namespace scripts {

using zorvane::lang::Value;
using zorvane::utils::motion::Easing;
using zorvane::utils::motion::TweenFloat;

namespace {

constexpr const char* GLIDE_KEY = "_NewYPosition";
constexpr double GLIDE_MS = 1000;

} // namespace

SceneEvents_25::SceneEvents_25(int placeholder, const Value& engine)
    : LevelSceneScript(placeholder, engine, "", {"Level_Boss_01"})
{
    nameMap["New-Y-Position"] = "_NewYPosition";
    nameMap["ChangeCameraPos"] = "_ChangeCameraPos";
}

void SceneEvents_25::init()
{
    setValueForScene(level::LEVEL_BEHAVIOR, "_CameraStop", Value(true));
    setValueForScene(level::LEVEL_BEHAVIOR, "_CameraLookUp", Value(true));
    auto self = shared_from_this();
    if (auto* engine = zorvane::Engine::engine.get()) addListener(engine->whenUpdated, zorvane::lang::getMember(self, "_event_Updating"));
    // The index is the region id, so the order matters: entry 3 ties region 3 to
    // _event_CamRegionOff2. A region that is not found is passed over, and the others keep their
    // handlers.
    const char* handlers[] = {"_event_CamRegionOn1", "_event_CamRegionOff1", "_event_CamRegionOn2",
                              "_event_CamRegionOff2", "_event_CamRegionOn3", "_event_CheckpointRegion"};
    for (int id = 0; id < 6; ++id) {
        if (auto region = getRegion(id)) addActorEntersRegionListener(region, zorvane::lang::getMember(self, handlers[id]));
    }
}

void SceneEvents_25::_event_Updating(double)
{
    // Without the _ChangeCameraPos test, _cameraY would be overwritten with the last glide's
    // height in every step.
    if (behaviorEnabled() && _ChangeCameraPos) setValueForScene(level::LEVEL_BEHAVIOR, "_cameraY", Value(_NewYPosition));
}

void SceneEvents_25::_event_CamRegionOn1(const Value& actor)
{
    if (heroEntering(actor)) setValueForScene(level::LEVEL_BEHAVIOR, "_CameraStop", Value(false));
}

void SceneEvents_25::_event_CamRegionOff1(const Value& actor)
{
    if (heroEntering(actor) && !getValueForScene(level::LEVEL_BEHAVIOR, "_CameraStop").asBool())
        setValueForScene(level::LEVEL_BEHAVIOR, "_CameraStop", Value(true));
}

void SceneEvents_25::_event_CamRegionOn2(const Value& actor)
{
    if (!heroEntering(actor)) return;
    setValueForScene(level::LEVEL_BEHAVIOR, "_CameraStop", Value(false));
    setValueForScene(level::LEVEL_BEHAVIOR, "_CameraLookUp", Value(false));
}

void SceneEvents_25::_event_CamRegionOff2(const Value& actor)
{
    if (heroEntering(actor)) glide(1952, true);
}

void SceneEvents_25::_event_CamRegionOn3(const Value& actor)
{
    if (heroEntering(actor)) glide(2177, false);
}

void SceneEvents_25::_event_CheckpointRegion(const Value& actor)
{
    if (heroEntering(actor)) setValueForScene(level::LEVEL_BEHAVIOR, "_CameraStop", Value(false));
}

// Glides the camera from its present height to `height`; `hold` also sets _CameraStop, which is
// otherwise left as it stands.
void SceneEvents_25::glide(double height, bool hold)
{
    const double from = menu::number(getValueForScene(level::LEVEL_BEHAVIOR, "_cameraY"));
    // Takes over the controller's height first, so that no copy made before the tween's first
    // update can make the camera jump to an old value. From 1800, glide(1952, true) passes 1876
    // halfway through the second.
    _NewYPosition = from;
    if (hold) setValueForScene(level::LEVEL_BEHAVIOR, "_CameraStop", Value(true));
    // On the first glide the map yields null and the tween is made below; later glides find it and
    // restart it with its callback in place.
    auto tween = std::dynamic_pointer_cast<TweenFloat>(attributeTweens[GLIDE_KEY]);
    if (!tween) {
        tween = std::make_shared<TweenFloat>();
        attributeTweens[GLIDE_KEY] = tween;
        // The script keeps the tween in attributeTweens, so a callback holding either of them
        // strongly would form a cycle that never frees them.
        std::weak_ptr<SceneEvents_25> weak = std::static_pointer_cast<SceneEvents_25>(shared_from_this());
        std::weak_ptr<TweenFloat> weakTween = tween;
        tween->doOnUpdate([weak, weakTween] {
            auto self = weak.lock();
            auto t = weakTween.lock();
            if (self && t) self->_NewYPosition = t->value;
        });
    }
    tween->tween(_NewYPosition, height, Easing::quadInOut, static_cast<int32_t>(GLIDE_MS));
    _ChangeCameraPos = true;
    std::weak_ptr<SceneEvents_25> weak = std::static_pointer_cast<SceneEvents_25>(shared_from_this());
    // The delay equals the tween's length; the weak pointer lets the script go before it runs out.
    menu::after(GLIDE_MS, nullptr, [weak] {
        if (auto self = weak.lock()) self->_ChangeCameraPos = false;
    });
}

void SceneEvents_25::registerClass()
{
    using T = SceneEvents_25;
    auto b = sceneClass<T>("SceneEvents_25");
    b ZV_FIELD(T, _NewYPosition) ZV_FIELD(T, _ChangeCameraPos) ZV_METHOD(T, _event_Updating)
        ZV_METHOD(T, _event_CamRegionOn1) ZV_METHOD(T, _event_CamRegionOff1) ZV_METHOD(T, _event_CamRegionOn2)
            ZV_METHOD(T, _event_CamRegionOff2) ZV_METHOD(T, _event_CamRegionOn3) ZV_METHOD(T, _event_CheckpointRegion)
                ZV_METHOD(T, _customEvent_StageUnlock);
    finishClass(b);
}

} // namespace scripts
