#include "zorvane/Engine.h"

namespace zorvane {

void Engine::resetStatics()
{
    NO_PHYSICS = false;
    DEBUG_DRAW = false;
    IMG_BASE.clear();
    SCALE = 1;
    checkedWideScreen = false;
    isStandardIOS = false;
    isExtendedIOS = false;
    isIPhone6 = false;
    isIPhone6Plus = false;
    isTabletIOS = false;
    engine.reset();
    landscape = false;
    cameraX = 0;
    cameraY = 0;
    screenScaleX = 0;
    screenScaleY = 0;
    unzoomedScaleX = 0;
    unzoomedScaleY = 0;
    screenOffsetX = 0;
    screenOffsetY = 0;
    screenWidth = 0;
    screenHeight = 0;
    sceneWidth = 0;
    sceneHeight = 0;
    screenWidthHalf = 0;
    screenHeightHalf = 0;
    paused = false;
    started = false;
    events = std::make_shared<event::EventMaster>();
    ITERATIONS = 3;
    physicsScale = 10;
    preservePadding = false;
    paddingLeft = 0;
    paddingRight = 0;
    paddingTop = 0;
    paddingBottom = 0;
    ngID.clear();
    ngKey.clear();
    stage.reset();
    STEP_SIZE = 10;
    MS_PER_SEC = 1000;
    elapsedTime = 0;
    timeScale = 1;
    totalElapsedTime = 0;
    debug = false;
}

b2Vec2& Engine::vToPhysicalUnits(b2Vec2& v)
{
    v.x = static_cast<float>(v.x / physicsScale);
    v.y = static_cast<float>(v.y / physicsScale);
    return v;
}

b2Vec2& Engine::vToPixelUnits(b2Vec2& v)
{
    v.x = static_cast<float>(v.x * physicsScale);
    v.y = static_cast<float>(v.y * physicsScale);
    return v;
}

} // namespace zorvane
