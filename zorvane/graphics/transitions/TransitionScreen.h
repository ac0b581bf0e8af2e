#pragma once

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/image/PixelImage.h"

#include <functional>
#include <string>

namespace zorvane::graphics::transitions {

// What a transition draws on and photographs: the engine's display containers and the screen
// in scaled pixels. Any container may be missing (no engine runs); drawing then does nothing.
struct TransitionScreen {
    // Where a transition adds its display objects, above the scene and the HUD.
    platform::display::SpritePtr transitionLayer;
    // The scene's colour or gradient background, drawn first into a scene picture.
    platform::display::ShapePtr colorLayer;
    // The scene layers.
    platform::display::SpritePtr master;
    // Everything the engine shows.
    platform::display::DisplayObjectPtr root;
    // W and H: the logical screen times the asset scale.
    double width = 0;
    double height = 0;
    // The centre of the screen: half the logical screen in whole pixels, times the asset scale.
    double centreX = 0;
    double centreY = 0;

    // The running engine's containers and the present screen size.
    static TransitionScreen ofEngine();

    // Adds `object` on top of the transition layer.
    void add(const platform::display::DisplayObjectPtr& object) const;
    // A new int(W) x int(H) image with the display list's defaults (transparent, filled with
    // opaque white); null, with a trace, when the screen is empty.
    platform::image::PixelImagePtr newImage() const;
    // drawScene with this screen's colour layer and scene layers.
    void captureScene(platform::image::PixelImage& image) const;
    // Clears `graphics` and covers the screen with the colour; `picture` receives the scene,
    // for the windows the caller then cuts into the cover with bitmap fills.
    void coverWithScene(platform::display::Graphics& graphics, int32_t color, platform::image::PixelImage& picture) const;
};

// Where a transition finds its screen; tests hand in their own.
using ScreenSource = std::function<TransitionScreen()>;

// Takes `object` off whatever holds it (the transition layer, or nothing when a scene's
// clean-up took it off already).
void detach(const platform::display::DisplayObjectPtr& object);

// Takes `object` off whatever holds it and lets it go.
template <class T>
void takeOff(std::shared_ptr<T>& object)
{
    detach(object);
    object.reset();
}

// Puts `image` back to its fresh state, then draws the colour layer and the scene layers into
// it (either may be missing). A reused image would otherwise let an earlier frame show through
// where the scene is transparent.
void drawScene(platform::image::PixelImage& image, const platform::display::DisplayObject* colorLayer,
               const platform::display::DisplayObject* master);

// The colour a transition draws: 0xAARRGGBB of which only the low 24 bits count.
inline uint32_t rgbOf(int32_t color) { return uint32_t(color) & 0xFFFFFFu; }

// The most strips or bubbles a shape transition draws: more could not be told apart on any
// screen and would stall every frame.
inline constexpr int32_t MAX_SHAPES = 8192;

// A count of strips or bubbles (`what`) brought into 1 .. MAX_SHAPES; traced when it was
// outside: the layouts divide by it.
int32_t shapeCount(const std::string& what, int32_t count);

// Fills (0, 0, width, height) of `graphics` with a transition colour: 0xAARRGGBB of which
// only the low 24 bits count, drawn opaque.
void fillScreen(platform::display::Graphics& graphics, int32_t color, double width, double height);

// Puts a reused picture back to the state of a new one.
void clearImage(platform::image::PixelImage& image);

// Draws `source` (its own position left out) into `image` over what is there.
void drawInto(platform::image::PixelImage& image, const platform::display::DisplayObject& source);

} // namespace zorvane::graphics::transitions
