/*
 * Checks what scripts can do with images: hang them on actors, layers and the HUD, reorder, tween,
 * filter and load them, and draw into an actor's own picture. The first fixture provides two
 * crates as parents, and its tests watch both the display parent and the parent's list of attached
 * images, which have to change together. The second fixture sets actors whose image file holds
 * only a trimmed picture beside one whose file holds the whole frame, and compares their areas of
 * the rendered stage. Tweens move only when a test updates the TweenManager.
 */
#include "platform/image/ImageCodec.h"
#include "support/EngineGames.h"
#include "support/EngineHarness.h"
#include "support/ScriptApiCall.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/graphics/BitmapAnimation.h"
#include "zorvane/graphics/BitmapWrapper.h"
#include "zorvane/io/Assets.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/scene/Layer.h"
#include "zorvane/utils/ColorMatrix.h"
#include "zorvane/utils/motion/TweenManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>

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
        // Two actors are needed so that an image can pass from one parent to another.
        testsupport::placeCrate(description, 7, 100, 100);
        testsupport::placeCrate(description, 8, 200, 100);
        game = std::make_unique<testsupport::EngineHarness>(description, testsupport::HarnessOptions{.sceneID = 1});
        a = game->engine().getActor(7);
        b = game->engine().getActor(8);
    }

    // Makes a new green 4 x 4 image on each call, attached to nothing, so it also serves where a
    // test needs a loose image.
    static std::shared_ptr<BitmapWrapper> shown()
    {
        return std::make_shared<BitmapWrapper>(
            std::make_shared<platform::display::Bitmap>(platform::image::PixelImage::create(4, 4, true, 0xFF00FF00)));
    }
    // Asks for exactly one entry, so an image listed twice does not count as properly attached.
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
    // Without an order argument the image goes in front, as the last child.
    EXPECT_EQ(Script::getOrderForImage(image), a->numChildren() - 1);
    EXPECT_DOUBLE_EQ(image->get_imgX(), 3);

    // The image is not removed from the first actor beforehand: attaching it to the second must
    // take it off the first one's list too. The final 2 places it behind the actor's picture, at
    // index 0.
    callApi("attachImageToActor", {image, b, 0, 0, 2});
    EXPECT_FALSE(lists(*a, image));
    EXPECT_TRUE(lists(*b, image));
    EXPECT_EQ(image->parent(), b.get());
    EXPECT_EQ(Script::getOrderForImage(image), 0);

    // Removing has to undo both halves of attaching, the display parent and the entry in the
    // actor's list.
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
    // Attaching again to the same layer must not add a second entry. It may still change the
    // place, and the 2 sends the image to the back.
    Script::attachImageToLayer(image, layer, 1, 1, 2);
    EXPECT_EQ(std::count(layer->attachedImages.begin(), layer->attachedImages.end(), image), 1);
    EXPECT_EQ(Script::getOrderForImage(image), 0);

    // Moving to the HUD needs no removal first either: the layer's count drops to 0 and the HUD's
    // becomes 1.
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
    // The image is already the last child, so moving it forward must leave it there. In the same
    // way, an image at 0 cannot go further back.
    Script::bringImageForward(front);
    EXPECT_EQ(Script::getOrderForImage(front), last);
    Script::bringImageToBack(back);
    Script::bringImageBack(back);
    EXPECT_EQ(Script::getOrderForImage(back), 0);
    Script::bringImageToFront(back);
    EXPECT_EQ(Script::getOrderForImage(back), last);
    // 99 lies past the last child. The call must not upset the order, so that the valid place 1
    // given next still takes effect.
    Script::setOrderForImage(middle, 99);
    Script::setOrderForImage(middle, 1);
    EXPECT_EQ(Script::getOrderForImage(middle), 1);
    // -1 is the answer both for no image and for an image without a parent.
    EXPECT_EQ(Script::getOrderForImage(nullptr), -1);
    EXPECT_EQ(Script::getOrderForImage(shown()), -1);
}

TEST_F(ShownImages, RemovingAnImageThatHangsNowhereIsTracedAndHarmless)
{
    callApi("removeImage", {shown()});
    callApi("removeImage", {Value()});
    // A valid image with an empty value for the actor must be reported as a missing actor.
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
    // Read in the middle of the first turn and not assumed, so the test does not depend on how the
    // tween is eased.
    const double halfway = image->rotation;
    // The second turn starts from the angle reached so far. It therefore ends at halfway + 90, and
    // not at the 180 that two full turns would make.
    callApi("spinImageBy", {image, 90});
    TweenManager::update(1000);
    EXPECT_DOUBLE_EQ(image->rotation, halfway + 90);

    // A duration of 0 takes effect within the call, with no update needed.
    callApi("fadeImageTo", {image, 0.25, 0});
    EXPECT_DOUBLE_EQ(image->alpha, 0.25);
    Script::moveImageBy(image, 10, -4, 0.5);
    // The move lasts 0.5 seconds, so one update of 500 ms completes it, from (0, 0) to (10, -4).
    TweenManager::update(500);
    EXPECT_DOUBLE_EQ(image->get_imgX(), 10);
    EXPECT_DOUBLE_EQ(image->get_imgY(), -4);
    // Only the horizontal scale is given, and the vertical one then stands at 1.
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
    // The first weight tells the two apart, -1 for the negative and 0.5 for the greyscale, which
    // shows that they are kept in the order they were set.
    EXPECT_DOUBLE_EQ(image->filters[0].matrix[0], -1);
    EXPECT_DOUBLE_EQ(image->filters[1].matrix[0], 0.5);
    Script::clearFiltersForImage(image);
    EXPECT_TRUE(image->filters.empty());
}

