/*
 * Pauses and resumes an actor, tests the pointer against it, starts its tweens, and reaches its
 * behaviours, stored values and simulation flags. The tween calls take the actor's current state
 * as their start and hand it, with the duration turned from seconds to milliseconds, to one of the
 * channels in tweenProps. Pausing stops those channels, the behaviours' script tweens and the
 * physics body together. The other mouse queries rest on isMouseOver, which brings the pointer and
 * the actor's bounds into the same coordinates. Physics steps are taken only in NORMAL_PHYSICS
 * mode with a body present.
 */
#include "zorvane/models/Actor.h"

#include "physics/World.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/BehaviorManager.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Numbers.h"
#include "zorvane/lang/ValueMap.h"
#include "zorvane/models/ActorPointer.h"
#include "zorvane/models/actor/ActorTweenProperties.h"
#include "zorvane/models/scene/Layer.h"

#include <cmath>

namespace zorvane::models {

namespace {

// Negative and NaN durations end the tween at once; huge ones last about 24 days.
int32_t milliseconds(double seconds) { return lang::durationMilliseconds(seconds); }

// The attribute tweens of every behaviour's script.
void pauseScriptTweens(behavior::BehaviorManager* manager, bool paused)
{
    if (manager == nullptr) return;
    for (const auto& behavior : manager->behaviors) {
        if (!behavior || !behavior->script) continue;
        for (const auto& [attribute, tween] : behavior->script->attributeTweens) {
            // The cast picks out the entries that are TweenObjects; an entry of another type, or a
            // null one, is skipped.
            if (auto running = std::dynamic_pointer_cast<utils::motion::TweenObject>(tween)) running->paused = paused;
        }
    }
}

} // namespace

// Type-less actors (the camera, regions, terrain) are never pausable, so pausing the game
// passes them by.
bool Actor::isPausable() const { return type && type->pausable; }

void Actor::pause()
{
    if (!isPausable()) return;
    tweenProps->pause();
    pauseScriptTweens(behaviors.get(), true);
    paused = true;
    if (physicsMode == NORMAL_PHYSICS && body != nullptr) physics::setPaused(*body, true);
}

void Actor::unpause()
{
    // The same check as in pause, so an actor that is not pausable is left untouched in both
    // directions.
    if (!isPausable()) return;
    tweenProps->unpause();
    pauseScriptTweens(behaviors.get(), false);
    paused = false;
    if (physicsMode == NORMAL_PHYSICS && body != nullptr) physics::setPaused(*body, false);
}

bool Actor::isMouseOver()
{
    const PointerState pointer = pointerState();
    const double scale = Engine::SCALE;
    double px;
    double py;
    auto game = engine.lock();
    if (isHUD && game && game->hudLayer) {
        px = (pointer.x - game->hudLayer->x) / scale;
        py = (pointer.y - game->hudLayer->y) / scale;
    } else {
        auto current = layer.lock();
        // Without a layer the actor scrolls fully with the camera. With a factor of 0.5 and the
        // camera at 200, the pointer gains 100 before the division by the scale.
        const double fx = current ? current->scrollFactorX : 1;
        const double fy = current ? current->scrollFactorY : 1;
        px = (pointer.x + Engine::cameraX * fx) / scale;
        py = (pointer.y + Engine::cameraY * fy) / scale;
    }
    // An origin away from the centre needs the corner refreshed before colX and colY are read
    // below.
    if (physicsMode != NORMAL_PHYSICS && (currOrigin.x != cacheWidth * 0.5 || currOrigin.y != cacheHeight * 0.5)) {
        refreshCollisionCorner();
    }
    const double sx = std::abs(realScaleX);
    const double sy = std::abs(realScaleY);
    // Scaling spreads the box about the origin, not the corner. With colX 200, width 100, origin
    // 50 and scale 2, left is 150 and right 350, so the origin stays at 250.
    double left = colX - (sx - 1) * currOrigin.x;
    double top = colY - (sy - 1) * currOrigin.y;
    double right = left + cacheWidth * sx;
    double bottom = top + cacheHeight * sy;
    if (rotation != 0) {
        const double t = rotation * 0.01745329251994278;
        const double pivotX = left + sx * currOrigin.x;
        const double pivotY = top + sy * currOrigin.y;
        const double dx = px - pivotX;
        const double dy = py - pivotY;
        // Turns the pointer back by the actor's angle about the scaled origin, so the upright box
        // can be tested. At 90 degrees, a pointer 10 below the pivot lands 10 to its right.
        px = pivotX + dx * std::cos(t) + dy * std::sin(t);
        py = pivotY - dx * std::sin(t) + dy * std::cos(t);
    }
    if (isHUD && game && !game->isHUDZoomable) {
        left /= game->zoomMultiplier;
        top /= game->zoomMultiplier;
        right /= game->zoomMultiplier;
        bottom /= game->zoomMultiplier;
    }
    // The right and bottom edges are excluded, so boxes that touch do not both claim a pointer on
    // their shared edge.
    return left <= px && px < right && top <= py && py < bottom;
}

bool Actor::isMouseHover() { return isMouseOver() && !pointerState().down; }
bool Actor::isMouseDown() { return isMouseOver() && pointerState().down; }
bool Actor::isMousePressed() { return isMouseOver() && pointerState().pressed; }
bool Actor::isMouseReleased() { return isMouseOver() && pointerState().released; }

void Actor::moveTo(double tx, double ty, double duration, utils::motion::EasingPtr easing)
{
    tweenProps->xy->tween(getX(false), tx, getY(false), ty, std::move(easing), milliseconds(duration));
}

void Actor::moveBy(double dx, double dy, double duration, utils::motion::EasingPtr easing)
{
    // The target is fixed at the call: from 100 with dx 50 the tween ends at 150, whatever else
    // moves the actor meanwhile.
    const double fromX = getX(false);
    const double fromY = getY(false);
    tweenProps->xy->tween(fromX, fromX + dx, fromY, fromY + dy, std::move(easing), milliseconds(duration));
}

void Actor::growTo(double scaleX, double scaleY, double duration, utils::motion::EasingPtr easing)
{
    tweenProps->realScaleXY->tween(realScaleX, scaleX, realScaleY, scaleY, std::move(easing), milliseconds(duration));
}

void Actor::spinTo(double angle, double duration, utils::motion::EasingPtr easing)
{
    tweenProps->angle->tween(getAngleInDegrees(), angle, std::move(easing), milliseconds(duration));
}

void Actor::spinBy(double angle, double duration, utils::motion::EasingPtr easing)
{
    const double from = getAngleInDegrees();
    tweenProps->angle->tween(from, from + angle, std::move(easing), milliseconds(duration));
}

void Actor::fadeTo(double value, double duration, utils::motion::EasingPtr easing)
{
    tweenProps->alpha->tween(alpha, value, std::move(easing), milliseconds(duration));
}

void Actor::addBehavior(const behavior::BehaviorPtr& behavior)
{
    if (behaviors) behaviors->add(behavior);
}

void Actor::enableAllBehaviors()
{
    if (!behaviors) return;
    // Sets the flags directly: unlike enableBehavior, no init runs.
    for (const auto& behavior : behaviors->behaviors) {
        if (behavior) behavior->enabled = true;
    }
}

void Actor::setActorValue(const std::string& key, const lang::Value& value)
{
    if (registry) registry->set(key, value);
}

lang::Value Actor::getActorValue(const std::string& key) const { return registry ? registry->get(key) : lang::Value(); }

lang::Value Actor::hasActorValue(const std::string& key) const
{
    // Without a registry the answer is null, not false; a key whose value is null reads as absent.
    if (!registry) return {};
    return !registry->get(key).isNull();
}

void Actor::makeAlwaysSimulate(bool alsoPhysics)
{
    // A repeated call ends here, so its alsoPhysics argument has no effect once the flag is set.
    if (alwaysSimulate) return;
    if (alsoPhysics && physicsMode == NORMAL_PHYSICS && body != nullptr) {
        physics::setAlwaysActive(*body, true);
        if (physics::World* world = physicsWorld()) world->setActive(body, true);
    }
    alwaysSimulate = true;
}

void Actor::makeSometimesSimulate(bool alsoPhysics)
{
    if (!alwaysSimulate) return;
    if (alsoPhysics && physicsMode == NORMAL_PHYSICS && body != nullptr) {
        physics::setAlwaysActive(*body, false);
        if (physics::World* world = physicsWorld()) world->setActive(body, false);
    }
    alwaysSimulate = false;
}

} // namespace zorvane::models
