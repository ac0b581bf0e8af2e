// The sound operations of the script API: finding sounds and playing them on the engine's
// numbered channels.
#include "zorvane/behavior/Script.h"

#include "zorvane/Data.h"
#include "zorvane/behavior/ApiArguments.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Sound.h"
#include "zorvane/models/SoundChannel.h"

#include <functional>
#include <string_view>

namespace zorvane::behavior {

using models::SoundChannel;
using models::SoundChannelPtr;

namespace {

// The valid numbers run from 0 to CHANNELS - 1. The position and length operations test this first
// and stay silent; the other channel operations go straight to channelAt(), which traces a bad
// number.
bool isChannelNumber(int32_t channel) { return channel >= 0 && channel < Script::CHANNELS; }

// The channel with that number; null (traced) for a number outside 0 to 31, which would reach
// past the channel list.
SoundChannelPtr channelAt(int32_t channel) { return SoundChannel::channelAt(channel); }

// The channel, or null without a trace: the queries answer 0 for a number out of range.
SoundChannelPtr queriedChannel(int32_t channel) { return isChannelNumber(channel) ? channelAt(channel) : nullptr; }

// Each entry is dereferenced untested, so the channel list must hold no nulls. The action must not
// add or remove channels while the loop runs.
void forEachChannel(const std::function<void(SoundChannel&)>& act)
{
    for (const SoundChannelPtr& channel : SoundChannel::channels()) act(*channel);
}

// Every start through the script API resets the channel's volume and panning.
void startOn(SoundChannel& channel, const Script::SoundRef& sound, bool loop)
{
    if (loop) {
        channel.loopSound(sound);
    } else {
        channel.playSound(sound);
    }
    // Set after the start, so that a channel last used at volume 0.2 and panned to one side plays
    // its next sound at its full own volume and centred.
    channel.setVolume(1);
    channel.setPanning(0);
}

// Takes the first channel in list order that holds no sound. A paused channel that still holds its
// sound counts as busy and is not taken over.
void startOnFreeChannel(const Script::SoundRef& sound, bool loop)
{
    // A lookup that found nothing can be passed on directly: a null sound is ignored without a
    // trace.
    if (!sound) return;
    for (const SoundChannelPtr& channel : SoundChannel::channels()) {
        if (channel->currentSound) continue;
        startOn(*channel, sound, loop);
        return;
    }
    // Reached only when every channel is busy. The new sound is dropped and none of the playing
    // ones is cut off.
    lang::trace(loop ? "No channels available to loop sound" : "No channels available to play sound");
}

// A resource of another kind becomes null, as does a missing one, so the lookups need no type test
// of their own.
Script::SoundRef asSound(const models::ResourcePtr& resource) { return std::dynamic_pointer_cast<models::Sound>(resource); }

} // namespace

// The data is tested for being open before it is touched, so a script that asks too early gets
// null.
Script::SoundRef Script::getSound(int32_t id)
{
    if (!Data::isOpen()) return nullptr;
    return asSound(Data::get().resources.get(id));
}

// Names are looked up among all resources, not only sounds: a name that belongs to a font, for
// example, gives null.
Script::SoundRef Script::getSoundByName(const std::string& name)
{
    if (!Data::isOpen()) return nullptr;
    return asSound(Data::get().resourceMap.get(name));
}

void Script::playSound(const SoundRef& sound) { startOnFreeChannel(sound, false); }

void Script::loopSound(const SoundRef& sound) { startOnFreeChannel(sound, true); }

// Uses the given channel even if it is busy, unlike playSound(), which searches for a free one.
void Script::playSoundOnChannel(const SoundRef& sound, int32_t channel)
{
    if (auto c = channelAt(channel)) startOn(*c, sound, false);
}

void Script::loopSoundOnChannel(const SoundRef& sound, int32_t channel)
{
    if (auto c = channelAt(channel)) startOn(*c, sound, true);
}

void Script::stopSoundOnChannel(int32_t channel)
{
    if (auto c = channelAt(channel)) c->stopSound();
}

// Pausing and resuming are one switch on the channel. While it is paused, getPositionForChannel()
// reads the stored position instead of the running sound's.
void Script::pauseSoundOnChannel(int32_t channel)
{
    if (auto c = channelAt(channel)) c->setPause(true);
}

void Script::resumeSoundOnChannel(int32_t channel)
{
    if (auto c = channelAt(channel)) c->setPause(false);
}

// The volume is a factor, with 1 as the value each start sets, whereas the fade operations take
// percent.
void Script::setVolumeForChannel(double volume, int32_t channel)
{
    if (auto c = channelAt(channel)) c->setVolume(volume);
}

void Script::setPanningForChannel(double panning, int32_t channel)
{
    if (auto c = channelAt(channel)) c->setPanning(panning);
}

// Visits all channels, idle ones included, and leaves the master volume as it is.
void Script::stopAllSounds()
{
    forEachChannel([](SoundChannel& c) { c.stopSound(); });
}

void Script::setVolumeForAllSounds(double volume)
{
    // Has to be written before the loop below, which reapplies the channel volumes under the new
    // factor.
    SoundChannel::masterVolume = volume;
    // Each channel's own volume again, so that the new master factor is heard at once.
    forEachChannel([](SoundChannel& c) { c.setVolume(c.volume); });
}

void Script::fadeInSoundOnChannel(int32_t channel, double time)
{
    if (auto c = channelAt(channel)) c->fadeInSound(time);
}

void Script::fadeOutSoundOnChannel(int32_t channel, double time)
{
    if (auto c = channelAt(channel)) c->fadeOutSound(time);
}

// The target volume comes in percent and the channel wants a factor: 50 is passed on as 0.5. The
// time goes through unchanged.
void Script::fadeSoundOnChannel(int32_t channel, double time, double volume)
{
    if (auto c = channelAt(channel)) c->fadeSound(time, volume / 100);
}

void Script::fadeInForAllSounds(double time)
{
    forEachChannel([time](SoundChannel& c) { c.fadeInSound(time); });
}

void Script::fadeOutForAllSounds(double time)
{
    forEachChannel([time](SoundChannel& c) { c.fadeOutSound(time); });
}

// Converts percent as fadeSoundOnChannel() does, with one common target for all channels, whatever
// volume each has now.
void Script::fadeForAllSounds(double time, double volume)
{
    forEachChannel([time, volume](SoundChannel& c) { c.fadeSound(time, volume / 100); });
}

// Answers 0 for a bad number and for an idle channel, so 0 alone does not tell whether something
// is playing.
double Script::getPositionForChannel(int32_t channel)
{
    SoundChannelPtr c = queriedChannel(channel);
    if (!c || !c->currentSound) return 0;
    // While paused, the channel's own field is the valid position. setPositionForChannel() writes
    // that same field, so a position set during a pause reads back at once.
    return c->paused ? c->position : c->currentSound->position();
}

void Script::setPositionForChannel(int32_t channel, int32_t position)
{
    SoundChannelPtr c = queriedChannel(channel);
    if (!c || !c->currentSound) return;
    // A paused channel only has the position noted; restarting the clip here would make it sound
    // during the pause.
    if (c->paused) {
        c->position = position;
        return;
    }
    // Volume and panning stay as the channel holds them.
    if (c->looping) {
        // Starts the clip again at the new position, using the looping or single call that matches
        // its present mode. It calls the channel directly because startOn() would reset volume and
        // panning.
        c->loopSound(c->currentClip, position);
    } else {
        c->playSound(c->currentClip, position);
    }
}

// The length comes from the source the channel holds, in milliseconds, or 0 when it has none.
double Script::getSoundLengthForChannel(int32_t channel)
{
    SoundChannelPtr c = queriedChannel(channel);
    return c && c->currentSource ? c->currentSource->lengthMs() : 0;
}

// Needs no channel: the length is read from the sound's own source, and a null sound or one
// without a source gives 0.
double Script::getSoundLength(const SoundRef& sound) { return sound && sound->src ? sound->src->lengthMs() : 0; }

void Script::mute() {}

void Script::unmute() {}

// The texts are the names scripts call, so they have to stay as they are even if a method is
// renamed in C++.
void Script::registerSoundApi(lang::ClassBuilder<Script>& b)
{
    using api::addStatic;
    addStatic(b, "getSound", &Script::getSound);
    addStatic(b, "getSoundByName", &Script::getSoundByName);
    addStatic(b, "playSound", &Script::playSound);
    addStatic(b, "loopSound", &Script::loopSound);
    addStatic(b, "playSoundOnChannel", &Script::playSoundOnChannel);
    addStatic(b, "loopSoundOnChannel", &Script::loopSoundOnChannel);
    addStatic(b, "stopSoundOnChannel", &Script::stopSoundOnChannel);
    addStatic(b, "pauseSoundOnChannel", &Script::pauseSoundOnChannel);
    addStatic(b, "resumeSoundOnChannel", &Script::resumeSoundOnChannel);
    addStatic(b, "setVolumeForChannel", &Script::setVolumeForChannel);
    addStatic(b, "setPanningForChannel", &Script::setPanningForChannel);
    addStatic(b, "stopAllSounds", &Script::stopAllSounds);
    addStatic(b, "setVolumeForAllSounds", &Script::setVolumeForAllSounds);
    addStatic(b, "fadeInSoundOnChannel", &Script::fadeInSoundOnChannel);
    addStatic(b, "fadeOutSoundOnChannel", &Script::fadeOutSoundOnChannel);
    addStatic(b, "fadeSoundOnChannel", &Script::fadeSoundOnChannel);
    addStatic(b, "fadeInForAllSounds", &Script::fadeInForAllSounds);
    addStatic(b, "fadeOutForAllSounds", &Script::fadeOutForAllSounds);
    addStatic(b, "fadeForAllSounds", &Script::fadeForAllSounds);
    addStatic(b, "getPositionForChannel", &Script::getPositionForChannel);
    addStatic(b, "setPositionForChannel", &Script::setPositionForChannel);
    addStatic(b, "getSoundLengthForChannel", &Script::getSoundLengthForChannel);
    addStatic(b, "getSoundLength", &Script::getSoundLength);
    addStatic(b, "mute", &Script::mute);
    addStatic(b, "unmute", &Script::unmute);
}

} // namespace zorvane::behavior
