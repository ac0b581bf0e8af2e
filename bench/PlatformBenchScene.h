#pragma once

// The frame both renderer benchmarks draw: a 320 x 480 stage holding 2,000 tiles of 16 x 16
// pixels from one tile sheet and 300 bitmap sprites (some turned, some faded) that move every
// frame. Timing runs for a fixed number of frames after a few warm-up frames.

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tilemap.h"
#include "platform/render/Renderer.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace bench {

struct PlatformScene {
    std::shared_ptr<platform::display::Sprite> root = std::make_shared<platform::display::Sprite>();
    std::vector<std::shared_ptr<platform::display::Bitmap>> sprites;

    PlatformScene()
    {
        using namespace platform;
        auto sheetImage = image::PixelImage::create(64, 64, true, 0);
        for (int t = 0; t < 16; ++t)
            sheetImage->fillRect({(t % 4) * 16.0 + 1, (t / 4) * 16.0 + 1, 14, 14}, 0xFF000000u | (0x0F0F0Fu * uint32_t(t)) | 0x400000u);
        auto sheet = std::make_shared<display::Tileset>(sheetImage);
        for (int t = 0; t < 16; ++t)
            sheet->addRect({(t % 4) * 16.0, (t / 4) * 16.0, 16, 16});
        auto map = std::make_shared<display::Tilemap>(320, 480, sheet);
        for (int i = 0; i < 2000; ++i)
            map->tiles.push_back({.id = i % 16, .x = double((i * 16) % 320), .y = double(((i * 16) / 320) * 16 % 480)});
        root->addChild(map);

        std::vector<image::PixelImagePtr> faces;
        for (uint32_t c : {0xFFE04040u, 0xFF40E040u, 0xFF4040E0u, 0xC0E0E040u})
            faces.push_back(image::PixelImage::create(24, 24, true, c));
        for (int i = 0; i < 300; ++i) {
            auto sprite = std::make_shared<display::Bitmap>(faces[size_t(i) % faces.size()]);
            sprite->x = (i * 37) % 300;
            sprite->y = (i * 53) % 460;
            sprite->rotation = (i % 3 == 0) ? 30.0 : 0.0;
            sprite->alpha = (i % 5 == 0) ? 0.5 : 1.0;
            root->addChild(sprite);
            sprites.push_back(sprite);
        }
    }

    void step(int frame)
    {
        for (size_t i = 0; i < sprites.size(); ++i)
            sprites[i]->x = double((int(i) * 37 + frame) % 300);
    }
};

// Frames per second of `renderer` drawing the scene; `present` runs after each frame (a GL
// finish, so the GPU's work is counted).
template <class Present>
double measureFramesPerSecond(platform::render::Renderer& renderer, Present present)
{
    PlatformScene scene;
    platform::render::FrameSetup frame{.width = 320, .height = 480, .background = 0xFF000000, .transform = {}};
    for (int i = 0; i < 5; ++i) {
        renderer.render(*scene.root, frame);
        present();
    }
    constexpr int FRAMES = 60;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < FRAMES; ++i) {
        scene.step(i);
        renderer.render(*scene.root, frame);
        present();
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return FRAMES / seconds;
}

} // namespace bench
