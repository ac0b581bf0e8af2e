/*
 * Drives the script sound calls against a manual audio clock and checks which of the 32 channels
 * hold a sound, along with their volume, panning, position and traces. Sound time moves only
 * through playFor, while fades move through TweenManager::update, so a test advances the clock
 * that its subject depends on. Calls go either straight to Script or by name through callApi,
 * which takes script values as arguments.
 */
#include "support/EngineGames.h"
#include "support/EngineHarness.h"
#include "support/ScriptApiCall.h"
#include "support/audio/ManualAudio.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/models/Sound.h"
#include "zorvane/models/SoundChannel.h"
#include "zorvane/utils/motion/TweenManager.h"

#include <gtest/gtest.h>

namespace script_sound_test {

using namespace zorvane;
using behavior::Script;
using lang::Value;
using models::SoundChannel;
using testsupport::callApi;

class ScriptSound : public ::testing::Test {
protected:
    void SetUp() override
    {
        game = std::make_unique<testsupport::EngineHarness>(testsupport::crateGame(), testsupport::HarnessOptions{.sceneID = 1});
        beep = effect(90, "Beep", 1000);
        music = effect(91, "Music", 4000);
    }

    static models::SoundPtr effect(int32_t id, const std::string& name, int32_t ms)
    {
        // The clip is decoded from a generated tone and assigned by hand, so its length in
        // milliseconds is known to the tests.
        auto sound = std::make_shared<models::Sound>(id, name, false, false, 0.0, 1.0, "ogg", -1);
        sound->src = platform::audio::AudioClip::decode(testsupport::toneBytes(ms), name);
        return sound;
    }
    SoundChannel& channel(int n) { return *game->engine().channels.at(std::size_t(n)); }
    // The channels that hold a sound, by number.
    std::vector<int> taken()
    {
        std::vector<int> numbers;
        for (int n = 0; n < Script::CHANNELS; ++n)
            if (channel(n).currentSound) numbers.push_back(n);
        return numbers;
    }
    // Sound time moves on by `ms`; the end notices arrive at the frame boundary.
    void playFor(int ms)
    {
        // Both lines are needed: moving the clock alone does not deliver the end notices that free
        // a channel.
        audio.now += ms;
        platform::audio::pumpAudioOutput();
    }

