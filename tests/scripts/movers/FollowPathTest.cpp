// The path followers: the node texts, the walk from node to node with its slowing down, step by
// step; looping, appending and clearing at run time; the corner-anchored row; and the numbers
// that never reach the body.
#include "scripts/movers/MoverGame.h"

#include "scripts/movers/FollowPath.h"
#include "zorvane/lang/ValueMap.h"

#include <cmath>
#include <limits>
#include <optional>

namespace follow_path_test {

using movertest::ActorPtr;
using movertest::MoverGame;
using movertest::Value;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A 20 x 10 follower of `type` placed at (x, y) with the path `nodes` ("[...]" in the data's
// list syntax) and more values.
std::string follower(int id, int type, const std::string& nodes, const std::string& values = "", int x = 0, int y = 0)
{
    const char* names[] = {"FollowPath", "FollowPathPlain", "FollowPathByCorner"};
    const char* classes[] = {"Design_105_105_FollowPath", "Design_117_117", "Design_106_106"};
    return "actor " + std::to_string(id) + " " + names[type - 727] + " " + std::to_string(x) + " " + std::to_string(y) +
           " layer=0\nattach " + std::to_string(id) + " " + classes[type - 727] + " _Coordinates=" + nodes + " " + values + "\n";
}

double speedOf(const ActorPtr& a) { return std::hypot(a->getXVelocity(), a->getYVelocity()); }

bool sameNumber(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

} // namespace

TEST(FollowPathNodes, ReadsEachPartAsADecimalNumberFromItsStart)
{
    struct Case {
        Value text;
        std::vector<double> parts;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"100,200", {100, 200}},
        {"100,200,25", {100, 200, 25}},
        {" 7.5 , -3", {7.5, -3}},
        {"12px,3", {12, 3}},
        {"x12,3", {NaN, 3}},
        {"1,2,3,4", {1, 2, 3, 4}},
        {"100", {100}},
        {"", {NaN}},
        {"4,", {4, NaN}},
        {"1e999,0", {inf, 0}},
        {Value(5), {5}},
        {Value(2.5), {2.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toString());
        const auto parts = scripts::movers::nodeParts(c.text);
        ASSERT_EQ(parts.size(), c.parts.size());
        for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_TRUE(sameNumber(parts[i], c.parts[i])) << i << ": " << parts[i];
    }
}

// Two nodes 200 px apart at speed 10 (a pixel a step): the first update counts node 0 as
// reached and rests; the actor then moves a pixel a step until it is 10 px from the end, slows
// as its speed follows the remaining distance, lands on the node and stays.
TEST(FollowPath, WalksToTheLastNodeSlowingDownOntoItAndStays)
{
    MoverGame game(follower(1, 727, R"(["100,200", "300,200"])", "_Loop=false", 40, 40));
    auto a = game.actor(1);
    auto value = [&](const char* field) { return a->getValue("FollowPath", field).asDouble(); };
    // Jump to Start put the centre on node 0.
    EXPECT_EQ(a->getXCenter(), 100);
    EXPECT_EQ(a->getYCenter(), 200);
    game.steps(1);
    EXPECT_EQ(value("_CurrentNode"), 1);
    EXPECT_EQ(speedOf(a), 0);
    game.steps(1);
    EXPECT_FLOAT_EQ(a->getXVelocity(), 10);
    EXPECT_EQ(a->getXCenter(), 100) << "the velocity set in step 2 moves it in step 3";
    std::vector<double> xs;
    for (int i = 0; i < 400; ++i) {
        game.steps(1);
        xs.push_back(a->getXCenter());
    }
    EXPECT_EQ(xs[0], 101) << "step 3";
    EXPECT_EQ(xs[189], 290) << "step 192";
    for (std::size_t i = 1; i < 190; ++i) ASSERT_EQ(xs[i] - xs[i - 1], 1) << "step " << i + 3;
    for (std::size_t i = 190; i < xs.size(); ++i) {
        ASSERT_LE(xs[i] - xs[i - 1], 1) << "step " << i + 3;
        ASSERT_GE(xs[i], xs[i - 1]);
        ASSERT_LE(xs[i], 300);
    }
    const auto arrived = std::find(xs.begin(), xs.end(), 300.0);
    ASSERT_NE(arrived, xs.end());
    EXPECT_GT(arrived - xs.begin(), 200) << "it slowed down";
    EXPECT_EQ(value("_CurrentNode"), 2);
    EXPECT_EQ(speedOf(a), 0);
    EXPECT_EQ(a->getYCenter(), 200);
    game.steps(50);
    EXPECT_EQ(a->getXCenter(), 300);
    EXPECT_EQ(value("_CurrentNode"), 2);
}

// Looping, the path starts over: back to node 0 in a straight line, and on again.
TEST(FollowPath, LoopingGoesBackToTheFirstNodeAndOnAgain)
{
    MoverGame game(follower(1, 728, R"(["100,200", "140,200,20"])", "_DefaultSpeed=20", 40, 40));
    auto a = game.actor(1);
    std::vector<double> xs;
    for (int i = 0; i < 400; ++i) {
        game.steps(1);
        xs.push_back(a->getXCenter());
    }
    int arrivals = 0, returns = 0;
    for (std::size_t i = 1; i < xs.size(); ++i) {
        arrivals += xs[i] == 140 && xs[i - 1] != 140;
        returns += xs[i] == 100 && xs[i - 1] != 100;
        ASSERT_GE(xs[i], 100);
        ASSERT_LE(xs[i], 140);
    }
    EXPECT_GE(arrivals, 3);
    EXPECT_GE(returns, 3);
}

// The speed set in the first step after the start node: the node's own speed or the default,
// but never more than the distance left, in pixels. A speed that is no usable number (NaN, an
// infinity, negative, beyond the world) goes in as 0 and is traced; a node whose place is none
// counts as reached at once.
TEST(FollowPath, TakesTheNodeSpeedOrTheDistanceLeftWhicheverIsSmaller)
{
    struct Case {
        const char* node;
        const char* defaultSpeed;
        double speed;
        double direction;    // degrees, y down
        double nodeAfter;    // `_CurrentNode` after the second step
        const char* traced;  // part of the trace, or null
    };
    const Case cases[] = {
        {"300,100", "10", 10, 0, 1, nullptr},
        {"210,100", "10", 10, 0, 1, nullptr},
        {"205,100", "10", 5, 0, 1, nullptr},
        {"300,100,25", "10", 25, 0, 1, nullptr},
        {"203,104,25", "10", 5, 53.13, 1, nullptr},
        {"200,400", "3", 3, 90, 1, nullptr},
        {"100,100,2.5", "10", 2.5, 180, 1, nullptr},
        {"300,100,nan", "10", 0, 0, 1, "300,100,nan"},
        {"300,100,inf", "10", 0, 0, 1, "300,100,inf"},
        {"300,100,1e30", "10", 0, 0, 1, "300,100,1e30"},
        {"300,100,-5", "10", 0, 0, 1, "300,100,-5"},
        {"nan,100", "10", 0, 0, 2, "nan,100"},
        {"1e30,100", "10", 0, 0, 2, "1e30,100"},
        {"-inf,-inf", "10", 0, 0, 2, "-inf,-inf"},
    };
    // One scene per case: node 0 at (200, 100), where Jump to Start puts the centre.
    std::vector<std::string> scenes;
    for (const Case& c : cases)
        scenes.push_back(follower(1, 728, std::string(R"(["200,100", ")") + c.node + "\"]",
                                  std::string("_Loop=false _DefaultSpeed=") + c.defaultSpeed));
    MoverGame game(scenes);
    int scene = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        game.enter(scene++);
        game.steps(2);
        auto a = game.actor(1);
        ASSERT_TRUE(a);
        EXPECT_NEAR(speedOf(a), c.speed, 1e-4);
        EXPECT_TRUE(std::isfinite(a->getXVelocity()) && std::isfinite(a->getYVelocity()));
        EXPECT_NEAR(a->getXVelocity(), c.speed * std::cos(c.direction / 57.29577951308402), 1e-4);
        EXPECT_NEAR(a->getYVelocity(), c.speed * std::sin(c.direction / 57.29577951308402), 1e-4);
        EXPECT_EQ(a->getValue("FollowPathPlain", "_CurrentNode").asDouble(), c.nodeAfter);
        if (!c.traced) continue;
        // Refused in every step, told once.
        game.steps(20);
        EXPECT_EQ(game.tracesWith(c.traced), 1);
        EXPECT_EQ(a->getXCenter(), 200);
    }
}

// What the custom blocks append, said to the follower by name as another script would; the
// parser reads the same numbers back.
TEST(FollowPath, AppendsNodeTextsThatReadBackTheSameNumbers)
{
    struct Case {
        const char* block;
        zorvane::lang::Args args;
        std::optional<std::string> text; // none: nothing appended, and a trace
    };
    const Case cases[] = {
        {"_customBlock_AddNode", {Value(50), Value(60)}, "50,60"},
        {"_customBlock_AddNode", {Value(0.25), Value(-3.5)}, "0.25,-3.5"},
        {"_customBlock_AddNode", {Value(0.1), Value(1.0 / 3)}, "0.1,0.3333333333333333"},
        {"_customBlock_AddNode", {Value("7"), Value("8")}, "7,8"},
        {"_customBlock_AddNodeWithCustomSpeed", {Value(50), Value(60), Value(5)}, "50,60,5"},
        {"_customBlock_AddNodeWithCustomSpeed", {Value(50), Value(60), Value(NaN)}, "50,60,0"},
        {"_customBlock_AddNodeWithCustomSpeed", {Value(50), Value(60), Value(1e30)}, "50,60,0"},
        {"_customBlock_AddNodeWithCustomSpeed", {Value(50), Value(60), Value(-2)}, "50,60,0"},
        {"_customBlock_AddNode", {Value(NaN), Value(60)}, std::nullopt},
        {"_customBlock_AddNode", {Value(50), Value(1e300)}, std::nullopt},
        {"_customBlock_AddNodeWithCustomSpeed", {Value(std::numeric_limits<double>::infinity()), Value(0), Value(5)}, std::nullopt},
    };
    MoverGame game(follower(1, 727, "[]", "_JumptoStart=false", 40, 40));
    auto a = game.actor(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.block) + " " + c.args[0].toString() + " " + c.args[1].toString());
        auto nodes = a->getValue("FollowPath", "_Coordinates").list();
        const std::size_t before = nodes ? nodes->size() : 0;
        const long traces = game.tracesWith("FollowPath");
        a->say("FollowPath", c.block, c.args);
        nodes = a->getValue("FollowPath", "_Coordinates").list();
        ASSERT_TRUE(nodes);
        if (!c.text) {
            EXPECT_EQ(nodes->size(), before);
            EXPECT_EQ(game.tracesWith("FollowPath"), traces + 1);
            continue;
        }
        ASSERT_EQ(nodes->size(), before + 1);
        EXPECT_EQ(nodes->back().toString(), *c.text);
        const auto parts = scripts::movers::nodeParts(nodes->back());
        for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(parts[i], c.args[i].asDouble());
    }
}

