/*
 * Converts colours between components on the unit scale and bytes packed as 0xRRGGBB. The instance
 * methods work on the object's own components, while the static ones take and return plain
 * integers and touch no object. The floating-point static forms convert a channel and then go
 * through their integer counterparts, which do the shifting and masking. Scripts are given the
 * instance side only.
 */
#include "zorvane/utils/RGB.h"

#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/utils/ColorChannel.h"
#include "zorvane/utils/ScriptOperations.h"

namespace zorvane::utils {

using namespace colorchannel;

void RGB::set(double red, double green, double blue)
{
    r = red;
    g = green;
    b = blue;
}

void RGB::lerp(const RGB& target, RGB& out, double t) const
{
    // Each channel is read before it is written, so out may be this colour or target. From 0.2
    // towards 0.6, t = 0.5 gives 0.4.
    out.r = r + (target.r - r) * t;
    out.g = g + (target.g - g) * t;
    out.b = b + (target.b - b) * t;
}

int32_t RGB::getR8() const { return toByte(r); }
int32_t RGB::getG8() const { return toByte(g); }
int32_t RGB::getB8() const { return toByte(b); }

// A green byte of 0x100 would land on bit 16, the lowest bit of red.
int32_t RGB::get24() const { return packed(bits(getR8()) << 16 | bits(getG8()) << 8 | bits(getB8())); }

void RGB::set24(int32_t r8, int32_t g8, int32_t b8)
{
    r = toUnit(r8);
    g = toUnit(g8);
    b = toUnit(b8);
}

RGB& RGB::copy(RGB& target) const
{
    target.set(r, g, b);
    return target;
}

int32_t RGB::setRGBi(int32_t r, int32_t g, int32_t b)
{
    // The masks wrap instead of limiting: 256 becomes 0 and -1 becomes 255.
    return packed(bits(r & 0xFF) << 16 | bits(g & 0xFF) << 8 | bits(b & 0xFF));
}

int32_t RGB::setRGBf(double r, double g, double b) { return setRGBi(toByteClamped(r), toByteClamped(g), toByteClamped(b)); }

// The mask also drops the sign bits shifted in when the top byte is 0x80 or more.
int32_t RGB::getR(int32_t rgb) { return (rgb >> 16) & 0xFF; }
int32_t RGB::getG(int32_t rgb) { return (rgb >> 8) & 0xFF; }
int32_t RGB::getB(int32_t rgb) { return rgb & 0xFF; }
double RGB::getRf(int32_t rgb) { return toUnit(getR(rgb)); }
double RGB::getGf(int32_t rgb) { return toUnit(getG(rgb)); }
double RGB::getBf(int32_t rgb) { return toUnit(getB(rgb)); }

// The channel is cleared before the new byte is merged in: 0x80112233 with r = 0x44 gives
// 0x80442233.
int32_t RGB::setR(int32_t rgb, int32_t r) { return packed((bits(rgb) & 0xFF00FFFFu) | bits(r & 0xFF) << 16); }
int32_t RGB::setG(int32_t rgb, int32_t g) { return packed((bits(rgb) & 0xFFFF00FFu) | bits(g & 0xFF) << 8); }
int32_t RGB::setB(int32_t rgb, int32_t b) { return packed((bits(rgb) & 0xFFFFFF00u) | bits(b & 0xFF)); }
int32_t RGB::setRf(int32_t rgb, double r) { return setR(rgb, toByteClamped(r)); }
int32_t RGB::setGf(int32_t rgb, double g) { return setG(rgb, toByteClamped(g)); }
int32_t RGB::setBf(int32_t rgb, double b) { return setB(rgb, toByteClamped(b)); }

void RGB::registerClass()
{
    lang::ClassBuilder<RGB>("com.zorvane.utils.RGB")
        .constructor<double, double, double>()
        ZV_FIELD(RGB, r)
        ZV_FIELD(RGB, g)
        ZV_FIELD(RGB, b)
        ZV_METHOD(RGB, set)
        ZV_METHOD(RGB, set24)
        .operation("getR8", constReader(&RGB::getR8))
        .operation("getG8", constReader(&RGB::getG8))
        .operation("getB8", constReader(&RGB::getB8))
        .operation("get24", constReader(&RGB::get24))
        .operation("copy", copyOperation<RGB>())
        .operation("lerp", [](RGB& self, const lang::Args& args) {
            const auto target = args.size() > 0 ? args[0].as<RGB>() : nullptr;
            const auto out = args.size() > 1 ? args[1].as<RGB>() : nullptr;
            // Without both colours nothing is written; a missing t counts as 0.
            if (target && out) self.lerp(*target, *out, args.size() > 2 ? args[2].asDouble() : 0.0);
            return lang::Value();
        });
}

} // namespace zorvane::utils
