// The pause screen on a small level of its own: the toggle of the fixed button, its first half
// second, the step length it leaves, the dimming as drawn, the music it gives back, and the
// screen staying open once Restart or Exit has acted.
#include "scripts/SmallLevel.h"

#include "scripts/frontend/MenuSupport.h"
#include "scripts/level/LevelSupport.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/lang/Function.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace design_48_48_test {

namespace {

using smalllevel::ActorPtr;
using zorvane::lang::Value;

constexpr const char* PAUSE = "PauseButtonBehavior";
constexpr int RESUME = 57, RESTART = 59, EXIT = 61;

constexpr const char* PLACED = smalllevel::PAUSE_PLACED;

} // namespace

class PauseScreen : public smalllevel::SmallLevel {
protected:
    ActorPtr pauseButton() { return actor(1); }
    Value pauseValue(const char* field) { return pauseButton()->getValue(PAUSE, field); }
    bool paused() { return engine().isPaused(); }
    // Past the first half second, in which the button answers nothing.
    void startActive(const std::string& more = "")
    {
        start(std::string(PLACED) + more);
        steps(51);
    }
    void say(const char* event) { pauseButton()->say(PAUSE, std::string("_customEvent_") + event, {}); }
    ActorPtr menuButton(int type) { return scripts::menu::lastLiveActorOfType(type); }
    double channelVolume(int channel) { return engine().channels.at(channel)->volume; }
};

// A tap toggles the screen: its press flips the face and clicks, its release opens; the second
// tap's release closes, and the closing step 300 ms later gives everything back.
TEST_F(PauseScreen, ATapOpensItAndASecondTapClosesIt)
{
    startActive();
    actor(2)->setAnimation("Moving");
    down(296, 26);
    steps(1);
    EXPECT_EQ(pauseButton()->getAnimation(), "Pressed");
    EXPECT_EQ(pauseValue("_NormalAnimation").toString(), "In");
    EXPECT_EQ(heard(531) + heard(532), 1);
    EXPECT_FALSE(paused());
    up(296, 26);
    steps(1);

    ASSERT_TRUE(paused());
    EXPECT_EQ(heard(533) + heard(534), 1);
    EXPECT_EQ(pauseButton()->getAnimation(), "In");
    EXPECT_EQ(actor(2)->getAnimation(), "Moving_Paused");
    EXPECT_EQ(channelVolume(scripts::menu::MUSIC_CHANNEL), 0);
    ASSERT_TRUE(engine().channels.at(22)->currentClip);
    EXPECT_EQ(engine().channels.at(22)->currentClip->ID, 545);
    const struct {
        int type;
        double centreY;
    } menu[] = {{RESUME, 190}, {RESTART, 240}, {EXIT, 290}};
    for (const auto& m : menu) {
        SCOPED_TRACE(m.type);
        auto button = menuButton(m.type);
        ASSERT_TRUE(button);
        EXPECT_EQ(scripts::menu::liveActorsOfType(m.type).size(), 1u);
        EXPECT_DOUBLE_EQ(button->getXCenter(), 160);
        EXPECT_DOUBLE_EQ(button->getYCenter(), m.centreY);
    }
    steps(30);
    EXPECT_DOUBLE_EQ(pauseValue("_PauseBackgroundOpacity").asDouble(), 80);

    down(296, 26);
    steps(1);
    up(296, 26);
    steps(1);
    EXPECT_TRUE(pauseValue("_IsUnpausing").asBool());
    steps(29);
    EXPECT_TRUE(paused()) << "the closing step comes 300 ms after the release";
    steps(1);
    EXPECT_FALSE(paused());
    EXPECT_FALSE(pauseValue("_IsUnpausing").asBool());
    EXPECT_EQ(pauseButton()->getAnimation(), "Out");
    EXPECT_EQ(actor(2)->getAnimation(), "Moving");
    EXPECT_DOUBLE_EQ(pauseValue("_PauseBackgroundOpacity").asDouble(), 0);
    for (int type : {RESUME, RESTART, EXIT}) EXPECT_TRUE(scripts::menu::liveActorsOfType(type).empty()) << type;
    EXPECT_FALSE(engine().channels.at(22)->currentSound);
}