    // Declared before the game so that it is destroyed after it, since members go in reverse
    // order.
    testsupport::ManualAudio audio;
    std::unique_ptr<testsupport::EngineHarness> game;
    models::SoundPtr beep, music;
};

TEST_F(ScriptSound, StartsTakeTheLowestFreeChannelAndTheThirtyThirdFindsNone)
{
    // The loop takes channel 0 and the 31 beeps take 1 to 31, so the list is full before the next
    // start.
    Script::loopSoundOnChannel(music, 0);
    for (int i = 0; i < 31; ++i) Script::playSound(beep);
    Script::pauseSoundOnChannel(5);
    Script::playSound(beep);
    EXPECT_TRUE(game->traces.contains("No channels available to play sound"));
    callApi("loopSound", {beep});
    EXPECT_TRUE(game->traces.contains("No channels available to loop sound"));
    EXPECT_EQ(taken().size(), 32u);

    // The paused channel stays taken; the stopped one is free again, and beeps that ended by
    // themselves free theirs.
    Script::stopSoundOnChannel(7);
    Script::playSound(music);
    EXPECT_EQ(channel(7).currentClip, music);
    // The beeps last 1000 ms and end here. The looping music on 0, the paused beep on 5 and the
    // 4000 ms music on 7 remain, which makes 1 the lowest free channel for the next beep.
    playFor(1000);
    EXPECT_EQ(taken(), (std::vector<int>{0, 5, 7}));
    Script::playSound(beep);
    EXPECT_EQ(taken(), (std::vector<int>{0, 1, 5, 7}));
}

TEST_F(ScriptSound, EveryStartResetsVolumeAndPanningUnderTheMasterVolume)
{
    // Leaves channel 0 with odd settings while it is still free; the next start lands there and
    // must replace them.
    Script::setVolumeForChannel(0.2, 0);
    Script::setPanningForChannel(-1, 0);
    Script::playSound(beep);
    EXPECT_DOUBLE_EQ(channel(0).volume, 1);
    EXPECT_DOUBLE_EQ(channel(0).panning, 0);

    Script::setVolumeForAllSounds(0.5);
    callApi("playSoundOnChannel", {beep, 3});
    // Volume comes first, then the channel. The voice below is read for what is really output:
    // channel volume 1 times master volume 0.5.
    callApi("setVolumeForChannel", {1, 3});
    auto voice = std::dynamic_pointer_cast<platform::audio::clock::ClockVoice>(channel(3).currentSound);
    ASSERT_TRUE(voice);
    EXPECT_DOUBLE_EQ(voice->transform().volume, 0.5);
    Script::mute();
    // Muting must leave the stored master volume as it was.
    EXPECT_DOUBLE_EQ(SoundChannel::masterVolume, 0.5);
}

TEST_F(ScriptSound, FadesRunLinearlyToTheirTargetAndAFadeShorterThanAMillisecondSetsItAtOnce)
{
    Script::loopSoundOnChannel(music, 20);
    // Channel 20 goes to 40 percent over 2 seconds. From 1 to 0.4 the halfway value after 1000 ms
    // is 0.7.
    callApi("fadeSoundOnChannel", {20, 2, 40});
    utils::motion::TweenManager::update(1000);
    EXPECT_NEAR(channel(20).volume, 0.7, 1e-9);
    utils::motion::TweenManager::update(1000);
    EXPECT_NEAR(channel(20).volume, 0.4, 1e-9);
    // Half a millisecond: the target must be there without any tween update.
    Script::fadeOutSoundOnChannel(20, 0.0005);
    EXPECT_DOUBLE_EQ(channel(20).volume, 0);
}

TEST_F(ScriptSound, APausedChannelRemembersANewPositionForItsResume)
{
    Script::loopSoundOnChannel(music, 22);
    playFor(300);
    Script::pauseSoundOnChannel(22);
    // The sound stood at 300 ms when paused. The new position must be reported during the pause
    // and be the point the resume starts from.
    Script::setPositionForChannel(22, 1500);
    EXPECT_DOUBLE_EQ(Script::getPositionForChannel(22), 1500);
    Script::resumeSoundOnChannel(22);
    EXPECT_FALSE(channel(22).paused);
    EXPECT_NEAR(Script::getPositionForChannel(22), 1500, 1);
    EXPECT_NEAR(Script::getSoundLengthForChannel(22), 4000, 1);
    EXPECT_NEAR(Script::getSoundLength(music), 4000, 1);
}

TEST_F(ScriptSound, AChannelNumberOutsideTheListIsRefusedAndItsQueriesAnswerZero)
{
    const char* operations[] = {"playSoundOnChannel", "loopSoundOnChannel"};
    for (const char* name : operations) callApi(name, {beep, 40});
    for (const char* name : {"stopSoundOnChannel", "pauseSoundOnChannel", "resumeSoundOnChannel"}) callApi(name, {-1});
    callApi("setVolumeForChannel", {0.5, 32});
    // The channel number is 2^32 + 40, too large for 32 bits. Its low 32 bits are 40, also outside
    // 0 to 31, so no channel may be taken either way.
    callApi("fadeInSoundOnChannel", {4294967296.0 + 40, 1});
    EXPECT_TRUE(game->traces.contains("Sound channel 40 does not exist"));
    EXPECT_TRUE(game->traces.contains("Sound channel -1 does not exist"));
    EXPECT_TRUE(taken().empty());

    // Cleared so that the last check sees only the position and length calls, which must stay
    // silent about a bad number.
    game->traces.clear();
    EXPECT_EQ(callApi("getPositionForChannel", {40}), Value(0.0));
    EXPECT_EQ(callApi("getSoundLengthForChannel", {-1}), Value(0.0));
    callApi("setPositionForChannel", {99, 10});
    EXPECT_TRUE(game->traces.lines().empty());
}

TEST_F(ScriptSound, LookupsGiveOnlySounds)
{
    // An id or name that belongs to another kind of resource is answered like an unknown one, with
    // null, and the length of a null sound is 0.
    EXPECT_EQ(Script::getSound(1), nullptr); // an actor type
    EXPECT_EQ(Script::getSoundByName("Crate"), nullptr);
    EXPECT_EQ(Script::getSound(12345), nullptr);
    EXPECT_DOUBLE_EQ(Script::getSoundLength(nullptr), 0);
}

} // namespace script_sound_test
