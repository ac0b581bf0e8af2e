#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/builder/GameDescription.h"

// A sound's generated tone (ToneWave.h) as an Ogg Vorbis file: mono, 22050 Hz. The same sound
// gives the same bytes on every run (the stream serial is fixed).
namespace tools::builder {

// Tones longer than `maxMs` are refused: a minute is plenty for the sample pack's placeholders and
// keeps a mistyped length from encoding for hours; benchmarks ask for longer ones.
std::optional<std::vector<uint8_t>> encodeTone(const Sound& sound, std::string& error, int32_t maxMs = 60'000);

} // namespace tools::builder
