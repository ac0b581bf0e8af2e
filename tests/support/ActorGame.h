#pragma once

// A small game for the actor tests: one sprite with animations of several sizes and shapes,
// actor types of each collision mode, a scene with one actor layer, and helpers to make
// actors of those types in a harnessed engine.

#include "support/EngineHarness.h"
#include "tools/builder/GameDescription.h"
#include "zorvane/Data.h"
#include "zorvane/Engine.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/actor/ActorType.h"

#include <memory>

namespace zorvane::testsupport {

namespace actorgame {

inline constexpr int32_t SCENE = 0;
inline constexpr int32_t LAYER = 1;
inline constexpr int32_t TOP_LAYER = 2;
inline constexpr int32_t SPRITE = 1;
// A dynamic body of group 3 in physics mode.
inline constexpr int32_t CRATE = 10;
// The same sprite moving in the simple mode.
inline constexpr int32_t BALL = 11;
// The same sprite in the minimal mode.
inline constexpr int32_t DOT = 12;
// A static body in group 1: ground.
inline constexpr int32_t GROUND = 13;
// Not pausable.
inline constexpr int32_t GHOST = 14;

// Animation ids of the sprite. "idle" and "same" carry identical boxes, "wide" another box,
// "walk" four frames of 100 ms, "offset" an origin away from the centre, "sensor" a sensor box.
inline constexpr int32_t IDLE = 0, SAME = 1, WIDE = 2, WALK = 3, OFFSET = 4, SENSOR = 5, PAIR = 6;

inline tools::builder::AnimShape box(int32_t id, double x, double y, double w, double h, bool sensor = false)
{
    tools::builder::AnimShape shape;
    shape.id = id;
    shape.shape = tools::builder::Shape::box(x, y, w, h);
    shape.groupID = -1000;
    shape.sensor = sensor;
    return shape;
}

inline tools::builder::Game game(double gravityY = 0)
{
    namespace b = tools::builder;
    b::Game g;
    b::Sprite sprite;
    sprite.id = SPRITE;
    sprite.name = "Box";
    sprite.defaultAnimation = IDLE;
    sprite.animations.push_back({.id = IDLE, .name = "idle", .width = 32, .height = 32, .durations = {100},
                                 .originX = 16, .originY = 16, .shapes = {box(0, 0, 0, 32, 32)}});
    sprite.animations.push_back({.id = SAME, .name = "same", .width = 32, .height = 32, .durations = {100},
                                 .originX = 16, .originY = 16, .shapes = {box(0, 0, 0, 32, 32)}});
    sprite.animations.push_back({.id = WIDE, .name = "wide", .width = 64, .height = 16, .durations = {100},
                                 .originX = 32, .originY = 8, .shapes = {box(0, 0, 0, 64, 16)}});
    sprite.animations.push_back({.id = WALK, .name = "walk", .width = 128, .height = 32, .across = 4, .numFrames = 4,
                                 .durations = {100, 100, 100, 100}, .originX = 16, .originY = 16,
                                 .shapes = {box(0, 0, 0, 32, 32)}});
    sprite.animations.push_back({.id = OFFSET, .name = "offset", .width = 32, .height = 32, .durations = {100},
                                 .originX = 0, .originY = 0, .shapes = {box(0, 0, 0, 32, 32)}});
    sprite.animations.push_back({.id = SENSOR, .name = "sensor", .width = 32, .height = 32, .durations = {100},
                                 .originX = 16, .originY = 16, .shapes = {box(0, 0, 0, 32, 32, true)}});
    sprite.animations.push_back({.id = PAIR, .name = "pair", .width = 32, .height = 32, .durations = {100},
                                 .originX = 16, .originY = 16,
                                 .shapes = {box(0, 0, 0, 16, 32), box(1, 16, 0, 16, 32)}});
    g.sprites.push_back(sprite);

    auto type = [&](int32_t id, const char* name, int32_t mode, int32_t bodyType, int32_t group) -> b::ActorType& {
        b::ActorType& t = g.actorTypes.emplace_back();
        t.id = id;
        t.name = name;
        t.sprite = SPRITE;
        t.physicsMode = mode;
        t.bodyType = bodyType;
        t.groupID = group;
        t.mass = 1;
        t.inertia = 10;
        t.fixedRotation = true;
        t.friction = 0.5;
        return t;
    };
    type(CRATE, "Crate", 0, 2, 3);
    type(BALL, "Ball", 1, 2, 3);
    type(DOT, "Dot", 2, 2, 3);
    type(GROUND, "Ground", 0, 0, 1);
    type(GHOST, "Ghost", 0, 2, 3).pausable = false;
    g.cgroups = {{3, 1}, {3, 3}, {0, 1}};

    b::Scene& scene = g.scenes.emplace_back();
    scene.id = SCENE;
    scene.name = "Actors";
    scene.width = 640;
    scene.height = 480;
    scene.gravityY = gravityY;
    scene.layers.push_back({.id = TOP_LAYER, .name = "Top", .order = 0});
    scene.layers.push_back({.id = LAYER, .name = "Main", .order = 1});
    return g;
}

inline models::actor::ActorTypePtr typeOf(int32_t id)
{
    return std::dynamic_pointer_cast<models::actor::ActorType>(Data::get().resources.get(id));
}

// An actor of the type with its top-left corner at (x, y) on the main layer.
inline models::ActorPtr make(EngineHarness& harness, int32_t typeID, double x, double y, int32_t layer = LAYER)
{
    return harness.engine().createActorOfType(typeOf(typeID), x, y, layer);
}

} // namespace actorgame

} // namespace zorvane::testsupport
