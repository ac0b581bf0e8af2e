#pragma once

#include "tools/builder/ToneEncoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zorvane::testsupport {

// A sine tone as Ogg Vorbis bytes, mono at 22050 Hz.
inline std::vector<uint8_t> toneBytes(int32_t milliseconds, double frequency = 440, int32_t maxMs = 60'000)
{
    tools::builder::Sound sound;
    sound.milliseconds = milliseconds;
    sound.frequency = frequency;
    std::string error;
    auto bytes = tools::builder::encodeTone(sound, error, maxMs);
    EXPECT_TRUE(bytes) << error;
    return bytes ? *bytes : std::vector<uint8_t>{};
}

} // namespace zorvane::testsupport
