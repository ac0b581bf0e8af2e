#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string>

namespace platform::audio::openal {

// The opened device and its context. Buffers and sources hold it, so it closes after the last of
// them is deleted, whatever order the owners go in.
class AlDevice {
public:
    // Null, with the reason in `error`, when no device or context opens.
    static std::shared_ptr<AlDevice> open(std::string& error);
    ~AlDevice();
    AlDevice(const AlDevice&) = delete;
    AlDevice& operator=(const AlDevice&) = delete;

    ALCcontext* context() const { return alContext; }
    // Stops or restarts the device's mixing, where the library offers it; an interruption uses
    // it so that nothing is heard and no playing position moves.
    void pause(bool paused);

private:
    AlDevice() = default;
    ALCdevice* alDevice = nullptr;
    ALCcontext* alContext = nullptr;
    bool canPause = false;
};

// One OpenAL buffer, deleted with its owner.
class AlBuffer {
public:
    AlBuffer(std::shared_ptr<AlDevice> device, ALuint id) : device(std::move(device)), id(id) {}
    ~AlBuffer() { alDeleteBuffers(1, &id); }
    AlBuffer(const AlBuffer&) = delete;
    AlBuffer& operator=(const AlBuffer&) = delete;

    const std::shared_ptr<AlDevice> device;
    const ALuint id;
};

} // namespace platform::audio::openal
