#include "app/Universal.h"

#include "app/ApplicationMain.h"
#include "platform/app/System.h"
#include "platform/device/DeviceScreen.h"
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

void Universal::initWindow(platform::app::Window* appWindow)
{
    // The stage is aligned top-left, does no scaling of its own (this sprite does it all) and
    // is opaque black: the window's context is cleared to colour 0.
    window = appWindow;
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

void Universal::onAdded()
{
    if (added) return;
    added = true;
    initScreen(false);
}

void Universal::initScreen(bool /*fullScreen*/)
{
    scaleX = scaleY = 1;
    x = y = 0;
    ScreenInput in{
        .windowWidth = window ? static_cast<double>(window->pixelWidth()) : 0,
        .windowHeight = window ? static_cast<double>(window->pixelHeight()) : 0,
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
}

void Universal::preloaderComplete()
{
    // The engine object takes over from here once it exists; until then the program says so.
    ApplicationMain::engineNotBuilt();
}

} // namespace app
