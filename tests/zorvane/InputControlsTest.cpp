/*
 * Feeds key events and simulated presses into Input and checks the state of the named controls and
 * the calls their listeners get. The fixture loads a set of bindings from Config, and each test
 * then presses keys, runs steps and reads the state inside or between them. A control has a held
 * state and two edges, pressed and released, and the edges last for one step. Rebinding works on
 * the same tables while keys are down, so it can cause edges too.
 */
#include "support/InputHarness.h"

#include "zorvane/lang/Function.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/lang/ValueMap.h"

#include <gtest/gtest.h>

namespace input_controls_test {

using namespace zorvane;
using lang::Value;

namespace {

constexpr int Z = 90, LEFT = 37, A = 65;

} // namespace

class Controls : public zorvane::testsupport::InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        Config::keys = lang::makeMap();
        const std::pair<const char*, const char*> shipped[] = {{"up", "UP"},      {"down", "DOWN"},   {"left", "LEFT"},
                                                               {"right", "RIGHT"}, {"action1", "Z"},   {"action2", "X"},
                                                               {"enter", "ENTER"}, {"exit", "ESCAPE"}};
        // Each control gets a list even for a single key, because a bare string is not accepted as
        // a binding. The map must be filled before loadInputConfig reads it.
        for (const auto& [control, keyName] : shipped) Config::keys->set(control, Value(lang::makeList({Value(keyName)})));
        Input::loadInputConfig();
    }

    // Adds a key-state listener for the control that notes (pressed, released).
    void listen(const std::string& control)
    {
        // The two arguments are the pressed and released edges, and one call can carry both. The
        // closure uses the fixture's list, so it may only run while the fixture lives.
        engine->whenKeyPressedEvents->getOrCreateEvent(control)->add(lang::Function::closure([this, control](const lang::Args& a) {
            calls.push_back(control + (a[0].asBool() ? " pressed" : "") + (a[1].asBool() ? " released" : ""));
            return Value();
        }));
    }
    static std::vector<bool> states(const std::string& control)
    {
        // The order is held, pressed, released, so {true, true, false} is a key that has just gone
        // down.
        return {Input::check(control), Input::pressed(control), Input::released(control)};
    }

    std::vector<std::string> calls;
};

TEST_F(Controls, AKeyPressIsDownPressedForOneStepAndDownAfter)
{
    key(true, Z);
    std::vector<std::vector<bool>> seen;
    step([&] { seen.push_back(states("action1")); });
    step([&] { seen.push_back(states("action1")); });
    key(false, Z);
    step([&] { seen.push_back(states("action1")); });
    step([&] { seen.push_back(states("action1")); });
    // The press gives held and pressed in the first step, then held alone. The release shows for
    // one step as the released edge, with the control no longer held, and the fourth step is all
    // false.
    EXPECT_EQ(seen, (std::vector<std::vector<bool>>{{true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}}));
    EXPECT_EQ(Input::getButtonPressure("action1"), 0);
}

TEST_F(Controls, KeyListenersGetEachEdgeOnceThroughThePollingOrAtOnceAfterIt)
{
    listen("exit");
    // Pressed and released between two steps: one polled call with both edges.
    key(true, 27);
    key(false, 27);
    step();
    // The second step shows that an edge already handed over is not reported again.
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"exit pressed released"}));

    // A simulated press after the polling reaches the listeners at once, and only then.
    calls.clear();
    step([&] {
        Input::simulateKeyPress("exit");
        EXPECT_EQ(calls, (std::vector<std::string>{"exit pressed"}));
    });
    step([&] { Input::simulateKeyRelease("exit"); });
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"exit pressed", "exit released"}));

    // Made before the polling (in a timed task, between steps): handed over by the polling.
    calls.clear();
    Input::simulateKeyPress("exit");
    EXPECT_TRUE(calls.empty());
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"exit pressed"}));
}

TEST_F(Controls, RepeatedKeyDownsMakeNoNewEdgeButReachTheAnyKeyListenersEachTime)
{
    int anyKey = 0;
    engine->whenAnyKeyPressed->add(lang::Function::closure([&](const lang::Args&) {
        ++anyKey;
        return Value();
    }));
    listen("action1");
    key(true, Z);
    step();
    key(true, Z);
    key(true, Z);
    step();
    // One first press and two repeats make three calls, while the control's listener hears only
    // the first, since the key was already down.
    EXPECT_EQ(anyKey, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"action1 pressed"}));

    // Codes above 7000 are no keys: nothing changes and nobody hears of them.
    key(true, 7001);
    EXPECT_EQ(anyKey, 3);
    key(true, 7000);
    EXPECT_EQ(anyKey, 4);
    // The table covers the codes 0 to 7000, which is 7001 entries; 7000 is the last code that
    // counts.
    EXPECT_EQ(Input::_key.size(), 7001u);
    key(true, -1); // a key without a number: listeners only
    EXPECT_EQ(anyKey, 5);
}

