/*
 * Checks how sound channels start, stop, pause, loop, fade and report the end of a sound, against
 * an audio clock that the tests move by hand. The fixture creates the channels with a callback
 * that records each end notice and its thread, and decodes a 1000 ms effect. frame() advances the
 * clock and the tweens together and then pumps the output, which is where ends are reported.
 * Static state is reset around the tests because channels and tweens share it.
 */
#include "support/TemporaryFolder.h"
#include "support/audio/ManualAudio.h"
#include "zorvane/io/Assets.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Sound.h"
#include "zorvane/models/SoundChannel.h"
#include "zorvane/utils/motion/TweenManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace zorvane::models {
namespace {

using testsupport::ManualAudio;
using testsupport::toneBytes;
using utils::motion::TweenManager;

class Channels : public ::testing::Test {
protected:
    void SetUp() override
    {
        SoundChannel::resetStatics();
        TweenManager::resetStatics();
        // The lambda looks the channel up when a notice arrives, not now, because the vector stays
        // empty until createChannels returns.
        channels = SoundChannel::createChannels([this](int32_t n) {
            notices.push_back({n, std::this_thread::get_id()});
            channels[static_cast<std::size_t>(n)]->currentSound.reset(); // what the engine does first
        });
        jump = effect(9, "Jump", 1000);
    }
    void TearDown() override { TweenManager::resetStatics(); }

    // Assigns src by hand, so the sound counts as loaded without an asset file; playSound refuses
    // a Sound that has no src. The ms argument is the length of the decoded tone.
    static SoundPtr effect(int32_t id, const std::string& name, int32_t ms)
    {
        auto sound = std::make_shared<Sound>(id, name, false, false, 0.0, 1.0, "ogg", -1);
        sound->src = platform::audio::AudioClip::decode(toneBytes(ms), name);
        return sound;
    }

    // Logic steps of 10 ms for `ms`, then the boundary between two frames.
    void frame(int ms)
    {
        // The clock moves before the tweens in each step, and the pump comes once, after the last
        // step. frame(250) makes 25 steps; frame(0) makes none and only pumps.
        for (int t = 0; t < ms; t += 10) {
            audio.now += 10;
            TweenManager::update(10);
        }
        platform::audio::pumpAudioOutput();
    }

    double heardVolume(int n) const { return voice(n).transform().volume; }
    // Reads the voice itself, apart from the channel's own fields. The channel must hold a sound
    // when this is called.
    const platform::audio::clock::ClockVoice& voice(int n) const
    {
        auto v = std::dynamic_pointer_cast<platform::audio::clock::ClockVoice>(channels[static_cast<std::size_t>(n)]->currentSound);
        EXPECT_TRUE(v);
        return *v;
    }

    struct Notice {
        int32_t channel;
        std::thread::id thread;
    };
    ManualAudio audio;
    std::vector<SoundChannelPtr> channels;
    std::vector<Notice> notices;
    SoundPtr jump;
};

TEST_F(Channels, ASinglePlayGivesOneEndNoticeOnTheMainThreadBetweenFramesAndFreesTheChannel)
{
    SoundChannel& c = *channels[3];
    ASSERT_TRUE(c.playSound(jump));
    frame(990);
    EXPECT_TRUE(notices.empty());
    // The steps add up to 990 + 10 = 1000 ms, the exact length of the clip, so this pump is the
    // first that can see the end.
    frame(10);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].channel, 3);
    EXPECT_EQ(notices[0].thread, std::this_thread::get_id());
    EXPECT_FALSE(c.currentSound);
    EXPECT_EQ(c.currentClip, jump);
    EXPECT_EQ(c.currentSource, jump->src);
    frame(2000);
    EXPECT_EQ(notices.size(), 1u);
    // Not paused, so a resume after the end does nothing.
    c.setPause(false);
    EXPECT_FALSE(c.currentSound);
}

TEST_F(Channels, StoppingGivesNoEndNoticeEvenWhenTheEndWasReachedBeforeTheFrameBoundary)
{
    SoundChannel& early = *channels[0];
    SoundChannel& late = *channels[1];
    early.playSound(jump);
    late.playSound(jump);
    frame(500);
    early.stopSound();
    // Moves the clock without tweens or a pump. The late channel stands at 500 + 1500 = 2000 ms,
    // past its 1000 ms end, yet stopping it still has to cancel the notice that the next pump
    // would give.
    audio.now += 1500; // both reach their end; the next boundary has not come yet
    late.stopSound();
    platform::audio::pumpAudioOutput();
    EXPECT_TRUE(notices.empty());
    for (SoundChannel* c : {&early, &late}) {
        EXPECT_FALSE(c->currentSound);
        EXPECT_FALSE(c->currentSource);
        EXPECT_EQ(c->position, 0);
        c->setPause(false);
        EXPECT_FALSE(c->currentSound);
    }
}

