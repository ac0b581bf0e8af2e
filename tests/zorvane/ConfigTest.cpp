/*
 * Checks how Config turns JSON text into its static settings, and what a second load does to a
 * running game. A load merges the platform sections that fit the build and converts each value; a
 * reload also compares old and new data, traces the differences and calls the ConfigReloadActions
 * it was given. Because all of this is static state, the fixture resets it around every test and
 * passes in a recorder that notes which actions were requested.
 */
#include "zorvane/Config.h"

#include "platform/app/EmbeddedResources.h"
#include "support/SourceFile.h"
#include "zorvane/Engine.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/lang/ValueMap.h"

#include <gtest/gtest.h>

#include <vector>

namespace config_test {

using zorvane::Config;
using zorvane::graphics::Scale;

// Records what a reload asked of the running game.
struct RecordedActions : zorvane::ConfigReloadActions {
    // Kept in the order of the calls, so tests compare both what was asked for and its sequence.
    std::vector<std::string> calls;
    void restartGame() override { calls.push_back("restart"); }
    void refitScreen() override { calls.push_back("refit"); }
    void reloadControls() override { calls.push_back("controls"); }
    void setupTracing(bool enable) override { calls.push_back(enable ? "tracing on" : "tracing off"); }
    void clearDebugDrawing() override { calls.push_back("clear debug"); }
    void setStatsVisible(bool visible) override { calls.push_back(visible ? "stats on" : "stats off"); }
};

class ConfigTest : public testing::Test {
protected:
    // Config, Engine and the embedded texts outlive a single test, so all three are reset first.
    // The recorder is handed over last, after the reset, so that the reset cannot drop it.
    void SetUp() override
    {
        Config::resetStatics();
        zorvane::Engine::resetStatics();
        platform::app::clearEmbeddedTexts();
        actions = std::make_shared<RecordedActions>();
        Config::setReloadActions(actions);
    }
    void TearDown() override
    {
        Config::resetStatics();
        platform::app::clearEmbeddedTexts();
    }

    // Reads the configuration that the app itself uses, so changing that file can break the test
    // of the embedded configuration.
    static std::string gameConfig() { return testsupport::readSourceFile("app/config/game-config.json"); }

    std::shared_ptr<RecordedActions> actions;
};

namespace {

// The starting point for the reload tests; each new text there is compared with these values.
const std::string BASE = R"({"stageWidth": 320, "stageHeight": 480, "physicsMode": "NORMAL_PHYSICS",
                             "keys": {"up": ["UP"]}, "debugDraw": false, "scaleMode": "SCALE_TO_FIT_FULLSCREEN"})";

} // namespace

TEST_F(ConfigTest, TheEmbeddedConfigurationGivesThisBuildsStatics)
{
    platform::app::registerEmbeddedText("config_game_config_json", gameConfig());
    bool ambientFirst = false;
    // The callback must run before any data is stored, which it proves by finding Config::data
    // still null.
    Config::load([&] { ambientFirst = Config::data == nullptr; });

    EXPECT_TRUE(ambientFirst);
    EXPECT_TRUE(Config::antialias);
    EXPECT_TRUE(Config::autorotate);
    EXPECT_FALSE(Config::landscape);
    EXPECT_EQ(Config::scaleMode, 5);
    EXPECT_EQ(Config::stageWidth, 320);
    EXPECT_EQ(Config::stageHeight, 480);
    EXPECT_EQ(Config::initSceneID, 28);
    EXPECT_EQ(Config::physicsMode, 0);
    EXPECT_EQ(Config::gameScale, 1);
    EXPECT_TRUE(Config::releaseMode);
    EXPECT_TRUE(Config::adPositionBottom);
    EXPECT_FALSE(Config::forceHiResAssets);
    EXPECT_FALSE(Config::pixelsnap);
    EXPECT_FALSE(Config::disposeImages);
    EXPECT_FALSE(Config::showConsole);
    EXPECT_FALSE(Config::debugDraw);
    EXPECT_FALSE(Config::useGciLogging);
    // These sit only in sections this build skips.
    EXPECT_FALSE(Config::disableBackButton);
    EXPECT_FALSE(Config::startInFullScreen);

    ASSERT_TRUE(Config::scales.has_value());
    const std::vector<const Scale*> all{&Scale::_1X, &Scale::_1_5X, &Scale::_2X, &Scale::_3X, &Scale::_4X};
    // The entries are pointers to the shared Scale constants, so this compares identities as well
    // as order.
    EXPECT_EQ(*Config::scales, all);

    ASSERT_TRUE(Config::keys);
    // The keys must keep the order they have in the file.
    EXPECT_EQ(Config::keys->keys(),
              (std::vector<std::string>{"up", "down", "left", "right", "action1", "action2", "enter", "exit"}));
    EXPECT_EQ(Config::keys->get("exit").toString(), "[ESCAPE]");
    EXPECT_EQ(Config::projectName, "Gloamwhirl");
    EXPECT_EQ(Config::toolsetInterfacePort, zorvane::lang::Value(-1));

    // Sections are merged into the top level or dropped, and no section key may remain in the
    // data.
    for (const std::string& key : Config::data->keys()) EXPECT_FALSE(key.starts_with("config-")) << key;
}

