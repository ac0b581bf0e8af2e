/*
 * Drives playback on a channel: start stops the current play, asks the Sound for a new one,
 * applies volume and pan, and registers a completion listener that reports the end or, in a loop,
 * plays the clip again from 0. Volume, panning and fades all write one transform, which is pushed
 * to the platform sound after each change and given again to the new play on resume. The static
 * list of channels holds weak references, so whoever called createChannels decides how long they
 * live.
 */
#include "zorvane/models/SoundChannel.h"

#include "zorvane/lang/Trace.h"
#include "zorvane/utils/motion/Easing.h"

#include <cmath>
#include <limits>

namespace zorvane::models {

namespace {

constexpr const char* STOPPED = "stopped";
constexpr const char* LOOPED = "looped";

// Seconds as the whole milliseconds of a tween, truncated; what is not a usable time is 0.
int32_t fadeMs(double seconds)
{
    const double ms = std::trunc(seconds * 1000.0);
    // Written as a negation so that NaN also gives 0. A time of 0.0005 s is 0.5 ms, truncated to
    // 0, and gives 0 too.
    if (!(ms > 0)) return 0;
    // Clamped before the cast, which is undefined for a double outside the int32_t range:
    // 3,000,000 s would be 3,000,000,000 ms and becomes 2,147,483,647.
    return ms >= std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(ms);
}

} // namespace

SoundChannel::SoundChannel(EndNotice engine, int32_t channelNum)
    : channelNum(channelNum), engine(std::move(engine)), tweenVolume(std::make_shared<utils::motion::TweenFloat>())
{
}

// The handler name picks the callback and is also the key under which the listener is removed
// later. The channel must already be owned by a shared_ptr, or shared_from_this throws.
void SoundChannel::listen(const std::string& handler)
{
    // A weak reference: the platform sound belongs to this channel and must not keep it alive.
    std::weak_ptr<SoundChannel> self = std::static_pointer_cast<SoundChannel>(shared_from_this());
    const bool loop = handler == LOOPED;
    currentSound->addCompleteListener(handler, [self, loop] {
        if (auto channel = self.lock()) loop ? channel->looped() : channel->stopped();
    });
}

void SoundChannel::applyTransform()
{
    if (currentSound) currentSound->setTransform(transform);
}

platform::audio::PlayingSoundPtr SoundChannel::start(const SoundPtr& clip, double from, bool loop)
{
    if (currentSound) {
        currentSound->stop();
        paused = false;
    }
    if (clip) {
        currentClip = clip;
        // A loop also begins as a single play; the repeat comes from the listener registered
        // below.
        currentSound = clip->play(channelNum, from);
        if (!currentSound) {
            currentClip.reset();
            return nullptr;
        }
        transform.volume = volume * masterVolume;
        applyTransform();
        transform.pan = panning;
        applyTransform();
        listen(loop ? LOOPED : STOPPED);
        // Read after the play, because streamed music opens its src only during its first one.
        currentSource = clip->src;
    }
    looping = loop;
    return currentSound;
}

platform::audio::PlayingSoundPtr SoundChannel::playSound(const SoundPtr& clip, double from)
{
    return start(clip, from, false);
}

platform::audio::PlayingSoundPtr SoundChannel::loopSound(const SoundPtr& clip, double from)
{
    return start(clip, from, true);
}

void SoundChannel::stopped()
{
    if (currentSound) currentSound->removeCompleteListener(STOPPED);
    if (engine) engine(channelNum);
}

void SoundChannel::looped()
{
    if (currentSound) currentSound->removeCompleteListener(LOOPED);
    // The clip passed here is currentClip itself, by reference, so start must not use its clip
    // argument after resetting currentClip.
    loopSound(currentClip, 0);
}

void SoundChannel::setPause(bool pause)
{
    if (!currentSound) return;
    if (pause) {
        currentSound->removeCompleteListener(LOOPED);
        // A stopped platform sound reports 0, so pausing twice resumes from the start.
        position = currentSound->position();
        currentSound->stop();
        paused = true;
        return;
    }
    if (!currentSource || !paused) return;
    currentSound = currentClip ? currentClip->play(channelNum, position) : nullptr;
    if (!currentSound) {
        // No voice for the resume: the channel is stopped and free, not left holding a silence.
        currentSource.reset();
        currentClip.reset();
        paused = false;
        position = 0;
        return;
    }
    // The transform already holds volume and panning changes made during the pause, since a paused
    // channel still has a currentSound.
    applyTransform();
    listen(STOPPED);
    if (looping) listen(LOOPED);
    paused = false;
}

void SoundChannel::stopSound()
{
    if (!currentSound) return;
    currentSound->stop();
    position = 0;
    paused = false;
    currentSource.reset();
    currentSound.reset();
}

void SoundChannel::setVolume(double v)
{
    // Kept even on a free channel, where the next start picks it up. While a sound is held, 0.5
    // with a master volume of 0.8 is applied as 0.4.
    volume = v;
    if (!currentSound) return;
    transform.volume = v * masterVolume;
    applyTransform();
}

void SoundChannel::setPanning(double p)
{
    panning = p;
    if (!currentSound) return;
    transform.pan = p;
    applyTransform();
}

void SoundChannel::fadeInSound(double time) { fadeSound(time, 1.0); }

void SoundChannel::fadeOutSound(double time) { fadeSound(time, 0.0); }

void SoundChannel::fadeSound(double time, double target)
{
    if (!currentSound) return;
    std::weak_ptr<SoundChannel> self = std::static_pointer_cast<SoundChannel>(shared_from_this());
    // The channel owns the tween, so a strong reference in its callback would form a cycle and
    // keep both alive.
    tweenVolume->doOnUpdate([self] {
        if (auto channel = self.lock()) channel->tweenUpdated();
    });
    tweenVolume->tween(transform.volume, target, utils::motion::Easing::linear, fadeMs(time));
}

void SoundChannel::tweenUpdated()
{
    // The faded value replaces the channel's own volume, so a sound started after a fade begins at
    // the level the fade reached.
    volume = tweenVolume->value;
    if (!currentSound) return;
    transform.volume = volume * masterVolume;
    applyTransform();
}

void SoundChannel::resetStatics()
{
    muted = false;
    masterVolume = 1.0;
}

std::vector<std::shared_ptr<SoundChannel>> SoundChannel::createChannels(const EndNotice& notice)
{
    std::vector<std::shared_ptr<SoundChannel>> set;
    made.clear();
    for (int32_t n = 0; n < CHANNEL_COUNT; ++n) {
        set.push_back(std::make_shared<SoundChannel>(notice, n));
        // The index in this list equals the channel number, which channelAt relies on.
        made.push_back(set.back());
    }
    return set;
}

std::vector<std::shared_ptr<SoundChannel>> SoundChannel::channels()
{
    std::vector<std::shared_ptr<SoundChannel>> live;
    for (const auto& channel : made) {
        if (auto held = channel.lock()) live.push_back(std::move(held));
    }
    return live;
}

std::shared_ptr<SoundChannel> SoundChannel::channelAt(int32_t channelNum)
{
    // The size check also covers a call before createChannels, when the list is empty and even
    // channel 0 is refused.
    if (channelNum < 0 || channelNum >= CHANNEL_COUNT || static_cast<std::size_t>(channelNum) >= made.size()) {
        lang::trace("Sound channel " + std::to_string(channelNum) + " does not exist: channels are 0 to 31.");
        return nullptr;
    }
    auto channel = made[static_cast<std::size_t>(channelNum)].lock();
    if (!channel) lang::trace("Sound channel " + std::to_string(channelNum) + " is gone with its engine.");
    return channel;
}

} // namespace zorvane::models
