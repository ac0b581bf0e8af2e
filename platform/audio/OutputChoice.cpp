/*
 * Chooses the program's audio output, keeping OpenAL's failure text to return when the silent
 * output takes over.
 */
#include "platform/audio/OutputChoice.h"

#include "platform/audio/AudioOutput.h"
#include "platform/audio/clock/ClockOutput.h"
#include "platform/audio/openal/OpenAlOutput.h"

#include <chrono>

namespace platform::audio {

std::string openAudioOutput()
{
    std::string failure;
    if (auto output = openal::OpenAlOutput::open(failure)) {
        setAudioOutput(std::move(output));
        return "";
    }
    // Captured by value, so the clock counts from here: 1.5 seconds later it gives 1500.
    const auto started = std::chrono::steady_clock::now();
    setAudioOutput(std::make_unique<clock::ClockOutput>([started] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    }));
    return failure;
}

} // namespace platform::audio
