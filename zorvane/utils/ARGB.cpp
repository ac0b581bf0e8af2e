/*
 * Converts colours between four doubles and packed 32-bit integers, and mixes or copies them. The
 * instance methods work on the stored doubles and pass through whole byte values when packing or
 * unpacking. The static functions change or read one packed integer without an object, in part by
 * forwarding to RGB. Scripts reach the fields and instance methods through registerClass.
 */
#include "zorvane/utils/ARGB.h"

#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/utils/ColorChannel.h"
#include "zorvane/utils/ScriptOperations.h"
#include "zorvane/utils/RGB.h"

namespace zorvane::utils {

using namespace colorchannel;

void ARGB::set(double alpha, double red, double green, double blue)
{
    a = alpha;
    r = red;
    g = green;
    b = blue;
}

void ARGB::lerp(const ARGB& target, double t, ARGB& out) const
{
    // t isn't clamped, so values outside 0 to 1 extrapolate. Each line reads just the channel it
    // writes, so out may be this colour or the target.
    out.a = a + (target.a - a) * t;
    out.r = r + (target.r - r) * t;
    out.g = g + (target.g - g) * t;
    out.b = b + (target.b - b) * t;
}

int32_t ARGB::getA8() const { return toByte(a); }
int32_t ARGB::getR8() const { return toByte(r); }
int32_t ARGB::getG8() const { return toByte(g); }
int32_t ARGB::getB8() const { return toByte(b); }

int32_t ARGB::get24() const { return packed(bits(getR8()) << 16 | bits(getG8()) << 8 | bits(getB8())); }

int32_t ARGB::get32() const
{
    // A channel above 1 carries into its neighbour: red 1.2 becomes 306 (0x132), whose ninth bit
    // is ORed into the lowest bit of alpha.
    return packed(bits(getA8()) << 24 | bits(getR8()) << 16 | bits(getG8()) << 8 | bits(getB8()));
}

void ARGB::set24(int32_t r8, int32_t g8, int32_t b8)
{
    // toUnit keeps the low 8 bits, so 256 is stored as 0 and -1 as full intensity.
    r = toUnit(r8);
    g = toUnit(g8);
    b = toUnit(b8);
}

void ARGB::set32(int32_t a8, int32_t r8, int32_t g8, int32_t b8)
{
    a = toUnit(a8);
    set24(r8, g8, b8);
}

ARGB& ARGB::copy(ARGB& target) const
{
    target.set(a, r, g, b);
    return target;
}

int32_t ARGB::setARGBi(int32_t a, int32_t r, int32_t g, int32_t b)
{
    return packed(bits(a) << 24 | bits(r & 0xFF) << 16 | bits(g & 0xFF) << 8 | bits(b & 0xFF));
}

int32_t ARGB::setARGBf(double a, double r, double g, double b)
{
    // Clamping comes before packing, so no channel can spill: (1, 0.5, 0, 2) gives bytes 255, 128,
    // 0 and 255, packed as 0xFF8000FF.
    return setARGBi(toByteClamped(a), toByteClamped(r), toByteClamped(g), toByteClamped(b));
}

std::shared_ptr<ARGB> ARGB::toARGB(int32_t argb)
{
    return std::make_shared<ARGB>(getAf(argb), getRf(argb), getGf(argb), getBf(argb));
}

int32_t ARGB::getRGB(int32_t argb) { return argb & 0xFFFFFF; }

int32_t ARGB::setRGB(int32_t argb, int32_t r, int32_t g, int32_t b)
{
    // Alpha is kept from argb. A blue of 256 would set the lowest green bit, and a negative
    // channel would set the bits above it, alpha included.
    return packed((bits(argb) & 0xFF000000u) | bits(r) << 16 | bits(g) << 8 | bits(b));
}

int32_t ARGB::getA(int32_t argb) { return static_cast<int32_t>(bits(argb) >> 24); }
double ARGB::getAf(int32_t argb) { return toUnit(getA(argb)); }
int32_t ARGB::getR(int32_t argb) { return RGB::getR(argb); }
int32_t ARGB::getG(int32_t argb) { return RGB::getG(argb); }
int32_t ARGB::getB(int32_t argb) { return RGB::getB(argb); }
double ARGB::getRf(int32_t argb) { return RGB::getRf(argb); }
double ARGB::getGf(int32_t argb) { return RGB::getGf(argb); }
double ARGB::getBf(int32_t argb) { return RGB::getBf(argb); }

// The shift drops what lies above the low 8 bits of a, so no mask is needed: 0x180 stores 0x80.
int32_t ARGB::setA(int32_t argb, int32_t a) { return packed((bits(argb) & 0x00FFFFFFu) | bits(a) << 24); }
int32_t ARGB::setR(int32_t argb, int32_t r) { return RGB::setR(argb, r); }
int32_t ARGB::setG(int32_t argb, int32_t g) { return packed((bits(argb) & 0xFFFF00FFu) | bits(g) << 8); }
int32_t ARGB::setB(int32_t argb, int32_t b) { return packed((bits(argb) & 0xFFFFFF00u) | bits(b)); }
int32_t ARGB::setAf(int32_t argb, double a) { return setA(argb, toByteClamped(a)); }
int32_t ARGB::setRf(int32_t argb, double r) { return setR(argb, toByteClamped(r)); }
int32_t ARGB::setGf(int32_t argb, double g) { return setG(argb, toByteClamped(g)); }
int32_t ARGB::setBf(int32_t argb, double b) { return setB(argb, toByteClamped(b)); }

void ARGB::registerClass()
{
    lang::ClassBuilder<ARGB>("com.zorvane.utils.ARGB")
        .constructor<double, double, double, double>()
        ZV_FIELD(ARGB, a)
        ZV_FIELD(ARGB, r)
        ZV_FIELD(ARGB, g)
        ZV_FIELD(ARGB, b)
        ZV_METHOD(ARGB, set)
        ZV_METHOD(ARGB, set24)
        ZV_METHOD(ARGB, set32)
        .operation("getA8", constReader(&ARGB::getA8))
        .operation("getR8", constReader(&ARGB::getR8))
        .operation("getG8", constReader(&ARGB::getG8))
        .operation("getB8", constReader(&ARGB::getB8))
        .operation("get24", constReader(&ARGB::get24))
        .operation("get32", constReader(&ARGB::get32))
        .operation("copy", copyOperation<ARGB>())
        .operation("lerp", [](ARGB& self, const lang::Args& args) {
            const auto target = args.size() > 0 ? args[0].as<ARGB>() : nullptr;
            const auto out = args.size() > 2 ? args[2].as<ARGB>() : nullptr;
            // args[1] is read only once a third argument is known to exist. Without both colours
            // the call changes nothing.
            if (target && out) self.lerp(*target, args[1].asDouble(), *out);
            return lang::Value();
        });
}

} // namespace zorvane::utils
