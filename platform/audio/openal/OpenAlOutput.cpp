/*
 * Starts voices on one OpenAL device, keeps the list of those playing, and settles it in pump(),
 * which must run regularly because streamed voices refill their queues there. Both starting and
 * pumping need this device's context to be current.
 */
#include "platform/audio/openal/OpenAlOutput.h"

#include <algorithm>

namespace platform::audio::openal {

std::unique_ptr<OpenAlOutput> OpenAlOutput::open(std::string& error)
{
    auto device = AlDevice::open(error);
    if (!device) return nullptr;
    return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(std::move(device)));
}

PlayingSoundPtr OpenAlOutput::play(AudioClip& clip, double startMs, bool endless)
{
    // Without our context current (an interruption) OpenAL would take no call.
    if (alcGetCurrentContext() != device->context()) return nullptr;
    // Voices stopped since the last pump must not use up the limit.
    std::erase_if(voices, [](const auto& voice) { return voice->isStopped(); });
    if (voices.size() >= VOICE_LIMIT) return nullptr;
    auto voice = OpenAlVoice::start(device, clip, startMs, endless);
    if (voice) voices.push_back(voice);
    return voice;
}

void OpenAlOutput::pump()
{
    // While the context is away no voice can be queried, so none is refilled or completed until it
    // returns.
    if (alcGetCurrentContext() != device->context()) return;
    settleVoices(voices, [](OpenAlVoice& voice) { return voice.update(); });
}

void OpenAlOutput::makeContextCurrent(Context context)
{
    // Only our own context, or none, can be made current through here.
    alcMakeContextCurrent(context == device->context() ? device->context() : nullptr);
}

void OpenAlOutput::suspendContext(Context context)
{
    if (context != device->context()) return;
    alcSuspendContext(device->context());
    device->pause(true);
}

void OpenAlOutput::processContext(Context context)
{
    if (context != device->context()) return;
    // Undoes suspendContext in reverse order: the device restarts first, then the context.
    device->pause(false);
    alcProcessContext(device->context());
}

} // namespace platform::audio::openal
