/*
 * Measures how fast a renderer draws a scrolling tile layer with sprites on it. The scene builds
 * its display tree once, then each step moves the camera, redraws the tile window and places the
 * sprites before the renderer runs. Camera, scale and sizes are static fields of Engine, which the
 * scene overwrites and does not put back, so two scenes alive at once would share them.
 */
#pragma once

// The scene both tile-layer benchmarks draw: a 100 x 150 tile layer scrolled every frame, with
// its tile window rebuilt, under 300 animated sprites, at 640 x 960 (asset scale 2).

#include "platform/display/Bitmap.h"
#include "platform/render/Renderer.h"
#include "zorvane/Config.h"
#include "zorvane/Engine.h"
#include "zorvane/models/scene/Layer.h"
#include "zorvane/models/scene/TileLayer.h"
#include "support/scene/SampleScene.h"

#include <chrono>
#include <memory>
#include <vector>

namespace bench {

using namespace zorvane;

struct TileLayerScene {
    std::shared_ptr<platform::display::Sprite> root = std::make_shared<platform::display::Sprite>();
    std::shared_ptr<models::scene::Layer> layer;
    std::shared_ptr<models::scene::Tileset> tileset;
    std::vector<std::shared_ptr<platform::display::Bitmap>> sprites;
    std::vector<platform::image::PixelImagePtr> frames;

    TileLayerScene()
    {
        Engine::SCALE = 2;
        Engine::screenWidth = 320;
        Engine::screenHeight = 480;
        // Set before the scene copies them below, and matched to the layer: 100 columns of 16 make
        // 1600, 150 rows make 2400.
        Engine::sceneWidth = 1600;
        Engine::sceneHeight = 2400;
        Config::antialias = true;
        auto scene = std::make_shared<models::Scene>(1, "Bench");
        scene->sceneWidth = Engine::sceneWidth;
        scene->sceneHeight = Engine::sceneHeight;
        scene->tileWidth = scene->tileHeight = 16;
        tileset = testsupport::makeSampleTileset();
        auto tiles = std::make_shared<models::scene::TileLayer>(1, scene, 100, 150);
        // Neighbouring cells get different tiles: row 0 starts at tile 0, row 1 at 7, row 2 at 5
        // (14 % 9). The tileset needs at least nine tiles.
        for (int r = 0; r < 150; ++r)
            for (int c = 0; c < 100; ++c) tiles->setTileAt(r, c, tileset->tiles[size_t((r * 7 + c) % 9)], false);
        layer = std::make_shared<models::scene::Layer>(1, "Ground", 0, 1, 1, 1, std::nullopt, tiles);
        root->addChild(layer);
        for (uint32_t c : {0xFFE04040u, 0xFF40E040u, 0xFF4040E0u, 0xFFE0E040u})
            frames.push_back(platform::image::PixelImage::create(48, 48, true, c));
        for (int i = 0; i < 300; ++i) {
            auto sprite = std::make_shared<platform::display::Bitmap>(frames[0]);
            layer->actorContainer->addChild(sprite);
            sprites.push_back(sprite);
        }
    }

    void step(int frame)
    {
        // The camera moves first because the layer and the sprites below take their places from
        // it. The last timed step, 44, puts it at 132, 220, so neither remainder wraps in this
        // run.
        Engine::cameraX = (frame * 3) % 2000;
        Engine::cameraY = (frame * 5) % 3000;
        layer->updatePosition(Engine::cameraX, Engine::cameraY, 10);
        tileset->tiles[8]->update(10);
        layer->tiles->draw(int(Engine::cameraX), int(Engine::cameraY));
        for (size_t i = 0; i < sprites.size(); ++i) {
            auto& sprite = *sprites[i];
            // The integer division holds an image for six frames: at frame 12, sprite 1 shows
            // image (1 + 2) % 4 = 3. Only the pointer changes; the four images are shared.
            sprite.bitmapData = frames[(i + size_t(frame) / 6) % frames.size()];
            // Adding the camera keeps the sprites near the view as it scrolls. The horizontal
            // offset drifts one pixel a frame and the vertical one stays fixed.
            sprite.x = Engine::cameraX + double((int(i) * 37 + frame) % 600);
            sprite.y = Engine::cameraY + double((int(i) * 53) % 900);
        }
    }
};

// Frames per second of `renderer` drawing the scene at 640 x 960; `present` runs after each
// frame (a GL finish, so the GPU's work is counted).
template <class Present>
double framesPerSecond(platform::render::Renderer& renderer, Present present)
{
    TileLayerScene bench;
    platform::render::FrameSetup frame{.width = 640, .height = 960, .background = 0xFF000000, .transform = {}};
    // Five frames run before the clock starts, so first-use costs stay out of the result.
    for (int i = 0; i < 5; ++i) {
        bench.step(i);
        renderer.render(*bench.root, frame);
        present();
    }
    constexpr int FRAMES = 40;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < FRAMES; ++i) {
        // Continues from the warm-up's last step, 4, so the motion does not jump back.
        bench.step(i + 5);
        renderer.render(*bench.root, frame);
        present();
    }
    // The time includes the scene's own step, not just the drawing; 40 frames in half a second
    // give 80.
    return FRAMES / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace bench
