/*
 * Builds an actor from its setup, gives it a collision mask and, under normal physics, a body, and
 * takes both apart again at the end. Creation has two stages: the constructor sets up animations,
 * body and position, then init() joins the layer and starts the behaviours. The functions that
 * make a body store its definition first, and then record the world it was made in, which the
 * destructor compares with the engine's current world. The engine is held weakly, so each use must
 * allow for its being gone.
 */
#include "zorvane/models/Actor.h"

#include "physics/World.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/BehaviorManager.h"
#include "zorvane/graphics/BitmapAnimation.h"
#include "zorvane/graphics/BitmapWrapper.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/actor/ActorTweenProperties.h"
#include "zorvane/models/collision/Hitbox.h"
#include "zorvane/models/scene/Layer.h"
#include "zorvane/utils/motion/TweenManager.h"

#include <cmath>

namespace zorvane::models {

actor::AnimationPtr Actor::recycledAnimation;
// Held weakly, so remembering the last collision does not keep an actor alive.
std::weak_ptr<Actor> Actor::lastCollided;
b2WorldManifold Actor::manifold;

namespace {

// The shared one-frame placeholder that every actor can fall back on when recycled.
const actor::AnimationPtr& recyclingDefault()
{
    // Made on first use and then shared; resetStatics leaves it in place.
    if (!Actor::recycledAnimation) {
        Actor::recycledAnimation =
            actor::Animation::create(-1, "recyclingDefault", nullptr, {}, {}, false, false, 1, 1, 0, 0, {10}, 1, 1, 1);
    }
    return Actor::recycledAnimation;
}

std::shared_ptr<b2PolygonShape> boxOf(double halfWidth, double halfHeight)
{
    auto box = std::make_shared<b2PolygonShape>();
    // SetAsBox takes half extents, so the box is twice these values across, in physical units.
    box->SetAsBox(static_cast<float>(halfWidth), static_cast<float>(halfHeight));
    return box;
}

} // namespace

Actor::Actor(const std::shared_ptr<Engine>& engine, const Setup& setup) : engine(engine)
{
    // Only normal physics is downgraded when the engine runs without it. From here on the member
    // decides, not setup.physicsMode, which may still say normal.
    if (Engine::NO_PHYSICS && setup.physicsMode == NORMAL_PHYSICS) {
        physicsMode = SIMPLE_PHYSICS;
    } else {
        physicsMode = setup.physicsMode;
    }
    HITBOX = std::make_shared<collision::Mask>();
    setShape(HITBOX);
    std::shared_ptr<collision::Mask> maskArgument = setup.mask;
    if (setup.isRegion && Engine::NO_PHYSICS) {
        // Without physics a region has no body to detect overlaps, so it gets a hitbox of its own
        // size, cut to whole numbers. This replaces a mask given in the setup.
        HITBOX = std::make_shared<collision::Hitbox>(static_cast<int>(setup.width), static_cast<int>(setup.height), 0,
                                                     0, false, physics::REGION_ID);
        maskArgument = HITBOX;
        setShape(HITBOX);
    }
    x = y = rotation = 0;

    tweenProps = std::make_shared<actor::ActorTweenProperties>();
    // The actor cancels these tweens and drops the callbacks before it goes (destroy and the
    // destructor), so the raw pointer never outlives it.
    tweenProps->xy->doOnUpdate([this] { updateTweenXY(); });
    tweenProps->angle->doOnUpdate([this] { updateTweenAngle(); });
    tweenProps->alpha->doOnUpdate([this] { updateTweenAlpha(); });
    tweenProps->realScaleXY->doOnUpdate([this] { updateTweenScaleXY(); });
    behaviors = std::make_shared<behavior::BehaviorManager>();
    registry = std::make_shared<lang::ValueMap>();
    autoScale = setup.autoScale;
    ignoreGravity = defaultGravity = setup.ignoreGravity;
    isRegion = setup.isRegion;
    isTerrainRegion = setup.isTerrainRegion;
    name = "Unknown";

    ID = setup.ID;
    groupID = setup.groupID;
    type = setup.actorType;
    typeID = type ? type->ID : -1;
    sprite = setup.sprite;
    if (sprite) {
        for (const auto& [animID, animation] : sprite->animations) {
            addAnim(animation);
            // If no animation has the sprite's default ID, defaultAnim stays unset and the switch
            // further down is skipped.
            if (animID == sprite->defaultAnimation) defaultAnim = animation->animName;
        }
    }
    addAnim(recyclingDefault());

    if (setup.bodyDef && physicsMode == NORMAL_PHYSICS) {
        initTypeBody(*setup.bodyDef);
    } else {
        // Outside normal physics the body definition contributes only its bullet flag.
        if (setup.bodyDef) continuousCollision = setup.bodyDef->bullet;
        // A mask takes precedence over shapes: with one, and no body definition, no body is made
        // even under normal physics.
        if (maskArgument) {
            setShape(maskArgument);
        } else if (physicsMode == NORMAL_PHYSICS) {
            std::vector<std::shared_ptr<b2Shape>> shapes = setup.shapes;
            if (shapes.empty()) {
                // With no shapes given, a box of the setup's size stands in: a width of 32 gives a
                // half width of 16 before conversion. Being a single shape, it takes the body's
                // group and the sensor flag.
                shapes.push_back(boxOf(Engine::toPhysicalUnits(setup.width * 0.5),
                                       Engine::toPhysicalUnits(setup.height * 0.5)));
            }
            // One shape gets the body's group; a list gets one fixture per shape in group 1.
            initBody(groupID, setup.sensor || setup.isRegion, setup.stationary, setup.kinematic,
                     setup.rotatable && !setup.isTerrainRegion && !setup.isRegion, shapes);
        }
    }
    cacheAnchor = {0, 0};
    if (defaultAnim) {
        // This comes after the body is made, since the switch brings the animation's own fixtures
        // to it.
        switchAnimation(*defaultAnim, defaultShapeChanged());
        if (currAnimation) currAnimation->setFrame(0);
    }
    // Placing comes last because it depends on the sprite and body set up above.
    placeFrom(setup);
    customizedBehaviors = setup.behaviorValues.has_value();
}

void Actor::placeFrom(const Setup& setup)
{
    if (sprite) {
        Actor::setLocation(setup.x, setup.y);
    } else if (maskArgumentGiven(setup)) {
        // Shows nothing: a transparent pixel at the far corner gives the display object its size.
        auto pixel = std::make_shared<platform::display::Bitmap>(platform::image::PixelImage::create(1, 1, true, 0));
        pixel->x = setup.width;
        pixel->y = setup.height;
        addChild(pixel);
        // For a setup of 100 by 50 the pixel covers 100 to 101 across, but the cached size stays
        // exactly 100 by 50.
        cacheWidth = setup.width;
        cacheHeight = setup.height;
    } else if (physicsMode == NORMAL_PHYSICS && body) {
        // The position the body was created with is replaced here, while its angle is kept.
        if (physics::World* world = physicsWorld()) {
            world->setTransform(body, {static_cast<float>(Engine::toPhysicalUnits(setup.x)),
                                       static_cast<float>(Engine::toPhysicalUnits(setup.y))}, body->GetAngle());
        }
    }
}

bool Actor::maskArgumentGiven(const Setup& setup) const
{
    // Repeats the constructor's choice of mask, which is not stored; the two conditions must stay
    // in step.
    return setup.mask != nullptr || (setup.isRegion && Engine::NO_PHYSICS);
}

std::shared_ptr<Actor> Actor::create(const std::shared_ptr<Engine>& engine, const Setup& setup)
{
    // Using the constructor alone would leave the actor on no layer and with its behaviours not
    // started.
    auto actor = std::make_shared<Actor>(engine, setup);
    actor->init(setup);
    return actor;
}

void Actor::init(const Setup& setup)
{
    auto game = engine.lock();
    if (!game) return;
    if (setup.layerID != -1) {
        // A layer of another kind than an actor layer leaves the actor on none.
        if (auto found = std::dynamic_pointer_cast<scene::Layer>(game->getLayerById(setup.layerID))) {
            game->moveActorToLayer(self(), found);
        }
    }
    // Values in the setup replace those of the type as a whole, without merging; even an empty set
    // there keeps the type's from being used.
    const io::BehaviorValues* values = setup.behaviorValues ? &*setup.behaviorValues
                                       : type                ? &type->behaviorValues
                                                             : nullptr;
    if (values) Engine::initBehaviors(*behaviors, *values, self(), game, false);
}

Actor::~Actor()
{
    // Nothing may call back into a freed actor: its tweens stop and forget it, and a body that
    // is still in a living world goes now (which ends its contacts there).
    tweenProps->detach();
    if (body != nullptr) {
        // A body pointer is valid only in the world that made it. If the engine is gone or has
        // moved on to another world, the pointer is just dropped.
        if (physics::World* world = physicsWorld(); world != nullptr && world == bodyWorld) {
            world->destroyBody(body);
        }
        body = nullptr;
    }
    // The mask holds a plain pointer to this actor and may have other owners that outlive it.
    if (_mask) _mask->assignTo(nullptr);
}

physics::World* Actor::worldForBody()
{
    physics::World* world = physicsWorld();
    if (world == nullptr) lang::trace("Actor " + std::to_string(ID) + " has no physics world to make its body in.");
    return world;
}

physics::World* Actor::physicsWorld() const
{
    // Null covers both an engine that is gone and one without a world. The result is borrowed and
    // should not be kept beyond the immediate use.
    auto game = engine.lock();
    return game ? game->world.get() : nullptr;
}

void Actor::setShape(std::shared_ptr<collision::Mask> mask)
{
    // Setting the same mask again must not detach it; otherwise the old mask lets go before the
    // new one is bound.
    if (mask == _mask) return;
    if (_mask) _mask->assignTo(nullptr);
    _mask = std::move(mask);
    if (_mask) _mask->assignTo(this);
}

void Actor::initTypeBody(physics::BodyDef def)
{
    // This switch is static: one bullet actor turns on continuous physics for the whole world, and
    // nothing here turns it off.
    if (def.bullet) physics::World::continuousPhysics = true;
    // The definition was passed by value, so these changes do not reach the one in the setup.
    def.groupID = groupID;
    def.allowSleep = false;
    def.owner = this;
    bodyDef = def;
    bodyScale = platform::geom::Point{1, 1};
    md = b2MassData{static_cast<float>(def.mass), {0, 0}, static_cast<float>(def.aMass)};
    physics::World* world = worldForBody();
    if (world == nullptr) return;
    body = world->createBody(def);
    bodyWorld = world;
    if (body == nullptr) return;
    // Stands until the first animation switch brings the animation's own fixtures.
    b2PolygonShape box;
    box.SetAsBox(1, 1);
    physics::FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 0.1f;
    fixture.owner = this;
    world->createFixture(body, fixture);
    // Box2D recomputes a body's mass when a fixture with density is added, so the definition's
    // mass has to be set after the fixture.
    world->setMassData(body, *md);
}

void Actor::initBody(int32_t group, bool sensor, bool stationary, bool kinematic, bool rotatable,
                     const std::vector<std::shared_ptr<b2Shape>>& shapes)
{
    physics::BodyDef def;
    def.groupID = group;
    // During construction x and y are still 0; placeFrom moves the body afterwards if the actor
    // has a sprite or no mask.
    def.position = {static_cast<float>(Engine::toPhysicalUnits(x)), static_cast<float>(Engine::toPhysicalUnits(y))};
    def.angle = 0;
    def.fixedRotation = !rotatable;
    def.allowSleep = false;
    // Stationary wins when both flags are set.
    def.type = stationary ? b2_staticBody : kinematic ? b2_kinematicBody : b2_dynamicBody;
    def.owner = this;
    bodyDef = def;
    physics::World* world = worldForBody();
    if (world == nullptr) return;
    body = world->createBody(def);
    bodyWorld = world;
    if (body == nullptr) return;
    // A list of shapes gives fixtures in group 1 that are never sensors; a single shape takes
    // the body's group and the sensor flag.
    const bool single = shapes.size() == 1;
    for (const auto& shape : shapes) {
        if (!shape) continue;
        physics::FixtureDef fixture;
        fixture.shape = shape.get();
        fixture.density = 0.1f;
        fixture.friction = 1.0f;
        fixture.restitution = 0;
        fixture.isSensor = single && sensor;
        fixture.groupID = single ? physics::INHERIT_ID : physics::TERRAIN_ID;
        fixture.owner = this;
        world->createFixture(body, fixture);
    }
}

// Makes the body without any fixtures, and without a trace when there is no world; the stored
// definition remains, and body is left as it was.
void Actor::initFromBody(physics::BodyDef def)
{
    def.allowSleep = false;
    def.owner = this;
    bodyDef = def;
    physics::World* world = physicsWorld();
    if (world == nullptr) return;
    body = world->createBody(def);
    bodyWorld = world;
}

void Actor::update(double elapsed) { innerUpdate(elapsed, true); }

// A guard for operations that need a body: true tells the caller to stop, and the reason has
// already been traced under the operation's name.
bool Actor::bodyMissing(const char* operation) const
{
    if (body != nullptr) return false;
    lang::trace(std::string(operation) + ": " + toString() + " has no body.");
    return true;
}

void Actor::resetStatics()
{
    lastCollided.reset();
    manifold = b2WorldManifold();
}

std::string Actor::toString() const
{
    // Only an emptied name gets this form; an actor with ID 7 that still has its initial name
    // gives "[Actor 7,Unknown]".
    if (name.empty()) return "Unknown Actor " + std::to_string(ID);
    return "[Actor " + std::to_string(ID) + "," + name + "]";
}

} // namespace zorvane::models
