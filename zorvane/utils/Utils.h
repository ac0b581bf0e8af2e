#pragma once

#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Tilemap.h"
#include "platform/geom/Matrix.h"
#include "platform/image/PixelImage.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/lang/Value.h"
#include "zorvane/lang/ValueMap.h"
#include "zorvane/utils/Point.h"
#include "zorvane/utils/UserPreferences.h"

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zorvane::models::actor {
class Collision;
}

namespace zorvane::utils {

class SharedObject;

struct SoundTransform {
    double volume = 1;
    double pan = 0;
};

// The engine's static helpers. Equality of untyped values is Value's ==: numbers by value
// across int and double, texts by content, null only null, anything else by identity.
// Main thread only: the scratch objects are shared without a guard.
class Utils {
public:
    static constexpr int32_t INTEGER_MAX = 100000000;
    static constexpr double NUMBER_MAX_VALUE = 1.79769313486231e+308;
    static constexpr int32_t blackColor = static_cast<int32_t>(0xFF000000u);
    // Slightly off 180/pi and pi/180, and used everywhere angles are converted.
    static constexpr double DEG = 57.29577951308402;
    static constexpr double RAD = 0.01745329251994278;

    // Renewed by resetStatics.
    static PointPtr camera;
    static double _volume;
    static double _pan;
    static SoundTransform _soundTransform;
    static double _time;
    // The shared origin; read only, as (0, 0).
    static PointPtr zero;
    // Scratch objects: each user overwrites what the previous one left.
    static PointPtr point;
    static PointPtr point2;
    static RectanglePtr rect;
    // Public statics kept for scripts; nothing in the engine reads them.
    static double width, height, elapsed, rate, _updateTime, _renderTime, _gameTime, _flashTime, _seed, _getSeed;
    static lang::MapPtr _bitmap;
    static RectanglePtr bounds; // null
    static platform::display::StagePtr stage; // null
    static platform::geom::Matrix matrix;
    static platform::display::SpritePtr sprite;
    static std::shared_ptr<models::actor::Collision> collision;

    // Lists and string maps.
    static bool toBoolean(const lang::Value& text);
    static void clear(lang::List& list);
    static void removeValueFromArray(lang::List& list, const lang::Value& value);
    static bool contains(const lang::List* list, const lang::Value& value);
    static int32_t indexOf(const lang::List& list, const lang::Value& value);
    static bool mapContainsValue(const lang::ValueMap& map, const lang::Value& value);
    static int32_t mapCount(const lang::ValueMap& map);
    static lang::ListPtr mapToList(const lang::ValueMap& map, const lang::Value& kind);
    static lang::Value clone(const lang::Value& value);
    static lang::MapPtr copyMap(const lang::ValueMap& map);
    static lang::Value swap(const lang::Value& current, const lang::Value& a, const lang::Value& b);
    // With wrap the list must not be empty; without wrap an empty list gives null.
    static lang::Value next(const lang::Value& current, const lang::List& list, bool wrap = true);
    static lang::Value prev(const lang::Value& current, const lang::List& list, bool wrap = true);

    // Display tree. Children are visited by index up to the count read at the start.
    using ChildFunction = std::function<void(const platform::display::DisplayObjectPtr&)>;
    // Every object below the container once, a container's children before the container.
    static void applyToAllChildren(platform::display::DisplayObjectContainer& container, const ChildFunction& function);
    // Empties the whole tree below, deepest first (tile maps lose their tiles too).
    static void removeAllChildren(platform::display::DisplayObjectContainer& container);
    static void removeAllTiles(platform::display::Tilemap& tiles);
    // A container with at least one child ends with mouse handling off for itself and its
    // children; leaves and empty containers keep their flags.
    static void demouse(platform::display::DisplayObjectContainer& container);
    // A new point at the negated left and top of the object's bounds in its own coordinates:
    // where the object's top-left corner of content sits relative to its origin, turned round.
    static PointPtr getAnchorPoint(const platform::display::DisplayObject& object);

    // Camera, sound, time, frame lists and messages.
    static void setCamera(double x, double y);
    static void resetCamera();
    static double volume() { return _volume; }
    static double setVolume(double value);
    static double pan() { return _pan; }
    static double setPan(double value);
    // Seconds since the previous call; `nowMs` is the platform timer since program start.
    static double timeFlag(int64_t nowMs);
    static double set_time(double value);
    static lang::ListPtr frames(int32_t from, int32_t to, int32_t skip = 0);
    static std::string printCallstackIfAvailable();
    static std::string printExceptionstackIfAvailable();