TEST_F(ShownImages, ExternalImagesComeOnlyFromInsideTheDataFolder)
{
    auto png = platform::image::encodePng(*platform::image::PixelImage::create(3, 2, true, 0xFF112233));
    ASSERT_TRUE(png);
    // Scripts name the file relative to assets/data/, so this entry answers to pics/mask.png
    // below.
    io::Assets::serve("assets/data/pics/mask.png", *png);
    auto image = callApi("getExternalImage", {"pics/mask.png"}).as<platform::image::PixelImage>();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 3);
    EXPECT_NE(Script::getExternalImage("pics/mask.png"), image); // a new load each time

    // With its dots resolved, the first path would lead straight back to the picture served above,
    // so a null answer shows that the path itself is refused. The others are an absolute path, a
    // climb that starts inside a folder, the same with backslashes, and no path at all.
    for (const char* path : {"../data/pics/mask.png", "/etc/passwd", "pics/../../game.mbs", "pics\\..\\..\\x", ""}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Script::getExternalImage(path), nullptr);
    }
    EXPECT_TRUE(game->traces.contains("getExternalImage: refused the path"));
    // A permitted path with nothing behind it also gives null.
    EXPECT_EQ(Script::getExternalImage("pics/none.png"), nullptr);
}

TEST_F(ShownImages, AnActorsImageIsItsCurrentFrame)
{
    auto image = callApi("getImageForActor", {a}).as<platform::image::PixelImage>();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 32);
    EXPECT_EQ(Script::getImageForActor(nullptr), nullptr);
}

// Actors whose frame, 64 x 48 and see-through but for a 10 x 6 picture at (40, 30), comes from
// a file of the picture alone that says where it lies (two actors) and from a file of the whole
// frame (one), all drawn smoothed, turned and grown so that every edge of the picture is drawn
// between pixels.
class PictureAlone : public ::testing::Test {
protected:
    // The actors stand one below the other, this far apart.
    static constexpr int SPACING = 130;
    // The largest difference of a channel, out of 255, at which two drawn pixels still count as
    // equal.
    static constexpr int ROUNDING = 2;

    void SetUp() override
    {
        auto description = testsupport::crateGame();
        description.atlases.push_back({.id = 1, .name = "All", .members = {12, 13}, .allScenes = true});
        for (const int32_t id : {12, 13}) {
            tools::builder::Sprite& sprite = description.sprites.emplace_back();
            sprite.id = id;
            sprite.name = "Picture" + std::to_string(id);
            sprite.atlasID = 1;
            // The art lies at (40, 30) and is 10 wide and 6 high. Only sprite 12 is trimmed to it,
            // while sprite 13 keeps the whole 64 x 48 frame, and apart from their names that is
            // their only difference.
            sprite.animations.push_back({.id = 0, .name = "Idle", .width = 64, .height = 48, .durations = {100},
                                         .colour = 0xFFC08040, .art = std::array<int32_t, 4>{40, 30, 10, 6}, .trim = id == 12});
            tools::builder::ActorType& type = description.actorTypes.emplace_back();
            type.id = id + 2;
            type.name = "Picture" + std::to_string(id);
            type.atlasID = -1;
            type.sprite = id;
            type.bodyType = 0;
        }
        auto& actors = description.scenes.front().actors;
        // A type's id is its sprite's id plus 2. The first two actors therefore share the trimmed
        // sprite 12 and the third shows the whole frame of sprite 13.
        const int32_t types[] = {14, 14, 15};
        // All three share x 100 and differ in y by multiples of SPACING, which lets compared()
        // match their pixels by shifting y alone.
        for (int i = 0; i < 3; ++i)
            actors.push_back({.aid = 20 + i, .type = types[i], .name = "Picture", .x = 100, .y = 40 + SPACING * i, .layer = 0,
                              .orderInLayer = i});
        game = std::make_unique<testsupport::EngineHarness>(description, testsupport::HarnessOptions{.sceneID = 1});
        for (int i = 0; i < 3; ++i) {
            shown[i] = game->engine().getActor(20 + i);
            // A failure here ends SetUp and gtest then skips the test body, so the tests use these
            // pointers without checking them again.
            ASSERT_TRUE(shown[i] && shown[i]->currAnimation);
            shown[i]->setAngle(30, false);
            shown[i]->growTo(1.2, 1.2, 0);
        }
        game->steps(2);
    }

