/*
 * Builds a small scene from painted patterns and moves it on in fixed time steps, so tests can
 * render known frames. The constructor sets the engine's static scale, screen and camera first,
 * because makeSampleTileset sizes its sheets from Engine::SCALE, and then hangs colour, hills,
 * tile layer and label under one root. run places the camera, updates the animated tiles and the
 * layers step by step, and draws the tile map once at the end. The engine statics are shared, so
 * building a second scene changes them for the first.
 */
#include "support/scene/SampleScene.h"

#include "zorvane/Config.h"
#include "zorvane/Engine.h"
#include "zorvane/models/Font.h"
#include "zorvane/models/background/ImageBackground.h"

#include <pugixml.hpp>

namespace testsupport {

using namespace zorvane;
using platform::image::PixelImage;
using platform::image::PixelImagePtr;

namespace {

constexpr int TILE = 16;

// Packs an opaque ARGB colour: i = 1 and part = 1 give red 100, green 116 and blue 160, or
// 0xFF6474A0. Red wraps at 256 but green does not, so i must stay at 7 or below (green 236), or
// green spills into the red bits.
uint32_t shade(int i, int part) { return 0xFF000000u | uint32_t((40 * i + 60 * part) % 256) << 16 | uint32_t(0x60 + 20 * i) << 8 | uint32_t(200 - 40 * part); }

// A tile of two colours: a frame and a diagonal stripe, so smoothing and placement show.
void paintTile(PixelImage& image, int left, int top, int size, uint32_t a, uint32_t b)
{
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            bool edge = x == 0 || y == 0 || x == size - 1 || y == size - 1;
            // Integer division sets the stripe's width: size 16 gives 2, so x - y runs from -1 to
            // 1, and size 48 gives 8, so it runs from -7 to 7.
            bool stripe = std::abs(x - y) < size / 6;
            image.setPixel32(left + x, top + y, edge || stripe ? b : a);
        }
}

// Maps 256 autotile cases onto three shared corner sets: entry 0 takes sub-tile (0, 0), entry 255
// takes (1, 1) and the 254 between them take (1, 0). Coordinates count half sub-tiles, so
// corners(1, 0) starts at {2, 0} and ends at {3, 1}.
std::vector<models::scene::CornersPtr> sampleCorners()
{
    auto corners = [](double sx, double sy) {
        return std::make_shared<const models::scene::Corners>(models::scene::Corners{
            {2 * sx, 2 * sy}, {2 * sx + 1, 2 * sy}, {2 * sx, 2 * sy + 1}, {2 * sx + 1, 2 * sy + 1}});
    };
    auto inside = corners(0, 0), edge = corners(1, 0), alone = corners(1, 1);
    std::vector<models::scene::CornersPtr> list(256, edge);
    list[0] = inside;
    list[255] = alone;
    return list;
}

} // namespace

std::shared_ptr<models::scene::Tileset> makeSampleTileset()
{
    const int s = int(TILE * Engine::SCALE);
    // The tiles are given a raw pointer to their tileset, so it is made first, with an empty tile
    // list that the loop below fills.
    auto tileset = std::make_shared<models::scene::Tileset>(6, -1, "Sample", 4, 2, TILE, TILE, true,
                                                            std::vector<models::scene::TilePtr>{});
    auto twoFrames = std::make_shared<const std::vector<int32_t>>(std::vector<int32_t>{100, 100});
    auto format = std::make_shared<models::scene::AutotileFormat>("Sample", 1, 2, 2, sampleCorners());
    for (int id = 0; id < 10; ++id)
        tileset->tiles.push_back(std::make_shared<models::scene::Tile>(
            id, -1, "", id % 8, id >= 8 ? twoFrames : nullptr, id == 9 ? format : nullptr, std::nullopt,
            tileset.get()));

    tileset->pixels = PixelImage::create(4 * s, 2 * s, true, 0);
    for (int t = 0; t < 8; ++t) paintTile(*tileset->pixels, (t % 4) * s, (t / 4) * s, s, shade(t, 0), shade(t, 1));
    tileset->setupFLTileset();
    tileset->graphicsLoaded = true;

    auto strip = PixelImage::create(2 * s, s, true, 0);
    paintTile(*strip, 0, 0, s, 0xFFE0C020, 0xFF803000);
    paintTile(*strip, s, 0, s, 0xFF20C0E0, 0xFF003080);
    tileset->tiles[8]->loadAnimationPixels(strip);

    // Two frames of a 2 x 2 block of sub-tiles: inside, edge, (unused), alone.
    auto block = PixelImage::create(4 * s, 2 * s, true, 0);
    // Frame 1 lies two sub-tiles to the right of frame 0, so its sub-tile 3 is painted at (3 * s,
    // s) with shade(5, 2).
    for (int frame = 0; frame < 2; ++frame)
        for (int sub = 0; sub < 4; ++sub)
            paintTile(*block, frame * 2 * s + (sub % 2) * s, (sub / 2) * s, s, shade(sub + 2 * frame, 2),
                      frame ? 0xFFFFFFFF : 0xFF202020);
    auto& autotile = *tileset->tiles[9];
    auto variants = autotile.createAutotileAnimations(*block, *format);
    for (size_t i = 0; i < variants.size(); ++i) autotile.autotiles[i]->loadAnimationPixels(variants[i]);
    return tileset;
}

