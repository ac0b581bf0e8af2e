#pragma once

#include "platform/audio/AudioOutput.h"
#include "platform/audio/clock/ClockOutput.h"
#include "support/audio/Tones.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace zorvane::testsupport {

// The program's audio output replaced by one on a clock the test moves by hand; the output is
// closed again when the object goes.
class ManualAudio {
public:
    explicit ManualAudio(std::size_t voiceLimit = 64)
    {
        auto made = std::make_unique<platform::audio::clock::ClockOutput>([this] { return now; }, voiceLimit);
        output = made.get();
        platform::audio::setAudioOutput(std::move(made));
    }
    ~ManualAudio() { platform::audio::closeAudioOutput(); }
    ManualAudio(const ManualAudio&) = delete;
    ManualAudio& operator=(const ManualAudio&) = delete;

    double now = 0;                                 // ms
    platform::audio::clock::ClockOutput* output;    // owned by the program's output slot
};

} // namespace zorvane::testsupport
