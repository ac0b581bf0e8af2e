/*
 * Checks how a layer follows the camera, using a layer from a running test game. Each
 * updatePosition call takes the camera position and sets the layer's offset, its overlay's offset
 * and the remembered tile position, and it flags whether the tiles need rebuilding. Snapping and
 * scale are global settings that the tests change before the call. The second test depends on the
 * order of its moves, as each is compared with the position before.
 */
#include "support/EngineGames.h"
#include "support/EngineHarness.h"
#include "zorvane/Config.h"
#include "zorvane/Engine.h"
#include "zorvane/models/scene/Layer.h"

#include <gtest/gtest.h>

namespace layer_test {

namespace {

using zorvane::Config;
using zorvane::Engine;
using zorvane::models::scene::Layer;

// The crate game's actor layer, in a scene of 32-pixel tiles.
class LayerScrolling : public ::testing::Test {
protected:
    // The game must stay declared before the layer, because members are initialised in this order
    // and the layer is looked up in the game.
    zorvane::testsupport::EngineHarness game{zorvane::testsupport::crateGame(), {.sceneID = 1}};
    std::shared_ptr<Layer> layer = std::dynamic_pointer_cast<Layer>(game.engine().getLayerById(0));
};

TEST_F(LayerScrolling, FollowsTheCameraByItsScrollFactorsInWholePixelsWhenSnapping)
{
    struct Case {
        const char* name;
        bool pixelsnap;
        double scale, factorX, factorY, cameraX, cameraY;
        double x, y, overlayX, overlayY, tileX, tileY;
    };
    // In the first case the view is 101.6 * 0.5 = 50.8. The layer rounds it to -51, while the tile
    // is counted from the whole 50, and 50 / 32 gives 1. The overlay ignores the scroll factor and
    // uses the camera's 102. In the last case a tile is 32 * 2 = 64 pixels, so 130 gives 2.
    const Case cases[] = {
        // view (50, -3), camera rounded half up to (102, -3)
        {"snapped", true, 1, 0.5, 1, 101.6, -3.5, -51, 3, 102, -3, 1, 0},
        {"free", false, 1, 0.5, 1, 101.6, -3.5, -50.8, 3.5, 101.6, -3.5, 50.8 / 32, -3.5 / 32},
        {"snapped, tiles counted at the asset scale", true, 2, 1, 1, 130.4, 64, -130, -64, 130, 64, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config::pixelsnap = c.pixelsnap;
        Engine::SCALE = c.scale;
        layer->scrollFactorX = c.factorX;
        layer->scrollFactorY = c.factorY;
        layer->updatePosition(c.cameraX, c.cameraY, 10);
        EXPECT_DOUBLE_EQ(layer->x, c.x);
        EXPECT_DOUBLE_EQ(layer->y, c.y);
        EXPECT_DOUBLE_EQ(layer->overlay->x, c.overlayX);
        EXPECT_DOUBLE_EQ(layer->overlay->y, c.overlayY);
        EXPECT_DOUBLE_EQ(layer->cameraOldX, c.tileX);
        EXPECT_DOUBLE_EQ(layer->cameraOldY, c.tileY);
    }
    // The scale is shared by the whole program, so it goes back to 1 for the tests that follow.
    Engine::SCALE = 1;
}

TEST_F(LayerScrolling, WhenSnappingTheTileMapIsRebuiltOnlyAsTheViewReachesAnotherTile)
{
    struct Move {
        bool pixelsnap;
        double cameraX;
        bool moved;
    };
    // 63.4 is still tile 1, as 63 / 32 gives 1, and 64 is the first position of tile 2. The last
    // entry repeats 64.5, so nothing has moved.
    const Move moves[] = {
        {true, 40, false},  // still tile 1
        {true, 63.4, false},
        {true, 64, true},   // tile 2
        {false, 64.5, true}, // any movement counts without snapping
        {false, 64.5, false},
    };
    Config::pixelsnap = true;
    // Sets the starting point: 33 / 32 is tile 1, which the first move is compared with.
    layer->updatePosition(33, 0, 10);
    for (const Move& m : moves) {
        SCOPED_TRACE(m.cameraX);
        Config::pixelsnap = m.pixelsnap;
        // Cleared before each move, so that a flag from an earlier one does not count again.
        layer->cameraMoved = false;
        layer->updatePosition(m.cameraX, 0, 10);
        EXPECT_EQ(layer->cameraMoved, m.moved);
    }
}

} // namespace

} // namespace layer_test