// For its first 500 ms the button takes no tap and neither event opens the screen.
TEST_F(PauseScreen, NothingOpensItInTheFirstHalfSecond)
{
    start(PLACED);
    steps(10);
    down(296, 26);
    steps(2);
    up(296, 26);
    steps(2);
    EXPECT_EQ(pauseButton()->getAnimation(), "Out");
    EXPECT_EQ(heard(531) + heard(532), 0);
    say("PauseScreen");
    steps(30);
    say("PauseScreen");
    EXPECT_FALSE(paused());
    steps(10);
    say("PauseScreen");
    EXPECT_TRUE(paused());
}

// A hit-stop stretches the logic step to 40 ms; opening puts it back to 10 before the engine is
// paused, so the pause listeners already see the normal step.
TEST_F(PauseScreen, OpeningDuringAHitStopRestoresTheStepBeforePausing)
{
    startActive();
    std::vector<int> stepAtPause;
    engine().whenPaused->add(Value(zorvane::lang::Function::closure([&](const zorvane::lang::Args& args) {
        if (!args.empty() && args[0].asBool()) stepAtPause.push_back(zorvane::Engine::STEP_SIZE);
        return Value();
    })));
    scripts::level::hitStop(300);
    steps(2);
    ASSERT_EQ(zorvane::Engine::STEP_SIZE, 40);
    say("PauseScreen");
    EXPECT_EQ(stepAtPause, std::vector<int>{10});
    EXPECT_EQ(zorvane::Engine::STEP_SIZE, 10);
}

// The dimming is drawn on the overlay of "Top01": grey 0x535353 at 80 percent over the whole
// view and what lies under that layer, not over the layers above it; it fades out with the
// closing.
TEST_F(PauseScreen, TheDimmingCoversTheViewUnderTheUpperLayersAtEightyPercentGrey)
{
    startActive("actor 4 Block 20 300 layer=1\nactor 5 Block 80 300 layer=3\n");
    struct Point {
        const char* what;
        int x, y;
        bool dimmed;
    };
    const Point points[] = {{"the background", 200, 400, true}, {"a block on a layer below", 40, 320, true},
                            {"a block on the layer above", 100, 320, false}, {"the top-left corner", 0, 0, true},
                            {"the bottom-right corner", 319, 479, true}};
    auto shown = [&] {
        auto frame = game->render();
        std::vector<uint32_t> colours;
        for (const Point& p : points) colours.push_back(frame->getPixel(p.x, p.y));
        return colours;
    };
    const auto before = shown();
    say("PauseScreen");
    steps(30);
    const auto open = shown();
    for (std::size_t i = 0; i < std::size(points); ++i) {
        SCOPED_TRACE(points[i].what);
        for (int shift : {16, 8, 0}) {
            const double under = (before[i] >> shift) & 0xFF;
            const double expected = points[i].dimmed ? 0x53 * 0.8 + under * 0.2 : under;
            EXPECT_NEAR((open[i] >> shift) & 0xFF, expected, 2) << "channel at bit " << shift;
        }
    }
    say("UnPausing");
    steps(31);
    EXPECT_EQ(shown(), before);
}

// The closing step gives the music back: 0.75 in a boss level, the level's beat volume in a
// plain one; a finished level keeps the silence of the opening, and with the music setting off
// the channel is left alone both ways.
TEST_F(PauseScreen, ClosingGivesTheMusicBackAsTheLevelWantsIt)
{
    struct Case {
        const char* what;
        bool boss;
        bool finished;
        bool music;
        double after;
    };
    const Case cases[] = {{"a plain level", false, false, true, 0.2},
                          {"a boss level", true, false, true, 0.75},
                          {"a finished level", false, true, true, 0},
                          {"music off", false, false, false, 0.33}};
    startActive();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enter();
        steps(51);
        setLevel("_BossLevel", Value(c.boss));
        setLevel("_LevelFinished", Value(c.finished));
        setLevel("_BackgroundBeatVolume", Value(20));
        setAttribute("MusicON", Value(c.music));
        zorvane::behavior::Script::setVolumeForChannel(0.33, scripts::menu::MUSIC_CHANNEL);
        say("PauseScreen");
        EXPECT_DOUBLE_EQ(channelVolume(scripts::menu::MUSIC_CHANNEL), c.music ? 0 : 0.33);
        say("UnPausing");
        steps(31);
        ASSERT_FALSE(paused());
        EXPECT_NEAR(channelVolume(scripts::menu::MUSIC_CHANNEL), c.after, 1e-9);
    }
}

