#include "app/Universal.h"

#include "app/ApplicationMain.h"
#include "platform/app/System.h"
#include "platform/device/DeviceScreen.h"
#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/Config.h"
#include "zorvane/Engine.h"

namespace app {

using zorvane::Config;
using zorvane::Engine;

void Universal::setupTracing(bool enable)
{
    if (!oldTrace) oldTrace = zorvane::lang::traceFunction();
    if (enable || !Config::releaseMode) {
        zorvane::lang::setTraceFunction(*oldTrace);
        platform::app::setLogLevel(5);
    } else {
        zorvane::lang::setTraceFunction(zorvane::lang::silentTraceFunction());
        platform::app::setLogLevel(0);
    }
}

void Universal::initWindow(platform::app::Window* appWindow, platform::display::Stage* stage)
{
    window = appWindow;
    if (!stage) return;
    // The root sprite does all scaling; the stage only shows it, from the top-left, on black.
    stage->align = "TL";
    stage->scaleMode = "noScale";
    stage->color = 0;
}

void Universal::reloadGame() { ApplicationMain::reloadGame(); }

void Universal::addReloadListener(std::function<void()> listener)
{
    ApplicationMain::reloadListeners.push_back(std::move(listener));
}

void Universal::resetStatics()
{
    windowWidth = windowHeight = logicalWidth = logicalHeight = 0;
    leftInset = topInset = rightInset = bottomInset = 0;
    oldTrace.reset();
    window = nullptr;
}

std::shared_ptr<Universal> Universal::create()
{
    auto root = std::make_shared<Universal>();
    root->name = "Root";
    std::weak_ptr<Universal> weak = root;
    auto listener = zorvane::lang::Function::closure([weak](const zorvane::lang::Args&) {
        if (auto self = weak.lock()) self->onAdded();
        return zorvane::lang::Value();
    });
    // The listener is removed by onAdded; held here only to identify it there.
    root->addedListener = listener;
    root->addEventListener(platform::display::ADDED_TO_STAGE, listener);
    return root;
}

void Universal::onAdded()
{
    if (addedListener) removeEventListener(platform::display::ADDED_TO_STAGE, addedListener);
    addedListener.reset();
    maskLayer = std::make_shared<platform::display::Shape>();
    maskLayer->name = "Mask Layer";
    // The first set-up keeps the window in the state it opened in, the one the engine starts in.
    initScreen(Config::startInFullScreen);
}

void Universal::initScreen(bool fullScreen)
{
    // A desktop window shows the emulated screen full screen or in a window; either way the
    // stage keeps the emulated screen's size, so nothing below changes with it.
    if (window && window->fullscreen() != fullScreen) window->requestFullscreen(fullScreen);
    // The stage is always shown whole here; it is the display list's root container.
    platform::display::Stage* screen = stage();
    if (screen) {
        screen->x = screen->y = 0;
        screen->scaleX = screen->scaleY = 1;
    }
    scaleX = scaleY = 1;
    x = y = 0;
    Engine::stage = screen ? std::dynamic_pointer_cast<platform::display::Stage>(screen->shared_from_this()) : nullptr;
    const double width = screen ? screen->stageWidth : window ? window->pixelWidth() : 0;
    const double height = screen ? screen->stageHeight : window ? window->pixelHeight() : 0;
    ScreenInput in{
        .windowWidth = width,
        .windowHeight = height,
        .stageWidth = Config::stageWidth,
        .stageHeight = Config::stageHeight,
        .scaleMode = Config::scaleMode,
        .scales = Config::scales,
        .forceHiResAssets = Config::forceHiResAssets,
        .autorotate = Config::autorotate,
        .gameScale = Config::gameScale,
        .deviceInsets = platform::device::safeAreaInsets(),
    };
    windowWidth = in.windowWidth;
    windowHeight = in.windowHeight;
    const ScreenFit fit = fitScreen(in);

    raiseDeviceFlag(fit.device);
    Engine::SCALE = fit.assetScale->value;
    Engine::IMG_BASE = fit.assetScale->toString();
    scaleX = fit.scaleX;
    scaleY = fit.scaleY;
    x = fit.x;
    y = fit.y;
    logicalWidth = fit.logicalWidth;
    logicalHeight = fit.logicalHeight;
    Engine::screenScaleX = scaleX;
    Engine::screenScaleY = scaleY;
    leftInset = fit.insets.left;
    topInset = fit.insets.top;
    rightInset = fit.insets.right;
    bottomInset = fit.insets.bottom;
    maskBars = fit.bars;
    if (maskLayer) {
        maskLayer->graphics.clear();
        const uint32_t colour = screen ? screen->color : 0;
        for (const Rect& bar : maskBars) {
            maskLayer->graphics.beginFill(colour, 1.0);
            maskLayer->graphics.drawRect(bar.x, bar.y, bar.width, bar.height);
            maskLayer->graphics.endFill();
        }
    }
}

void Universal::preloaderComplete()
{
    if (ApplicationMain::runSoundCheck()) return;
    // An error while the engine is made is reported as an uncaught error and then escapes to
    // the event loop, which ends the program with its text.
    try {
        Engine::create(std::dynamic_pointer_cast<Universal>(shared_from_this()));
    } catch (const zorvane::lang::TextError& error) {
        if (auto* screen = stage()) screen->loaderInfo->reportUncaughtError(zorvane::lang::Value(error.text()));
        throw;
    } catch (const std::exception& error) {
        if (auto* screen = stage()) screen->loaderInfo->reportUncaughtError(zorvane::lang::Value(error.what()));
        throw;
    }
}

} // namespace app
