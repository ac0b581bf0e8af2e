/*
 * Builds a fixed display tree and compares rendered frames of it with each other or with a stored
 * PNG. Small builders each make one part at its own place in a 128 x 128 frame, and
 * makeFixedScene() adds them to the root. Moving or recolouring a part changes the frame, so the
 * golden images must then be written again. Both kinds of comparison rest on the same measure, the
 * largest difference in a single channel.
 */
#include "support/platform/FixedScene.h"

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Tilemap.h"
#include "platform/image/ImageCodec.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

using namespace platform;
using namespace platform::display;

namespace testsupport {

namespace {

image::PixelImagePtr checker(int width, int height, uint32_t a, uint32_t b)
{
    // The image starts as colour a and only the odd cells are painted b: pixel (4, 0) is in cell
    // sum 1 and gets b, pixel (4, 4) is in sum 2 and keeps a.
    auto image = image::PixelImage::create(width, height, true, a);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (((x / 4) + (y / 4)) % 2)
                image->setPixel32(x, y, b);
    return image;
}

// Four 8 x 8 tiles in a row, each a different colour with a darker border.
image::PixelImagePtr tileSheet()
{
    const uint32_t colours[] = {0xFFE04040, 0xFF40C040, 0xFF4060E0, 0x80FFFF00};
    auto image = image::PixelImage::create(32, 8, true, 0);
    for (int t = 0; t < 4; ++t) {
        // The dark square fills the whole tile first; the 6 x 6 colour on top leaves a border one
        // pixel wide.
        image->fillRect({t * 8.0, 0, 8, 8}, 0xFF202020);
        image->fillRect({t * 8.0 + 1, 1, 6, 6}, colours[t]);
    }
    return image;
}

std::shared_ptr<Sprite> nestedContainers()
{
    auto outer = std::make_shared<Sprite>();
    outer->x = 4;
    outer->y = 4;
    outer->alpha = 0.8;
    outer->graphics.beginFill(0xFFFFFF, 0.5);
    outer->graphics.drawRect(0, 0, 50, 40);
    outer->graphics.endFill();

    auto turned = std::make_shared<Sprite>();
    turned->x = 40;
    turned->y = 4;
    turned->rotation = 90;
    turned->addChild(std::make_shared<Bitmap>(checker(20, 12, 0xFFFF8000, 0xFF0080FF)));
    // Alpha is set on two levels, so the bar shows how the 0.5 here combines with the outer 0.8:
    // multiplied, they give 0.4.
    auto faint = std::make_shared<Sprite>();
    faint->alpha = 0.5;
    faint->y = 14;
    auto bar = std::make_shared<Shape>();
    bar->graphics.beginFill(0x00FF00);
    bar->graphics.drawRect(0, 0, 20, 6);
    faint->addChild(bar);
    turned->addChild(faint);
    outer->addChild(turned);
    return outer;
}

std::shared_ptr<Tilemap> tilemap()
{
    auto sheet = std::make_shared<Tileset>(tileSheet());
    // Rectangles are added in sheet order, so tile id t names the colour at index t.
    for (int t = 0; t < 4; ++t)
        sheet->addRect({t * 8.0, 0, 8, 8});
    auto map = std::make_shared<Tilemap>(40, 24, sheet);
    map->x = 60;
    map->y = 4;
    // Five tiles of 8 pixels fill the map's width of 40 exactly; the ids run 0, 1, 2, 3 and then 0
    // again.
    for (int i = 0; i < 5; ++i)
        map->tiles.push_back({.id = i % 4, .x = i * 8.0, .y = 0});
    // Doubled to 16 x 16, this tile covers y 8 to 24 and ends on the map's lower edge; the
    // half-transparent one starts right beside it at x = 16.
    map->tiles.push_back({.id = 1, .x = 0, .y = 8, .scaleX = 2, .scaleY = 2});
    map->tiles.push_back({.id = 2, .x = 16, .y = 8, .alpha = 0.5});
    map->tiles.push_back({.id = 0, .x = 36, .y = 16}); // cut by the map's right edge
    map->tiles.push_back({.id = 9, .x = 24, .y = 8});  // no such rectangle: nothing
    return map;
}

std::shared_ptr<Shape> vectorShapes()
{
    auto shape = std::make_shared<Shape>();
    shape->x = 4;
    shape->y = 50;
    geom::Matrix box;
    // The gradient box has the size of the rectangle drawn with it, so the ramp runs once over its
    // full width.
    box.createGradientBox(60, 16);
    shape->graphics.beginGradientFill({0xFF0000, 0x0000FF}, {1.0, 0.6}, {0, 255}, box);
    shape->graphics.drawRect(0, 0, 60, 16);
    shape->graphics.endFill();
    shape->graphics.beginFill(0xFFFF00);
    shape->graphics.drawCircle(80, 10, 9);
    shape->graphics.endFill();
    shape->graphics.lineStyle(2, 0xFFFFFF);
    shape->graphics.beginFill(0x8000FF, 0.7);
    shape->graphics.drawRoundRect(96, 0, 24, 20, 8);
    shape->graphics.endFill();
    // Without arguments this ends the white outline, so the triangle below is filled only.
    shape->graphics.lineStyle();
    shape->graphics.moveTo(0, 24);
    shape->graphics.beginFill(0x00FFFF);
    shape->graphics.moveTo(0, 24);
    shape->graphics.lineTo(20, 24);
    shape->graphics.lineTo(0, 34);
    shape->graphics.endFill();
    return shape;
}

std::shared_ptr<Sprite> twoSquares(double x, double y)
{
    auto group = std::make_shared<Sprite>();
    group->x = x;
    group->y = y;
    group->graphics.beginFill(0xFF8080);
    group->graphics.drawRect(0, 0, 24, 24);
    auto second = std::make_shared<Shape>();
    second->graphics.beginFill(0x80FF80, 0.8);
    // Overlaps the first square from 12 to 24 both ways, so a group effect meets the first colour,
    // the second and their mix. The group measures 36 x 36.
    second->graphics.drawRect(12, 12, 24, 24);
    group->addChild(second);
    return group;
}

} // namespace

std::shared_ptr<Sprite> makeFixedScene()
{
    auto root = std::make_shared<Sprite>();
    root->addChild(nestedContainers());
    root->addChild(tilemap());

    auto picture = std::make_shared<Bitmap>(checker(16, 16, 0xFFFFFFFF, 0x80000000));
    picture->x = 104;
    picture->y = 8;
    root->addChild(picture);

    root->addChild(vectorShapes());

    auto multiplied = twoSquares(4, 88);
    // Nothing added earlier reaches below y = 84, so this group multiplies with the plain
    // background: green 0x80 over 0x40 gives about 0x20.
    multiplied->blendMode = geom::BlendMode::Multiply;
    root->addChild(multiplied);

    auto filtered = twoSquares(50, 88);
    geom::ColorMatrixFilter grey;
    // The three colour rows are equal, so red, green and blue come out the same, and their weights
    // add up to 1, which keeps white white. The last row leaves alpha alone. For 0xFF8080 the grey
    // is 0.3 * 255 + 0.7 * 128, about 166.
    grey.matrix = {0.3, 0.6, 0.1, 0, 0, 0.3, 0.6, 0.1, 0, 0, 0.3, 0.6, 0.1, 0, 0, 0, 0, 0, 1, 0};
    filtered->filters.push_back(grey);
    root->addChild(filtered);

    auto clipped = std::make_shared<Sprite>();
    clipped->x = 96;
    clipped->y = 88;
    // Shows local x 10 to 34 and y 10 to 30. The circle spans 4 to 36, so it is cut on all four
    // sides, and only a 4 x 4 corner of the green square remains.
    clipped->scrollRect = geom::Rectangle{10, 10, 24, 20};
    clipped->graphics.beginFill(0xFF00FF);
    clipped->graphics.drawCircle(20, 20, 16);
    clipped->graphics.beginFill(0x00FF00);
    clipped->graphics.drawRect(0, 0, 14, 14);
    root->addChild(clipped);
    return root;
}

render::FrameSetup fixedSceneFrame()
{
    return {.width = 128, .height = 128, .background = 0xFF304050};
}

int largestChannelDifference(const image::PixelImage& a, const image::PixelImage& b)
{
    // One more than any real channel difference, so a size mismatch fails every tolerance up to
    // 255.
    if (a.width() != b.width() || a.height() != b.height())
        return 256;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // Channels become int before the subtraction, as unsigned values would wrap when q is
            // the larger. Alpha counts like the colours.
            uint32_t p = a.getPixel32(x, y), q = b.getPixel32(x, y);
            for (int shift = 0; shift < 32; shift += 8)
                largest = std::max(largest, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
        }
    }
    return largest;
}

std::string compareWithGolden(const image::PixelImage& frame, const std::string& name, int tolerance,
                              const std::string& folder)
{
    std::filesystem::path path = std::filesystem::path(ZORVANE_SOURCE_DIR) / folder / name;
    const char* update = std::getenv("ZORVANE_UPDATE_GOLDEN");
    // Only the exact value "1" switches to writing; nothing is compared in that case, so the
    // result is a failure only when the file cannot be written.
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(path.parent_path());
        return image::savePngFile(frame, path.string()) ? "" : "could not write " + path.string();
    }
    auto golden = image::loadImageFile(path.string());
    if (!golden)
        return "no golden image " + path.string();
    int difference = largestChannelDifference(frame, *golden);
    // A difference equal to the tolerance still passes. A reported 256/255 means that the sizes
    // differ.
    if (difference > tolerance) {
        std::filesystem::path actual = std::filesystem::path(ZORVANE_BINARY_DIR) / ("actual_" + name);
        image::savePngFile(frame, actual.string());
        return "differs from " + name + " by " + std::to_string(difference) + "/255; frame saved as " + actual.string();
    }
    return "";
}

} // namespace testsupport