// Restart's and Exit's 500 ms task is bound to their button. Once either has acted, nothing
// closes the pause screen (whose closing would recycle the button and drop the task, leaving
// the cover over a running game): the level is left as asked, with the engine still paused.
TEST_F(PauseScreen, OnceRestartOrExitHasActedItStaysOpenUntilTheLevelGoes)
{
    struct Case {
        const char* what;
        int button;
        const char* closer;
        bool closingFirst;
        int scene;
    };
    const Case cases[] = {{"Restart, then UnPausing", RESTART, "event", false, 1},
                          {"Exit, then a tap on the pause button", EXIT, "tap", false, 16},
                          {"Restart, then Resume", RESTART, "resume", false, 1},
                          {"Restart tapped while the screen closes", RESTART, "event", true, 1}};
    startActive();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enter();
        steps(51);
        say("PauseScreen");
        steps(40);
        if (c.closingFirst) {
            say("UnPausing");
            // The closing shows the menu pressed; the next update releases it into "Out" again.
            steps(2);
        }
        auto chosen = menuButton(c.button);
        ASSERT_TRUE(chosen);
        const std::string target = "Switching to scene " + std::to_string(c.scene);
        const long switches = traced("Switching to scene"), toTarget = tracedExactly(target);
        tap(chosen);
        steps(2);
        const std::string closer = c.closer;
        if (!c.closingFirst) {
            if (closer == "event") say("UnPausing");
            if (closer == "tap") tap(pauseButton());
            if (closer == "resume") tap(menuButton(RESUME));
        }
        steps(35);
        EXPECT_TRUE(paused());
        EXPECT_FALSE(chosen->recycled) << "the button that carries the task is still there";
        if (closer != "tap" && !c.closingFirst) {
            EXPECT_GE(traced("Pause screen stays open"), 1);
        }
        for (int i = 0; i < 40 && traced("Switching to scene") == switches; ++i) steps(1);
        EXPECT_EQ(traced("Switching to scene"), switches + 1);
        EXPECT_EQ(tracedExactly(target), toTarget + 1);
        for (int i = 0; i < 30 && sceneID() != c.scene; ++i) steps(1);
        EXPECT_EQ(sceneID(), c.scene);
    }
}

// The frame pulse runs on while the game is paused: the pause button's press pulse, begun just
// before its release pauses the game, ends during the pause, and a menu button's press in the
// pause gives a whole pulse of its own.
TEST_F(PauseScreen, TheFramePulsesOfThePauseButtonAndTheMenuRunWhileTheGameIsPaused)
{
    using zorvane::behavior::ScaleUtils;
    startActive();
    auto guard = [&] { return zorvane::behavior::Script::getValueForScene("LevelBehavior", "_FrameIsScaling").asBool(); };
    auto frameWidth = [&] { return ScaleUtils::getScale("w", *actor(2)); };
    down(296, 26);
    steps(1);
    ASSERT_TRUE(guard());
    up(296, 26);
    steps(1);
    ASSERT_TRUE(paused());
    steps(25);
    EXPECT_TRUE(paused());
    EXPECT_FALSE(guard()) << "the pulse begun before the pause ends in it";
    EXPECT_NEAR(frameWidth(), 100, 0.01);

    auto resume = menuButton(RESUME);
    ASSERT_TRUE(resume);
    steps(20);
    down(resume->getXCenter(), resume->getYCenter());
    steps(1);
    EXPECT_TRUE(guard()) << "the press pulses the frame";
    double widest = 0;
    for (int i = 0; i < 10; ++i) {
        steps(1);
        widest = std::max(widest, frameWidth());
    }
    EXPECT_GT(widest, 100.5);
    steps(15);
    EXPECT_TRUE(paused());
    EXPECT_FALSE(guard());
    EXPECT_NEAR(frameWidth(), 100, 0.01);
}

