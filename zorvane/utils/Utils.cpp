/*
 * Holds the engine's shared statics and small helpers over lists, string maps, camera, sound, time
 * and colours. contains, next and prev find their element through indexOf, so the first match by
 * Value's == decides for them. The camera, volume, pan and clock functions keep their state in the
 * statics defined first, and resetStatics puts those back to start values, so a static added to
 * one place needs its line in the other.
 */
#include "zorvane/utils/Utils.h"

#include "zorvane/lang/Arguments.h"
#include "zorvane/lang/Numbers.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/actor/Collision.h"
#include "zorvane/utils/Mathematics.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace zorvane::utils {

using lang::List;
using lang::Value;

PointPtr Utils::camera = std::make_shared<Point>();
double Utils::_volume = 1;
double Utils::_pan = 0;
SoundTransform Utils::_soundTransform;
double Utils::_time = 0;
PointPtr Utils::zero = std::make_shared<Point>();
PointPtr Utils::point = std::make_shared<Point>();
PointPtr Utils::point2 = std::make_shared<Point>();
RectanglePtr Utils::rect = std::make_shared<Rectangle>();
double Utils::width = 0, Utils::height = 0, Utils::elapsed = 0, Utils::rate = 1, Utils::_updateTime = 0,
       Utils::_renderTime = 0, Utils::_gameTime = 0, Utils::_flashTime = 0, Utils::_seed = 0, Utils::_getSeed = 0;
lang::MapPtr Utils::_bitmap = lang::makeMap();
RectanglePtr Utils::bounds;
platform::display::StagePtr Utils::stage;
platform::geom::Matrix Utils::matrix;
platform::display::SpritePtr Utils::sprite = std::make_shared<platform::display::Sprite>();
std::shared_ptr<models::actor::Collision> Utils::collision = std::make_shared<models::actor::Collision>();

// Only the exact text "true" counts; a boolean true or "TRUE" gives false.
bool Utils::toBoolean(const Value& text) { return text.isString() && text.string() == "true"; }

void Utils::clear(List& list) { list.clear(); }

void Utils::removeValueFromArray(List& list, const Value& value)
{
    // Runs from the back so that an erase shifts only elements already checked; going forwards,
    // the second of two equal neighbours would be skipped.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (list[i] == value) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// A null list contains nothing.
bool Utils::contains(const List* list, const Value& value) { return list && indexOf(*list, value) >= 0; }

int32_t Utils::indexOf(const List& list, const Value& value)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == value) return static_cast<int32_t>(i);
    }
    return -1;
}

bool Utils::mapContainsValue(const lang::ValueMap& map, const Value& value)
{
    return std::any_of(map.begin(), map.end(), [&](const auto& entry) { return entry.second == value; });
}

int32_t Utils::mapCount(const lang::ValueMap& map) { return static_cast<int32_t>(map.size()); }

lang::ListPtr Utils::mapToList(const lang::ValueMap& map, const Value& kind)
{
    // Any kind other than the text "keys", null included, selects the values.
    const bool keys = kind.isString() && kind.string() == "keys";
    auto out = lang::makeList();
    for (const auto& [key, item] : map) out->push_back(keys ? Value(key) : item);
    return out;
}

Value Utils::clone(const Value& value) { return value.deepCopy(); }

lang::MapPtr Utils::copyMap(const lang::ValueMap& map)
{
    auto out = lang::makeMap();
    for (const auto& [key, item] : map) out->set(key, item);
    return out;
}

// A current value equal to neither of the two gives a.
Value Utils::swap(const Value& current, const Value& a, const Value& b) { return current == a ? b : a; }

Value Utils::next(const Value& current, const List& list, bool wrap)
{
    const auto n = static_cast<int32_t>(list.size());
    if (n == 0) {
        assert(!wrap && "next with wrap takes a non-empty list");
        return Value();
    }
    const int32_t i = indexOf(list, current);
    // A value not in the list starts over at the first element.
    if (i < 0) return list.front();
    // In a list of three, index 2 wraps to 3 % 3 = 0; without wrap the last element answers
    // itself.
    if (wrap) return list[static_cast<std::size_t>((i + 1) % n)];
    return list[static_cast<std::size_t>(std::min(i + 1, n - 1))];
}

Value Utils::prev(const Value& current, const List& list, bool wrap)
{
    const auto n = static_cast<int32_t>(list.size());
    if (n == 0) {
        assert(!wrap && "prev with wrap takes a non-empty list");
        return Value();
    }
    const int32_t i = indexOf(list, current);
    // A value not in the list gives (n - 2) mod n: the second to last, or the only element.
    if (wrap) return list[static_cast<std::size_t>((i - 1 + n) % n)];
    // Both the first element and a value not in the list (index -1) end at index 0.
    return list[static_cast<std::size_t>(std::max(i - 1, 0))];
}

