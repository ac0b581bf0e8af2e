#include "platform/audio/openal/AlDevice.h"

#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#else
// The browser's OpenAL has the pause extension without the header that declares it.
using LPALCDEVICEPAUSESOFT = void (*)(ALCdevice* device);
#endif
#ifndef __EMSCRIPTEN__
#include <alsa/asoundlib.h>
#endif

#include <cstdlib>

namespace platform::audio::openal {

namespace {

#ifndef __EMSCRIPTEN__
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// OpenAL Soft and the ALSA library it opens print their own errors on the terminal: ten lines on
// a machine without a sound device, before the program's one line that says sound is off. Unless
// the player has asked for OpenAL Soft's log by setting ALSOFT_LOGLEVEL, both are kept quiet.
// OpenAL Soft reads the level at its first call, once per process; ALSA's handler is the
// process's, and the copy of ALSA that OpenAL Soft opens is this one.
void quietLibraryLogs()
{
    if (std::getenv("ALSOFT_LOGLEVEL")) return;
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
#ifndef __EMSCRIPTEN__
    snd_lib_error_set_handler(&ignoreAlsaError);
#endif
}

} // namespace

std::shared_ptr<AlDevice> AlDevice::open(std::string& error)
{
    quietLibraryLogs();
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
