/*
 * Plays a sample pack sound on an engine channel while the test itself moves the audio clock, and
 * notes the calls of a listener for the sound and one for the channel. Both write to one list,
 * which shows their order and the channel's state at each call.
 */
#include "support/EngineHarness.h"
#include "support/audio/ManualAudio.h"
#include "zorvane/Data.h"
#include "zorvane/lang/Function.h"
#include "zorvane/models/Sound.h"
#include "zorvane/models/SoundChannel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorvane {
namespace {

using testsupport::EngineHarness;
using testsupport::ManualAudio;

// A sound that ends on a channel tells the listeners of that sound first, then those of the
// channel, between two frames, with the channel already free.
TEST(EngineSound, TheEndOfASoundReachesItsListenersThenTheChannelsWithTheChannelFree)
{
    ManualAudio audio;
    std::string skip;
    auto game = EngineHarness::samplePack({.sceneID = 23}, &skip);
    if (!game) GTEST_SKIP() << skip;
    Engine& engine = game->engine();
    ASSERT_EQ(engine.channels.size(), 32u);

    auto jump = std::dynamic_pointer_cast<models::Sound>(Data::get().resources.get(909));
    ASSERT_TRUE(jump);
    auto channel = engine.channels[20];
    std::vector<std::string> heard;
    auto listen = [&](const std::string& who) {
        // The closure copies the name and the channel pointer but refers to the test's list, so it
        // must not run after the test body ends.
        return lang::Value(lang::Function::closure([&heard, who, channel](const lang::Args&) {
            heard.push_back(who + (channel->currentSound ? " busy" : " free"));
            return lang::Value();
        }));
    };
    engine.whenSoundEndedEvents[jump] = event::makeEvent();
    engine.whenSoundEndedEvents[jump]->add(listen("sound"));
    engine.whenChannelEndedEvents[20] = event::makeEvent();
    engine.whenChannelEndedEvents[20]->add(listen("channel"));

    ASSERT_TRUE(channel->playSound(jump));
    // The loop stops at the first turn that heard anything, so both calls must come within one
    // turn. The limit of 100 turns keeps a sound that never ends from hanging the test.
    for (int i = 0; i < 100 && heard.empty(); ++i) {
        audio.now += 10;
        platform::audio::pumpAudioOutput();
        game->steps(1);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"sound free", "channel free"}));
}

} // namespace
} // namespace zorvane
