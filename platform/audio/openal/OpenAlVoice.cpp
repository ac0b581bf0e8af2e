/*
 * Plays one clip on one OpenAL source. An effect uses a single buffer with all its samples, cached
 * on the clip and shared by its plays; a streamed clip has its own small set of buffers, refilled
 * in turn from a Vorbis reader. After start(), update() must be called regularly: it keeps the
 * stream's queue full and tells when the sound has ended. stop() and the destructor both give the
 * source back through release().
 */
#include "platform/audio/openal/OpenAlVoice.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::audio::openal {

namespace {

ALenum formatOf(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

std::shared_ptr<AlBuffer> effectBuffer(const std::shared_ptr<AlDevice>& device, AudioClip& clip)
{
    // A cached buffer serves only the device that made it; for another device the samples are
    // uploaded again and the cache is replaced.
    if (auto cached = std::dynamic_pointer_cast<AlClipCache>(clip.cache); cached && cached->owner == device.get()) {
        return cached->buffer;
    }
    const DecodedSound* pcm = clip.pcm();
    if (!pcm) return nullptr;
    // Reading the error also clears it, so the check below sees only what happens from here.
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    // Owned before the upload, so the buffer is deleted if alBufferData fails.
    auto buffer = std::make_shared<AlBuffer>(device, id);
    alBufferData(id, formatOf(pcm->channels), pcm->samples.data(),
                 static_cast<ALsizei>(pcm->samples.size() * sizeof(int16_t)), pcm->rate);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    auto cache = std::make_shared<AlClipCache>();
    cache->owner = device.get();
    cache->buffer = buffer;
    clip.cache = cache;
    return buffer;
}

} // namespace

std::shared_ptr<OpenAlVoice> OpenAlVoice::start(const std::shared_ptr<AlDevice>& device, AudioClip& clip,
                                                double startMs, bool endless)
{
    std::shared_ptr<OpenAlVoice> voice(new OpenAlVoice());
    voice->device = device;
    voice->endless = endless;
    voice->lengthMs = clip.lengthMs();
    voice->rate = clip.rate();
    voice->format = formatOf(clip.channels());
    alGetError();
    alGenSources(1, &voice->source);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    voice->hasSource = true;
    // Panning moves a listener-relative source on a half circle in front of the listener.
    alSourcei(voice->source, AL_SOURCE_RELATIVE, AL_TRUE);
    // Without rolloff the distance to the listener does not change the loudness.
    alSourcef(voice->source, AL_ROLLOFF_FACTOR, 0.0F);
    voice->setTransform({});
    startMs = std::max(0.0, startMs);
    const bool started = clip.streamed() ? voice->startStream(clip, startMs) : voice->startEffect(clip, startMs);
    // On failure the voice is dropped here, and its destructor frees whatever was already made.
    return started ? voice : nullptr;
}

OpenAlVoice::~OpenAlVoice() { release(); }

bool OpenAlVoice::startEffect(AudioClip& clip, double startMs)
{
    effect = effectBuffer(device, clip);
    if (!effect) return false;
    startFrame = startMs * rate / 1000.0;
    // Starting at or past the end plays nothing: position() gives the full length and the next
    // update() reports the end, so completion still comes through pump().
    if (startMs >= lengthMs && !endless) {
        emptyStart = true;
        return true;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(effect->id));
    alSourcei(source, AL_LOOPING, endless ? AL_TRUE : AL_FALSE);
    // An endless start wraps: 2500 ms into a 2000 ms clip begins at 0.5 seconds. The lower bound
    // of 1 avoids a remainder by zero.
    alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(std::fmod(startMs, std::max(lengthMs, 1.0)) / 1000.0));
    alSourcePlay(source);
    return alGetError() == AL_NO_ERROR;
}

bool OpenAlVoice::startStream(AudioClip& clip, double startMs)
{
    std::string error;
    // `false` skips the framing check, which would read the whole file before each play.
    stream = VorbisFileStream::open(clip.path(), error, false);
    if (!stream) return false;
    if (startMs >= lengthMs && !endless) {
        emptyStart = true;
        return true;
    }
    if (startMs > 0 && !stream->seekMs(std::fmod(startMs, std::max(lengthMs, 1.0)))) return false;
    // Offsets of queued buffers count from where the stream began, so position() adds this.
    startFrame = std::fmod(startMs, std::max(lengthMs, 1.0)) * rate / 1000.0;
    alGenBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
    if (alGetError() != AL_NO_ERROR) return false;
    hasBuffers = true;
    for (ALuint buffer : buffers) {
        // A short clip may run out before all buffers are filled; the rest stay unqueued and are
        // deleted in release().
        if (!fill(buffer)) break;
        alSourceQueueBuffers(source, 1, &buffer);
    }
    alSourcePlay(source);
    return alGetError() == AL_NO_ERROR;
}