void Utils::setCamera(double x, double y)
{
    // Both coordinates are checked before either is written, so a refused call leaves the camera
    // where it was.
    if (!lang::finiteWithin(x, lang::WORLD_REACH) || !lang::finiteWithin(y, lang::WORLD_REACH)) {
        lang::trace("setCamera refused: (" + Value(x).toString() + ", " + Value(y).toString() + ") is no place in the world");
        return;
    }
    camera->x = x;
    camera->y = y;
}

void Utils::resetCamera() { setCamera(0, 0); }

double Utils::setVolume(double value)
{
    // Negative volumes become 0, while there is no upper limit; _volume and the sound transform
    // change together.
    const double v = value < 0 ? 0 : value;
    if (v != _volume) {
        _volume = v;
        _soundTransform.volume = v;
    }
    return _volume;
}

double Utils::setPan(double value)
{
    const double p = std::clamp(value, -1.0, 1.0);
    if (p != _pan) {
        _pan = p;
        _soundTransform.pan = p;
    }
    return _pan;
}

double Utils::timeFlag(int64_t nowMs)
{
    // Milliseconds become seconds, and anything below 1 counts as 0. From a mark of 0, calls at
    // 1500 and 1750 give 1.5 and 0.25.
    const double now = (nowMs < 1 ? 0 : static_cast<double>(nowMs)) / 1000;
    const double passed = now - _time;
    _time = now;
    return passed;
}

double Utils::set_time(double value)
{
    // Moves the mark, in seconds, from which the next timeFlag measures.
    _time = value;
    return value;
}

lang::ListPtr Utils::frames(int32_t from, int32_t to, int32_t skip)
{
    auto out = lang::makeList();
    // A negative skip would never move on: the start value alone is answered.
    const int64_t step = int64_t{std::max(skip, 0)} + 1;
    // Both ends count when the step meets them: 0 to 5 with skip 1 gives 0, 2, 4, and 5 to 0 gives
    // 5, 3, 1. The 64-bit counter can step past the int32_t range, so a bound at its edge still
    // ends the loop.
    if (from < to) {
        for (int64_t f = from; f <= to; f += step) out->push_back(static_cast<int32_t>(f));
    } else {
        for (int64_t f = from; f >= to; f -= step) out->push_back(static_cast<int32_t>(f));
    }
    return out;
}

std::string Utils::printCallstackIfAvailable() { return std::string(lang::CALL_STACK_HINT); }
std::string Utils::printExceptionstackIfAvailable() { return std::string(lang::EXCEPTION_STACK_HINT); }

// Channels within 0 to 255 leave the alpha byte 0; a green of 256 sets red's lowest bit.
int32_t Utils::getColorRGB(int32_t r, int32_t g, int32_t b)
{
    // Unmasked on purpose: wide values spill into the neighbouring channels.
    return static_cast<int32_t>((static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
                                static_cast<uint32_t>(b));
}

// The mask drops the alpha bits, and the sign bits that shifting a negative colour brings in.
int32_t Utils::getRed(int32_t color) { return (color >> 16) & 0xFF; }
int32_t Utils::getGreen(int32_t color) { return (color >> 8) & 0xFF; }
int32_t Utils::getBlue(int32_t color) { return color & 0xFF; }

// Adding 2^24 takes the alpha off an opaque colour: 0xFF000000 is -16777216 and becomes 0, and -1
// becomes 0xFFFFFF. Negative colours with a lower alpha stay negative.
int32_t Utils::convertColor(int32_t color) { return color < 0 ? color + 16777216 : color; }

void Utils::resetStatics()
{
    // A new object, not a cleared one: a pointer taken earlier keeps the old camera and no longer
    // follows setCamera.
    camera = std::make_shared<Point>();
    _volume = 1;
    _pan = 0;
    _soundTransform = SoundTransform{};
    _time = 0;
    zero = std::make_shared<Point>();
    point = std::make_shared<Point>();
    point2 = std::make_shared<Point>();
    rect = std::make_shared<Rectangle>();
    width = height = elapsed = _updateTime = _renderTime = _gameTime = _flashTime = _seed = _getSeed = 0;
    rate = 1;
    _bitmap = lang::makeMap();
    bounds = nullptr;
    stage = nullptr;
    matrix = platform::geom::Matrix::identity();
    sprite = std::make_shared<platform::display::Sprite>();
    collision = std::make_shared<models::actor::Collision>();
}

} // namespace zorvane::utils
