/*
 * Gives a resource its audio source and starts plays of it. Effects are decoded in loadGraphics
 * and closed in unloadGraphics, while streamed music passes through both untouched and gets its
 * source at the first play. A play is handed to the caller and not tracked here, so stopInstances
 * finds running ones by searching the live channels for the same source.
 */
#include "zorvane/models/Sound.h"

#include "zorvane/io/Assets.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/SoundChannel.h"

namespace zorvane::models {

Sound::Sound(int32_t ID, std::string name, bool streaming, bool looping, double panning, double volume,
             const std::string&, int32_t atlasID)
    : Resource(ID, std::move(name), -1), streaming(streaming), looping(looping), panning(panning), volume(volume)
{
    this->atlasID = atlasID;
    if (isAtlasActive()) loadGraphics();
}

std::string Sound::effectPath() const { return "assets/sfx/sound-" + std::to_string(ID) + "." + ext; }
std::string Sound::musicPath() const { return "assets/music/sound-" + std::to_string(ID) + "." + ext; }

void Sound::loadGraphics()
{
    if (streaming) return;
    auto bytes = io::Assets::bytes(effectPath());
    if (!bytes) {
        lang::trace("Error: the sound file " + effectPath() + " is missing.");
        src.reset();
        return;
    }
    // A file that is no whole Ogg Vorbis stream is traced by the decoder and stays silent.
    src = platform::audio::AudioClip::decode(*bytes, effectPath());
}

void Sound::unloadGraphics()
{
    // Opened music keeps its source through an unload. For an effect the order matters:
    // stopInstances finds its channels by comparing them with src, so it has to run before src is
    // reset.
    if (streaming || !src) return;
    stopInstances();
    src->close();
    src.reset();
}

void Sound::stopInstances()
{
    if (!src) return;
    for (const auto& channel : SoundChannel::channels()) {
        if (channel && channel->currentSource == src) channel->stopSound();
    }
}

platform::audio::AudioClipPtr Sound::getStreamingSource()
{
    return platform::audio::AudioClip::stream(io::Assets::filePath(musicPath()));
}

platform::audio::PlayingSoundPtr Sound::start(double position, bool endless)
{
    // A stream that fails to open leaves src empty, so the next play tries to open it again.
    if (streaming && !src) src = getStreamingSource();
    if (!src) {
        lang::trace("Trying to play uninitialized sound: " + name + " - " + std::to_string(ID));
        return nullptr;
    }
    return src->play(position, endless);
}

platform::audio::PlayingSoundPtr Sound::play(int32_t, double position) { return start(position, false); }

platform::audio::PlayingSoundPtr Sound::loop(int32_t, double position) { return start(position, true); }

} // namespace zorvane::models
