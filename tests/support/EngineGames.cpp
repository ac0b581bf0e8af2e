/*
 * Builds small game descriptions in memory for tests to run. crateGame fills in the collision
 * groups, sprites, actor types and one scene that has no actors yet; the two place functions then
 * add actors to that scene. The records refer to each other by plain numbers, so an ID changed in
 * one place has to change wherever it is used.
 */
#include "support/EngineGames.h"

namespace zorvane::testsupport {

namespace builder = tools::builder;

builder::Game crateGame()
{
    builder::Game game;
    game.groups.push_back({.id = 4, .name = "Floor"});
    // Crates are in group 3 and the ground in group 4, so the first pair lets a crate meet the
    // ground and the second lets crates meet each other.
    game.cgroups.push_back({.group1 = 4, .group2 = 3});
    game.cgroups.push_back({.group1 = 3, .group2 = 3});

    builder::Sprite& crate = game.sprites.emplace_back();
    crate.id = 10;
    crate.name = "Crate";
    crate.atlasID = -1;
    crate.animations.push_back({.id = 0, .name = "Idle", .width = 32, .height = 32, .durations = {100},
                                .shapes = {{.id = 0, .shape = builder::Shape::box(0, 0, 32, 32), .groupID = -1000}},
                                .colour = 0xFFC08040});
    builder::Sprite& ground = game.sprites.emplace_back();
    ground.id = 11;
    ground.name = "Ground";
    ground.atlasID = -1;
    ground.animations.push_back({.id = 0, .name = "Idle", .width = 320, .height = 32, .durations = {100},
                                 .shapes = {{.id = 0, .shape = builder::Shape::box(0, 0, 320, 32), .groupID = -1000}},
                                 .colour = 0xFF40A040});

    builder::ActorType& crateType = game.actorTypes.emplace_back();
    crateType.id = 1;
    crateType.name = "Crate";
    crateType.atlasID = -1;
    // Has to equal the `id` of the Crate sprite above.
    crateType.sprite = 10;
    crateType.bodyType = 2;
    crateType.groupID = 3;
    crateType.fixedRotation = true;
    builder::ActorType& groundType = game.actorTypes.emplace_back();
    groundType.id = 2;
    groundType.name = "Ground";
    groundType.atlasID = -1;
    groundType.sprite = 11;
    groundType.bodyType = 0;
    groundType.groupID = 4;

    builder::Scene& scene = game.scenes.emplace_back();
    scene.id = 1;
    scene.name = "Crates";
    scene.gravityY = 10;
    scene.layers.push_back({.id = 0, .name = "Main", .order = 0});
    return game;
}

void placeCrate(builder::Game& game, int32_t id, int32_t x, int32_t y)
{
    // The actor count before the insertion becomes the order, counted over crates and grounds
    // together: a crate placed first gets 0, a ground placed next gets 1. A scene must already
    // exist for front(), and `id` is not checked for duplicates.
    const int32_t order = static_cast<int32_t>(game.scenes.front().actors.size());
    game.scenes.front().actors.push_back(
        {.aid = id, .type = 1, .name = "Crate", .x = x, .y = y, .layer = 0, .orderInLayer = order, .groupID = 3});
}

void placeGround(builder::Game& game, int32_t id, int32_t x, int32_t y)
{
    const int32_t order = static_cast<int32_t>(game.scenes.front().actors.size());
    game.scenes.front().actors.push_back(
        {.aid = id, .type = 2, .name = "Ground", .x = x, .y = y, .layer = 0, .orderInLayer = order, .groupID = 4});
}

} // namespace zorvane::testsupport
