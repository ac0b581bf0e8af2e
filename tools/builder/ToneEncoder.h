#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/builder/GameDescription.h"

// A sound's generated tone (ToneWave.h) as an Ogg Vorbis file: mono, 22050 Hz. The same sound
// gives the same bytes on every run (the stream serial is fixed).
namespace tools::builder {

std::optional<std::vector<uint8_t>> encodeTone(const Sound& sound, std::string& error);

} // namespace tools::builder
