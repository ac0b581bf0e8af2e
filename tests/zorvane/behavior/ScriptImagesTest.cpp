#include "platform/image/ImageCodec.h"
#include "support/EngineGames.h"
#include "support/EngineHarness.h"
#include "support/ScriptApiCall.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/graphics/BitmapWrapper.h"
#include "zorvane/io/Assets.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/scene/Layer.h"
#include "zorvane/utils/ColorMatrix.h"
#include "zorvane/utils/motion/TweenManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace script_images_test {

using namespace zorvane;
using behavior::Script;
using graphics::BitmapWrapper;
using lang::Value;
using testsupport::callApi;

class ShownImages : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto description = testsupport::crateGame();
        // The crate's images are loaded with an atlas that every scene keeps.
        description.atlases.push_back({.id = 1, .name = "All", .members = {10}, .allScenes = true});
        description.sprites.front().atlasID = 1;
        testsupport::placeCrate(description, 7, 100, 100);
        testsupport::placeCrate(description, 8, 200, 100);
        game = std::make_unique<testsupport::EngineHarness>(description, testsupport::HarnessOptions{.sceneID = 1});
        a = game->engine().getActor(7);
        b = game->engine().getActor(8);
    }

    static std::shared_ptr<BitmapWrapper> shown()
    {
        return std::make_shared<BitmapWrapper>(
            std::make_shared<platform::display::Bitmap>(platform::image::PixelImage::create(4, 4, true, 0xFF00FF00)));
    }
    static bool lists(const models::Actor& actor, const std::shared_ptr<BitmapWrapper>& image)
    {
        return std::count(actor.attachedImages.begin(), actor.attachedImages.end(), image) == 1;
    }

    std::unique_ptr<testsupport::EngineHarness> game;
    std::shared_ptr<models::Actor> a, b;
};

TEST_F(ShownImages, AnImageHangsOnOneActorAtATimeInFrontOrBehindItsPicture)
{
    auto image = shown();
    callApi("attachImageToActor", {image, a, 3, 4});
    EXPECT_EQ(image->parent(), a.get());
    EXPECT_EQ(Script::getOrderForImage(image), a->numChildren() - 1);
    EXPECT_DOUBLE_EQ(image->get_imgX(), 3);

    callApi("attachImageToActor", {image, b, 0, 0, 2});
    EXPECT_FALSE(lists(*a, image));
    EXPECT_TRUE(lists(*b, image));
    EXPECT_EQ(image->parent(), b.get());
    EXPECT_EQ(Script::getOrderForImage(image), 0);

    Script::removeImage(image);
    EXPECT_EQ(image->parent(), nullptr);
    EXPECT_FALSE(lists(*b, image));
}

TEST_F(ShownImages, LayersAndTheHudListTheirImagesOnce)
{
    auto layer = std::dynamic_pointer_cast<models::scene::Layer>(game->engine().getLayerById(0));
    ASSERT_TRUE(layer);
    auto image = shown();
    Script::attachImageToLayer(image, layer, 1, 1);
    Script::attachImageToLayer(image, layer, 1, 1, 2);
    EXPECT_EQ(std::count(layer->attachedImages.begin(), layer->attachedImages.end(), image), 1);
    EXPECT_EQ(Script::getOrderForImage(image), 0);

    Script::attachImageToHUD(image, 5, 6);
    auto& hud = *game->engine().hudLayer;
    EXPECT_EQ(image->parent(), &hud);
    EXPECT_EQ(std::count(layer->attachedImages.begin(), layer->attachedImages.end(), image), 0);
    EXPECT_EQ(std::count(hud.attachedImages.begin(), hud.attachedImages.end(), image), 1);
}

