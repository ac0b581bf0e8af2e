/*
 * Runs checkGame over small games built in memory and compares its answer: nullopt for a game that
 * can be built, otherwise a message naming the record at fault. soundGame supplies the starting
 * game, and the table test breaks one thing in a new copy for each case, so a message can come
 * only from that change. The last test stretches a tileset's sheet until its cell count no longer
 * fits in 32 bits. The expected messages quote the ids set in soundGame, so changing an id there
 * means changing the messages too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "tools/builder/GameCheck.h"

namespace game_check_test {

namespace {

using namespace tools::builder;

// NaN compares false with every number, so a plain range comparison can let it through; it is
// tried apart from infinity.
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double INFINITE = std::numeric_limits<double>::infinity();

// One of each record the checks look at, all of them sound.
Game soundGame()
{
    Game game;
    // A right triangle, so its points span an area; the shape cases below overwrite them to lose
    // it.
    game.shapes.push_back({.id = 0, .points = {{0, 0}, {32, 0}, {32, 32}}});
    Tileset& tileset = game.tilesets.emplace_back();
    tileset.id = 1;
    tileset.across = 2;
    // Frames count cells from 0: with two cells across, tile 1's frame 1 is accepted, while the
    // table's frame 2 is refused.
    tileset.tiles = {{.id = 0, .collision = 0}, {.id = 1, .frames = 1}};
    Sprite& sprite = game.sprites.emplace_back();
    sprite.id = 2;
    sprite.animations.push_back({.id = 0, .shapes = {{.id = 1, .shape = Shape::circle(8, 8, 4)}}});
    game.actorTypes.emplace_back().id = 3;
    game.gameAttributes = {{"Speed", Value(2.5)}};
    Scene& scene = game.scenes.emplace_back();
    scene.id = 28;
    scene.gravityY = 10;
    scene.layers.push_back({.id = 0, .name = "Main"});
    scene.actors.push_back({.aid = 5, .type = 3});
    scene.tileLayers.push_back({.layerID = 0});
    scene.regions.push_back({.id = 0, .shape = Shape::box(0, 0, 30, 20)});
    return game;
}

TEST(GameCheck, AcceptsASoundGame) { EXPECT_EQ(checkGame(soundGame()), std::nullopt); }

TEST(GameCheck, NamesTheRecordThatCannotBeBuilt)
{
    struct Case {
        const char* what;
        // Changes the game in place and relies on the records soundGame made, such as scenes[0] or
        // tiles[1].
        std::function<void(Game&)> spoil;
        const char* fault;
    };
    // Ids of different kinds of resource share one range: a font with id 1 clashes with tileset 1.
    // Layers, actors, tiles and animations are told apart within their owner, so those messages
    // name the scene, tileset or sprite first. In the case on one line each y is twice its x, and
    // four distinct points still enclose nothing. The region 3e9 wide is finite but passes
    // 2147483647, the largest 32-bit signed integer.
    const Case cases[] = {
        {"sprite id twice", [](Game& g) { g.sprites.emplace_back().id = 2; }, "duplicate resource 2"},
        {"ids shared across kinds", [](Game& g) { g.fonts.emplace_back().id = 1; }, "duplicate resource 1"},
        {"scene id twice", [](Game& g) { g.scenes.emplace_back().id = 28; }, "duplicate scene 28"},
        {"layer id twice", [](Game& g) { g.scenes[0].layers.push_back({.id = 0}); }, "scene 28: duplicate layer 0"},
        {"actor id twice", [](Game& g) { g.scenes[0].actors.push_back({.aid = 5}); }, "scene 28: duplicate actor 5"},
        {"two grids for a layer", [](Game& g) { g.scenes[0].tileLayers.push_back({.layerID = 0}); },
         "scene 28: duplicate tiles for layer 0"},
        {"tile id twice", [](Game& g) { g.tilesets[0].tiles.push_back({.id = 1}); }, "tileset 1: duplicate tile 1"},
        {"animation id twice", [](Game& g) { g.sprites[0].animations.push_back({.id = 0}); }, "sprite 2: duplicate animation 0"},
        {"attribute twice", [](Game& g) { g.gameAttributes.emplace_back("Speed", Value(1)); }, "duplicate attribute \"Speed\""},
        {"gravity nan", [](Game& g) { g.scenes[0].gravityX = NOT_A_NUMBER; }, "scene 28: the gravity is not a finite number"},
        {"gravity inf", [](Game& g) { g.scenes[0].gravityY = -INFINITE; }, "scene 28: the gravity is not a finite number"},
        {"friction nan", [](Game& g) { g.actorTypes[0].friction = NOT_A_NUMBER; },
         "actor type 3: a physics setting is not a finite number"},
        {"attribute inf", [](Game& g) { g.gameAttributes[0].second = Value(INFINITE); },
         "attribute \"Speed\": the value is not a finite number"},
        {"shape point nan", [](Game& g) { g.shapes[0].points[1].x = NOT_A_NUMBER; },
         "shape 0: a point of the shape is not a finite number"},
        {"shape on one line", [](Game& g) { g.shapes[0].points = {{0, 0}, {0.1, 0.2}, {0.3, 0.6}, {-1, -2}}; },
         "shape 0: the points of the shape lie on one line"},
        {"shape of one point", [](Game& g) { g.shapes[0].points = {{4, 4}, {4, 4}, {4, 4}}; },
         "shape 0: the points of the shape lie on one line"},
        {"circle of no radius", [](Game& g) { g.sprites[0].animations[0].shapes[0].shape.radius = 0; },
         "sprite 2 animation 0 shape 1: a circle needs a positive radius"},
        {"flat region", [](Game& g) { g.scenes[0].regions[0].shape = Shape::box(0, 0, 30, 0); },
         "scene 28 region 0: the points of the shape lie on one line"},
        {"region past whole pixels", [](Game& g) { g.scenes[0].regions[0].shape = Shape::box(0, 0, 3e9, 20); },
         "scene 28 region 0: a point is beyond 2147483647 pixels"},
        {"frame outside the sheet", [](Game& g) { g.tilesets[0].tiles[1].frames = 2; }, "tileset 1 tile 1: frame 2 is outside the sheet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so one case's damage never reaches the next.
        Game game = soundGame();
        c.spoil(game);
        // An empty optional equals no message, so a fault that goes unnoticed fails here as well
        // as a wrongly worded one.
        EXPECT_EQ(checkGame(game), c.fault);
    }
}

TEST(GameCheck, CountsTheCellsOfAHugeSheetWithoutOverflow)
{
    Game game = soundGame();
    // 65536 * 65536 is 2^32, whose low 32 bits are all zero: a count kept in 32 bits could come
    // out as 0 cells and refuse every frame. Counted in a wider type, frame 2147483647 lies inside
    // 4294967296 cells.
    game.tilesets[0].across = 65536;
    game.tilesets[0].down = 65536;
    game.tilesets[0].tiles[1].frames = std::numeric_limits<int32_t>::max(); // inside 2^32 cells
    EXPECT_EQ(checkGame(game), std::nullopt);
}

} // namespace

} // namespace game_check_test
