#include "platform/audio/openal/AlDevice.h"

#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#else
// The browser's OpenAL has the pause extension without the header that declares it.
using LPALCDEVICEPAUSESOFT = void (*)(ALCdevice* device);
#endif

namespace platform::audio::openal {

std::shared_ptr<AlDevice> AlDevice::open(std::string& error)
{
    std::shared_ptr<AlDevice> device(new AlDevice());
    device->alDevice = alcOpenDevice(nullptr);
    if (!device->alDevice) {
        error = "no OpenAL device opens";
        return nullptr;
    }
    device->alContext = alcCreateContext(device->alDevice, nullptr);
    if (!device->alContext || alcMakeContextCurrent(device->alContext) != ALC_TRUE) {
        error = "the OpenAL device gives no context";
        return nullptr;
    }
    device->canPause = alcIsExtensionPresent(device->alDevice, "ALC_SOFT_pause_device") == ALC_TRUE;
    return device;
}

AlDevice::~AlDevice()
{
    if (alContext) {
        if (alcGetCurrentContext() == alContext) alcMakeContextCurrent(nullptr);
        alcDestroyContext(alContext);
    }
    if (alDevice) alcCloseDevice(alDevice);
}

void AlDevice::pause(bool paused)
{
    if (!canPause) return;
    const char* name = paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT";
    // Both entry points have the same shape, so one pointer type serves.
    auto entry = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(alDevice, name));
    if (entry) entry(alDevice);
}

} // namespace platform::audio::openal