TEST_F(Channels, ALoopRestartsFromTheBeginningAtEveryEndWithoutNotices)
{
    SoundChannel& c = *channels[20];
    // Starts halfway through the 1000 ms clip, so the first 500 ms reach the end and the position
    // is back at 0.
    c.loopSound(jump, 500);
    EXPECT_NEAR(c.currentSound->position(), 500, 1);
    frame(500);
    EXPECT_TRUE(c.currentSound);
    EXPECT_NEAR(c.currentSound->position(), 0, 1);
    frame(1000);
    frame(1000);
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(c.looping);
}

TEST_F(Channels, APausedLoopResumesWhereItWasGivesOneNoticeAtItsEndAndLoopsOn)
{
    SoundChannel& c = *channels[22];
    c.loopSound(jump);
    frame(300);
    c.setPause(true);
    EXPECT_TRUE(c.paused);
    EXPECT_NEAR(c.position, 300, 1);
    EXPECT_TRUE(c.currentSound); // a paused channel is not free
    // Clock time spent paused does not count: the saved 300 ms plus the 700 ms after the resume
    // make up the 1000 ms clip.
    frame(5000);
    EXPECT_TRUE(notices.empty());
    c.setPause(false);
    EXPECT_NEAR(c.currentSound->position(), 300, 1);
    frame(700);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(c.currentSound); // the loop handler restarted it after the notice
    frame(1000);
    frame(1000);
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(Channels, PausingTwiceResumesFromTheBeginning)
{
    SoundChannel& c = *channels[0];
    c.playSound(jump);
    frame(400);
    c.setPause(true);
    // The second pause loses the saved 400 ms, which is why the resume starts at 0.
    c.setPause(true);
    c.setPause(false);
    EXPECT_NEAR(c.currentSound->position(), 0, 1);
}

TEST_F(Channels, VolumeAndPanningReachThePlayTimesTheMasterVolume)
{
    SoundChannel& c = *channels[0];
    SoundChannel::masterVolume = 0.5;
    c.setVolume(0.8); // on a free channel: stored, applied by the next play
    c.setPanning(-0.25);
    c.playSound(jump);
    // 0.8 on the channel times the master volume of 0.5 gives 0.4; after the resume below, 0.2
    // times 0.5 gives 0.1.
    EXPECT_DOUBLE_EQ(heardVolume(0), 0.4);
    EXPECT_DOUBLE_EQ(voice(0).transform().pan, -0.25);

    c.setPause(true);
    c.setVolume(0.2); // heard when it resumes
    c.setPause(false);
    EXPECT_DOUBLE_EQ(heardVolume(0), 0.1);
    c.setPanning(1);
    EXPECT_DOUBLE_EQ(voice(0).transform().pan, 1);
}

TEST_F(Channels, FadesMoveTheVolumeLinearlyOverLogicStepsAndKeepTheChannelBusy)
{
    struct Case {
        const char* name;
        std::function<void(SoundChannel&)> fade;
        double startVolume;
        std::vector<std::pair<int, double>> heard; // after n ms of steps, the volume heard
    };
    // Times in a list add up, so the first case reads 0.9 at 100 ms, 0.5 at 500 ms and 0 from 1000
    // ms on. In the fade to 0.4, 100 of 250 ms is 40 % of the way: 1 - 0.4 * 0.6 = 0.76. The last
    // case is read after frame(0), with no tween step, so its volume has to be set at once.
    const Case cases[] = {
        {"out over 1 s", [](SoundChannel& c) { c.fadeOutSound(1.0); }, 1.0, {{100, 0.9}, {400, 0.5}, {500, 0.0}, {100, 0.0}}},
        {"in over 0.5 s", [](SoundChannel& c) { c.fadeInSound(0.5); }, 0.0, {{250, 0.5}, {250, 1.0}}},
        {"to 0.4 over 0.25 s", [](SoundChannel& c) { c.fadeSound(0.25, 0.4); }, 1.0, {{100, 0.76}, {150, 0.4}}},
        {"over 0 s at once", [](SoundChannel& c) { c.fadeSound(0.0004, 0.3); }, 1.0, {{0, 0.3}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SoundChannel& c = *channels[5];
        c.setVolume(k.startVolume);
        // A loop keeps a sound on the channel for the whole case: the first one runs 1100 ms, and
        // a single play of the 1000 ms clip would have ended by then.
        c.loopSound(jump);
        k.fade(c);
        for (const auto& [ms, volume] : k.heard) {
            frame(ms);
            EXPECT_NEAR(heardVolume(5), volume, 1e-9);
            EXPECT_NEAR(c.volume, volume, 1e-9);
        }
        EXPECT_TRUE(c.currentSound);
        c.stopSound();
    }
}

TEST_F(Channels, AFadeOnAFreeChannelDoesNothing)
{
    SoundChannel& c = *channels[6];
    c.fadeOutSound(0.1);
    frame(200);
    EXPECT_DOUBLE_EQ(c.volume, 1.0);
    EXPECT_FALSE(c.tweenVolume->active);
}

TEST_F(Channels, ASoundThatIsNotLoadedTracesItsNameAndLeavesTheChannelFree)
{
    auto unloaded = std::make_shared<Sound>(12, "Thud", false, false, 0.0, 1.0, "ogg", -1);
    SoundChannel& c = *channels[0];
    lang::TraceCapture traces;
    EXPECT_FALSE(c.playSound(unloaded));
    EXPECT_FALSE(c.loopSound(unloaded));
    EXPECT_TRUE(traces.contains("Trying to play uninitialized sound: Thud - 12"));
    EXPECT_FALSE(c.currentSound);
    EXPECT_FALSE(c.currentClip);
}

TEST_F(Channels, PlayingNoClipOnABusyChannelHoldsItSilentUntilTheNextPlayOrStop)
{
    SoundChannel& c = *channels[0];
    c.loopSound(jump);
    c.setPause(true);
    // A null sound on a busy channel does not free it: the call returns a stopped sound, which the
    // channel then holds, and clears the pause and the loop. On a free channel the same call
    // returns null.
    const auto held = c.playSound(nullptr);
    EXPECT_TRUE(held && held->isStopped());
    EXPECT_EQ(c.currentSound, held);
    EXPECT_FALSE(c.paused);
    EXPECT_FALSE(c.looping);
    frame(3000);
    EXPECT_TRUE(notices.empty());
    c.stopSound();
    EXPECT_FALSE(c.currentSound);
}

TEST_F(Channels, AResumeThatGetsNoVoiceFreesTheChannel)
{
    ManualAudio oneVoice(1);
    SoundChannel& paused = *channels[0];
    paused.playSound(jump);
    paused.setPause(true);
    // This play can succeed only because pausing gave back the single voice, and it leaves none
    // for the resume that follows.
    ASSERT_TRUE(channels[1]->playSound(jump)); // takes the only voice
    paused.setPause(false);
    EXPECT_FALSE(paused.currentSound);
    EXPECT_FALSE(paused.currentSource);
    EXPECT_FALSE(paused.paused);
    EXPECT_TRUE(paused.playSound(nullptr) == nullptr);
}

TEST_F(Channels, UnloadingAnEffectStopsEveryChannelThatPlaysItWithoutNotices)
{
    auto other = effect(10, "Other", 1000);
    channels[2]->playSound(jump);
    channels[7]->loopSound(jump);
    channels[9]->playSound(other);
    jump->stopInstances();
    EXPECT_FALSE(channels[2]->currentSound);
    EXPECT_FALSE(channels[7]->currentSound);
    EXPECT_TRUE(jump->src); // stopInstances keeps the data
    channels[2]->playSound(jump);
    // Unlike stopInstances, this drops the decoded data as well as stopping the channel.
    jump->unloadGraphics();
    EXPECT_FALSE(channels[2]->currentSound);
    EXPECT_FALSE(jump->src);
    EXPECT_TRUE(channels[9]->currentSound);
    frame(1000);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].channel, 9);
}

TEST_F(Channels, ChannelNumbersOutsideZeroToThirtyOneAreTracedAndGiveNoChannel)
{
    lang::TraceCapture traces;
    for (int32_t n : {-1, 32, 1000}) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(SoundChannel::channelAt(n));
    }
    EXPECT_EQ(traces.lines().size(), 3u);
    EXPECT_EQ(SoundChannel::channelAt(31), channels[31]);
    EXPECT_EQ(channels[31]->channelNum, 31);
}

