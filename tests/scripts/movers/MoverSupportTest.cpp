// The debugging lines of the horizontal mover and of FollowPath: drawn only while the scene's
// "Game Debugger" is on, in its colour and thickness.
#include "scripts/movers/MoverGame.h"

#include "scripts/ScriptFrame.h"
#include "zorvane/lang/ClassRegistry.h"

namespace mover_support_test {

using movertest::MoverGame;
using movertest::Value;

namespace {

// A scene behaviour that only carries what the movers read of a debugger.
class DebuggerStandIn : public scripts::GameSceneScript {
public:
    using GameSceneScript::GameSceneScript;
    Value _Enabled;
    Value _CustomColor;
    Value _StrokeThickness;
    void init() override {}
};

void registerDebugger()
{
    auto b = scripts::sceneClass<DebuggerStandIn>("MoverDebuggerStandIn");
    b ZV_FIELD(DebuggerStandIn, _Enabled) ZV_FIELD(DebuggerStandIn, _CustomColor) ZV_FIELD(DebuggerStandIn, _StrokeThickness);
    scripts::finishClass(b);
}

constexpr const char* DEBUGGER = R"(
behavior 7200 MoverDebuggerStandIn name="Game Debugger" kind=scene
field MoverDebuggerStandIn _Enabled text
field MoverDebuggerStandIn _CustomColor int 0
field MoverDebuggerStandIn _StrokeThickness number 0
)";

// A mover patrolling centre x 150 to 250 at y 200 (its own box covers x 184 to 216), and a
// follower standing on the first node of the path (100, 300) -> (200, 300) -> (200, 400).
constexpr const char* MOVERS = "actor 1 Horizontal 184 184 layer=0\n"
                               "attach 1 Design_116_116_BackandForthHorizontally _DistanceLeft=50 _DistanceRight=50\n"
                               "actor 2 FollowPath 0 0 layer=0\n"
                               "attach 2 Design_105_105_FollowPath _Coordinates=[\"100,300\", \"200,300\", \"200,400\"] "
                               "_DefaultSpeed=0 _Loop=false\n";

} // namespace

TEST(MoverDebugLines, ShowOnlyWhileTheScenesGameDebuggerIsOn)
{
    registerDebugger();
    struct Case {
        bool debugger;
        Value enabled;
        Value thickness;
        bool drawn;
    };
    const Case cases[] = {
        {true, Value(true), Value(3), true},
        {true, Value("true"), Value("3"), true},
        {true, Value(false), Value(3), false},
        {true, Value(), Value(3), false},
        {false, Value(true), Value(3), false},
    };
    std::vector<std::string> scenes;
    for (const Case& c : cases) scenes.push_back(std::string(MOVERS) + (c.debugger ? "attach scene MoverDebuggerStandIn\n" : ""));
    MoverGame game(scenes, DEBUGGER);
    int scene = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(scene) + ": " + c.enabled.toString());
        game.enter(scene++);
        if (c.debugger) {
            movertest::Script::setValueForScene("Game Debugger", "_Enabled", c.enabled);
            movertest::Script::setValueForScene("Game Debugger", "_CustomColor", Value(0xff0000));
            movertest::Script::setValueForScene("Game Debugger", "_StrokeThickness", c.thickness);
        }
        game.steps(2);
        auto frame = game.game->render();
        ASSERT_TRUE(frame);
        // The patrol span beside the mover's box, and the middle of each path segment.
        for (auto [x, y] : {std::pair{160, 200}, {240, 200}, {150, 300}, {200, 350}})
            EXPECT_EQ(frame->getPixel(x, y) == 0xff0000, c.drawn) << x << "," << y << ": " << std::hex << frame->getPixel(x, y);
        EXPECT_NE(frame->getPixel(160, 220), 0xff0000u) << "a line, not a band";
    }
}

} // namespace mover_support_test