// Channel 23 (the moving spikes' hum) is paused as the screen opens and goes on at the closing
// step, 300 ms after the release; with the sound effects off the screen leaves it alone.
TEST_F(PauseScreen, ChannelTwentyThreeIsPausedWhileTheScreenIsOpen)
{
    startActive();
    for (bool effects : {true, false}) {
        SCOPED_TRACE(effects ? "sound effects on" : "sound effects off");
        enter();
        steps(51);
        setAttribute("SoundEffectsON", Value(effects));
        zorvane::behavior::Script::loopSoundOnChannel(zorvane::behavior::Script::getSound(550), 23);
        const auto& channel = engine().channels.at(23);
        ASSERT_TRUE(channel->currentSound);
        steps(5);
        say("PauseScreen");
        EXPECT_EQ(channel->paused, effects);
        steps(40);
        EXPECT_EQ(channel->paused, effects) << "it stays paused while the screen is open";
        say("UnPausing");
        steps(29);
        EXPECT_EQ(channel->paused, effects) << "the closing step comes 300 ms after the release";
        steps(1);
        ASSERT_FALSE(paused());
        EXPECT_FALSE(channel->paused);
        ASSERT_TRUE(channel->currentSound);
        ASSERT_TRUE(channel->currentClip);
        EXPECT_EQ(channel->currentClip->ID, 550);
        EXPECT_TRUE(channel->looping);
        zorvane::behavior::Script::stopSoundOnChannel(23);
    }
}

// The menu comes in fading in and growing from nothing, each button over its own time (Resume
// 0.3 s, Restart 0.4 s, Exit 0.5 s); as the screen closes it slides up to the view's top over
// 0.3 s, slow at first, fading out, from its closing faces on, until the closing step takes it.
TEST_F(PauseScreen, TheMenuComesInButtonByButtonAndSlidesUpToTheViewsTopAsItCloses)
{
    using zorvane::behavior::ScaleUtils;
    struct Entry {
        int type;
        double seconds;
        const char* closingFace;
    };
    const Entry entries[] = {{RESUME, 0.3, "In"}, {RESTART, 0.4, "Pressed"}, {EXIT, 0.5, "Pressed"}};
    startActive();
    say("PauseScreen");
    steps(15);
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.type);
        auto button = menuButton(e.type);
        ASSERT_TRUE(button);
        EXPECT_NEAR(button->alpha, 0.15 / e.seconds, 0.04);
        EXPECT_GT(ScaleUtils::getScale("h", *button), 0);
    }
    steps(40);
    std::vector<double> tops;
    for (const Entry& e : entries) {
        auto button = menuButton(e.type);
        EXPECT_DOUBLE_EQ(button->alpha, 1) << e.type;
        EXPECT_NEAR(ScaleUtils::getScale("w", *button), 100, 0.5) << e.type;
        EXPECT_NEAR(ScaleUtils::getScale("h", *button), 100, 0.5) << e.type;
        tops.push_back(button->getY());
    }

    say("UnPausing");
    for (const Entry& e : entries) EXPECT_EQ(menuButton(e.type)->getAnimation(), e.closingFace) << e.type;
    steps(15);
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        SCOPED_TRACE(entries[i].type);
        auto button = menuButton(entries[i].type);
        ASSERT_TRUE(button);
        // Half the time has gone by and a quarter of the way (quadratic in), toward the top at 0.
        EXPECT_NEAR(button->getY(), tops[i] * 0.75, tops[i] * 0.05);
        EXPECT_NEAR(button->alpha, 0.5, 0.04);
    }
    steps(14);
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        auto button = menuButton(entries[i].type);
        ASSERT_TRUE(button) << entries[i].type;
        EXPECT_LT(button->getY(), tops[i] * 0.1) << entries[i].type;
    }
    steps(1);
    for (const Entry& e : entries) EXPECT_TRUE(scripts::menu::liveActorsOfType(e.type).empty()) << e.type;
}

} // namespace design_48_48_test
