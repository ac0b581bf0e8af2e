/*
 * Sets up a blue layer, a red scene and an empty transition layer under one root, and hands them
 * to transitions through a callback. A test makes a transition from source(), moves time on with
 * step() and reads the result with frame(), which needs no GL context. The screen size lives in
 * the engine's statics, so it is shared by all scenes.
 */
#include "support/graphics/TransitionStage.h"

#include "platform/render/software/SoftwareRenderer.h"
#include "zorvane/Engine.h"
#include "zorvane/utils/motion/TweenManager.h"

namespace testsupport {

using zorvane::Engine;
using zorvane::graphics::transitions::TransitionScreen;

void TransitionStage::SetUp()
{
    zorvane::utils::motion::TweenManager::resetStatics();
    useScreen(32, 48);
}


void TransitionStage::TearDown()
{
    zorvane::utils::motion::TweenManager::resetStatics();
    Engine::resetStatics();
}

void TransitionScene::useScreen(int width, int height)
{
    Engine::SCALE = 1;
    Engine::screenWidth = width;
    Engine::screenHeight = height;
    // Integer halves: 48 gives 24, while an odd 33 would give 16.
    Engine::screenWidthHalf = width / 2;
    Engine::screenHeightHalf = height / 2;
    root = std::make_shared<platform::display::Sprite>();
    colorLayer = std::make_shared<platform::display::Shape>();
    colorLayer->graphics.beginFill(0x0000FF);
    colorLayer->graphics.drawRect(0, 0, width, height);
    colorLayer->graphics.endFill();
    master = std::make_shared<platform::display::Sprite>();
    scene = std::make_shared<platform::display::Shape>();
    master->addChild(scene);
    // Needs the engine's screen size and the scene shape to be set already, as it reads both.
    paintScene(0xFF0000);
    transitionLayer = std::make_shared<platform::display::Sprite>();
    root->addChild(colorLayer);
    root->addChild(master);
    root->addChild(transitionLayer);
}

void TransitionScene::paintScene(uint32_t rgb)
{
    scene->graphics.clear();
    scene->graphics.beginFill(rgb);
    scene->graphics.drawRect(0, 0, Engine::screenWidth, Engine::screenHeight);
    scene->graphics.endFill();
}

zorvane::graphics::transitions::ScreenSource TransitionScene::source() const
{
    // The containers are captured as shared pointers now, so a source taken before another
    // useScreen() keeps the old scene; ofEngine() runs at each call.
    return [root = root, colorLayer = colorLayer, master = master, layer = transitionLayer] {
        TransitionScreen screen = TransitionScreen::ofEngine();
        screen.root = root;
        screen.colorLayer = colorLayer;
        screen.master = master;
        screen.transitionLayer = layer;
        return screen;
    };
}

void TransitionScene::step(zorvane::graphics::transitions::Transition& transition, int count)
{
    for (int i = 0; i < count; ++i) {
        // Tweens go first so that the transition's update sees this step's values; a count of 5
        // advances 50 ms.
        zorvane::utils::motion::TweenManager::update(10);
        transition.update(10);
    }
}

platform::image::PixelImagePtr TransitionScene::frame() const
{
    platform::render::software::SoftwareRenderer renderer;
    renderer.render(*root, {.width = Engine::screenWidth, .height = Engine::screenHeight});
    return renderer.capture();
}

} // namespace testsupport