TEST_F(Channels, MusicIsStreamedFromItsFileOpenedAtItsFirstPlayAndKept)
{
    testsupport::TemporaryFolder folder;
    std::filesystem::create_directories(folder.path() / "assets/music");
    const auto bytes = toneBytes(2000, 220);
    std::ofstream(folder.path() / "assets/music/sound-10.ogg", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The root is static and has to be set before the first play, which finds the file by the
    // sound's id: 10 gives assets/music/sound-10.ogg.
    io::Assets::setRoot(folder.path().string());
    auto theme = std::make_shared<Sound>(10, "Theme", true, true, 0.0, 1.0, "ogg", -1);
    EXPECT_FALSE(theme->src);
    ASSERT_TRUE(channels[20]->loopSound(theme));
    const auto source = theme->src;
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->streamed());
    EXPECT_EQ(source->pcm(), nullptr); // nothing decoded ahead: the output reads the file as it plays
    EXPECT_NEAR(source->lengthMs(), 2000, 1);
    channels[21]->playSound(theme);
    EXPECT_EQ(theme->src, source);
    theme->unloadGraphics(); // a stream stays open
    EXPECT_EQ(theme->src, source);

    auto missing = std::make_shared<Sound>(11, "Gone", true, false, 0.0, 1.0, "ogg", -1);
    lang::TraceCapture traces;
    EXPECT_FALSE(channels[0]->playSound(missing));
    EXPECT_TRUE(traces.contains("assets/music/sound-11.ogg"));
    EXPECT_TRUE(traces.contains("Trying to play uninitialized sound: Gone - 11"));
    io::Assets::resetStatics();
}

} // namespace
} // namespace zorvane::models
