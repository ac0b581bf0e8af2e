/*
 * Runs on-screen joysticks, each a ring picture with a knob picture, and reports their distance
 * and direction. addJoystick stores one in joystickMap and start() puts its listeners on the
 * stage; the events reach onBegin, onMove and onEnd, which follow a single touch through
 * joystickTouchID and move the knob. The static functions look a joystick up by id and do nothing,
 * or return 0 or false, for an unknown one. Callers give logical coordinates, which are kept
 * multiplied by Engine::SCALE.
 */
#include "zorvane/models/Joystick.h"

#include "platform/display/Event.h"
#include "platform/display/Multitouch.h"
#include "platform/display/Stage.h"
#include "platform/image/ImageCodec.h"
#include "zorvane/Engine.h"
#include "zorvane/InputEngine.h"
#include "zorvane/io/Assets.h"

#include <cmath>

namespace zorvane::models {

using platform::display::Bitmap;
using platform::display::BitmapPtr;
using platform::geom::Point;

namespace {

constexpr double DEGREES_PER_RADIAN = 180 / 3.1415926535;

// Decoded joystick pictures by path; a missing picture is remembered as null.
std::map<std::string, platform::image::PixelImagePtr>& imageCache()
{
    static std::map<std::string, platform::image::PixelImagePtr> cache;
    return cache;
}

// A null entry counts as found, so a missing file is looked for once until resetStatics clears the
// cache.
platform::image::PixelImagePtr loadImage(const std::string& path)
{
    auto& cache = imageCache();
    auto found = cache.find(path);
    if (found != cache.end()) return found->second;
    const auto bytes = io::Assets::bytes(path);
    auto image = bytes ? platform::image::decodeImage(*bytes, path) : nullptr;
    cache[path] = image;
    return image;
}

double widthOf(const BitmapPtr& image) { return image && image->bitmapData ? image->bitmapData->width() : 0.0; }
double heightOf(const BitmapPtr& image) { return image && image->bitmapData ? image->bitmapData->height() : 0.0; }

void placeByCentre(const BitmapPtr& image, Point at)
{
    if (!image) return;
    image->x = at.x - widthOf(image) / 2;
    image->y = at.y - heightOf(image) / 2;
}

void takeOff(const BitmapPtr& image)
{
    if (image && image->parent()) image->parent()->removeChild(image);
}

std::string scaleSuffix()
{
    if (Engine::SCALE == 1) return ".png";
    if (Engine::SCALE == 1.5) return "@1.5x.png";
    if (Engine::SCALE == 2) return "@2x.png";
    return "@4x.png";
}

// Wraps one of the three touch methods as a stage listener. An event of another type than E is
// ignored, and idOf supplies the touch id, so touch and mouse events share the same methods.
template <class E>
lang::FunctionPtr handler(const std::shared_ptr<Joystick>& joystick, const char* member,
                          void (Joystick::*call)(double, double, int), int (*idOf)(const E&))
{
    return lang::Function::bound(joystick, member, [call, idOf](lang::Object& self, const lang::Args& args) {
        if (auto event = args.empty() ? nullptr : args[0].as<E>())
            (dynamic_cast<Joystick&>(self).*call)(event->stageX, event->stageY, idOf(*event));
        return lang::Value();
    });
}

int touchIdOf(const platform::display::TouchEvent& event) { return event.touchPointID; }
// The mouse is one pointer with the constant id 0, distinct from the -1 that marks a joystick
// nobody holds.
int mouseIdOf(const platform::display::MouseEvent&) { return 0; }

} // namespace

std::shared_ptr<Joystick> Joystick::find(int id)
{
    if (!joystickMap) return nullptr;
    auto found = joystickMap->find(id);
    return found == joystickMap->end() ? nullptr : found->second;
}

void Joystick::start()
{
    if (!joystickMap) {
        joystickMap.emplace();
        viewOffsetX = Engine::screenOffsetX;
        viewOffsetY = Engine::screenOffsetY;
        initialized = true;
    }
    auto stage = Engine::stage;
    // A second call adds no second set of listeners, which would run each handler twice; without a
    // stage only the shared map is set up.
    if (!stage || !listening.empty()) return;
    auto self = std::dynamic_pointer_cast<Joystick>(shared_from_this());
    if (platform::display::Multitouch::supportsTouchEvents) {
        platform::display::Multitouch::inputMode = "touchPoint";
        using platform::display::TouchEvent;
        listening = {{platform::display::TOUCH_BEGIN, handler<TouchEvent>(self, "onBegin", &Joystick::onBegin, touchIdOf)},
                     {platform::display::TOUCH_MOVE, handler<TouchEvent>(self, "onMove", &Joystick::onMove, touchIdOf)},
                     {platform::display::TOUCH_END, handler<TouchEvent>(self, "onEnd", &Joystick::onEnd, touchIdOf)}};
    } else {
        using platform::display::MouseEvent;
        listening = {{platform::display::MOUSE_DOWN, handler<MouseEvent>(self, "onBegin", &Joystick::onBegin, mouseIdOf)},
                     {platform::display::MOUSE_MOVE, handler<MouseEvent>(self, "onMove", &Joystick::onMove, mouseIdOf)},
                     {platform::display::MOUSE_UP, handler<MouseEvent>(self, "onEnd", &Joystick::onEnd, mouseIdOf)}};
    }
    for (const auto& l : listening) stage->addEventListener(l.type, l.function);
    listenedStage = stage;
}

void Joystick::stop()
{
    // Uses the stage that was listened to, as Engine::stage may have changed since, and the same
    // function objects that start() registered.
    if (auto stage = listenedStage.lock())
        for (const auto& l : listening) stage->removeEventListener(l.type, l.function);
    listening.clear();
    listenedStage.reset();
    takeOff(outerImage);
    takeOff(innerImage);
}

void Joystick::addJoystick(int id, double x, double y, int kind, double regionX, double regionY, double regionWidth,
                           double regionHeight, bool hide)
{
    if (find(id)) removeJoystick(id);
    auto joystick = std::make_shared<Joystick>();
    // Comes before the map is written to, because the first start() creates joystickMap.
    joystick->start();
    joystick->id = id;
    joystick->joystickTouchID = -1;
    joystick->joystickType = kind;
    joystick->center = {x * Engine::SCALE, y * Engine::SCALE};
    (*joystickMap)[id] = joystick;
    // The outer picture comes first because the inner call works from its outerRadius.
    setJoystickImage(id, true, "outer-joystick");
    setJoystickImage(id, false, "inner-joystick");
    if (kind == showWherePressed) setTouchRegionForRJ(id, regionX, regionY, regionWidth, regionHeight);
    if (hide) {
        joystick->hideWhenReleased = true;
        joystick->showImages(false);
    }
}

void Joystick::removeJoystick(int id)
{
    auto joystick = find(id);
    if (!joystick) return;
    joystick->stop();
    joystickMap->erase(id);
}

void Joystick::setJoystickImage(int id, bool outer, const std::string& name)
{
    auto joystick = find(id);
    if (!joystick) return;
    BitmapPtr& slot = outer ? joystick->outerImage : joystick->innerImage;
    takeOff(slot);
    slot = std::make_shared<Bitmap>(loadImage("assets/data/" + name + scaleSuffix()));
    placeByCentre(slot, joystick->center);
    if (auto root = InputEngine::root()) root->addChild(slot);
    if (outer) {
        joystick->outerRadius = widthOf(slot) / 2;
    } else {
        joystick->innerRadius = joystick->outerRadius - widthOf(slot) / 2;
    }
}

double Joystick::getJoystickDisDir(int id, bool distance)
{
    auto j = find(id);
    return !j ? 0.0 : distance ? j->joystickDistance : j->joystickDirection;
}

// Scaled on the way in and back on the way out: at SCALE 2 an x of 50 is kept as 100, and
// getJoystickCenter returns 50.
void Joystick::setJoystickCenter(int id, double x, double y)
{
    auto j = find(id);
    if (!j) return;
    j->center = {x * Engine::SCALE, y * Engine::SCALE};
    placeByCentre(j->outerImage, j->center);
    placeByCentre(j->innerImage, j->center);
}

double Joystick::getJoystickCenter(int id, bool x)
{
    auto j = find(id);
    return !j ? 0.0 : (x ? j->center.x : j->center.y) / Engine::SCALE;
}

// Changes the area in which a fixedCenter joystick accepts a press, and the knob's travel, but not
// the size of the pictures.
void Joystick::setJoystickRadius(int id, bool outer, double radius)
{
    auto j = find(id);
    if (!j) return;
    (outer ? j->outerRadius : j->innerRadius) = radius * Engine::SCALE;
}

// True picks the inner radius here, while in setJoystickRadius true picks the outer one.
double Joystick::getJoystickRadius(int id, bool inner)
{
    auto j = find(id);
    return !j ? 0.0 : (inner ? j->innerRadius : j->outerRadius) / Engine::SCALE;
}

// After this, only an accepted press on a showWherePressed joystick makes the pictures visible
// again in onBegin.
void Joystick::alwaysHideRJ(int id)
{
    auto j = find(id);
    if (!j) return;
    j->hideWhenReleased = true;
    j->showImages(false);
}

// Also replaces the direction reported now; onEnd goes back to this value after each release.
void Joystick::setDefaultDirection(int id, double direction)
{
    auto j = find(id);
    if (!j) return;
    j->joystickDefaultDirection = direction;
    j->joystickDirection = direction;
}

bool Joystick::isJoystickPressed(int id)
{
    auto j = find(id);
    return j && j->isPressed;
}

void Joystick::setTouchRegionForRJ(int id, double x, double y, double width, double height)
{
    auto j = find(id);
    if (!j || j->joystickType != showWherePressed) return;
    // Joystick space, like the touch points the region is tested against.
    j->joystickBounds = {x * Engine::SCALE, y * Engine::SCALE, width * Engine::SCALE, height * Engine::SCALE};
}

double Joystick::getTouchRegionPropertyForRJ(int id, int property)
{
    auto j = find(id);
    if (!j || j->joystickType != showWherePressed) return 0.0;
    const auto& b = j->joystickBounds;
    const double value = property == 1 ? b.x : property == 2 ? b.y : property == 3 ? b.width : b.height;
    return value / Engine::SCALE;
}

void Joystick::setJoystickAlpha(int id, bool outer, double alpha, bool whenReleased)
{
    auto j = find(id);
    if (!j) return;
    // The pressed value waits for the next onBegin, the released one goes onto the picture at
    // once.
    if (!whenReleased) {
        (outer ? j->outerAlphaWhenPressed : j->innerAlphaWhenPressed) = alpha;
        return;
    }
    (outer ? j->outerAlphaWhenReleased : j->innerAlphaWhenReleased) = alpha;
    if (const BitmapPtr& image = outer ? j->outerImage : j->innerImage) image->alpha = alpha;
}

void Joystick::resetStatics()
{
    // Each joystick stops listening and leaves the root: after a restart nothing on the stage
    // may still call into a joystick of the old game.
    if (joystickMap)
        for (auto& [id, joystick] : *joystickMap) joystick->stop();
    joystickMap.reset();
    viewOffsetX = viewOffsetY = 0;
    initialized = false;
    fixedCenter = 0;
    showWherePressed = 1;
    imageCache().clear();
}

Point Joystick::touchPoint(double stageX, double stageY) const
{
    const double sx = Engine::screenScaleX != 0 ? Engine::screenScaleX : 1.0;
    const double sy = Engine::screenScaleY != 0 ? Engine::screenScaleY : 1.0;
    return {(stageX - Engine::screenOffsetX) / sx, (stageY - Engine::screenOffsetY) / sy};
}

// Moves the knob to `t`, held within `reach` of the centre, and derives both readings. With a
// reach of 40, a touch 10 away reads 0.25; one 50 away leaves the knob 40 out in the same
// direction and reads 1.
void Joystick::placeKnob(Point t)
{
    const double reach = outerRadius - innerRadius;
    const double dx = center.x - t.x, dy = center.y - t.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    const double angle = std::atan2(dy, dx);
    double reported = d;
    if (d > reach) {
        placeByCentre(innerImage, {center.x - std::cos(angle) * reach, center.y - std::sin(angle) * reach});
        reported = reach;
    } else {
        placeByCentre(innerImage, t);
    }
    // A knob as wide as its ring has no travel: it reads as at the centre.
    joystickDistance = reach > 0 ? reported / reach : 0.0;
    // dx and dy run from the touch to the centre, so the added 180 turns the angle round and
    // brings it to about 0 to 360. A touch with the same x and a larger y has dx 0 and a negative
    // dy: -90 + 180 = 90.
    joystickDirection = angle * DEGREES_PER_RADIAN + 180;
}

void Joystick::applyAlpha(bool pressedState)
{
    if (outerImage) outerImage->alpha = pressedState ? outerAlphaWhenPressed : outerAlphaWhenReleased;
    if (innerImage) innerImage->alpha = pressedState ? innerAlphaWhenPressed : innerAlphaWhenReleased;
}

void Joystick::showImages(bool shown)
{
    if (outerImage) outerImage->visible = shown;
    if (innerImage) innerImage->visible = shown;
}

void Joystick::onBegin(double x, double y, int touchId)
{
    // One touch at a time: other presses are ignored until the holder ends.
    if (joystickTouchID != -1) return;
    const Point t = touchPoint(x, y);
    applyAlpha(true);
    if (joystickType == fixedCenter) {
        if (std::hypot(center.x - t.x, center.y - t.y) > outerRadius) return;
        placeKnob(t);
        isPressed = true;
        joystickTouchID = touchId;
    } else if (joystickType == showWherePressed) {
        const auto& b = joystickBounds;
        // The edges belong to the region: at SCALE 2 an x of 10 and a width of 100 accept touches
        // from 20 to 220.
        if (t.x < b.x || t.x > b.x + b.width || t.y < b.y || t.y > b.y + b.height) return;
        isPressed = true;
        // The centre moves to the touch, so the knob starts without deflection; distance and
        // direction change with the first onMove.
        center = t;
        placeByCentre(outerImage, center);
        placeByCentre(innerImage, center);
        if (hideWhenReleased) showImages(true);
        joystickTouchID = touchId;
    }
}

void Joystick::onMove(double x, double y, int touchId)
{
    // The second test keeps out an event whose own id is -1, which would match a free joystick.
    if (touchId != joystickTouchID || joystickTouchID == -1) return;
    placeKnob(touchPoint(x, y));
}

void Joystick::onEnd(double, double, int touchId)
{
    if (touchId != joystickTouchID || joystickTouchID == -1) return;
    // Frees the joystick for the next touch; the readings below go back to rest, so polling after
    // a release sees no deflection.
    joystickTouchID = -1;
    isPressed = false;
    applyAlpha(false);
    if (outerImage) center = {outerImage->x + outerRadius, outerImage->y + outerRadius};
    placeByCentre(innerImage, center);
    if (hideWhenReleased) showImages(false);
    joystickDistance = 0;
    joystickDirection = joystickDefaultDirection;
}

} // namespace zorvane::models