TEST_F(Controls, RebindingKeepsTheControlAndFollowsTheHeldKeys)
{
    // The control object is kept to show below that define changes its keys and does not replace
    // it.
    const auto left = Input::_controlMap.at("left");
    key(true, LEFT);
    key(true, A);
    ASSERT_TRUE(Input::check("left"));
    step();

    Input::define("left", {A}); // 37 released by the unbinding, 65 held: pressed again at once
    EXPECT_EQ(Input::_controlMap.at("left"), left);
    EXPECT_TRUE(Input::check("left"));
    EXPECT_TRUE(Input::pressed("left"));
    EXPECT_TRUE(Input::released("left"));
    EXPECT_EQ(*Input::getKeys("left"), std::vector<int32_t>{A});
    EXPECT_EQ(Input::_keyInput.controlsOf(LEFT), nullptr);

    key(false, A);
    EXPECT_FALSE(Input::check("left"));
}

TEST_F(Controls, OneCodeDrivesSeveralControlsUntilItIsMappedToOne)
{
    // Action2 already has the X key, so it now has two codes, and Z has two controls.
    Input::addKeyToControl(Z, "action2");
    key(true, Z);
    EXPECT_TRUE(Input::check("action1"));
    EXPECT_TRUE(Input::check("action2"));
    ASSERT_NE(Input::_keyInput.controlsOf(Z), nullptr);
    EXPECT_EQ(Input::_keyInput.controlsOf(Z)->size(), 2u);

    Input::mapKey(Z, "action2");
    EXPECT_FALSE(Input::check("action1")); // its only held key went
    EXPECT_TRUE(Input::check("action2"));
    EXPECT_TRUE(Input::getKeys("action1")->empty());

    // Once its last control is taken away, a code has no list at all: controlsOf gives null, not
    // an empty list.
    Input::removeKeyFromControl(Z, "action2");
    Input::removeKeyFromControl(88, "action2");
    EXPECT_TRUE(Input::getKeys("action2")->empty());
    EXPECT_EQ(Input::_keyInput.controlsOf(Z), nullptr);
    EXPECT_FALSE(Input::check("action2"));
}

TEST_F(Controls, NamesOfNoControlReadAsUpAndChangeNothing)
{
    EXPECT_EQ(Input::getKeys("jump"), nullptr);
    EXPECT_EQ(Input::getButtonPressure("jump"), 0);
    Input::simulateKeyPress("jump");
    Input::mapKey(Z, "jump");
    EXPECT_EQ(states("jump"), (std::vector<bool>{false, false, false}));
    // Mapping Z to an unknown name is dropped as a whole, so Z keeps its binding to action1.
    EXPECT_EQ(Input::_keyInput.controlsOf(Z)->size(), 1u);
    Input::simulateKeyPress("left");
    Input::simulateKeyPress("left");
    EXPECT_EQ(Input::_controlsToReset.size(), 1u); // a held control only takes the new pressure
}

TEST_F(Controls, AnUnknownKeyNameIsTracedAndTheOtherBindingsLoad)
{
    // The bindings loaded by SetUp are cleared first, so the checks see only the three entries
    // below.
    Input::resetStatics();
    Config::keys = lang::makeMap();
    Config::keys->set("jump", Value(lang::makeList({Value("SPACE"), Value("space"), Value("X")})));
    Config::keys->set("broken", Value("ESCAPE"));
    Config::keys->set("exit", Value(lang::makeList({Value("ESCAPE")})));
    lang::TraceCapture traces;
    Input::loadInputConfig();
    // Names are matched by case: "SPACE" gives 32 and "X" gives 88, while "space" is traced and
    // left out. The second trace is for "broken", whose bare string creates no control.
    EXPECT_EQ(*Input::getKeys("jump"), (std::vector<int32_t>{32, 88}));
    EXPECT_EQ(*Input::getKeys("exit"), (std::vector<int32_t>{27}));
    EXPECT_EQ(Input::getKeys("broken"), nullptr);
    EXPECT_EQ(traces.lines().size(), 2u);
    // The unknown name must not end up bound as code 0.
    EXPECT_EQ(Input::_keyInput.controlsOf(0), nullptr);
}

TEST_F(Controls, TheModifierControlsFollowTheirKeys)
{
    key(true, 16);
    key(true, 15);
    // These controls are not in the fixture's bindings, so they come from Input itself; 16 drives
    // the shift control and 15 the command control.
    EXPECT_TRUE(Input::check(Engine::INTERNAL_SHIFT));
    EXPECT_TRUE(Input::check(Engine::INTERNAL_COMMAND));
    EXPECT_FALSE(Input::check(Engine::INTERNAL_CTRL));
}

} // namespace input_controls_test
