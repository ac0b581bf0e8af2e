#pragma once

#include "platform/display/Stage.h"
#include "zorvane/event/EventMaster.h"

#include <box2d/b2_math.h>

#include <memory>
#include <string>

namespace zorvane {

// The single engine object. This file holds its statics: the screen geometry, asset scale,
// logic step, physics scale, camera and device-class flags that start-up, scaling, the data
// readers and game logic read directly. The engine's fields and operations (loop, drawing,
// scenes, actors, layers) are added here as they are built.
class Engine {
public:
    // --- statics, in declaration order ---
    inline static std::string DOODAD;
    inline static const std::string INTERNAL_SHIFT = "iSHIFT";
    inline static const std::string INTERNAL_CTRL = "iCTRL";
    inline static const std::string INTERNAL_COMMAND = "iCOMMAND";

    inline static bool NO_PHYSICS = false;
    inline static bool DEBUG_DRAW = false;

    // Folder of the chosen asset scale ("1x" ... "4x"); empty until the screen set-up runs.
    inline static std::string IMG_BASE;
    // Asset scale (1, 1.5, 2, 3 or 4): display positions are scene pixels times SCALE.
    inline static double SCALE = 1;

    inline static bool checkedWideScreen = false;
    inline static bool isStandardIOS = false;
    inline static bool isExtendedIOS = false;
    inline static bool isIPhone6 = false;
    inline static bool isIPhone6Plus = false;
    // These three survive a game restart: game logic reads them after the reload.
    inline static bool isIPhoneX = false;
    inline static bool isIPhoneXMax = false;
    inline static bool isIPhoneXR = false;
    inline static bool isTabletIOS = false;

    inline static std::shared_ptr<Engine> engine;

    inline static bool landscape = false;
    inline static bool limitCameraToScene = true;
    // Top-left of the view in scene pixels times SCALE.
    inline static double cameraX = 0;
    inline static double cameraY = 0;
    // Scale of the root sprite, zoom included.
    inline static double screenScaleX = 0;
    inline static double screenScaleY = 0;
    inline static double unzoomedScaleX = 0;
    inline static double unzoomedScaleY = 0;
    // Position of the root sprite on the stage, whole pixels.
    inline static int screenOffsetX = 0;
    inline static int screenOffsetY = 0;
    // The view in scene pixels.
    inline static int screenWidth = 0;
    inline static int screenHeight = 0;
    inline static int sceneWidth = 0;
    inline static int sceneHeight = 0;
    inline static int screenWidthHalf = 0;
    inline static int screenHeightHalf = 0;
    inline static bool paused = false;
    inline static bool started = false;
    inline static bool inFocus = true;
    // The queues that native callbacks fill and each logic step empties; a scene change keeps them.
    inline static event::EventMasterPtr events = std::make_shared<event::EventMaster>();
    inline static int ITERATIONS = 3;
    // Pixels per metre.
    inline static double physicsScale = 10;
    inline static bool preservePadding = false;
    // Off-screen tolerance around the view, scene pixels.
    inline static int paddingLeft = 0;
    inline static int paddingRight = 0;
    inline static int paddingTop = 0;
    inline static int paddingBottom = 0;
    inline static std::string ngID;
    inline static std::string ngKey;
    // The stage, set by the screen set-up.
    inline static platform::display::StagePtr stage;
    // Length of one logic step in ms; game logic raises it briefly for slow motion.
    inline static int STEP_SIZE = 10;
    inline static int MS_PER_SEC = 1000;
    // Capped duration of the current frame, ms.
    inline static double elapsedTime = 0;
    inline static double timeScale = 1;
    // Sum of the capped frame durations, whole ms.
    inline static int totalElapsedTime = 0;
    inline static bool debug = false;

    // Puts every static back to its start value, except the three notched-phone flags,
    // limitCameraToScene, inFocus and the constant texts. Part of the game restart; the
    // running engine's stage and window listeners are taken off here once they exist.
    static void resetStatics();

    static double toPhysicalUnits(double pixels) { return pixels / physicsScale; }
    static double toPixelUnits(double metres) { return metres * physicsScale; }
    // Convert in place and return the same vector.
    static b2Vec2& vToPhysicalUnits(b2Vec2& v);
    static b2Vec2& vToPixelUnits(b2Vec2& v);

    // --- the engine object's fields and operations come here ---
};

} // namespace zorvane