// This build takes config-mobile and, inside it, config-ios. Width goes from 100 to 200 and height
// becomes 300. The config-ios nested in config-android would fit by name, but its parent is
// skipped whole, so the 9 must not show up.
TEST_F(ConfigTest, MergesOnlyTheSectionsOfThisBuildAndSkipsNestedOnesWhole)
{
    Config::loadFromString(R"({"stageWidth": 100,
        "config-mobile": {"stageWidth": 200, "config-android": {"stageHeight": 7, "config-ios": {"stageWidth": 9}},
                          "config-ios": {"stageHeight": 300}},
        "config-desktop": {"stageWidth": 1}})");
    EXPECT_EQ(Config::stageWidth, 200);
    EXPECT_EQ(Config::stageHeight, 300);
    EXPECT_EQ(Config::data->keys(), (std::vector<std::string>{"stageWidth", "stageHeight"}));
}

TEST_F(ConfigTest, ConvertsEachValueLenientlyAndSilently)
{
    struct Case {
        const char* json;
        // Evaluated after the load, when the statics hold the new values.
        std::function<bool()> holds;
    };
    // Fractions are cut towards zero: 320.7 gives 320 and -3.9 gives -3. A number in quotes gives
    // 0, as do unknown mode names, which are matched by exact case. Unknown scales fall back to 1x
    // without being dropped, so three names still give three entries. The number 1 counts as true,
    // but the text "yes" does not. A key that has no static of its own stays available in
    // Config::data.
    const Case cases[] = {
        {R"({"stageWidth": 320.7})", [] { return Config::stageWidth == 320; }},
        {R"({"initSceneID": -3.9})", [] { return Config::initSceneID == -3; }},
        {R"({"stageHeight": "480"})", [] { return Config::stageHeight == 0; }},
        {R"({"scaleMode": "FILL"})", [] { return Config::scaleMode == 0; }},
        {R"({"scaleMode": "scale_to_fit_letterbox"})", [] { return Config::scaleMode == 0; }},
        {R"({"scaleMode": "SCALE_TO_FIT_LETTERBOX"})", [] { return Config::scaleMode == 3; }},
        {R"({"physicsMode": "SIMPLE_PHYSICS"})", [] { return Config::physicsMode == 1; }},
        {R"({"physicsMode": "NO_PHYSICS"})", [] { return Config::physicsMode == 0; }},
        {R"({})", [] { return !Config::scales.has_value() && Config::keys && Config::keys->empty(); }},
        {R"({"scales": []})", [] { return !Config::scales.has_value(); }},
        {R"({"scales": ["2x", "5x", "1,5x"]})",
         [] { return *Config::scales == std::vector<const Scale*>{&Scale::_2X, &Scale::_1X, &Scale::_1X}; }},
        {R"({"antialias": 1, "pixelsnap": 0, "debugDraw": "yes"})",
         [] { return Config::antialias && !Config::pixelsnap && !Config::debugDraw; }},
        {R"({"gameScale": 2.5})", [] { return Config::gameScale == 2.5; }},
        {R"({"projectName": 12})", [] { return Config::projectName == "12"; }},
        {R"({"somethingNew": 1})", [] { return Config::data->has("somethingNew"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Without this the next load would count as a reload and trace its changes, and the check
        // for silence would fail.
        Config::resetStatics();
        zorvane::lang::TraceCapture capture;
        Config::loadFromString(c.json);
        EXPECT_TRUE(c.holds());
        EXPECT_TRUE(capture.lines().empty());
    }
}

TEST_F(ConfigTest, RefusesTextThatIsNotAJsonObject)
{
    for (const char* text : {"", "{\"stageWidth\": ", "[1, 2]", "42"}) {
        SCOPED_TRACE(text);
        // The type of the exception is left open here, since the texts fail for different reasons:
        // cut short, or valid JSON that is no object.
        EXPECT_ANY_THROW(Config::loadFromString(text));
    }
    // SetUp removed the embedded texts, so there is no configuration to find.
    EXPECT_THROW(Config::load(), zorvane::lang::TextError);
}

TEST_F(ConfigTest, AReloadWithTheSameTextChangesNothing)
{
    Config::loadFromString(BASE);
    // Capturing starts after the first load, so just the reload is judged.
    zorvane::lang::TraceCapture capture;
    Config::loadFromString(BASE);
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_TRUE(actions->calls.empty());
}

TEST_F(ConfigTest, AReloadTracesEachChangeAndActsOnIt)
{
    struct Case {
        const char* newText;
        std::vector<std::string> traces;
        std::vector<std::string> calls;
    };
    // Each text differs from BASE in a few keys. Width and physics mode change together, giving
    // two traces but one restart. Leaving out debugDraw counts as a change to null and clears the
    // debug drawing. In the last case releaseMode and showConsole are new, with no earlier value
    // to compare, and they cause neither a trace nor an action.
    const Case cases[] = {
        {R"({"stageWidth": 360, "stageHeight": 480, "physicsMode": "SIMPLE_PHYSICS", "keys": {"up": ["UP"]},
             "debugDraw": false, "scaleMode": "SCALE_TO_FIT_FULLSCREEN"})",
         {"value of stageWidth changed: 320 -> 360", "value of physicsMode changed: NORMAL_PHYSICS -> SIMPLE_PHYSICS"},
         {"restart"}},
        {R"({"stageWidth": 320, "stageHeight": 480, "physicsMode": "NORMAL_PHYSICS", "keys": {"up": ["W"]},
             "debugDraw": false, "scaleMode": "SCALE_TO_FIT_FULLSCREEN"})",
         {"value of keys changed: {up => [UP]} -> {up => [W]}"},
         {"controls"}},
        {R"({"stageWidth": 320, "stageHeight": 480, "physicsMode": "NORMAL_PHYSICS", "keys": {"up": ["UP"]},
             "debugDraw": false, "scaleMode": "SCALE_TO_FIT_LETTERBOX"})",
         {"value of scaleMode changed: SCALE_TO_FIT_FULLSCREEN -> SCALE_TO_FIT_LETTERBOX"},
         {"refit"}},
        {R"({"stageWidth": 320, "stageHeight": 480, "physicsMode": "NORMAL_PHYSICS", "keys": {"up": ["UP"]},
             "scaleMode": "SCALE_TO_FIT_FULLSCREEN"})",
         {"value of debugDraw changed: false -> null"},
         {"clear debug"}},
        {R"({"stageWidth": 320, "stageHeight": 480, "physicsMode": "NORMAL_PHYSICS", "keys": {"up": ["UP"]},
             "debugDraw": false, "scaleMode": "SCALE_TO_FIT_FULLSCREEN", "releaseMode": true, "showConsole": true})",
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newText);
        Config::resetStatics();
        Config::setReloadActions(actions);
        // All cases share one recorder, so calls from the case before have to be removed.
        actions->calls.clear();
        Config::loadFromString(BASE);
        zorvane::lang::TraceCapture capture;
        Config::loadFromString(c.newText);
        EXPECT_EQ(capture.lines(), c.traces);
        EXPECT_EQ(actions->calls, c.calls);
    }
}

// Here the three keys are present in both texts, so their changes are acted on, unlike keys that
// first appear in a reload.
TEST_F(ConfigTest, AReloadActsOnTracingDebugDrawingAndTheOverlay)
{
    Config::loadFromString(R"({"releaseMode": true, "showConsole": false, "debugDraw": false})");
    Config::loadFromString(R"({"releaseMode": false, "showConsole": true, "debugDraw": true})");
    // Leaving release mode turns tracing on, and showing the console turns the statistics on.
    // Switching debug drawing on makes no call; it shows in the engine's flag, checked next.
    EXPECT_EQ(actions->calls, (std::vector<std::string>{"tracing on", "stats on"}));
    EXPECT_TRUE(zorvane::Engine::DEBUG_DRAW);
}

TEST_F(ConfigTest, AReloadWithoutReportingOnlyApplies)
{
    Config::loadFromString(BASE);
    zorvane::lang::TraceCapture capture;
    // Passing false applies the values without traces or actions. The width change from 320 to 1
    // would otherwise ask for a restart.
    Config::loadFromString(R"({"stageWidth": 1})", false);
    EXPECT_EQ(Config::stageWidth, 1);
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_TRUE(actions->calls.empty());
}

} // namespace config_test
