#pragma once

#include "zorvane/lang/Object.h"

#include <cstdint>
#include <memory>

namespace zorvane::utils {

// A colour with alpha, components on the unit scale, and the functions on packed
// 0xAARRGGBB integers. Some setters mask their channel to 8 bits and some do not (a wide
// value then spills into the neighbouring channel); each says which.
class ARGB : public lang::Object {
public:
    // Makes the class reachable from scripts by its full name.
    static void registerClass();
    static constexpr int32_t BLACK = static_cast<int32_t>(0xFF000000u);
    static constexpr int32_t WHITE = static_cast<int32_t>(0xFFFFFFFFu);
    static constexpr int32_t RED = static_cast<int32_t>(0xFFFF0000u);
    static constexpr int32_t GREEN = static_cast<int32_t>(0xFF00FF00u);
    static constexpr int32_t BLUE = static_cast<int32_t>(0xFF0000FFu);
    static constexpr int32_t CYAN = static_cast<int32_t>(0xFF00FFFFu);
    static constexpr int32_t MAGENTA = static_cast<int32_t>(0xFFFF00FFu);
    static constexpr int32_t YELLOW = static_cast<int32_t>(0xFFFFFF00u);

    double a = 0;
    double r = 0;
    double g = 0;
    double b = 0;

    explicit ARGB(double a = 0, double r = 0, double g = 0, double b = 0) : a(a), r(r), g(g), b(b) {}

    void set(double alpha, double red, double green, double blue);
    // Note the order: t before out (RGB::lerp takes out first).
    void lerp(const ARGB& target, double t, ARGB& out) const;
    int32_t getA8() const;
    int32_t getR8() const;
    int32_t getG8() const;
    int32_t getB8() const;
    // Alpha ignored; unclamped and unmasked.
    int32_t get24() const;
    // Unclamped and unmasked, as a signed 32-bit integer.
    int32_t get32() const;
    // Alpha unchanged.
    void set24(int32_t r8, int32_t g8, int32_t b8);
    void set32(int32_t a8, int32_t r8, int32_t g8, int32_t b8);
    ARGB& copy(ARGB& target) const;

    // Only the low 8 bits of a survive the shift; r, g and b are masked.
    static int32_t setARGBi(int32_t a, int32_t r, int32_t g, int32_t b);
    static int32_t setARGBf(double a, double r, double g, double b);
    static std::shared_ptr<ARGB> toARGB(int32_t argb);
    static int32_t getRGB(int32_t argb);
    // r, g and b not masked.
    static int32_t setRGB(int32_t argb, int32_t r, int32_t g, int32_t b);
    // Without sign extension: 0 to 255.
    static int32_t getA(int32_t argb);
    static double getAf(int32_t argb);
    static int32_t getR(int32_t argb);
    static int32_t getG(int32_t argb);
    static int32_t getB(int32_t argb);
    static double getRf(int32_t argb);
    static double getGf(int32_t argb);
    static double getBf(int32_t argb);
    static int32_t setA(int32_t argb, int32_t a);
    // Masked.
    static int32_t setR(int32_t argb, int32_t r);
    // Not masked.
    static int32_t setG(int32_t argb, int32_t g);
    // Not masked.
    static int32_t setB(int32_t argb, int32_t b);
    static int32_t setAf(int32_t argb, double a);
    static int32_t setRf(int32_t argb, double r);
    static int32_t setGf(int32_t argb, double g);
    static int32_t setBf(int32_t argb, double b);
};

} // namespace zorvane::utils
