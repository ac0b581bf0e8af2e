#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "tools/builder/GameDescription.h"

// The samples of a sound's generated tone, mono at RATE per second: its tone (gliding to the
// sweep's end) or its notes in turn, each in the sound's wave shape, at half of full scale. A
// single tone fades in and out over up to 10 ms so that it does not click; each note does the
// same within its share, so a melody loops without clicks too.
namespace tools::builder {

class ToneWave {
public:
    static constexpr int RATE = 22050;

    // What makes the sound impossible to generate, or nothing.
    static std::optional<std::string> fault(const Sound& sound, int32_t maxMs = 60'000);

    explicit ToneWave(const Sound& sound); // the sound must have no fault; not kept
    long length() const { return total; }
    // Sample n, 0 <= n < length(), in -1..1. Noise is the same on every run.
    float sample(long n);

private:
    double wave(double phase);

    std::string shape;
    std::vector<double> notes;
    double frequency = 0;
    double sweepTo = 0;
    long total = 0;
    uint32_t noise = 0x2545F491u;
};

} // namespace tools::builder
