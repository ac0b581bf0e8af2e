/*
 * Two actor behaviours that do their work in a handler on their actor's whenUpdated event. The
 * first eases a camera position towards the actor's height and hands it to the engine; the second
 * sets the actor's drawing order relative to the hero. Each init looks its handler up by name, so
 * that string must match the method listed in registerClass.
 */
#include "scripts/hero/Design_41_41_SmartCamera.h"

#include "scripts/level/LevelSupport.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Trace.h"

#include <algorithm>
#include <cmath>

namespace scripts {

using zorvane::lang::Value;

Design_41_41_SmartCamera::Design_41_41_SmartCamera(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : GameActorScript(placeholder, actor, engine)
{
    const char* names[][2] = {{"Actor", "actor"}, {"cameraX", "_cameraX"}, {"cameraY", "_cameraY"},
                              {"Horizontal Easing", "_HorizontalEasing"}, {"maxX", "_maxX"}, {"leftX", "_leftX"},
                              {"Backwards Distance", "_BackwardsDist"}, {"Started?", "_Started"},
                              {"Vertical Easing", "_VerticalEasing"}, {"Look-Ahead Distance", "_LookAheadDistance"},
                              {"Facing Left?", "_FacingLeft"}, {"lookAhead", "_lookAhead"}, {"lookAhead2", "_lookAhead2"},
                              {"Look Left Control", "_LookLeftControl"}, {"Look Right Control", "_LookRightControl"}};
    for (const auto& [display, field] : names) nameMap[display] = field;
}

void Design_41_41_SmartCamera::init()
{
    auto a = ownActor();
    if (!a) return;
    _cameraX = getSceneWidth() * 0.5;
    // Starting at the actor's own height spares the view a long glide from 0.
    _cameraY = a->getYCenter();
    // The clamp and the added 1 keep the divisor at 1 or more: 16 becomes 17, and 0 or a negative
    // value becomes 1, which reaches the target in one step. Each run of init adds another 1, so
    // it should run once per object.
    _HorizontalEasing = std::max(_HorizontalEasing, 0.0) + 1;
    _VerticalEasing = std::max(_VerticalEasing, 0.0) + 1;
    std::weak_ptr<Design_41_41_SmartCamera> weak = std::static_pointer_cast<Design_41_41_SmartCamera>(shared_from_this());
    menu::after(20, actor.lock(), [weak] {
        if (auto self = weak.lock()) self->_Started = true;
    });
    addListener(a->whenUpdated, zorvane::lang::getMember(shared_from_this(), "_event_Updating"));
}

void Design_41_41_SmartCamera::_event_Updating(double)
{
    auto a = ownActor();
    auto* engine = zorvane::Engine::engine.get();
    if (!behaviorEnabled() || !a || !engine) return;
    const double y = a->getYCenter();
    const double h = getScreenHeight();
    const double scene = getSceneHeight();
    // The target stays half a screen away from the scene's edges. With a screen of 480 and a scene
    // of 1000, y = 100 gives 240 and y = 900 gives 760, while y = 500 is used as it is.
    double target = y;
    if (y <= h * 0.5) target = h * 0.5;
    else if (y >= scene - h * 0.5) target = scene - h * 0.5;
    // Each step covers a fixed share of the remaining gap, so the camera slows as it gets near:
    // with a divisor of 17, a gap of 170 moves it by 10 and leaves 160.
    _cameraY = _cameraY + (target - _cameraY) / _VerticalEasing;
    engine->moveCamera(_cameraX, _cameraY);
}

void Design_41_41_SmartCamera::registerClass()
{
    using T = Design_41_41_SmartCamera;
    auto b = actorClass<T>("Design_41_41_SmartCamera");
    b ZV_FIELD(T, _cameraX) ZV_FIELD(T, _cameraY) ZV_FIELD(T, _HorizontalEasing) ZV_FIELD(T, _maxX) ZV_FIELD(T, _leftX)
        ZV_FIELD(T, _BackwardsDist) ZV_FIELD(T, _Started) ZV_FIELD(T, _VerticalEasing) ZV_FIELD(T, _LookAheadDistance)
            ZV_FIELD(T, _FacingLeft) ZV_FIELD(T, _lookAhead) ZV_FIELD(T, _lookAhead2) ZV_FIELD(T, _LookLeftControl)
                ZV_FIELD(T, _LookRightControl) ZV_METHOD(T, _event_Updating);
    finishClass(b);
}

void Design_95_95_LayerOrderBehavior::init()
{
    // With several live heroes the last in the list is kept.
    for (const auto& hero : level::liveHeroes()) _Player = hero;
    if (auto a = ownActor())
        addListener(a->whenUpdated, zorvane::lang::getMember(shared_from_this(), "_event_Updating"));
}

void Design_95_95_LayerOrderBehavior::_event_Updating(double)
{
    auto a = ownActor();
    if (!behaviorEnabled() || !a) return;
    if (!_Player) {
        // No hero to stand in front of or behind: the order stays as it is, said once.
        if (!heroMissingTraced) zorvane::lang::trace("LayerOrderBehavior: no hero; the drawing order stays");
        heroMissingTraced = true;
        return;
    }
    const std::string shown = a->getAnimation();
    const bool matches = shown == "Out" || shown == "Normal" || shown == "Shaking";
    // Rounding comes before the comparison, so differences below a pixel don't make the order
    // flicker: 99.6 against 100.4 is 100 against 100, which doesn't count as above and gives -1.
    const int offset = matches && std::round(a->getY()) < std::round(_Player->getY()) ? 1 : -1;
    a->setZIndex(_Player->getZIndex() + offset);
}

void Design_95_95_LayerOrderBehavior::registerClass()
{
    using T = Design_95_95_LayerOrderBehavior;
    auto b = actorClass<T>("Design_95_95_LayerOrderBehavior");
    b ZV_FIELD(T, _Player) ZV_METHOD(T, _event_Updating);
    finishClass(b);
}

} // namespace scripts