    // The stage drawn, the actors' pictures smoothed.
    platform::image::PixelImagePtr render()
    {
        // Set at every render on the animation that is current at that moment, in case it has
        // changed since the last one.
        for (const auto& actor : shown) actor->currAnimation->smoothing = true;
        return game->render();
    }
    // The largest difference of a channel between the pixels around the first actor and those
    // around actor `i`, and the pixels there that the actor covers. The same image drawn smoothed
    // at two places differs by the renderer's rounding, up to ROUNDING.
    static std::pair<int, int> compared(const platform::image::PixelImage& stage, int i)
    {
        int differ = 0, drawn = 0;
        // The first actor's area is rows 0 to 129 and columns 60 to 199. That of actor i lies 130
        // x i rows lower, so the third ends at row 389.
        for (int y = 0; y < SPACING; ++y) {
            for (int x = 60; x < 200; ++x) {
                const uint32_t first = stage.getPixel32(x, y), other = stage.getPixel32(x, y + SPACING * i);
                for (int shift = 0; shift < 32; shift += 8)
                    differ = std::max(differ, std::abs(int(first >> shift & 255) - int(other >> shift & 255)));
                // The pixel at (300, 5) lies outside the compared columns and gives the plain
                // background. The count is taken from the first actor's area whatever i is.
                // Together with a small difference it shows that the other actor is drawn too.
                drawn += first != stage.getPixel32(300, 5);
            }
        }
        return {differ, drawn};
    }

    std::unique_ptr<testsupport::EngineHarness> game;
    std::shared_ptr<models::Actor> shown[3];
};

// The file of the picture alone makes no difference that anyone can see: the actor looks as the
// one whose file is the whole frame, a script gets the whole frame as its image, and what the
// script draws into that image shows on every actor showing the frame.
TEST_F(PictureAlone, AnActorShowsAndGivesTheWholeFrame)
{
    auto before = render();
    ASSERT_TRUE(before);
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        const auto [differ, drawn] = compared(*before, i);
        // The 10 x 6 picture grown by 1.2 covers 12 x 7.2, about 86 pixels. Asking for more than
        // 60 rules out two blank areas that match only because nothing was drawn.
        EXPECT_GT(drawn, 60) << "the picture is drawn there";
        EXPECT_LE(differ, ROUNDING);
    }

    auto image = callApi("getImageForActor", {shown[0]}).as<platform::image::PixelImage>();
    auto wholeImage = Script::getImageForActor(shown[2]);
    ASSERT_TRUE(image && wholeImage);
    EXPECT_EQ(image->width(), 64);
    EXPECT_EQ(image->height(), 48);
    EXPECT_TRUE(std::equal(image->pixels().begin(), image->pixels().end(), wholeImage->pixels().begin(),
                           wholeImage->pixels().end()))
        << "the picture at its place, see-through around it";
    // The actor and its animation must both hand out the very object the script received. With
    // separate copies, drawing into one would not show in the other.
    EXPECT_EQ(shown[0]->getCurrentImage(), image);
    EXPECT_EQ(std::dynamic_pointer_cast<graphics::BitmapAnimation>(shown[0]->currAnimation)->getCurrentImage(), image);

    // The first two actors share one image and the third has its own, so both images get the same
    // change. Clearing a part after the fill leaves an uneven shape, which would reveal a frame
    // drawn at the wrong offset.
    for (const auto& drawnInto : {image, wholeImage}) {
        callApi("fillImage", {drawnInto, 0x20E0F0});
        Script::clearImagePartially(drawnInto, 8, 8, 40, 20);
    }
    auto after = render();
    ASSERT_TRUE(after);
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        EXPECT_LE(compared(*after, i).first, ROUNDING);
    }
    // The picture covered about 86 pixels, while the full frame covers 64 x 48 x 1.44, about 4400,
    // less the cleared part. A gain of more than 1000 therefore means the fill reached the stage
    // and the areas do not match merely because nothing changed.
    EXPECT_GT(compared(*after, 0).second, compared(*before, 0).second + 1000) << "the change shows";
}

// An image hung on the actor counts from the corner of the actor's frame.
TEST_F(PictureAlone, AnImageOnTheActorCountsFromTheCornerOfItsFrame)
{
    // The same image and offset go on all three actors, and the one on the whole frame, index 2,
    // is the reference.
    std::shared_ptr<BitmapWrapper> hung[3];
    for (int i = 0; i < 3; ++i) {
        hung[i] = std::make_shared<BitmapWrapper>(
            std::make_shared<platform::display::Bitmap>(platform::image::PixelImage::create(4, 4, true, 0xFF00FF00)));
        Script::attachImageToActor(hung[i], shown[i], 3, 4);
    }
    // These are the raw display positions. An offset counted from the trimmed picture at (40, 30),
    // and not from the corner of the frame, would show up here as a difference.
    for (int i : {0, 1}) {
        EXPECT_DOUBLE_EQ(hung[i]->x, hung[2]->x);
        EXPECT_DOUBLE_EQ(hung[i]->y, hung[2]->y);
    }
    auto stage = render();
    ASSERT_TRUE(stage);
    // Equal stored positions are not enough: the drawn result must also agree between a trimmed
    // actor and the one with the whole frame.
    EXPECT_LE(compared(*stage, 2).first, ROUNDING);
}

} // namespace script_images_test
