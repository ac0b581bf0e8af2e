/*
 * Computes a generated tone one sample at a time, as a wave shape multiplied by a fading envelope.
 * fault() has to pass before a ToneWave is built, since sample() divides by values that it checks.
 * The pitch follows from the sample number alone, but noise advances a generator on each call, so
 * repeatable noise needs the samples asked for in the same order from a new object.
 */
#include "tools/builder/ToneWave.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tools::builder {

namespace {

constexpr double PI = std::numbers::pi;

// Half the rate, 11025 Hz, is the limit a sampled tone can carry; it is itself excluded, as are 0
// and nan.
bool audible(double hz) { return std::isfinite(hz) && hz > 0 && hz < ToneWave::RATE / 2; }

// 1 inside, rising and falling linearly over `fade` samples at both ends of `length`.
double envelope(long n, long length)
{
    // At most 220 samples, and never more than a quarter of the length. Under 4 samples the fade
    // is 0, and returning 1 avoids dividing by it.
    const long fade = std::min<long>(length / 4, ToneWave::RATE / 100);
    if (fade <= 0) return 1.0;
    return std::min({1.0, double(n) / fade, double(length - n) / fade});
}

} // namespace

std::optional<std::string> ToneWave::fault(const Sound& sound, int32_t maxMs)
{
    const std::string range = "1 to " + std::to_string(maxMs) + " ms at 0 to " + std::to_string(RATE / 2) + " Hz";
    if (sound.milliseconds < 1 || sound.milliseconds > maxMs) return "the tone must last " + range;
    // The single frequency matters only without notes, so a melody may leave it unset.
    if (sound.notes.empty() && !audible(sound.frequency)) return "the tone must last " + range;
    for (double note : sound.notes) {
        if (note != 0 && !audible(note)) return "a note must be 0 (a rest) or a tone of 0 to " + std::to_string(RATE / 2) + " Hz";
    }
    if (sound.sweepTo != 0 && !audible(sound.sweepTo)) return "a sweep must end at 0 to " + std::to_string(RATE / 2) + " Hz";
    const long samples = static_cast<long>(sound.milliseconds) * RATE / 1000;
    // Otherwise a note's share in sample() would round down to 0 samples and be divided by.
    if (static_cast<long>(sound.notes.size()) > samples) return "more notes than samples";
    const std::vector<std::string> shapes = {"sine", "square", "triangle", "saw", "noise"};
    if (std::find(shapes.begin(), shapes.end(), sound.wave) == shapes.end()) return "unknown wave \"" + sound.wave + "\"";
    return std::nullopt;
}

ToneWave::ToneWave(const Sound& sound)
    : shape(sound.wave), notes(sound.notes), frequency(sound.frequency), sweepTo(sound.sweepTo),
      total(std::max<long>(1, static_cast<long>(sound.milliseconds) * RATE / 1000))
{
}

double ToneWave::wave(double phase)
{
    if (shape == "square") return std::sin(phase) >= 0 ? 0.6 : -0.6; // as loud to the ear as the sine
    // asin() undoes the sine only between its peaks, which folds the phase into straight lines
    // from -1 to 1.
    if (shape == "triangle") return 2 / PI * std::asin(std::sin(phase));
    if (shape == "saw") {
        const double turns = phase / (2 * PI);
        // Takes the distance to the nearest whole turn, -0.5 to 0.5, and scales it to 0.7 at most:
        // 0.75 turns gives -0.25 and so -0.35.
        return 0.7 * 2 * (turns - std::floor(turns + 0.5));
    }
    if (shape == "noise") {
        // A xorshift step; a state that is not zero never becomes zero, so the noise does not
        // stick.
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        return noise / 2147483648.0 - 1.0;
    }
    return std::sin(phase);
}

float ToneWave::sample(long n)
{
    if (!notes.empty()) {
        const long count = static_cast<long>(notes.size());
        const long share = total / count;
        // The last note also takes the remainder: with 22050 samples and 4 notes each share is
        // 5512, and the last runs from 16536 for 5514. Without the limit, the final samples would
        // index past the notes.
        const long index = std::min(n / share, count - 1);
        const long start = index * share;
        const long length = index == count - 1 ? total - start : share;
        const double hz = notes[static_cast<std::size_t>(index)];
        if (hz == 0) return 0.0F;
        const long k = n - start;
        return static_cast<float>(0.5 * envelope(k, length) * wave(2 * PI * hz * k / RATE));
    }
    const double gain = 0.5 * envelope(n, total);
    if (sweepTo == 0 && shape == "sine") return static_cast<float>(gain * std::sin(2 * PI * frequency * n / RATE));
    // The phase of a linear glide: the integral of the frequency from 0 to n.
    const double cycles = sweepTo == 0 ? frequency * n : frequency * n + (sweepTo - frequency) * double(n) * n / (2.0 * total);
    // Gliding from 440 to 880 Hz over one second, the phase approaches 660 turns at the end, the
    // mean pitch times the duration.
    return static_cast<float>(gain * wave(2 * PI * cycles / RATE));
}

} // namespace tools::builder
