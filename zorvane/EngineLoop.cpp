// The frame handler, the fixed-step logic step, pausing and the focus notices.

#include "zorvane/Engine.h"

#include "physics/World.h"
#include "zorvane/Input.h"
#include "zorvane/event/NativeListener.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/event/EventDispatcher.h"
#include "zorvane/graphics/transitions/Transition.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/Region.h"
#include "zorvane/models/Scene.h"
#include "zorvane/models/actor/Animation.h"
#include "zorvane/models/scene/Layer.h"
#include "zorvane/models/scene/Tile.h"
#include "zorvane/utils/Random.h"
#include "zorvane/utils/motion/TweenManager.h"

#include <algorithm>

namespace zorvane {

namespace {

// A longer gap between frames counts as this much: after a 3000 ms stall 200 ms are added, so the
// game does not race through hundreds of steps to catch up.
constexpr double MAX_FRAME_MS = 200;
// The physics step is fixed whatever STEP_SIZE says: slow motion slows the game down.
constexpr float PHYSICS_STEP_SECONDS = 0.01f;
// Used for both iteration arguments of the physics step; more iterations settle contacts and
// joints better but cost more time.
constexpr int PHYSICS_ITERATIONS = 3;

// A null transition counts as inactive, so callers need no test of their own.
bool isActive(const std::shared_ptr<graphics::transitions::Transition>& transition)
{
    return transition && transition->isActive();
}

} // namespace

// Measures the time since lastTime, stores it in acc and deals with finished transitions, then
// lets postUpdate() spend the stored time and draw. While a leave transition exists, enter is not
// looked at.
void Engine::onUpdate()
{
    if (stopped) return;
    const double now = getTimer();
    double elapsed = now - lastTime;
    if (elapsed > MAX_FRAME_MS) elapsed = MAX_FRAME_MS;
    acc += elapsed;
    elapsedTime = elapsed;
    totalElapsedTime += static_cast<int>(elapsed);

    if (leave) {
        if (leave->isComplete()) handOver(true);
    } else {
        if (enter && enter->isComplete()) {
            enter->deactivate();
            enter->cleanup();
            enter = nullptr;
        }
        // This test sits in the branch without a leave transition, so an outgoing scene goes on
        // stepping and drawing while leave runs.
        if (!sceneInitialized) return;
    }
    postUpdate(now);
}

// Spends acc in whole steps, so a frame may run none, one or several. If STEP_SIZE were 10, an acc
// of 25 would run two steps and keep 5 for the next frame; an acc of exactly 10 would wait, as the
// test is strict.
void Engine::postUpdate(double now)
{
    while (acc > STEP_SIZE) {
        update(STEP_SIZE);
        ++stepsRun;
        // Code called from the step may have stopped the engine, and then neither further steps
        // nor drawing may follow.
        if (stopped) return;
        acc -= STEP_SIZE;
        // Input moves on once per step, not per frame, so a frame too short for a step leaves a
        // press in place for the next step to read.
        inputStep();
    }
    lastTime = now;

    // Runs once per frame, after its steps: removal comes first, then matrices that were marked,
    // then smoothly moving actors whose drawn position differs from the real one.
    if (!allActors.empty()) {
        allActors.forEach([this](int32_t, const ActorPtr& actor) {
            if (!actor) return;
            if (actor->physicsMode == models::NORMAL_PHYSICS && !actor->body) return;
            if (actor->dead || actor->dying) {
                removeActor(actor);
            } else if (actor->updateMatrix || actor->resetOrigin) {
                actor->updateDrawingMatrix(true);
                actor->updateMatrix = false;
                actor->resetOrigin = false;
            } else if (actor->smoothMove && (actor->drawX != actor->realX || actor->drawY != actor->realY)) {
                actor->updateDrawingMatrix(true);
            }
        });
    }
    draw();
}

// The order inside a step matters. Tasks and input and update listeners run before the physics, so
// forces they apply count in this step; regions and actors run after it and see the new positions;
// layers follow the camera last.
void Engine::update(double elapsed)
{
    if (!scene) return;

    utils::motion::TweenManager::update(static_cast<int32_t>(elapsed));

    if (!NO_PHYSICS && world) {
        // The bounds are the padded view in physics units. With cameraX 200, SCALE 2, paddingLeft
        // 10 and physicsScale 10, lowerX is (100 - 10) / 10 = 9. The upper edge is measured from
        // there, so paddingLeft is added back: with screenWidth 640 and paddingRight 10, upperX is
        // 9 + 66 = 75.
        if (physics::ScreenBounds* bounds = world->screenBounds()) {
            bounds->lowerX = (cameraX / SCALE - paddingLeft) / physicsScale;
            bounds->lowerY = (cameraY / SCALE - paddingTop) / physicsScale;
            bounds->upperX = bounds->lowerX + (paddingLeft + screenWidth + paddingRight) / physicsScale;
            bounds->upperY = bounds->lowerY + (paddingTop + screenHeight + paddingBottom) / physicsScale;
        }
    }

    pollMouse();
    behavior::runTaskPass(tasks, STEP_SIZE);
    pollKeys();
    checkNativeEvents();

    event::dispatch(whenUpdated, {elapsed}, {"com.zorvane.Engine", "update"});

    if (!NO_PHYSICS && world) {
        world->step(PHYSICS_STEP_SECONDS, PHYSICS_ITERATIONS, PHYSICS_ITERATIONS);
        // Drops the forces applied for this step, so that they do not go on pushing in the next.
        world->clearForces();
        if (DEBUG_DRAW) world->box2d().DebugDraw();
    }

    regions.forEach([elapsed](int32_t, const std::shared_ptr<models::Region>& region) {
        if (region) region->innerUpdate(elapsed, true);
    });

    // Emptied before actorPass() fills it, so the loop that switches off collisions handles the
    // actors that died in this step.
    disableCollisionList.clear();
    collisionPairs.clear();

    models::actor::Animation::updateAll(elapsed);

    actorPass(elapsed);

    // pollKeys() raised this earlier in the step; it is lowered after actorPass(), so actors can
    // read it during their update.
    keyPollOccurred = false;
    for (const auto& actor : disableCollisionList) actor->handlesCollisions = false;

    for (const auto& tile : animatedTiles) {
        tile->update(elapsed);
        // One changed tile is enough, and later unchanged tiles do not lower the flag again.
        tileUpdated = tileUpdated || tile->updateSource;
    }

    if (isActive(leave)) {
        leave->update(elapsed);
    } else if (isActive(enter)) {
        enter->update(elapsed);
    }

    layers.forEach([elapsed](int32_t, const RegularLayerPtr& layer) {
        if (layer) layer->updatePosition(cameraX, cameraY, elapsed);
    });

    if (!NO_PHYSICS && DEBUG_DRAW && debugLayer) {
        debugLayer->x = -cameraX;
        debugLayer->y = -cameraY;
    }

    shakeStep();
}

// Compares the actor's scaled box with the padded view. With the left edge at 100 and no padding,
// an actor at colX 60 and 32 wide ends at 92 and is out; at scale 2 it ends at 124 and passes that
// edge. A physics actor whose body is missing or disabled counts as off screen wherever it is.
bool Engine::isOnScreen(const models::Actor& actor) const
{
    if (actor.physicsMode == models::NORMAL_PHYSICS && !(actor.body && actor.body->IsEnabled())) return false;
    const double left = cameraX / SCALE;
    const double top = cameraY / SCALE;
    return actor.colX + actor.cacheWidth * actor.realScaleX >= left - paddingLeft &&
           actor.colY + actor.cacheHeight * actor.realScaleY >= top - paddingTop &&
           actor.colX < left + screenWidth + paddingRight && actor.colY < top + screenHeight + paddingBottom;
}

void Engine::actorPass(double elapsed)
{
    allActors.forEach([this, elapsed](int32_t, const ActorPtr& actor) {
        if (!actor || actor->dead || actor->recycled) return;
        const bool onScreen = isOnScreen(*actor);
        actor->isOnScreenCache = onScreen || actor->isHUD;
        if (actor->physicsMode != models::NORMAL_PHYSICS) {
            // Tested before alwaysSimulate, so an actor marked killLeaveScreen is recycled even if
            // it asks to be simulated everywhere.
            if (!onScreen && actor->killLeaveScreen) {
                recycleActor(actor);
            } else if (onScreen || actor->alwaysSimulate || actor->isHUD) {
                actor->innerUpdate(elapsed, false);
            }
        } else if (actor->body) {
            if (!onScreen && actor->killLeaveScreen) {
                recycleActor(actor);
            } else if (actor->body->IsEnabled() || actor->alwaysSimulate || actor->isHUD) {
                actor->innerUpdate(elapsed, false);
            }
        }
        // Actors already dead were turned away at the top, so this catches the ones that died
        // during this pass.
        if (actor->dead) disableCollisionList.push_back(actor);
    });
}

// Each step sets a fresh offset on master instead of adding to the last one, so the picture does
// not drift, and the final step puts it back to 0.
void Engine::shakeStep()
{
    if (!isShaking) return;
    shakeTimer -= STEP_SIZE;
    if (shakeTimer <= 0) {
        shakeTimer = 0;
        isShaking = false;
        if (master) master->x = master->y = 0;
        return;
    }
    const double intensityX = shakeIntensity * screenWidth;
    const double intensityY = shakeIntensity * screenHeight;
    const double r1 = utils::Random::next();
    const double r2 = utils::Random::next();
    if (master) {
        // Spreads a random number between 0 and 1 over -intensityX to intensityX. With
        // shakeIntensity 0.05 and screenWidth 640, intensityX is 32, and an r1 of 0.75 gives 48 -
        // 32 = 16 before SCALE.
        master->x = (r1 * 2 * intensityX - intensityX) * SCALE;
        master->y = (r2 * 2 * intensityY - intensityY) * SCALE;
    }
}

// Refused during a transition. Pausing works through the flag, each actor's own pause() and the
// listeners; the frame handler itself goes on stepping and drawing.
void Engine::pause()
{
    if (isActive(enter) || isActive(leave)) {
        lang::trace("Cannot pause while scene is transitioning.");
        return;
    }
    paused = true;
    allActors.forEach([](int32_t, const ActorPtr& actor) {
        if (actor) actor->pause();
    });
    event::dispatch(whenPaused, {true}, {"com.zorvane.Engine", "pause"});
}

void Engine::unpause()
{
    paused = false;
    allActors.forEach([](int32_t, const ActorPtr& actor) {
        if (actor) actor->unpause();
    });
    event::dispatch(whenPaused, {false}, {"com.zorvane.Engine", "unpause"});
}

bool Engine::isPaused() const { return paused; }

// A repeated notice is dropped, so listeners hear of real changes and not of duplicates.
void Engine::onFocus()
{
    if (inFocus) return;
    inFocus = true;
    focusChanged(false);
}

void Engine::onFocusLost()
{
    if (!inFocus) return;
    inFocus = false;
    focusChanged(true);
}

// Listeners get true when the focus is lost and false when it comes back.
void Engine::focusChanged(bool lost)
{
    if (whenFocusChanged) event::dispatch(whenFocusChanged, {lost}, {"com.zorvane.Engine", "focusChanged"});
}

// --- the input service's part of the step ---

void Engine::inputStep() { Input::update(); }

void Engine::pollMouse()
{
    // The input layer keeps the pointer in root pixels; listeners get scene pixels.
    const double x = static_cast<int32_t>(Input::mouseX / SCALE);
    // The cast drops the fraction, so with SCALE 2 the pointer positions 332 and 333 both give
    // 166, and going from one to the other is no move.
    const double y = static_cast<int32_t>(Input::mouseY / SCALE);
    if (Input::mousePressed) {
        // Stored before the dispatch so that press listeners can read where it happened.
        behavior::Script::mpx = x;
        behavior::Script::mpy = y;
        event::dispatch(whenMousePressed, {}, {"com.zorvane.Engine", "update"});
    }
    if (Input::mouseReleased) {
        behavior::Script::mrx = x;
        behavior::Script::mry = y;
        event::dispatch(whenMouseReleased, {}, {"com.zorvane.Engine", "update"});
    }
    if (x != mx || y != my) {
        mx = x;
        my = y;
        event::dispatch(whenMouseMoved, {}, {"com.zorvane.Engine", "update"});
        // The step in which the button goes down is not a drag, even if the pointer moved in it.
        if (Input::mouseDown && !Input::mousePressed) event::dispatch(whenMouseDragged, {}, {"com.zorvane.Engine", "update"});
    }
}

void Engine::pollKeys()
{
    if (!whenKeyPressedEvents) return;
    bool anyControl = false;
    // A listener may register another control: walk by index, the new one runs too.
    for (std::size_t i = 0; i < whenKeyPressedEvents->keys.size(); ++i) {
        // A copy, because a listener that registers a control can make the list grow and move its
        // elements.
        const std::string name = whenKeyPressedEvents->keys[i];
        anyControl = true;
        const bool pressed = controlPressed(name);
        const bool released = controlReleased(name);
        if (pressed || released) event::dispatch(whenKeyPressedEvents->getOrCreateEvent(name), {pressed, released}, {"com.zorvane.Engine", "update"});
    }
    // Raised when at least one control is registered, whether or not it changed in this step.
    if (anyControl) keyPollOccurred = true;
}

bool Engine::controlPressed(const std::string& name) const { return Input::pressed(name); }
bool Engine::controlReleased(const std::string& name) const { return Input::released(name); }

void Engine::checkNativeEvents()
{
    // Each native listener takes the queued events of its kind; the queue is emptied after.
    if (events) event::runNativeListeners(nativeListeners, *events);
}

} // namespace zorvane
