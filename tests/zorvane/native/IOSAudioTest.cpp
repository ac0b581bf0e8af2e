/*
 * Checks how the game's sound follows the audio session when its category changes or the system
 * interrupts it. A posted notice reaches the installed observer, which switches the session and
 * the output context off at the beginning of an interruption and on again at its end. The desktop
 * session and the test output both log their calls, and a clock set by hand shows whether a
 * playing clip moves. Notices act only after fixInterrupt has installed the observer.
 */
#include "native/iosaudio/AudioSessionLibrary.h"
#include "platform/audio/desktop/DesktopAudioSession.h"
#include "support/audio/ManualAudio.h"
#include "support/native/NativeServices.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/native/IOSAudio.h"

#include <gtest/gtest.h>

namespace zorvane::native {
namespace {

using platform::audio::INTERRUPTION_BEGAN;
using platform::audio::INTERRUPTION_ENDED;
using platform::audio::INTERRUPTION_NOTICE;

class AudioSessionTest : public ::testing::Test {
protected:
    platform::audio::desktop::DesktopAudioSession& session()
    {
        // The cast to a reference throws if the installed service is not the desktop one, so a
        // wrong setup fails the test at once.
        return dynamic_cast<platform::audio::desktop::DesktopAudioSession&>(*platform::device::services().audioSession);
    }
    void notice(std::optional<int> type, const char* name = INTERRUPTION_NOTICE)
    {
        // Posting is followed by the work done between frames, so the effects of the notice can be
        // checked as soon as this helper returns.
        session().post({name, type});
        natives.betweenFrames();
    }
    std::vector<std::string> sessionCallsSince(std::size_t from) const
    {
        // The log can only be reached through the non-const session(), hence the cast; nothing is
        // changed. The start index must not exceed the number of calls logged.
        auto& calls = const_cast<AudioSessionTest*>(this)->session().calls();
        return {calls.begin() + static_cast<std::ptrdiff_t>(from), calls.end()};
    }

    // Members are built in this order and destroyed in reverse, so the native services exist for
    // the whole life of the audio setup.
    testsupport::NativeServices natives;
    testsupport::ManualAudio audio;
};

TEST_F(AudioSessionTest, TheAmbientCategoriesMixOrDuckAndOtherAudioIsAskedAtEachRead)
{
    IOSAudio::enableAmbient();
    EXPECT_TRUE(::iosaudio::isAmbient());
    IOSAudio::disableAmbient();
    EXPECT_FALSE(::iosaudio::isAmbient());
    EXPECT_EQ(session().calls(), (std::vector<std::string>{"setCategory ambient 1", "setCategory soloAmbient 2"}));
    EXPECT_FALSE(IOSAudio::hasExternalMusicPlaying());
    session().setOtherAudioPlaying(true);
    // The answer changes although no IOSAudio call came between, so it cannot have been stored at
    // the first read.
    EXPECT_TRUE(IOSAudio::hasExternalMusicPlaying());
}

TEST_F(AudioSessionTest, AnInterruptionSuspendsSoundAndItsEndResumesItInOrder)
{
    auto clip = platform::audio::AudioClip::decode(testsupport::toneBytes(1000), "tone");
    auto play = clip->play();
    IOSAudio::enableAmbient();
    IOSAudio::fixInterrupt();
    // Taken after the setup, so the calls made by enableAmbient and fixInterrupt do not appear in
    // the lists below.
    const std::size_t start = session().calls().size();
    lang::TraceCapture traces;

    audio.now = 200;
    notice(INTERRUPTION_BEGAN);
    EXPECT_EQ(sessionCallsSince(start), std::vector<std::string>{"AudioSessionSetActive false"});
    // The context is released as the current one before it is suspended, and made current again
    // before it is processed. Session and output keep separate logs, so the order is checked
    // within each log but not between the two.
    EXPECT_EQ(audio.output->calls(), (std::vector<std::string>{"makeContextCurrent none", "suspendContext output"}));
    EXPECT_EQ(audio.output->currentContext(), nullptr);
    audio.now = 5000; // nothing moves while interrupted
    EXPECT_NEAR(play->position(), 200, 1e-9);

    notice(INTERRUPTION_ENDED);
    EXPECT_EQ(sessionCallsSince(start), (std::vector<std::string>{"AudioSessionSetActive false", "setActive true",
                                                                  "AudioSessionSetProperty AudioCategory AmbientSound",
                                                                  "AudioSessionSetActive true"}));
    EXPECT_EQ(audio.output->calls(), (std::vector<std::string>{"makeContextCurrent none", "suspendContext output",
                                                               "makeContextCurrent output", "processContext output"}));
    // The clip stood at 200 when sound stopped and resumed when the clock showed 5000, so at 5300
    // it has reached 200 + 300 = 500.
    audio.now = 5300;
    EXPECT_NEAR(play->position(), 500, 1e-9);
    EXPECT_EQ(traces.lines(), (std::vector<std::string>{"Interruption notification received!", "Interruption began!",
                                                        "Interruption notification received!", "Interruption ended!"}));
}

TEST_F(AudioSessionTest, AfterARestartOneObserverHandlesRepeatedAndUnpairedNoticesAndSoundStaysOn)
{
    // The boot scene installs the observer, and again after every restart of the game.
    IOSAudio::enableAmbient();
    IOSAudio::fixInterrupt();
    IOSAudio::enableAmbient();
    IOSAudio::fixInterrupt();
    // With two observers every notice would be handled twice.
    EXPECT_EQ(session().observerCount(), 1u);

    notice(INTERRUPTION_ENDED); // an end without a begin has nothing to restore
    notice(std::nullopt);       // no type reads as an end
    // A notice of another name is ignored even when its type says that an interruption began.
    notice(INTERRUPTION_BEGAN, "SomethingElse");
    EXPECT_TRUE(audio.output->calls().empty());
    EXPECT_NE(audio.output->currentContext(), nullptr);

    notice(INTERRUPTION_BEGAN);
    notice(INTERRUPTION_BEGAN); // a second begin keeps the context the first one stored
    notice(INTERRUPTION_ENDED);
    // Two begins and one end leave a single suspension and a single resumption in the log.
    EXPECT_EQ(audio.output->calls(), (std::vector<std::string>{"makeContextCurrent none", "suspendContext output",
                                                               "makeContextCurrent output", "processContext output"}));
    EXPECT_NE(audio.output->currentContext(), nullptr);
    auto clip = platform::audio::AudioClip::decode(testsupport::toneBytes(100), "tone");
    auto play = clip->play();
    // A clip started afterwards must advance with the clock, which shows that sound really runs
    // again and not only that a context is set.
    audio.now += 50;
    EXPECT_NEAR(play->position(), 50, 1e-9);
}

} // namespace
} // namespace zorvane::native
