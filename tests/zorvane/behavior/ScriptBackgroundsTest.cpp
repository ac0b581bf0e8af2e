/*
 * Runs the script calls that set colour backgrounds, add image backgrounds and tile layers, scroll
 * them and swap their pictures, then checks the engine's layers and the rendered pixels. The
 * fixture builds a small game with two named backgrounds before each test, so no test sees layers
 * added by another. Calls under test go through callApi by name with script values, while some
 * setup steps call Script directly. Tests then find a layer by the name it was given in the call,
 * because the results of the calls are not used.
 */
#include "support/EngineGames.h"
#include "support/EngineHarness.h"
#include "support/ScriptApiCall.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/models/Scene.h"
#include "zorvane/models/scene/Layer.h"
#include "zorvane/models/scene/ScrollingBitmap.h"
#include "zorvane/models/scene/TileLayer.h"
#include "zorvane/models/scene/layers/BackgroundLayer.h"

#include <gtest/gtest.h>

namespace script_backgrounds_test {

using namespace zorvane;
using behavior::Script;
using lang::Value;
using models::scene::layers::BackgroundLayer;
using testsupport::callApi;

class Backgrounds : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto description = testsupport::crateGame();
        // The member ids must match the ids given in the loop below, and each background points
        // back here through its atlasID of 1.
        description.atlases.push_back({.id = 1, .name = "All", .members = {20, 21}, .allScenes = true});
        for (int32_t id : {20, 21}) {
            tools::builder::Background& made = description.backgrounds.emplace_back();
            made.id = id;
            made.name = id == 20 ? "Sky" : "Hills";
            made.atlasID = 1;
            // Sky, id 20, repeats and Hills, id 21, does not. The scrolling test needs the layer
            // made from Sky to hold a ScrollingBitmap.
            made.repeats = id == 20;
        }
        description.scenes.front().width = 330; // ten whole 32-pixel columns and a part
        game = std::make_unique<testsupport::EngineHarness>(description, testsupport::HarnessOptions{.sceneID = 1});
    }
    Engine& engine() { return game->engine(); }
    std::shared_ptr<BackgroundLayer> background(const std::string& name)
    {
        // The cast yields null when the named layer is of another kind, so a test should assert
        // the result before it reads fields.
        return std::dynamic_pointer_cast<BackgroundLayer>(engine().getLayerByName(name, false));
    }
    // Renders anew on each call, so the pixel shows the state after the latest script call. The
    // result is packed as alpha, red, green, blue.
    uint32_t shownAt(int x, int y) { return game->render()->getPixel32(x, y); }

    std::unique_ptr<testsupport::EngineHarness> game;
};

TEST_F(Backgrounds, TheColourBackgroundIsOneColourAGradientOrNothing)
{
    callApi("setColorBackground", {0xFF0000});
    EXPECT_EQ(shownAt(10, 10), 0xFFFF0000u);
    callApi("setColorBackground", {0x0000FF, 0xFF0000});
    // Two colours make a vertical gradient with the first at the top. The low byte is blue and
    // bits 16 to 23 are red, so blue must fade from y 2 to y 470 while red grows. Comparing the
    // two ends keeps the test free of exact blended values.
    EXPECT_GT(shownAt(10, 2) & 0xFF, shownAt(10, 470) & 0xFF);
    EXPECT_GT(shownAt(10, 470) >> 16 & 0xFF, shownAt(10, 2) >> 16 & 0xFF);
    // With -2 the colour layer must hold no drawing at all, not even the gradient left by the call
    // before.
    callApi("setColorBackground", {-2});
    EXPECT_TRUE(engine().colorLayer->graphics.isEmpty());
}

