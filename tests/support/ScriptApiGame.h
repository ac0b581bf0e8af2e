#pragma once

// A small level for the script API's tests: the actor game's crates and ground on two actor
// layers, a tileset whose tiles carry a square collision shape, a solid floor of scene-file
// tiles on the main layer with its terrain outline, a scene behaviour and an actor behaviour
// (the recording scripts), and a few game attributes. The fixture registers the script classes
// and makes the engine over the level on demand.

#include "support/ActorGame.h"
#include "support/EngineHarness.h"
#include "support/TestScripts.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/models/scene/Layer.h"

#include <gtest/gtest.h>

#include <memory>

namespace zorvane::testsupport::apigame {

inline constexpr int32_t TILESET = 7;
// Tile 0 is solid, tile 1 has no collision, tile 2 is solid and animated.
inline constexpr int32_t SOLID = 0, PLAIN = 1, ANIMATED = 2;
// The scene file's floor: every cell of this row of the main layer.
inline constexpr int32_t FLOOR_ROW = 10;
inline constexpr int32_t SCENE_BEHAVIOR = 9, ACTOR_BEHAVIOR = 7;

inline tools::builder::Game game(double gravityY = 10)
{
    namespace b = tools::builder;
    b::Game g = actorgame::game(gravityY);
    // In the stored tile units: the whole 32 x 32 cell.
    g.shapes.push_back({.id = 0, .points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    b::Tileset& tiles = g.tilesets.emplace_back();
    tiles.id = TILESET;
    tiles.name = "Ground";
    tiles.atlasID = 1;
    g.atlases.push_back({.id = 1, .name = "Level", .members = {TILESET}, .allScenes = true});
    tiles.across = 3;
    tiles.down = 1;
    tiles.tiles = {{.id = SOLID, .collision = 0, .metadata = "solid", .durations = {100}},
                   {.id = PLAIN, .collision = -1, .metadata = "plain", .durations = {100}, .frames = 1},
                   {.id = ANIMATED, .collision = 0, .metadata = "lava", .durations = {100, 100}, .frames = 2}};
    b::Scene& scene = g.scenes.front();
    scene.atlasMembers = {1};
    const int32_t columns = scene.width / 32;
    scene.tileLayers.push_back({.layerID = actorgame::LAYER,
                                .runs = {{.length = static_cast<int16_t>(FLOOR_ROW * columns)},
                                         {.tileset = TILESET, .tile = SOLID, .length = static_cast<int16_t>(columns)}}});
    // The floor's collision as the scene file gives it: one outline around the whole row.
    const double top = FLOOR_ROW * 32;
    scene.terrain.push_back({.position = {0, top},
                             .points = {{0, 0}, {double(scene.width), 0}, {double(scene.width), 32}, {0, 32}, {0, 0}}});

    g.behaviors.push_back({.id = SCENE_BEHAVIOR, .name = "LevelBehavior", .classname = doubles::LEVEL_CLASS,
                           .type = "scene",
                           .attributes = {{.id = 1, .name = "_MinimumSpeed", .fullname = "Minimum Speed", .type = "number",
                                           .defaultValue = lang::Value(2.5)}}});
    g.behaviors.push_back({.id = ACTOR_BEHAVIOR, .name = "ButtonBehavior", .classname = doubles::BUTTON_CLASS,
                           .attributes = {{.id = 1, .name = "_MinimumSpeed", .fullname = "Minimum Speed", .type = "number",
                                           .defaultValue = lang::Value(1)}}});
    // Placements carry their values: a template's default is only the data's, not the script's.
    scene.snippets.push_back({.id = SCENE_BEHAVIOR, .properties = {{.id = 1, .type = "number", .value = 2.5}}});
    for (auto& type : g.actorTypes) {
        if (type.id == actorgame::CRATE)
            type.snippets.push_back({.id = ACTOR_BEHAVIOR, .properties = {{.id = 1, .type = "number", .value = 1}}});
    }
    g.gameAttributes = {{"Coins", lang::Value(3)}, {"MusicON", lang::Value(true)}};
    return g;
}

// Registers the recording script classes and resets the script statics around each test.
class ApiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        behavior::registerBehaviorClasses();
        doubles::registerRecording(lang::ClassBuilder<doubles::ButtonScript>(doubles::BUTTON_CLASS,
                                                                              "com.zorvane.behavior.ActorScript")
                                       .constructor<int, behavior::ScriptActorPtr, lang::Value>());
        doubles::registerRecording(lang::ClassBuilder<doubles::LevelScript>(doubles::LEVEL_CLASS,
                                                                             "com.zorvane.behavior.SceneScript")
                                       .constructor<int, lang::Value>());
        behavior::ReflectionHelper::resetStatics();
    }
    void TearDown() override
    {
        harness.reset();
        behavior::Script::resetStatics();
        behavior::ReflectionHelper::resetStatics();
    }

    EngineHarness& start(HarnessOptions options = {.sceneID = actorgame::SCENE}, double gravityY = 10)
    {
        harness = std::make_unique<EngineHarness>(game(gravityY), options);
        return *harness;
    }
    Engine& engine() { return harness->engine(); }
    std::shared_ptr<models::scene::Layer> layer(int32_t id = actorgame::LAYER)
    {
        return std::dynamic_pointer_cast<models::scene::Layer>(engine().getLayerById(id));
    }
    // Calls a member of the script class by name, as the game's data and reflection do.
    static lang::Value call(const std::string& member, lang::Args args = {})
    {
        static auto script = std::make_shared<behavior::Script>();
        return lang::getMember(script, member).call(args);
    }

    std::unique_ptr<EngineHarness> harness;
};

} // namespace zorvane::testsupport::apigame