TEST_F(ShownImages, OrderChangesStayWithinTheParent)
{
    auto back = shown(), middle = shown(), front = shown();
    for (const auto& image : {back, middle, front}) Script::attachImageToActor(image, a, 0, 0);
    const int last = a->numChildren() - 1;
    Script::bringImageForward(front);
    EXPECT_EQ(Script::getOrderForImage(front), last);
    Script::bringImageToBack(back);
    Script::bringImageBack(back);
    EXPECT_EQ(Script::getOrderForImage(back), 0);
    Script::bringImageToFront(back);
    EXPECT_EQ(Script::getOrderForImage(back), last);
    Script::setOrderForImage(middle, 99);
    Script::setOrderForImage(middle, 1);
    EXPECT_EQ(Script::getOrderForImage(middle), 1);
    EXPECT_EQ(Script::getOrderForImage(nullptr), -1);
    EXPECT_EQ(Script::getOrderForImage(shown()), -1);
}

TEST_F(ShownImages, RemovingAnImageThatHangsNowhereIsTracedAndHarmless)
{
    callApi("removeImage", {shown()});
    callApi("removeImage", {Value()});
    callApi("attachImageToActor", {shown(), Value(), 0, 0});
    EXPECT_TRUE(game->traces.contains("removeImage: the image is not attached to anything"));
    EXPECT_TRUE(game->traces.contains("attachImageToActor: no actor"));
}

TEST_F(ShownImages, TweensStartFromWhereTheImageIsAtTheCall)
{
    using utils::motion::TweenManager;
    auto image = shown();
    Script::attachImageToHUD(image, 0, 0);
    callApi("spinImageBy", {image, 90});
    TweenManager::update(500);
    const double halfway = image->rotation;
    callApi("spinImageBy", {image, 90});
    TweenManager::update(1000);
    EXPECT_DOUBLE_EQ(image->rotation, halfway + 90);

    callApi("fadeImageTo", {image, 0.25, 0});
    EXPECT_DOUBLE_EQ(image->alpha, 0.25);
    Script::moveImageBy(image, 10, -4, 0.5);
    TweenManager::update(500);
    EXPECT_DOUBLE_EQ(image->get_imgX(), 10);
    EXPECT_DOUBLE_EQ(image->get_imgY(), -4);
    callApi("growImageTo", {image, 2});
    TweenManager::update(1000);
    EXPECT_DOUBLE_EQ(image->scaleX, 2);
    EXPECT_DOUBLE_EQ(image->scaleY, 1);
}

TEST_F(ShownImages, FiltersOnAnImageAddUpUntilCleared)
{
    auto image = shown();
    Script::setFilterForImage(image, Script::createNegativeFilter());
    Script::setFilterForImage(image, Script::createGrayscaleFilter());
    ASSERT_EQ(image->filters.size(), 2u);
    EXPECT_DOUBLE_EQ(image->filters[0].matrix[0], -1);
    EXPECT_DOUBLE_EQ(image->filters[1].matrix[0], 0.5);
    Script::clearFiltersForImage(image);
    EXPECT_TRUE(image->filters.empty());
}

TEST_F(ShownImages, ExternalImagesComeOnlyFromInsideTheDataFolder)
{
    auto png = platform::image::encodePng(*platform::image::PixelImage::create(3, 2, true, 0xFF112233));
    ASSERT_TRUE(png);
    io::Assets::serve("assets/data/pics/mask.png", *png);
    auto image = callApi("getExternalImage", {"pics/mask.png"}).as<platform::image::PixelImage>();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 3);
    EXPECT_NE(Script::getExternalImage("pics/mask.png"), image); // a new load each time

    for (const char* path : {"../data/pics/mask.png", "/etc/passwd", "pics/../../game.mbs", "pics\\..\\..\\x", ""}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Script::getExternalImage(path), nullptr);
    }
    EXPECT_TRUE(game->traces.contains("getExternalImage: refused the path"));
    EXPECT_EQ(Script::getExternalImage("pics/none.png"), nullptr);
}

TEST_F(ShownImages, AnActorsImageIsItsCurrentFrame)
{
    auto image = callApi("getImageForActor", {a}).as<platform::image::PixelImage>();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 32);
    EXPECT_EQ(Script::getImageForActor(nullptr), nullptr);
}

} // namespace script_images_test
