/*
 * Checks that loading a changed configuration over a running one moves the controls to their new
 * keys. The fixture loads the shipped settings, builds the input from them and then installs the
 * reload actions; the test loads an edited copy and looks up which controls a key presses. Config
 * and Input keep static state, which is reset before and after each test.
 */
#include "app/GameReloadActions.h"

#include "support/SourceFile.h"
#include "zorvane/Config.h"
#include "zorvane/Input.h"
#include "zorvane/Key.h"
#include "zorvane/lang/Trace.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace game_reload_actions_test {

namespace {

using zorvane::Config;
using zorvane::Input;

class GameReload : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset();
        Config::loadFromString(shipped.dump());
        Input::loadInputConfig();
        // Installed after the first load, so the load inside the test is the first one that can
        // run these actions.
        Config::setReloadActions(std::make_shared<app::GameReloadActions>());
    }
    void TearDown() override { reset(); }
    static void reset()
    {
        Config::resetStatics();
        Input::resetStatics();
    }
    // Whether the key with this code presses the control.
    static bool presses(int32_t code, const std::string& control)
    {
        // The lookup gives a null pointer for a key without controls, which counts as not pressed.
        const auto* controls = Input::_keyInput.controlsOf(code);
        return controls && std::any_of(controls->begin(), controls->end(),
                                       [&](const zorvane::ControlPtr& c) { return c && c->name == control; });
    }

    const nlohmann::ordered_json shipped =
        nlohmann::ordered_json::parse(testsupport::readSourceFile("app/config/game-config.json"));
};

TEST_F(GameReload, AReloadThatChangesTheKeysBindsTheControlsToTheNewKeysOnly)
{
    // Z has to press action1 beforehand, or finding it unbound after the reload would prove
    // nothing.
    ASSERT_TRUE(presses(zorvane::Key::keyFromName("Z"), "action1"));
    nlohmann::ordered_json changed = shipped;
    changed["keys"]["action1"] = {"SPACE", "C"};
    changed["keys"]["pause"] = {"P"};
    zorvane::lang::TraceCapture trace;

    Config::loadFromString(changed.dump());

    EXPECT_TRUE(trace.contains("value of keys changed"));
    EXPECT_FALSE(presses(zorvane::Key::keyFromName("Z"), "action1"));
    EXPECT_TRUE(presses(zorvane::Key::keyFromName("SPACE"), "action1"));
    EXPECT_TRUE(presses(zorvane::Key::keyFromName("C"), "action1"));
    EXPECT_TRUE(presses(zorvane::Key::keyFromName("P"), "pause"));
    EXPECT_TRUE(presses(zorvane::Key::keyFromName("X"), "action2")); // unchanged controls keep their keys
}

} // namespace

} // namespace game_reload_actions_test
