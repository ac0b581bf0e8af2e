#pragma once

// What both transition memory benchmarks run: scene transitions that take pictures of the
// screen (crossfade, slide, pixelize, circle in turn) over a 320 x 480 scene, each played to
// its end and drawn frame by frame by the GL renderer on a headless context, then retired.

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/render/gles2/GlContext.h"
#include "platform/render/gles2/Gles2Renderer.h"
#include "zorvane/graphics/transitions/CircleTransition.h"
#include "zorvane/graphics/transitions/CrossfadeTransition.h"
#include "zorvane/graphics/transitions/PixelizeTransition.h"
#include "zorvane/graphics/transitions/SlideTransition.h"
#include "zorvane/utils/motion/TweenManager.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace bench {

using namespace zorvane::graphics::transitions;

constexpr int WIDTH = 320;
constexpr int HEIGHT = 480;

// The engine's containers over a coloured background with one square in the scene.
struct Screen {
    std::shared_ptr<platform::display::Sprite> root = std::make_shared<platform::display::Sprite>();
    std::shared_ptr<platform::display::Shape> colorLayer = std::make_shared<platform::display::Shape>();
    std::shared_ptr<platform::display::Sprite> master = std::make_shared<platform::display::Sprite>();
    std::shared_ptr<platform::display::Sprite> layer = std::make_shared<platform::display::Sprite>();

    Screen()
    {
        colorLayer->graphics.beginFill(0x3060A0);
        colorLayer->graphics.drawRect(0, 0, WIDTH, HEIGHT);
        auto square = std::make_shared<platform::display::Shape>();
        square->graphics.beginFill(0xE0C020);
        square->graphics.drawRect(40, 60, 200, 300);
        master->addChild(square);
        root->addChild(colorLayer);
        root->addChild(master);
        root->addChild(layer);
    }
    ScreenSource source() const
    {
        return [this] {
            return TransitionScreen{layer, colorLayer, master, root, WIDTH, HEIGHT, WIDTH / 2, HEIGHT / 2};
        };
    }
};

// The i-th transition of the round.
inline TransitionPtr kind(int i, const Screen& screen)
{
    TransitionPtr made;
    switch (i % 4) {
    case 0: made = std::make_shared<CrossfadeTransition>(screen.root, 0.05); break;
    case 1: made = std::make_shared<SlideTransition>(screen.master, screen.colorLayer, 0.05, "left"); break;
    case 2: made = std::make_shared<PixelizeTransition>(0.05, 1, 12); break;
    default: made = std::make_shared<CircleTransition>(Transition::IN, 0.05); break;
    }
    made->screenSource = screen.source();
    return made;
}

// Plays `count` transitions to their end, one 10 ms step and one frame at a time.
inline void play(int count, const Screen& screen, platform::render::gles2::Gles2Renderer& renderer)
{
    for (int i = 0; i < count; ++i) {
        TransitionPtr t = kind(i, screen);
        t->start();
        while (!t->isComplete()) {
            zorvane::utils::motion::TweenManager::update(10);
            t->update(10);
            t->draw(nullptr);
            renderer.render(*screen.root, {.width = WIDTH, .height = HEIGHT});
        }
        t->deactivate();
        t->cleanup();
    }
}

// A headless GL context with its renderer; exits with a message when there is none.
struct GlScreen {
    std::unique_ptr<platform::render::gles2::GlContext> context;
    std::unique_ptr<platform::render::gles2::Gles2Renderer> renderer;

    GlScreen()
    {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string why;
        context = platform::render::gles2::GlContext::createHeadless(WIDTH, HEIGHT, &why);
        renderer = context ? platform::render::gles2::Gles2Renderer::create(&why) : nullptr;
        if (!renderer) {
            std::fprintf(stderr, "no GL renderer: %s\n", why.c_str());
            std::exit(1);
        }
    }
    ~GlScreen() { renderer.reset(); } // its GL objects go before the context
};

} // namespace bench
