#include "zorvane/models/Actor.h"

#include "physics/World.h"
#include "zorvane/Config.h"
#include "zorvane/Engine.h"
#include "zorvane/event/EventDispatcher.h"
#include "zorvane/graphics/BitmapAnimation.h"
#include "zorvane/graphics/fonts/Label.h"
#include "zorvane/models/ActorPointer.h"
#include "zorvane/models/actor/ActorTweenProperties.h"

#include <cmath>

namespace zorvane::models {

namespace {

bool hasListeners(const event::EventPtr& list) { return list && list->length > 0; }

// Whether the table has a list under the type or the group key. Most scenes register none, and
// the step asks for every actor.
template <class Table>
bool listsFor(const Table& table, int32_t typeKey, int32_t groupKey)
{
    return !table.empty() && (table.contains(typeKey) || table.contains(groupKey));
}

// The same for the scene's collision lists, on either side: a list keyed the other way round
// ([wall][ball]) hears this actor's records through their side-swapped copy.
template <class Table>
bool collisionListsFor(const Table& table, int32_t typeKey, int32_t groupKey)
{
    if (listsFor(table, typeKey, groupKey)) return true;
    for (const auto& entry : table) {
        if (listsFor(entry.second, typeKey, groupKey)) return true;
    }
    return false;
}

} // namespace

void Actor::refreshCollisionCorner()
{
    colX = realX - std::floor(cacheWidth / 2) - currOffset.x;
    colY = realY - std::floor(cacheHeight / 2) - currOffset.y;
}

void Actor::resetReal(double rx, double ry)
{
    realX = rx;
    realY = ry;
    refreshCollisionCorner();
}

void Actor::innerUpdate(double elapsed, bool flag)
{
    if (paused || isCamera || dying || dead || destroyed) return;
    if (flag && (isHUD || alwaysSimulate)) return;
    // A listener may kill, recycle or tear the actor down: from the first stage that can run one
    // the actor stays alive until this returns, and each stage below checks that it was not torn
    // down meanwhile. Most actors have no listeners, and the step runs this for every actor, so
    // the reference is only taken when a stage needs it.
    std::shared_ptr<Actor> keep;
    auto keepAlive = [this, &keep] {
        if (!keep) keep = self();
    };
    if (hasListeners(whenMousedOver)) {
        keepAlive();
        updateMouseState(isMouseOver());
        if (destroyed) return;
    }

    const int32_t groupKey = getGroupID() + GROUP_OFFSET;
    auto game = engine.lock();
    const bool collisionsWanted =
        hasListeners(whenCollided) || (game && collisionListsFor(game->whenCollidedEvents, typeID, groupKey));
    if (physicsMode == NORMAL_PHYSICS && collisionsWanted) {
        keepAlive();
        handleCollisions();
        if (destroyed) return;
    }
    // A body actor's own update only reads its body; the other modes move and collide.
    if (physicsMode != NORMAL_PHYSICS) keepAlive();
    internalUpdate(elapsed, true);
    if (destroyed) return;
    if (physicsMode == SIMPLE_PHYSICS) {
        if (collisionsWanted) handleCollisionsSimple();
        if (destroyed) return;
        disposeRemovedCollisionInfo();
    }
    // The arguments are only built for a list that has listeners.
    if (physicsMode != MINIMAL_PHYSICS && hasListeners(whenUpdated)) {
        keepAlive();
        event::dispatch(whenUpdated, {lang::Value(elapsed)});
        if (destroyed) return;
    }
    const bool positionWanted = hasListeners(whenPositionStateChanged) ||
                                (game && listsFor(game->whenTypeGroupPositionStateChangedEvents, typeID, groupKey));
    if (positionWanted) {
        keepAlive();
        checkScreenState();
        if (destroyed) return;
    }
    if (label) label->setAlpha(alpha);
}

void Actor::internalUpdate(double elapsed, bool flag)
{
    if (paused) return;
    if (physicsMode != NORMAL_PHYSICS) {
        if (physicsMode == SIMPLE_PHYSICS && !ignoreGravity && !isHUD) {
            if (auto game = engine.lock()) {
                xSpeed += game->gravityX * elapsed * 0.001;
                ySpeed += game->gravityY * elapsed * 0.001;
            }
        }
        if (xSpeed != 0 || ySpeed != 0) {
            refreshCollisionCorner();
            // Per step the distance stays speed / 10 pixels whatever the step length.
            const double perStep = elapsed * (10.0 / Engine::STEP_SIZE) * 0.01;
            moveActorBy(xSpeed * perStep, ySpeed * perStep, false);
        }
        if (rSpeed != 0) realAngle += rSpeed * elapsed * 0.001;
        if (fixedRotation) {
            realAngle = 0;
            rSpeed = 0;
        }
    } else if (!bodyMissing(__func__)) {
        const b2Vec2 position = body->GetPosition();
        realX = position.x * Engine::physicsScale;
        realY = position.y * Engine::physicsScale;
        refreshCollisionCorner();
        realAngle = body->GetAngle() * 57.29577951308402;
    }
    if (lastX != realX || lastY != realY || lastAngle != realAngle || lastScale.x != realScaleX ||
        lastScale.y != realScaleY) {
        updateMatrix = true;
    }
    lastX = realX;
    lastY = realY;
    lastAngle = realAngle;
    lastScale = {realScaleX, realScaleY};
    if (flag && currAnimation) currAnimation->update(elapsed);
}

void Actor::updateMouseState(bool over)
{
    const PointerState pointer = pointerState();
    auto report = [this](int32_t state) {
        mouseState = state;
        event::dispatch(whenMousedOver, {lang::Value(state)});
    };
    // The rows apply top to bottom within one step.
    if (over) {
        if (mouseState <= 0) {
            report(1);
        } else {
            mouseState = 2;
        }
        if (pointer.pressed) {
            report(3);
        } else if (pointer.down) {
            report(4);
        }
        if (pointer.released) report(5);
    } else if (mouseState >= 1) {
        report(-1);
    } else {
        mouseState = 0;
    }
}

void Actor::checkScreenState()
{
    auto keep = self();
    const bool onScreen = isOnScreen();
    const bool inScene = onScreen || isInScene();
    const bool enteredScreen = onScreen && !lastScreenState;
    const bool exitedScreen = lastScreenState && !onScreen;
    const bool enteredScene = inScene && !lastSceneState;
    const bool exitedScene = lastSceneState && !inScene;
    // Fired every call, with four false values when nothing changed.
    event::dispatch(whenPositionStateChanged, {enteredScreen, exitedScreen, enteredScene, exitedScene});
    if (auto game = engine.lock()) {
        const auto& table = game->whenTypeGroupPositionStateChangedEvents;
        // The group's list before the type's.
        for (int32_t key : {getGroupID() + GROUP_OFFSET, typeID}) {
            auto found = table.find(key);
            if (found == table.end()) continue;
            event::EventPtr list = found->second;
            event::dispatch(list, {lang::Value(keep), enteredScreen, exitedScreen, enteredScene, exitedScene});
        }
    }
    lastScreenState = onScreen;
    lastSceneState = inScene;
}

bool Actor::isOnScreen() const
{
    if (physicsMode == NORMAL_PHYSICS && (body == nullptr || !body->IsEnabled())) return false;
    const double left = getX(true);
    const double top = getY(true);
    const double w = cacheWidth * realScaleX;
    const double h = cacheHeight * realScaleY;
    const double camX = Engine::cameraX / Engine::SCALE;
    const double camY = Engine::cameraY / Engine::SCALE;
    return left + w >= camX - Engine::paddingLeft && top + h >= camY - Engine::paddingTop &&
           left < camX + Engine::screenWidth + Engine::paddingRight &&
           top < camY + Engine::screenHeight + Engine::paddingBottom;
}

bool Actor::isInScene() const
{
    if (physicsMode == NORMAL_PHYSICS && (body == nullptr || !body->IsEnabled())) return false;
    const double left = getX(true);
    const double top = getY(true);
    const double w = cacheWidth * realScaleX;
    const double h = cacheHeight * realScaleY;
    return left + w >= 0 && top + h >= 0 && left < Engine::sceneWidth && top < Engine::sceneHeight;
}

namespace {

// Smooth motion on one axis: closes a share of the gap per call, at least minMove, snapping
// when within minMove and jumping when the gap exceeds maxMove.
double smoothStep(double drawn, double real, double& gapOut, double m, double minMove, double maxMove)
{
    const double gap = real - drawn;
    gapOut = gap;
    if (gap > minMove) {
        if (gap * m > minMove) return gap > maxMove ? real : drawn + gap * m;
        return drawn + minMove;
    }
    if (gap < -minMove) {
        if (gap * m < -minMove) return gap < -maxMove ? real : drawn + gap * m;
        return drawn - minMove;
    }
    return real;
}

} // namespace

void Actor::updateDrawingMatrix(bool force)
{
    if (!force && paused) return;
    double realDrawX = realX;
    double realDrawY = realY;
    if (physicsMode == NORMAL_PHYSICS && body != nullptr) {
        realDrawX = body->GetPosition().x * Engine::physicsScale;
        realDrawY = body->GetPosition().y * Engine::physicsScale;
    }
    if (!smoothMove) {
        drawX = realDrawX;
        drawY = realDrawY;
    } else {
        if (!firstMove) {
            drawX = realDrawX;
            drawY = realDrawY;
            firstMove = true;
        }
        drawX = smoothStep(drawX, realDrawX, moveXDistance, moveMultiplier, minMove, maxMove);
        drawY = smoothStep(drawY, realDrawY, moveYDistance, moveMultiplier, minMove, maxMove);
    }
    const double scale = Engine::SCALE;
    transformPoint = {(currOrigin.x - cacheWidth * 0.5) * scale, (currOrigin.y - cacheHeight * 0.5) * scale};
    transformMatrix = platform::geom::Matrix::identity();
    transformMatrix.translate(-transformPoint.x, -transformPoint.y);
    transformMatrix.scale(realScaleX, realScaleY);
    if (realAngle != 0) transformMatrix.rotate(realAngle * 0.01745329251994278);
    if (Config::pixelsnap) {
        transformMatrix.translate(std::floor(drawX + 0.5) * scale, std::floor(drawY + 0.5) * scale);
    } else {
        transformMatrix.translate(drawX * scale, drawY * scale);
    }
    // The display object keeps scale, rotation and position; the matrix's translation already
    // holds the origin's shift, so it is the display position.
    scaleX = realScaleX;
    scaleY = realScaleY;
    rotation = realAngle;
    x = transformMatrix.tx;
    y = transformMatrix.ty;
}

void Actor::setXY(double nx, double ny, bool resetSpeed, bool noCollision)
{
    placeCorner(nx, ny, resetSpeed, noCollision);
}

void Actor::placeCorner(std::optional<double> nx, std::optional<double> ny, bool resetSpeed, bool noCollision)
{
    // The reference point for a corner: half the box (floored) in, plus the origin's offset.
    const double targetX = nx ? std::floor(cacheWidth / 2) + *nx + currOffset.x : realX;
    const double targetY = ny ? std::floor(cacheHeight / 2) + *ny + currOffset.y : realY;
    if (physicsMode == MINIMAL_PHYSICS) {
        realX = targetX;
        realY = targetY;
        refreshCollisionCorner();
    } else if (physicsMode == SIMPLE_PHYSICS) {
        moveActorBy(targetX - realX, targetY - realY, noCollision || !continuousCollision, false);
        if (nx && ny && colX == 0 && colY == 0) refreshCollisionCorner();
    } else if (!bodyMissing(nx && ny ? "setXY" : nx ? "setX" : "setY")) {
        // Regions and terrain regions are placed by their centre.
        const bool centred = isRegion || isTerrainRegion;
        const b2Vec2 now = body->GetPosition();
        dummy.Set(nx ? static_cast<float>(Engine::toPhysicalUnits(centred ? *nx : targetX)) : now.x,
                  ny ? static_cast<float>(Engine::toPhysicalUnits(centred ? *ny : targetY)) : now.y);
        if (physics::World* world = physicsWorld()) {
            world->setTransform(body, dummy, body->GetAngle());
            if (resetSpeed) body->SetLinearVelocity(zero);
        }
    }
    if (snapOnSet) {
        drawX = realX;
        drawY = realY;
    }
    updateMatrix = true;
}

void Actor::setAngle(double angle, bool inRadians)
{
    if (physicsMode == NORMAL_PHYSICS) {
        if (body != nullptr) {
            if (physics::World* world = physicsWorld()) {
                const double radians = inRadians ? angle : angle * 0.01745329251994278;
                world->setTransform(body, body->GetPosition(), static_cast<float>(radians));
            }
        }
    } else {
        realAngle = inRadians ? angle * 57.29577951308402 : angle;
    }
    updateMatrix = true;
}

void Actor::updateTweenXY()
{
    const auto& xy = *tweenProps->xy;
    if (physicsMode == NORMAL_PHYSICS) {
        setXY(xy.value1, xy.value2);
    } else {
        moveActorBy(xy.value1 - getX(false), xy.value2 - getY(false), false);
        updateMatrix = true;
    }
    if (xy.finished) refreshCollisionCorner();
}

void Actor::updateTweenAngle()
{
    const double value = tweenProps->angle->value;
    if (physicsMode == NORMAL_PHYSICS) {
        if (body != nullptr) {
            if (physics::World* world = physicsWorld()) {
                world->setTransform(body, body->GetPosition(), static_cast<float>(value * 0.01745329251994278));
            }
        }
    } else {
        realAngle = value;
    }
    updateMatrix = true;
}

void Actor::updateTweenAlpha() { alpha = tweenProps->alpha->value; }

void Actor::updateTweenScaleXY()
{
    realScaleX = tweenProps->realScaleXY->value1;
    realScaleY = tweenProps->realScaleXY->value2;
    updateBodyScale();
}

} // namespace zorvane::models