graphics::fonts::BitmapFontPtr makeSampleFont()
{
    auto page = PixelImage::create(40, 8, true, 0);
    // Glyph g starts at x = 8 * g, which must match the x written to the XML below. The pattern
    // shifts with g and repeats after three glyphs, so A and D look alike.
    for (int g = 0; g < 5; ++g)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 6; ++x)
                if ((x + y + g) % 3 != 0 || y == 0) page->setPixel32(g * 8 + x, y, 0xFFFFFFFF);
    std::string xml = "<font><info spacing=\"1,1\"/><common lineHeight=\"9\" base=\"7\"/><chars>";
    xml += "<char id=\"32\" x=\"0\" y=\"0\" width=\"0\" height=\"0\" xoffset=\"0\" yoffset=\"0\" xadvance=\"4\"/>";
    for (int g = 0; g < 5; ++g)
        xml += "<char id=\"" + std::to_string(65 + g) + "\" x=\"" + std::to_string(g * 8) +
               "\" y=\"0\" width=\"6\" height=\"8\" xoffset=\"0\" yoffset=\"1\" xadvance=\"7\"/>";
    xml += "</chars></font>";
    pugi::xml_document description;
    description.load_string(xml.c_str());
    auto font = std::make_shared<graphics::fonts::BitmapFont>();
    font->loadAngelCode(page, description);
    return font;
}

SampleScene::SampleScene(double scale)
{
    Engine::SCALE = scale;
    Engine::screenWidth = int(128 / scale);
    Engine::screenHeight = int(128 / scale);
    Engine::sceneWidth = 512;
    Engine::sceneHeight = 128;
    Engine::cameraX = Engine::cameraY = 0;
    Config::antialias = true;
    scene = std::make_shared<models::Scene>(1, "Sample");
    scene->sceneWidth = Engine::sceneWidth;
    scene->sceneHeight = Engine::sceneHeight;
    scene->tileWidth = scene->tileHeight = TILE;

    root = std::make_shared<platform::display::Sprite>();
    colorLayer = std::make_shared<platform::display::Shape>();
    models::background::GradientBackground(0x203050, 0x507090)
        .draw(colorLayer->graphics, 0, 0, int(scale * Engine::screenWidth), int(scale * Engine::screenHeight));
    root->addChild(colorLayer);

    const int s = int(TILE * scale);
    auto hills = PixelImage::create(2 * s, 2 * s, true, 0);
    // Fills the area below a jagged line: with s = 16, column 3 gives 21 % 16 = 5, halved to 2, so
    // painting starts at y = 19. Rows 0 to s stay clear.
    for (int y = 0; y < 2 * s; ++y)
        for (int x = 0; x < 2 * s; ++x)
            if (y > s + (x * 7 % s) / 2) hills->setPixel32(x, y, 0xC0306040);
    background = std::make_shared<models::scene::layers::BackgroundLayer>(1, "Hills", 0, 0, 0, 1, std::nullopt, -1, false);
    background->loadFromImg(hills, true);
    background->setScrollFactor(0.5, 0);
    root->addChild(background);

    tileset = makeSampleTileset();
    // 32 x 8 tiles of 16 logical pixels cover the 512 x 128 scene size set above. setTileAt takes
    // the row before the column.
    auto tiles = std::make_shared<models::scene::TileLayer>(2, scene, 32, 8);
    const auto& t = tileset->tiles;
    for (int c = 0; c < 32; ++c) tiles->setTileAt(7, c, t[size_t(c % 8)]);
    for (int r = 3; r <= 5; ++r)
        for (int c = 2; c <= 5; ++c) tiles->setTileAt(r, c, t[9]);
    // Two empty columns lie between this cell and the block, so it has no tile 9 as a neighbour.
    tiles->setTileAt(4, 8, t[9]);
    tiles->setTileAt(5, 7, t[8]);
    layer = std::make_shared<models::scene::Layer>(2, "Ground", 1, 1, 1, 1, std::nullopt, tiles);
    root->addChild(layer);

    label = std::make_shared<graphics::fonts::Label>(makeSampleFont());
    label->set_fixedWidth(false);
    label->set_shadow(true);
    label->set_color(0xFFE040);
    label->set_text("ABC DE");
    label->set_labelX(4);
    label->set_labelY(4);
    root->addChild(label);
}

// Nothing is reset between calls, so animation time adds up: ten steps move the animated tiles on
// by 100 ms, the length of one frame.
void SampleScene::run(int steps, double cameraX, double cameraY)
{
    Engine::cameraX = cameraX * Engine::SCALE;
    Engine::cameraY = cameraY * Engine::SCALE;
    for (int i = 0; i < steps; ++i) {
        for (int id : {8, 9}) tileset->tiles[size_t(id)]->update(10);
        background->updatePosition(Engine::cameraX, Engine::cameraY, 10);
        layer->updatePosition(Engine::cameraX, Engine::cameraY, 10);
    }
    layer->tiles->draw(int(Engine::cameraX * layer->scrollFactorX), int(Engine::cameraY * layer->scrollFactorY));
}

} // namespace testsupport
