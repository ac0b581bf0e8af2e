/*
 * Writes a small game with one sprite to an asset folder, reads it back through Data and checks
 * the animations that come out. Reading the sprite gives sizes, durations, hitboxes and physics
 * shapes; the pictures follow only with loadGraphics, which looks for a PNG named after the sprite
 * and animation ids. So a test first reads the sprite, then sets scale and image folder if it
 * needs others, writes the PNG and loads. Until then, and again after unloading or a failed load,
 * the frames hold a shared placeholder. The asset scale, image base and animation clocks are
 * static state that the tests share with the code they check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <zlib.h>

#include "support/data/AssetFolder.h"
#include "support/platform/PictureCanvasPrint.h"
#include "tools/builder/GameDescription.h"
#include "platform/image/ImageCodec.h"
#include "zorvane/Data.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/Engine.h"
#include "zorvane/graphics/BitmapAnimation.h"
#include "zorvane/models/GameModel.h"
#include "zorvane/models/actor/Sprite.h"

namespace sprite_reader_test {

namespace {

using namespace testdata;
namespace builder = tools::builder;
using zorvane::Data;
using zorvane::Engine;
using zorvane::models::actor::Animation;
using zorvane::models::actor::FrameRect;
using zorvane::models::actor::Sprite;

// The defaults describe a strip of 128 x 64 with four columns and two rows, which makes eight
// frames of 32 x 32. Tests change only the fields they are about.
struct StripSetup {
    int32_t id = 0;
    int32_t width = 128, height = 64, frames = 8, across = 4, down = 2;
    bool loop = true;
    std::vector<int32_t> durations{95, 100, 9, -5};
    // Shapes as (type, points); a type of "circle" makes a circle of radius 8 at (0, 0).
    std::vector<std::pair<std::string, std::vector<std::pair<double, double>>>> shapes{};
};

builder::Animation animationOf(const StripSetup& s)
{
    builder::Animation a{.id = s.id, .name = "walk" + std::to_string(s.id), .width = s.width, .height = s.height,
                         .across = s.across, .down = s.down, .numFrames = s.frames, .durations = s.durations,
                         .loop = s.loop};
    int id = 0;
    for (const auto& [type, points] : s.shapes) {
        builder::AnimShape& shape = a.shapes.emplace_back();
        shape.id = id++;
        shape.groupID = 6;
        // The id has already been raised here, so this marks the second shape, the one with id 1,
        // as the sensor.
        shape.sensor = id == 2;
        if (type == "circle") {
            shape.shape = builder::Shape::circle(0, 0, 8);
        } else {
            for (auto [x, y] : points) shape.shape.points.push_back({x, y});
        }
    }
    return a;
}

// The top byte is full, so a drawn pixel never equals the 0 of an empty one. Each of the eight
// colours differs: frame 0 gives 0xFF200000 and frame 1 gives 0xFF400010, while for frame 7 the
// middle term runs into the top byte and leaves 0xFF000070.
uint32_t frameColour(int i) { return 0xFF000000u | uint32_t(0x200000 * (i + 1)) | uint32_t(0x10 * i); }

// The PNG with an oFFs chunk in pixels after its header, as other tools write it.
std::vector<uint8_t> withOffset(std::vector<uint8_t> png, int32_t x, int32_t y)
{
    // The first four bytes are the length of the data: two coordinates of four bytes and one unit
    // byte make 9.
    std::vector<uint8_t> chunk = {0, 0, 0, 9, 'o', 'F', 'F', 's'};
    for (const int32_t v : {x, y})
        for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(uint8_t(uint32_t(v) >> shift));
    chunk.push_back(0);
    // A PNG checksum covers the type and the data but not the length, hence the skip of 4 bytes
    // and the count of 4 + 9 = 13.
    const uint32_t crc = uint32_t(crc32(0L, chunk.data() + 4, 13));
    for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(uint8_t(crc >> shift));
    // The signature takes 8 bytes and the header chunk 4 + 4 + 13 + 4 = 25, so byte 33 is the
    // first place after the header.
    png.insert(png.begin() + 33, chunk.begin(), chunk.end());
    return png;
}

class Sprites : public ::testing::Test {
protected:
    // The data has to be on disk before Data::get() is asked for the sprite. The cast gives null
    // when resource 12 is missing or is no Sprite.
    std::shared_ptr<Sprite> readSprite(const std::vector<StripSetup>& strips)
    {
        builder::Game game;
        builder::Sprite& hero = game.sprites.emplace_back(unatlasedResource<builder::Sprite>(12, "Hero"));
        for (const StripSetup& s : strips) hero.animations.push_back(animationOf(s));
        folder.writeData(game);
        return std::dynamic_pointer_cast<Sprite>(Data::get().resources.get(12));
    }
    // A one-frame animation of 284 x 864 whose 40 x 20 picture lies at (122, 422), and a strip of
    // 32 x 32 frames, four across, whose 32 x 16 picture covers the lower right quarter of frame 1
    // and the lower left quarter of frame 2; `file` writes each picture with its place and the
    // size of the image it lies in. Loaded.
    std::shared_ptr<Sprite> loadPictures(
        const std::function<std::vector<uint8_t>(const platform::image::PixelImage&, platform::image::PictureCanvas)>& file)
    {
        auto sprite = readSprite({StripSetup{.width = 284, .height = 864, .frames = 1, .across = 1, .down = 1}, StripSetup{.id = 1}});
        folder.write("assets/graphics/1x/sprite-12-0.png", file(*platform::image::PixelImage::create(40, 20, true, frameColour(0)),
                                                                  {{122, 422}, 284, 864}));
        // From (48, 16) the picture spans x 48 to 79 and y 16 to 31. Frame 1 begins at x = 32 and
        // frame 2 at x = 64, so each receives 16 columns of it.
        folder.write("assets/graphics/1x/sprite-12-1.png", file(*platform::image::PixelImage::create(32, 16, true, frameColour(1)),
                                                                  {{48, 16}, 128, 64}));
        sprite->loadGraphics();
        return sprite;
    }
    AssetFolder folder;
};

TEST_F(Sprites, FrameDurationsAreCutDownToTenMilliseconds)
{
    auto sprite = readSprite({StripSetup{}});
    ASSERT_TRUE(sprite);
    // Durations go down to a multiple of ten, not towards zero: 95 gives 90 and 9 gives 0, but -5
    // gives -10.
    EXPECT_EQ(sprite->animations.at(0)->durations, (std::vector<int32_t>{90, 100, 0, -10}));
}

TEST_F(Sprites, StripsAreCutIntoFramesAtTheAssetScale)
{
    auto sprite = readSprite({StripSetup{}});
    auto animation = sprite->animations.at(0);
    EXPECT_EQ(animation->frameWidth, 32);
    EXPECT_EQ(animation->frameHeight, 32);
    EXPECT_EQ(sprite->width(), 32);
    struct Case {
        double scale;
        int32_t frame;
        FrameRect expected;
    };
    // The column is the frame modulo 4 and the row the frame divided by 4, both times the scaled
    // side. Frame 7 at scale 1.5 sits in column 3, row 1, with a side of 48: (144, 48).
    const Case cases[] = {{1, 0, {0, 0, 32, 32}}, {1, 5, {32, 32, 32, 32}}, {2, 5, {64, 64, 64, 64}},
                          {1.5, 7, {144, 48, 48, 48}}, {2, 3, {192, 0, 64, 64}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        // The animation was read before this changes, so frameRect has to use the scale in force
        // when it is called.
        Engine::SCALE = c.scale;
        EXPECT_EQ(animation->frameRect(c.frame), c.expected);
    }
}

TEST_F(Sprites, RectangleShapesBecomeHitboxesAtTheirFirstPoint)
{
    StripSetup s;
    // The first two shapes are the same rectangle begun at different corners. The hitbox takes its
    // position from the first point, so the second one gets x = 20 and not the left edge at 5.
    s.shapes = {{"polygon", {{5, 4}, {20, 4}, {20, 30}, {5, 30}}},
                {"polygon", {{20, 30}, {5, 30}, {5, 4}, {20, 4}}},
                {"polygon", {{0, 0}, {10, 0}, {10, 10}}},
                {"circle", {}}};
    auto animation = readSprite({s})->animations.at(0);
    // The triangle and the circle get no hitbox, yet all four shapes appear among the physics
    // shapes.
    ASSERT_EQ(animation->simpleShapes.size(), 2u);
    auto& first = *animation->simpleShapes.at(0);
    EXPECT_EQ(first.width(), 15);
    EXPECT_EQ(first.height(), 26);
    EXPECT_EQ(first.x(), 5);
    EXPECT_EQ(first.y(), 4);
    EXPECT_EQ(first.groupID, 6);
    EXPECT_EQ(animation->simpleShapes.at(1)->x(), 20);
    EXPECT_FALSE(animation->simpleShapes.at(1)->solid);
    ASSERT_EQ(animation->physicsShapes.size(), 4u);
    EXPECT_EQ(animation->physicsShapes.at(3).shape->GetType(), b2Shape::e_circle);
    // The definition holds a plain pointer, which must lead to the very shape that its own entry
    // keeps alive.
    EXPECT_EQ(animation->physicsShapes.at(2).def.shape, animation->physicsShapes.at(2).shape.get());
    EXPECT_EQ(animation->physicsShapes.at(0).def.groupID, 6);
}

TEST_F(Sprites, RectangleShapesWithPointsFarOutOrNoNumbersGetNoHitbox)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    StripSetup s;
    s.shapes = {{"polygon", {{0, 0}, {1e28, 0}, {1e28, 10}, {0, 10}}},
                {"polygon", {{0, 0}, {10, nan}, {10, 10}, {0, 10}}},
                {"polygon", {{-1048576, 0}, {1048576, 0}, {1048576, 10}, {-1048576, 10}}}};
    zorvane::lang::TraceCapture trace;
    auto animation = readSprite({s})->animations.at(0);
    ASSERT_EQ(animation->simpleShapes.size(), 1u);
    // Hitboxes are found by shape id, so this one stays at 2 although shapes 0 and 1 were left
    // out.
    EXPECT_EQ(animation->simpleShapes.at(2)->width(), 2097152);
    EXPECT_TRUE(trace.contains("Error: shape 0 has a point beyond 1048576 pixels or no number; it gets no hitbox."));
    EXPECT_TRUE(trace.contains("Error: shape 1 has a point beyond 1048576 pixels or no number; it gets no hitbox."));
}

TEST_F(Sprites, OnlyLoopingAnimationsOfSeveralFramesShareAClock)
{
    StripSetup looping;
    StripSetup once;
    once.id = 1;
    once.loop = false;
    once.frames = 3;
    StripSetup single;
    single.id = 2;
    single.frames = 1;
    auto sprite = readSprite({looping, once, single});
    // Only the first animation counts: the second does not loop and the third has a single frame.
    EXPECT_EQ(Animation::sharedClockCount(), 1u);
}

TEST_F(Sprites, TheSharedClockMovesOnAfterItsDurationAndWraps)
{
    StripSetup s;
    s.frames = 2;
    s.durations = {100, 100};
    auto animation = readSprite({s})->animations.at(0);
    // Ten steps bring the timer to exactly 100, which is not yet past the duration, so frame 0
    // stays.
    for (int step = 1; step <= 10; ++step) Animation::updateAll(10);
    EXPECT_EQ(animation->sharedFrameIndex, 0);
    Animation::updateAll(10);
    EXPECT_EQ(animation->sharedFrameIndex, 1);
    // The eleventh step reaches 110; the frame changes and the surplus of 10 is carried over. Ten
    // more steps reach 110 again, and the index wraps to 0.
    EXPECT_DOUBLE_EQ(animation->sharedTimer, 10);
    for (int step = 1; step <= 10; ++step) Animation::updateAll(10);
    EXPECT_EQ(animation->sharedFrameIndex, 0);
}

TEST_F(Sprites, StripsWithoutRowsOrColumnsAreTracedAndLeftOut)
{
    StripSetup broken;
    // No columns would mean a division by zero for the frame width. Such an animation is dropped
    // alone, and its neighbour is still read.
    broken.across = 0;
    StripSetup good;
    good.id = 1;
    zorvane::lang::TraceCapture trace;
    auto sprite = readSprite({broken, good});
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->animations.size(), 1u);
    EXPECT_TRUE(trace.contains("0 across"));
}

// A strip whose frame i is filled with its own colour, drawn at the given asset scale.
std::vector<uint8_t> colouredStrip(double scale)
{
    // At scale 1.5 a frame has a side of 48, so the whole strip is 192 x 96.
    const int w = static_cast<int>(32 * scale), h = static_cast<int>(32 * scale);
    auto strip = platform::image::PixelImage::create(4 * w, 2 * h, true, 0);
    for (int i = 0; i < 8; ++i)
        strip->fillRect({double((i % 4) * w), double((i / 4) * h), double(w), double(h)}, frameColour(i));
    return *platform::image::encodePng(*strip);
}

TEST_F(Sprites, EachCutFrameShowsItsOwnPartOfTheStripAtEveryAssetScale)
{
    for (double scale : {1.0, 2.0, 1.5}) {
        SCOPED_TRACE(scale);
        const std::string folderName = scale == 1.0 ? "1x" : scale == 2.0 ? "2x" : "1.5x";
        auto sprite = readSprite({StripSetup{}});
        Engine::SCALE = scale;
        Engine::IMG_BASE = folderName;
        folder.write("assets/graphics/" + folderName + "/sprite-12-0.png", colouredStrip(scale));
        sprite->loadGraphics();
        auto animation = sprite->animations.at(0);
        ASSERT_TRUE(animation->graphicsLoaded);
        ASSERT_EQ(animation->frames.size(), 8u);
        const int side = static_cast<int>(32 * scale);
        for (int i = 0; i < 8; ++i) {
            const auto& frame = *animation->frames[i];
            EXPECT_EQ(frame.width(), side);
            EXPECT_EQ(frame.height(), side);
            // Opposite corners are compared, so a cut that is off by one pixel shows a neighbour's
            // colour or an empty pixel.
            EXPECT_EQ(frame.getPixel32(0, 0), frameColour(i)) << i;
            EXPECT_EQ(frame.getPixel32(side - 1, side - 1), frameColour(i)) << i;
        }
        sprite->unloadGraphics();
        EXPECT_EQ(animation->frames[3], Animation::UNLOADED());
        // The next round writes and reads the sprite anew, so the state kept from this scale has
        // to go first.
        Data::resetStatics();
        zorvane::models::GameModel::resetStatics();
    }
}

TEST_F(Sprites, ASingleFrameAnimationUsesTheLoadedImageWhole)
{
    StripSetup single;
    single.width = 32;
    single.height = 32;
    single.frames = 1;
    single.across = 1;
    single.down = 1;
    auto sprite = readSprite({single});
    auto image = platform::image::PixelImage::create(32, 32, true, frameColour(0));
    folder.write("assets/graphics/1x/sprite-12-0.png", *platform::image::encodePng(*image));
    sprite->loadGraphics();
    ASSERT_EQ(sprite->animations.at(0)->frames.size(), 1u);
    EXPECT_EQ(sprite->animations.at(0)->frames[0]->getPixel32(31, 31), frameColour(0));
}

// A frame drawn mostly see-through may come as its drawn part alone, its file saying where that
// part lies in the whole image and how large that image is. One frame keeps the part, so the
// empty rest costs nothing, and gives the whole frame to whoever reads it; a strip of several
// frames is cut as the whole strip would be. Unloaded, the place is forgotten with the pixels.
TEST_F(Sprites, AFileOfTheDrawnPartAloneLoadsAsTheWholeImage)
{
    auto sprite = loadPictures([](const platform::image::PixelImage& picture, platform::image::PictureCanvas canvas) {
        return *platform::image::encodePng(picture, canvas);
    });
    auto badge = sprite->animations.at(0);
    ASSERT_TRUE(badge->graphicsLoaded);
    ASSERT_EQ(badge->frames.size(), 1u);
    // The part alone is kept, with a see-through pixel around it as the whole frame has there.
    EXPECT_EQ(badge->frames[0]->width(), 42);
    EXPECT_EQ(badge->frames[0]->height(), 22);
    // The picture of 40 x 20 at (122, 422) grows by one pixel on each side, which makes 42 x 22
    // and moves its place to (121, 421).
    EXPECT_EQ(badge->pictureCanvas, (platform::image::PictureCanvas{{121, 421}, 284, 864}));
    EXPECT_EQ(badge->frameWidth, 284);
    auto whole = badge->wholeFrame(0);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->width(), 284);
    EXPECT_EQ(whole->height(), 864);
    // The picture covers x 122 to 161 and y 422 to 441. The empty pixels asked for lie just left
    // of it, right of it and below it.
    EXPECT_EQ(whole->getPixel32(121, 422), 0u);
    EXPECT_EQ(whole->getPixel32(122, 422), frameColour(0));
    EXPECT_EQ(whole->getPixel32(161, 441), frameColour(0));
    EXPECT_EQ(whole->getPixel32(162, 441), 0u);
    EXPECT_EQ(whole->getPixel32(161, 442), 0u);
    auto cut = sprite->animations.at(1);
    ASSERT_EQ(cut->frames.size(), 8u);
    EXPECT_FALSE(cut->pictureCanvas) << "cut frames are whole";
    const auto& second = *cut->frames[1];
    const auto& third = *cut->frames[2];
    EXPECT_EQ(second.width(), 32);
    // In frame 1 the picture begins at column 16 and row 16, so (15, 31) and (16, 15) are the last
    // empty pixels beside and above it. In frame 2 it ends at column 15.
    EXPECT_EQ(second.getPixel32(15, 31), 0u);
    EXPECT_EQ(second.getPixel32(16, 16), frameColour(1));
    EXPECT_EQ(second.getPixel32(31, 31), frameColour(1));
    EXPECT_EQ(second.getPixel32(16, 15), 0u);
    EXPECT_EQ(third.getPixel32(0, 16), frameColour(1));
    EXPECT_EQ(third.getPixel32(16, 16), 0u);
    EXPECT_EQ(cut->frames[0]->getPixel32(31, 31), 0u);
    sprite->unloadGraphics();
    EXPECT_FALSE(badge->pictureCanvas);
}

// A PNG from elsewhere may carry an offset of its own, with no word of a larger image: it is read
// as its pixels are. One frame is the image itself, a strip is cut from its top-left corner.
TEST_F(Sprites, AnOffsetAloneLeavesTheImageAsItIs)
{
    auto sprite = loadPictures([](const platform::image::PixelImage& picture, platform::image::PictureCanvas canvas) {
        // The picture is encoded without its canvas, so the size of the larger image is lost and
        // only the offset goes into the file.
        return withOffset(*platform::image::encodePng(picture), canvas.offset.x, canvas.offset.y);
    });
    auto badge = sprite->animations.at(0);
    ASSERT_TRUE(badge->graphicsLoaded);
    EXPECT_FALSE(badge->pictureCanvas);
    zorvane::graphics::BitmapAnimation player(badge);
    EXPECT_FALSE(player.canvas) << "shown as the image is";
    EXPECT_EQ(player.getCurrentImage(), badge->frames[0]);
    EXPECT_EQ(player.getCurrentImage()->width(), 40);
    auto cut = sprite->animations.at(1);
    ASSERT_EQ(cut->frames.size(), 8u);
    // The 32 x 16 picture fills the upper half of frame 0. Had the offset (48, 16) been applied,
    // frame 1 would be coloured at (16, 16).
    EXPECT_EQ(cut->frames[0]->getPixel32(0, 0), frameColour(1));
    EXPECT_EQ(cut->frames[0]->getPixel32(31, 15), frameColour(1));
    EXPECT_EQ(cut->frames[0]->getPixel32(0, 16), 0u);
    EXPECT_EQ(cut->frames[1]->getPixel32(16, 16), 0u);
}

TEST_F(Sprites, AMissingOrBrokenStripIsTracedAndLeavesTheAnimationUnloaded)
{
    auto sprite = readSprite({StripSetup{}});
    // The first round finds no file, the second finds one that stops after four bytes. The same
    // sprite is loaded twice, so a failed load must not keep a later one from trying again.
    for (bool broken : {false, true}) {
        SCOPED_TRACE(broken);
        if (broken) folder.write("assets/graphics/1x/sprite-12-0.png", {0x89, 'P', 'N', 'G'});
        zorvane::lang::TraceCapture trace;
        sprite->loadGraphics();
        EXPECT_FALSE(sprite->animations.at(0)->graphicsLoaded);
        // The list keeps a slot for each of the eight frames even when no picture could be loaded.
        EXPECT_EQ(sprite->animations.at(0)->frames[7], Animation::UNLOADED());
        EXPECT_TRUE(trace.contains(
            "Error: trying to load from a disposed BitmapData.  (Run in Debug mode to see the call stack.)"));
    }
}

} // namespace

} // namespace sprite_reader_test
