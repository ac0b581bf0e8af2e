#pragma once

#include "zorvane/lang/Object.h"

#include <cstdint>

namespace zorvane::utils {

// A colour with components on the unit scale (0 none, 1 full), and the functions on
// packed 0xRRGGBB integers. The setters keep bits 24 to 31, so an alpha byte passes through.
class RGB : public lang::Object {
public:
    // Makes the class reachable from scripts by its full name.
    static void registerClass();
    static constexpr int32_t BLACK = 0x000000;
    static constexpr int32_t WHITE = 0xFFFFFF;
    static constexpr int32_t RED = 0xFF0000;
    static constexpr int32_t GREEN = 0x00FF00;
    static constexpr int32_t BLUE = 0x0000FF;
    static constexpr int32_t CYAN = 0x00FFFF;
    static constexpr int32_t MAGENTA = 0xFF00FF;
    static constexpr int32_t YELLOW = 0xFFFF00;

    double r = 0;
    double g = 0;
    double b = 0;

    explicit RGB(double r = 0, double g = 0, double b = 0) : r(r), g(g), b(b) {}

    void set(double red, double green, double blue);
    // Writes this colour moved towards target by t (not limited to 0..1) into out.
    void lerp(const RGB& target, RGB& out, double t) const;
    int32_t getR8() const;
    int32_t getG8() const;
    int32_t getB8() const;
    // The three bytes packed, neither clamped nor masked.
    int32_t get24() const;
    void set24(int32_t r8, int32_t g8, int32_t b8);
    RGB& copy(RGB& target) const;

    static int32_t setRGBi(int32_t r, int32_t g, int32_t b);
    static int32_t setRGBf(double r, double g, double b);
    static int32_t getR(int32_t rgb);
    static int32_t getG(int32_t rgb);
    static int32_t getB(int32_t rgb);
    static double getRf(int32_t rgb);
    static double getGf(int32_t rgb);
    static double getBf(int32_t rgb);
    static int32_t setR(int32_t rgb, int32_t r);
    static int32_t setG(int32_t rgb, int32_t g);
    static int32_t setB(int32_t rgb, int32_t b);
    static int32_t setRf(int32_t rgb, double r);
    static int32_t setGf(int32_t rgb, double g);
    static int32_t setBf(int32_t rgb, double b);
};

} // namespace zorvane::utils
