#pragma once

#include "platform/audio/AudioOutput.h"
#include "platform/audio/openal/AlDevice.h"
#include "platform/audio/openal/OpenAlVoice.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::audio::openal {

// Sound through OpenAL. With ALSOFT_DRIVERS=null OpenAL Soft's null device mixes in real time
// without being heard, so timing stays the same; without a sound card OpenAL Soft opens no device
// at all (its first backend that starts, ALSA, opens none) and the program plays on the clock.
class OpenAlOutput : public AudioOutput {
public:
    // Null, with the reason in `error`, when OpenAL opens no device.
    static std::unique_ptr<OpenAlOutput> open(std::string& error);

    std::string name() const override { return "OpenAL"; }
    PlayingSoundPtr play(AudioClip& clip, double startMs, bool endless) override;
    void pump() override;

    Context currentContext() const override { return alcGetCurrentContext(); }
    void makeContextCurrent(Context context) override;
    void suspendContext(Context context) override;
    void processContext(Context context) override;

private:
    static constexpr std::size_t VOICE_LIMIT = 64;
    explicit OpenAlOutput(std::shared_ptr<AlDevice> device) : device(std::move(device)) {}

    std::shared_ptr<AlDevice> device;
    std::vector<std::shared_ptr<OpenAlVoice>> voices;
};

} // namespace platform::audio::openal
