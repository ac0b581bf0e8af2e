/*
 * Makes clips from Ogg Vorbis data and passes their plays to the open output. An effect keeps its
 * decoded samples, while music keeps only its path and figures, as the reader that checked it is
 * dropped on return. Both paths trace a failure and return null.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioOutput.h"
#include "zorvane/lang/Trace.h"

namespace platform::audio {

std::shared_ptr<AudioClip> AudioClip::decode(std::span<const uint8_t> bytes, const std::string& name)
{
    std::string error;
    auto sound = decodeVorbis(bytes, error);
    if (!sound) {
        zorvane::lang::trace("Error: the sound file " + name + " cannot be played: " + error);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->length = sound->lengthMs();
    clip->channelCount = sound->channels;
    clip->sampleRate = sound->rate;
    // Moved last, after the figures above have been read from it.
    clip->decoded = std::move(*sound);
    clip->file = name;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::stream(const std::filesystem::path& file)
{
    std::string error;
    auto reader = VorbisFileStream::open(file, error);
    if (!reader) {
        zorvane::lang::trace("Error: the music file " + file.string() + " cannot be played: " + error);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->file = file;
    clip->length = reader->lengthMs();
    clip->channelCount = reader->channels();
    clip->sampleRate = reader->rate();
    return clip;
}

PlayingSoundPtr AudioClip::play(double startMs, bool endless)
{
    AudioOutput* output = audioOutput();
    if (!output || isClosed) return nullptr;
    return output->play(*this, startMs, endless);
}

void AudioClip::close()
{
    // Without this flag a closed effect with a name would pass for streamed(), as its samples are
    // gone.
    isClosed = true;
    decoded.reset();
    cache.reset();
}

} // namespace platform::audio