bool OpenAlVoice::fill(ALuint buffer)
{
    if (streamEnded) return false;
    const int channels = format == AL_FORMAT_STEREO16 ? 2 : 1;
    std::vector<int16_t> pcm(STREAM_FRAMES * static_cast<std::size_t>(channels));
    std::size_t got = stream->read(pcm.data(), STREAM_FRAMES);
    // An endless stream goes back to its start and tries once more. If that also gives nothing the
    // stream ends, so an unreadable file cannot loop here.
    if (got == 0 && endless && stream->seekMs(0)) got = stream->read(pcm.data(), STREAM_FRAMES);
    if (got == 0) {
        streamEnded = true;
        return false;
    }
    alBufferData(buffer, format, pcm.data(), static_cast<ALsizei>(got * channels * sizeof(int16_t)), rate);
    return true;
}

void OpenAlVoice::stop()
{
    markStopped();
    release();
}

void OpenAlVoice::release()
{
    // The order matters: OpenAL refuses to delete a buffer still attached to a source, so the
    // source is stopped and emptied first. The flags let stop() and the destructor both come
    // through here.
    if (hasSource) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
        hasSource = false;
    }
    if (hasBuffers) {
        alDeleteBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
        hasBuffers = false;
    }
}

double OpenAlVoice::position() const
{
    if (isStopped() || !hasSource) return 0;
    if (emptyStart) return lengthMs;
    ALint state = AL_STOPPED;
    ALint offset = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    // A stopped stream has ended only if its data has too; otherwise the queue has just run dry
    // and update() will restart it.
    if (state == AL_STOPPED && !endless && (!stream || streamEnded)) return lengthMs;
    // For a stream the offset counts from the oldest queued buffer. At 44100 frames per second,
    // 44100 frames done, an offset of 22050 and a start frame of 44100 make 2500 ms.
    double frames = framesDone + offset;
    if (!stream) frames = offset; // an effect's offset counts from the buffer's start
    else frames += startFrame;
    const double ms = frames * 1000.0 / rate;
    return endless && lengthMs > 0 ? std::fmod(ms, lengthMs) : std::min(ms, lengthMs);
}

void OpenAlVoice::setTransform(const SoundTransform& transform)
{
    if (!hasSource) return;
    alSourcef(source, AL_GAIN, static_cast<ALfloat>(std::max(0.0, transform.volume)));
    const double pan = std::clamp(transform.pan, -1.0, 1.0);
    // The source stays at distance 1: a pan of 0.6 gives a depth of -0.8, and 0 is straight ahead.
    // The clamp keeps the root's argument from going negative.
    alSource3f(source, AL_POSITION, static_cast<ALfloat>(pan), 0.0F, static_cast<ALfloat>(-std::sqrt(1.0 - pan * pan)));
}

bool OpenAlVoice::update()
{
    if (isStopped() || !hasSource) return false;
    if (emptyStart) return true;
    ALint state = AL_STOPPED;
    if (stream) {
        ALint processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        for (ALint i = 0; i < processed; ++i) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source, 1, &buffer);
            ALint size = 0;
            // The size must be read before fill() replaces the data. It is in bytes: 16384 in
            // stereo are 4096 frames.
            alGetBufferi(buffer, AL_SIZE, &size);
            const int channels = format == AL_FORMAT_STEREO16 ? 2 : 1;
            framesDone += static_cast<double>(size) / (channels * sizeof(int16_t));
            // Once the stream has ended the buffer stays out, so the queue shrinks to nothing.
            if (fill(buffer)) alSourceQueueBuffers(source, 1, &buffer);
        }
        ALint queued = 0;
        alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        // A late frame can let the queue run dry: start again from what is queued.
        if (state != AL_PLAYING && queued > 0) {
            alSourcePlay(source);
            return false;
        }
        // The end needs both: no data left to read and the last queued buffer played.
        return queued == 0 && streamEnded;
    }
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // A looping effect does not end by itself; only stop() finishes it.
    return state == AL_STOPPED && !endless;
}

} // namespace platform::audio::openal