// Cleared while it moves, the follower stands from the next step on and starts the path over
// with the first node appended; a finished path goes on with a node appended after its end.
TEST(FollowPath, ClearingStopsItAndAppendedNodesAreFollowedFromTheFirst)
{
    MoverGame game(follower(1, 727, R"(["100,200", "300,200"])", "_Loop=false", 40, 40));
    auto a = game.actor(1);
    game.steps(20);
    ASSERT_FLOAT_EQ(a->getXVelocity(), 10);
    a->say("FollowPath", "_customBlock_ClearPath", {});
    EXPECT_EQ(a->getValue("FollowPath", "_CurrentNode").asDouble(), 0);
    game.steps(1);
    EXPECT_EQ(speedOf(a), 0);
    const double x = a->getXCenter();
    game.steps(10);
    EXPECT_EQ(a->getXCenter(), x);
    a->say("FollowPath", "_customBlock_AddNode", {Value(x), Value(150)});
    game.steps(1);
    EXPECT_FLOAT_EQ(a->getYVelocity(), -10);
    EXPECT_NEAR(a->getXVelocity(), 0, 1e-5);
    game.steps(150);
    EXPECT_EQ(a->getYCenter(), 150);
    EXPECT_EQ(a->getValue("FollowPath", "_CurrentNode").asDouble(), 1);
    a->say("FollowPath", "_customBlock_AddNodeWithCustomSpeed", {Value(x + 30), Value(150), Value(30)});
    game.steps(1);
    EXPECT_FLOAT_EQ(a->getXVelocity(), 30);
}

