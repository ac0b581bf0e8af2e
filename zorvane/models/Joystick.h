#pragma once

#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "zorvane/lang/Function.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace zorvane::models {

// An on-screen analogue stick: an outer ring and an inner knob, two images on top of the
// engine's root. A finger on it moves the knob and sets a distance (0 at the centre, 1 at full
// travel) and a direction (degrees: 0 right, 90 down, 180 left, 270 up) that scripts read.
// A fixed-centre joystick takes touches within its outer radius; a show-where-pressed one
// appears where a finger lands inside its touch region.
//
// Joystick space is the engine root's coordinates (scene pixels times Engine::SCALE); a touch
// at stage pixel (X, Y) is ((X - Engine::screenOffsetX) / Engine::screenScaleX, ...) there.
// The operations take and give scene pixels. Joysticks live in a registry by a script-chosen
// id; each one listens to the stage from when it is added until it is removed.
class Joystick : public platform::display::Sprite {
public:
    inline static int fixedCenter = 0;
    inline static int showWherePressed = 1;
    // Nothing until the first joystick is added.
    inline static std::optional<std::map<int, std::shared_ptr<Joystick>>> joystickMap;
    // The engine's screen offsets when the registry was made, stage pixels.
    inline static int viewOffsetX = 0;
    inline static int viewOffsetY = 0;
    inline static bool initialized = false;

    platform::geom::Point center;
    double outerRadius = 0;
    double innerRadius = 0;
    platform::geom::Rectangle joystickBounds;
    int joystickTouchID = -1;
    int id = 0;
    double joystickDistance = 0;
    double joystickDirection = 0;
    double joystickDefaultDirection = 0;
    int joystickType = 0;
    bool hideWhenReleased = false;
    platform::display::BitmapPtr outerImage;
    platform::display::BitmapPtr innerImage;
    double outerAlphaWhenReleased = 1;
    double outerAlphaWhenPressed = 1;
    double innerAlphaWhenReleased = 1;
    double innerAlphaWhenPressed = 1;
    bool isPressed = false;

    // An existing joystick of that id is removed first.
    static void addJoystick(int id, double x, double y, int kind = 0, double regionX = 0, double regionY = 0,
                            double regionWidth = 0, double regionHeight = 0, bool hideWhenReleased = false);
    static void removeJoystick(int id);
    // "assets/data/<name>" with the asset scale's suffix; a missing file leaves an empty image.
    static void setJoystickImage(int id, bool outer, const std::string& name);
    // true: the distance, false: the direction.
    static double getJoystickDisDir(int id, bool distance = true);
    static void setJoystickCenter(int id, double x, double y);
    static double getJoystickCenter(int id, bool x = true);
    // true: the outer radius, false: the inner one.
    static void setJoystickRadius(int id, bool outer, double radius);
    // true: the inner radius, false: the outer one (the other way round from the setter).
    static double getJoystickRadius(int id, bool inner = true);
    static void alwaysHideRJ(int id);
    static void setDefaultDirection(int id, double direction);
    static bool isJoystickPressed(int id);
    static void setTouchRegionForRJ(int id, double x = 0, double y = 0, double width = 0, double height = 0);
    // 1 x, 2 y, 3 width, anything else height.
    static double getTouchRegionPropertyForRJ(int id, int property);
    static void setJoystickAlpha(int id, bool outer = true, double alpha = 1, bool whenReleased = true);
    // Removes every joystick (its listeners and images) and the registry (game restart).
    static void resetStatics();

    // Makes the registry when there is none and starts listening to the stage.
    void start();
    // Stops listening and takes the images off the root; the registry keeps the others.
    void stop();

    void onBegin(double x, double y, int touchId);
    void onMove(double x, double y, int touchId);
    void onEnd(double x, double y, int touchId);

private:
    static std::shared_ptr<Joystick> find(int id);
    platform::geom::Point touchPoint(double stageX, double stageY) const;
    void placeKnob(platform::geom::Point t);
    void applyAlpha(bool pressedState);
    void showImages(bool shown);

    struct StageListener {
        const char* type;
        lang::FunctionPtr function;
    };
    std::vector<StageListener> listening;
    std::weak_ptr<platform::display::Stage> listenedStage;
};

using JoystickPtr = std::shared_ptr<Joystick>;

} // namespace zorvane::models
