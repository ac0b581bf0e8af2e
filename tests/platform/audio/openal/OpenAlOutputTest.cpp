/*
 * Plays generated tones through a real OpenAL output and watches them finish. The fixture installs
 * the output as the global one that clips play on, and the tests reach ends and positions by
 * pumping it, since completion listeners are called from the pump. The last test takes the context
 * away and gives it back, as an interruption does.
 */
#include "platform/audio/AudioOutput.h"
#include "platform/audio/openal/OpenAlOutput.h"
#include "support/TemporaryFolder.h"
#include "support/audio/Tones.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

// These run on OpenAL Soft's null device (the test programs set ALSOFT_DRIVERS=null), which mixes
// in real time: they wait for ends with a generous limit and check what happened, never how long.
namespace platform::audio::openal {
namespace {

using zorvane::testsupport::toneBytes;

class OpenAl : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        auto output = OpenAlOutput::open(error);
        // Skipping in SetUp keeps the test body from running on a machine without a usable device.
        if (!output) GTEST_SKIP() << "OpenAL opens no device here: " << error;
        setAudioOutput(std::move(output));
    }
    // GoogleTest calls this after a skip too, so closing has to work when no output was installed.
    void TearDown() override { closeAudioOutput(); }

    // Pumps as the event loop would, frame by frame, until `done` or a limit far beyond any clip here.
    static bool pumpUntil(const std::function<bool()>& done)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
            pumpAudioOutput();
        }
        // Asks once more, so a condition met by the very last pump still counts when the limit has
        // passed.
        return done();
    }
};

TEST_F(OpenAl, AnEffectPlaysToItsEndAndCompletesOnceFromThePump)
{
    auto clip = AudioClip::decode(toneBytes(150), "effect");
    ASSERT_TRUE(clip);
    int completions = 0;
    auto play = clip->play();
    ASSERT_TRUE(play);
    play->setTransform({.volume = 0.5, .pan = -1});
    play->addCompleteListener("count", [&completions] { ++completions; });
    EXPECT_TRUE(pumpUntil([&] { return completions > 0; }));
    // One more pump after the completion would show a listener that is called again.
    pumpAudioOutput();
    EXPECT_EQ(completions, 1);
}

TEST_F(OpenAl, MusicStreamsToItsEndAndAStoppedPlayNeverCompletes)
{
    zorvane::testsupport::TemporaryFolder folder;
    const auto bytes = toneBytes(1200, 220);
    const auto file = folder.path() / "music.ogg";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    auto music = AudioClip::stream(file);
    ASSERT_TRUE(music);
    bool ended = false;
    bool stoppedEnded = false;
    // Starts 600 ms into a clip of 1200 ms, while the second play of the same clip starts at 0:
    // each play has its own position.
    auto play = music->play(600);
    auto stopped = music->play();
    ASSERT_TRUE(play && stopped);
    play->addCompleteListener("end", [&ended] { ended = true; });
    stopped->addCompleteListener("end", [&stoppedEnded] { stoppedEnded = true; });
    // Past 650 the stream has really moved on from its start at 600, so the stop below happens in
    // the middle of playing.
    ASSERT_TRUE(pumpUntil([&] { return play->position() > 650; }));
    stopped->stop();
    EXPECT_EQ(stopped->position(), 0);
    EXPECT_TRUE(pumpUntil([&] { return ended; }));
    EXPECT_FALSE(stoppedEnded);
}

TEST_F(OpenAl, AnInterruptionStopsTheContextAndTheSameContextResumes)
{
    AudioOutput& output = *audioOutput();
    // Kept here because currentContext() gives null during the interruption, and the same context
    // must be handed back.
    const auto context = output.currentContext();
    ASSERT_TRUE(context);
    // The context is released before it is suspended; on resuming it is made current first and
    // then processed.
    output.makeContextCurrent(nullptr);
    output.suspendContext(context);
    EXPECT_EQ(output.currentContext(), nullptr);
    auto clip = AudioClip::decode(toneBytes(100), "effect");
    EXPECT_FALSE(clip->play()); // nothing plays while interrupted
    output.makeContextCurrent(context);
    output.processContext(context);
    EXPECT_EQ(output.currentContext(), context);
    // The clip was decoded during the interruption, and that same clip must play once the context
    // is back.
    EXPECT_TRUE(clip->play());
}

} // namespace
} // namespace platform::audio::openal