// By the corner: Jump to Start puts the top-left corner on the first node, and each node is
// reached by that corner. Without Jump to Start the actor starts where it was placed and goes to
// node 0 first. A first node that is no place leaves it where it stands.
TEST(FollowPath, SteersItsRowsReferencePointOntoTheNodes)
{
    MoverGame game(follower(1, 729, R"(["100,100", "140,120"])", "_Loop=false", 40, 40) +
                   follower(2, 727, R"(["100,300", "140,300"])", "_Loop=false _JumptoStart=false", 40, 395) +
                   follower(3, 728, R"(["nan,500", "140,500"])", "_Loop=false", 40, 495));
    auto corner = game.actor(1), placed = game.actor(2), stays = game.actor(3);
    EXPECT_EQ(corner->getX(), 100);
    EXPECT_EQ(corner->getY(), 100);
    EXPECT_EQ(placed->getX(), 40);
    EXPECT_EQ(placed->getY(), 395);
    EXPECT_EQ(stays->getX(), 40);
    EXPECT_EQ(game.tracesWith("nan,500"), 1);
    game.steps(1);
    EXPECT_EQ(corner->getValue("FollowPathByCorner", "_CurrentNode").asDouble(), 1);
    EXPECT_EQ(placed->getValue("FollowPath", "_CurrentNode").asDouble(), 0);
    EXPECT_GT(speedOf(placed), 0) << "heading for node 0";
    game.steps(600);
    EXPECT_EQ(corner->getX(), 140);
    EXPECT_EQ(corner->getY(), 120);
    EXPECT_EQ(corner->getValue("FollowPathByCorner", "_CurrentNode").asDouble(), 2);
    EXPECT_EQ(placed->getXCenter(), 140);
    EXPECT_EQ(placed->getYCenter(), 300);
    EXPECT_EQ(placed->getValue("FollowPath", "_CurrentNode").asDouble(), 2);
    // The unusable first node was passed by; the second one reached.
    EXPECT_EQ(stays->getXCenter(), 140);
    EXPECT_EQ(stays->getYCenter(), 500);
}

} // namespace follow_path_test