TEST_F(Backgrounds, AddedLayersTakeTheNextIdsAndJoinTheScene)
{
    // Read before anything is added, so the expected ids hold however many layers the scene starts
    // with.
    const int32_t first = engine().getNextLayerID();
    callApi("addBackground", {"Sky", "Back", 0});
    auto sky = background("Back");
    ASSERT_TRUE(sky);
    EXPECT_EQ(sky->ID, first);
    EXPECT_EQ(sky->resourceID, 20);
    EXPECT_DOUBLE_EQ(sky->scrollFactorX, 0);
    EXPECT_EQ(engine().backgroundLayers.size(), 1u);

    // An image handed over directly belongs to no resource, hence the resource id of -1, yet its
    // layer id comes from the same sequence as that of a named background.
    callApi("addBackgroundFromImage", {platform::image::PixelImage::create(8, 8), true, "Pattern", 1});
    auto pattern = background("Pattern");
    ASSERT_TRUE(pattern);
    EXPECT_EQ(pattern->resourceID, -1);
    EXPECT_EQ(pattern->ID, first + 1);

    callApi("addTileLayer", {"Extra", 2});
    callApi("addTileLayer", {"Extra2", 3});
    auto extra = std::dynamic_pointer_cast<models::scene::Layer>(engine().getLayerByName("Extra", false));
    auto extra2 = std::dynamic_pointer_cast<models::scene::Layer>(engine().getLayerByName("Extra2", false));
    ASSERT_TRUE(extra && extra2);
    EXPECT_EQ(extra2->ID, extra->ID + 1);
    // The scene is 330 wide and 330 / 32 is 10 with 10 pixels left over, so the part column is not
    // counted.
    EXPECT_EQ(extra->tiles->numCols, 10);
    EXPECT_EQ(extra->tiles->numRows, 15);
    EXPECT_DOUBLE_EQ(extra->scrollFactorX, 1);
}

TEST_F(Backgrounds, ANameThatIsNoImageBackgroundAddsNothing)
{
    callApi("addBackground", {"Nowhere", "Back", 0});
    callApi("addBackground", {"Crate", "Back", 0});
    EXPECT_TRUE(engine().backgroundLayers.empty());
    EXPECT_TRUE(game->traces.contains("addBackground: \"Nowhere\" is not an image background"));
}

TEST_F(Backgrounds, ScrollingAndSwappingActOnlyOnTheRightKindOfLayer)
{
    Script::addBackground("Sky", "Back", 0);
    Script::addBackground("Hills", "Front", 1);
    auto sky = background("Back");
    auto scrolling = std::dynamic_pointer_cast<models::scene::ScrollingBitmap>(sky->bgChild);
    ASSERT_TRUE(scrolling);
    // An empty value in place of the layer reaches the scrolling background without naming it:
    // Back takes the speed 3.
    callApi("setScrollSpeedForBackground", {Value(), 3, -2});
    EXPECT_DOUBLE_EQ(scrolling->xVelocity, 3);
    auto main = engine().getLayerById(0);
    // Layer 0 is no scrolling background. Naming it must not be treated like the empty value
    // above, which would set Back to 9.
    callApi("setScrollSpeedForBackground", {main, 9, 9});
    EXPECT_DOUBLE_EQ(scrolling->xVelocity, 3);

    callApi("setScrollFactorForLayer", {main, 0.5, 0.25});
    EXPECT_DOUBLE_EQ(main->scrollFactorX, 0.5);
    EXPECT_DOUBLE_EQ(main->scrollFactorY, 0.25);

    auto hills = background("Front");
    callApi("changeBackground", {hills, "Sky"});
    EXPECT_EQ(hills->resourceID, 20);
    // Hills already shows resource 20 here. A name that is no background and a layer that is no
    // background are both tried before the one check, and neither may disturb it.
    callApi("changeBackground", {hills, "Crate"});
    callApi("changeBackground", {main, "Hills"});
    EXPECT_EQ(hills->resourceID, 20);

    auto picture = platform::image::PixelImage::create(4, 4, true, 0xFF00FF00);
    callApi("changeBackgroundImage", {hills, picture});
    // The empty value must leave the picture from the call before in place. The check compares
    // pointers, so the layer has to hold the same image object and not a copy.
    callApi("changeBackgroundImage", {hills, Value()});
    EXPECT_EQ(hills->bitmap->bitmapData, picture);
}

} // namespace script_backgrounds_test
