#pragma once

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/render/Renderer.h"
#include "zorvane/graphics/fonts/Label.h"
#include "zorvane/models/scene/Layer.h"
#include "zorvane/models/scene/Tileset.h"
#include "zorvane/models/scene/layers/BackgroundLayer.h"

#include <memory>
#include <string>

namespace testsupport {

// A tileset made in memory at the current asset scale: 8 static tiles of 16 x 16 logical
// pixels (IDs 0 to 7, each a two-colour pattern), an animated tile (ID 8, two frames of 100 ms)
// and an animated autotile (ID 9, two frames) whose variants are: 0 inside a field, 1 on an
// edge, 2 alone. Its sheets are built; nothing is read from disk.
std::shared_ptr<zorvane::models::scene::Tileset> makeSampleTileset();

// A glyph set of the letters A to E (6 x 8 pixel blocks, advance 7, line height 9) over a page
// made in memory.
zorvane::graphics::fonts::BitmapFontPtr makeSampleFont();

// The scene of the golden frames, 128 x 128 device pixels at any asset scale: a colour
// background, a repeating background with parallax 0.5, an interactive layer whose tile map
// holds a ground row, an autotiled block, a lone autotile and an animated tile (column 7, row 5), and a label.
// Engine statics (SCALE, screen and scene size, camera) and Config::antialias are set here.
struct SampleScene {
    explicit SampleScene(double scale);

    // Runs `steps` logic steps of 10 ms with the camera at (cameraX, cameraY) logical pixels,
    // then the drawing pass's tile rebuild.
    void run(int steps, double cameraX, double cameraY);

    std::shared_ptr<platform::display::Sprite> root;
    std::shared_ptr<platform::display::Shape> colorLayer;
    std::shared_ptr<zorvane::models::scene::Tileset> tileset;
    std::shared_ptr<zorvane::models::scene::layers::BackgroundLayer> background;
    std::shared_ptr<zorvane::models::scene::Layer> layer;
    std::shared_ptr<zorvane::graphics::fonts::Label> label;
    zorvane::models::ScenePtr scene;
};

inline platform::render::FrameSetup sampleSceneFrame() { return {.width = 128, .height = 128, .background = 0xFF000000}; }

} // namespace testsupport