    // Numbers and geometry (degrees, y growing downwards).
    static int32_t sign(double x);
    static double approach(double value, double target, double amount);
    static double lerp(double a, double b, double t = 1);
    static int32_t colorLerp(int32_t from, int32_t to, std::optional<double> t = std::nullopt);
    static void stepTowards(Point& object, double x, double y, double distance = 1);
    static void anchorTo(Point& object, const Point& anchor, double distance = 0);
    static double angle(double x1, double y1, double x2, double y2);
    static void angleXY(Point& object, double angle, double length = 1, double x = 0, double y = 0);
    static void rotateAround(Point& object, const Point& anchor, double angle = 0, bool relative = true);
    static double distance(double x1, double y1, double x2, double y2);
    static double distanceSquared(double x1, double y1, double x2, double y2);
    static double distanceRects(double x1, double y1, double w1, double h1, double x2, double y2, double w2, double h2);
    static double distanceRectPoint(double px, double py, double rx, double ry, double rw, double rh);
    // The bounds may come in either order.
    static double clamp(double value, double min, double max);
    static void clampInRect(Point& object, double x, double y, double width, double height, double padding = 0);
    static double scale(double value, double min, double max, double min2, double max2);
    static double scaleClamp(double value, double min, double max, double min2, double max2);

    // The same operations on script values: any object or map with numeric fields x and y
    // (a missing field reads as 0).
    static void stepTowards(const lang::Value& object, double x, double y, double distance = 1);
    static void anchorTo(const lang::Value& object, const lang::Value& anchor, double distance = 0);
    static void angleXY(const lang::Value& object, double angle, double length = 1, double x = 0, double y = 0);
    static void rotateAround(const lang::Value& object, const lang::Value& anchor, double angle = 0, bool relative = true);
    static void clampInRect(const lang::Value& object, double x, double y, double width, double height, double padding = 0);

    // Colours (0xAARRGGBB).
    static int32_t getColorRGB(int32_t r = 0, int32_t g = 0, int32_t b = 0);
    static int32_t getRed(int32_t color);
    static int32_t getGreen(int32_t color);
    static int32_t getBlue(int32_t color);
    static int32_t convertColor(int32_t color);

    // Embedded configuration and asset files.
    static std::string getFlatName(std::string_view path);
    static std::optional<std::string> getConfigText(std::string_view path);
    static std::optional<std::string> getConfigBytes(std::string_view path);
    // Decodes the embedded resource as an image away from the caller; the result is a new
    // bitmap showing it, or null (traced) when there is no such resource or it is no image.
    static std::future<platform::display::BitmapPtr> getConfigBitmap(std::string_view path);
    // The class registered as "__ASSET__" + the flat name; null when there is none.
    static const lang::ClassInfo* getAssetClass(std::string_view path);
    // The file "assets/" + path; empty when it cannot be read.
    static std::string loadBytes(std::string_view path);
    static std::string loadText(std::string_view path);
    // The image file "assets/" + path decoded; null (traced) when it cannot be read or decoded.
    static platform::image::PixelImagePtr loadBitmapData(std::string_view path);
    // Writes the image as a PNG to `path` inside the application's storage folder, replacing
    // the file whole or not at all. Scripts choose the path: an absolute one, one that climbs
    // out with "..", or an empty one is refused. False (traced) when refused or not written.
    static bool saveImage(const platform::image::PixelImage& bitmapData, std::string_view path);

    // Saves (see SharedObject). A completion callback may be empty.
    using SaveCallback = std::function<void(bool)>;
    static void saveToSharedObject(SharedObject& save, const std::string& name, const lang::Value& value);
    // Reports true when the save was written; false (after a trace) when a value could not
    // be serialised or the file could not be written. An error raised by the callback itself
    // reaches the caller.
    static void flushSharedObject(SharedObject& save, const SaveCallback& callback);
    static lang::Value loadFromSharedObject(SharedObject& save, const std::string& name);
    // The folder of the game's saves inside the storage folder: the application's metadata
    // value "localSavePath", read anew at every call; empty when there is none.
    static std::string localSavePath();
    // Without a local path, the one localSavePath() gives at the moment of the call.
    static void saveMap(const lang::ValueMap& map, const std::string& fileName, const SaveCallback& callback,
                        const std::optional<std::string>& localPath = std::nullopt);
    static void loadMap(lang::ValueMap& map, const std::string& fileName, const SaveCallback& callback,
                        const std::optional<std::string>& localPath = std::nullopt);
    static void convertLegacySharedObject(const std::string& name, const UserPreferences& preferences, bool force = false);

    // Game restart: the statics above get their start values (new objects); the constants stay.
    static void resetStatics();
};

} // namespace zorvane::utils
