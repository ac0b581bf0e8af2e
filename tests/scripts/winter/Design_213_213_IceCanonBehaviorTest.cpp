// The ice cannon on a small level: its build-ups step by step, which snowball each build-up
// shoots, its own fire on and off screen, its directions, and what many shots leave behind.
#include "scripts/winter/WinterGame.h"

#include "physics/BodyExtras.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace design_213_213_ice_canon_behavior_test {

using wintertest::ActorPtr;
using wintertest::Script;
using wintertest::WinterGame;
using zorvane::lang::Value;

namespace {

constexpr int SNOWBALL = 317;
constexpr const char* CANNON = "IceCanonBehavior";
constexpr const char* BALL = "SnowBallBehavior";

std::string cannonAt(int x, int y, const std::string& values)
{
    return "actor 1 IceCannon " + std::to_string(x) + " " + std::to_string(y) + " layer=0\n" +
           "attach 1 Design_213_213_IceCanonBehavior " + values + "\n";
}

void tell(const ActorPtr& cannon) { cannon->say(CANNON, "_customEvent_CreateSnowball", {}); }

bool shown(const ActorPtr& ball) { return ball->alpha == 1; }
bool value(const ActorPtr& ball, const char* field) { return ball->getValue(BALL, field).asBool(); }

// Every fixture of the snowball collides as a snowball.
bool inSnowballGroup(const ActorPtr& ball)
{
    if (!ball->getBody() || !ball->getBody()->GetFixtureList()) return false;
    for (b2Fixture* f = ball->getBody()->GetFixtureList(); f; f = f->GetNext())
        if (physics::fixtureGroup(f) != 18) return false;
    return true;
}

// What the cannon and its snowballs did, as it stands now (step 0) and after each step up to
// `last`: each snowball made, each look of the cannon, each snowball shown (shot) and put into
// play.
std::vector<std::string> timeline(WinterGame& game, int last)
{
    std::vector<std::string> seen;
    auto cannon = game.actor(1);
    std::string look;
    std::vector<ActorPtr> balls;
    std::vector<bool> wasShown, wasInPlay;
    for (int step = 0; step <= last; ++step) {
        if (step > 0) game.steps(1);
        const std::string tag = std::to_string(step) + " ";
        for (const auto& ball : game.live(SNOWBALL)) {
            if (std::find(balls.begin(), balls.end(), ball) != balls.end()) continue;
            balls.push_back(ball);
            wasShown.push_back(false);
            wasInPlay.push_back(false);
            seen.push_back(tag + "made");
        }
        if (cannon->getAnimation() != look) seen.push_back(tag + (look = cannon->getAnimation()));
        for (std::size_t i = 0; i < balls.size(); ++i) {
            if (!wasShown[i] && shown(balls[i])) seen.push_back(tag + "shot"), wasShown[i] = true;
            if (!wasInPlay[i] && value(balls[i], "_Active")) seen.push_back(tag + "in play"), wasInPlay[i] = true;
        }
    }
    return seen;
}

} // namespace

// A build-up runs 2 s to the shot and 2.6 s to the last recoil look. Its timers count from the
// step after the one they are made in, except that a timer made while the step's timers run is
// counted down in that same step already and so runs one step early. Told between steps, a
// build-up keeps its times to the step, up to the snowball's coming into play 200 ms after the
// shot, which the shot's timer makes. The cannon's own fire (every 3 s from the first step) is a
// timer: each of its build-ups runs a step early.
TEST(IceCannon, BuildsUpAndShootsOnTheStepItsTimersSay)
{
    struct Case {
        const char* name;
        std::string values;
        bool told;
        int last;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"its own fire", "_TimeBetweenShots=3", false, 600,
         {"0 Normal", "1 made", "1 AfterShotB", "20 Normal", "30 Loading", "200 Shot", "200 shot", "219 in play",
          "230 AfterShotB", "240 Normal", "250 AfterShotA", "260 Normal", "300 made", "300 AfterShotB", "319 Normal",
          "329 Loading", "499 Shot", "499 shot", "518 in play", "529 AfterShotB", "539 Normal", "549 AfterShotA",
          "559 Normal", "600 made", "600 AfterShotB"}},
        {"told before the first step", "_ActiveFromStart=false", true, 400,
         {"0 made", "0 AfterShotB", "20 Normal", "30 Loading", "200 Shot", "200 shot", "219 in play", "230 AfterShotB",
          "240 Normal", "250 AfterShotA", "260 Normal"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WinterGame game(cannonAt(20, 100, c.values));
        if (c.told) tell(game.actor(1));
        EXPECT_EQ(timeline(game, c.last), c.expected);
    }
}

// Told twice within 2 s (the cannon moved between the two, so the two hidden snowballs do not
// touch), each build-up shoots the snowball it made: the first one at 2 s, the second 500 ms
// later, each once. None is left hidden at the muzzle.
TEST(IceCannon, OverlappingBuildUpsEachShootTheirOwnSnowball)
{
    WinterGame game(cannonAt(20, 100, "_ActiveFromStart=false"));
    auto cannon = game.actor(1);
    tell(cannon);
    game.steps(50);
    cannon->setY(300);
    tell(cannon);
    auto balls = game.live(SNOWBALL);
    ASSERT_EQ(balls.size(), 2u);
    const ActorPtr first = balls[0]->getY() < 200 ? balls[0] : balls[1];
    const ActorPtr second = first == balls[0] ? balls[1] : balls[0];
    EXPECT_EQ(cannon->getValue(CANNON, "_NewSnowball").as<zorvane::models::Actor>(), second);

    game.steps(150);
    EXPECT_TRUE(shown(first) && value(first, "_Moving") && value(first, "_Shooting"));
    EXPECT_TRUE(inSnowballGroup(first));
    EXPECT_FALSE(shown(second) || value(second, "_Moving")) << "the first build-up shot the second snowball";

    game.steps(19);
    EXPECT_TRUE(value(first, "_Active"));
    EXPECT_FALSE(value(first, "_Shooting"));
    EXPECT_FALSE(value(second, "_Active"));

    game.steps(31);
    EXPECT_TRUE(shown(second) && value(second, "_Moving") && value(second, "_Shooting"));
    EXPECT_TRUE(inSnowballGroup(second));
    EXPECT_FALSE(value(first, "_Shooting")) << "a second boost for the first snowball";
    game.steps(19);
    EXPECT_TRUE(value(second, "_Active"));
    for (const auto& ball : game.live(SNOWBALL)) EXPECT_TRUE(shown(ball));
}

// A snowball recycled during its build-up (the hero touched it) and taken from the pool again
// for someone else is not shot by the build-up that made it first.
TEST(IceCannon, DoesNotShootASnowballThatWasRecycledMeanwhile)
{
    WinterGame game(cannonAt(20, 100, "_ActiveFromStart=false"));
    auto cannon = game.actor(1);
    tell(cannon);
    game.steps(100);
    auto made = game.live(SNOWBALL).at(0);
    Script::recycleActor(made);
    auto other = game.create(SNOWBALL, 200, 300);
    ASSERT_EQ(other, made) << "the pool hands out the same actor";
    game.steps(150);
    EXPECT_FALSE(value(other, "_Moving") || value(other, "_Shooting") || value(other, "_Active"));
    EXPECT_EQ(other->getXVelocity(), 0);
    EXPECT_EQ(game.playing(585), 1) << "the cannon still fires its empty shot";
}

// Off screen the cannon skips its own shots but keeps their rhythm; once the level is finished
// it makes none of its own, while a told build-up still runs. A cannon that dies during a
// build-up leaves its snowball hidden where it was made, and told afterwards makes none.
TEST(IceCannon, FiresByItselfOnlyOnScreenAndUntilTheLevelIsFinished)
{
    WinterGame game(cannonAt(400, 100, "_TimeBetweenShots=1"));
    auto cannon = game.actor(1);
    game.steps(250);
    EXPECT_TRUE(game.live(SNOWBALL).empty());
    cannon->setX(20);
    game.steps(49);
    EXPECT_TRUE(game.live(SNOWBALL).empty());
    game.steps(1);
    EXPECT_EQ(game.live(SNOWBALL).size(), 1u) << "the shot of the first second's rhythm at step 300";
    EXPECT_EQ(game.playing(584), 1);

    Script::setValueForScene("LevelBehavior", "_LevelFinished", Value(true));
    game.steps(300);
    EXPECT_EQ(game.live(SNOWBALL).size(), 1u);
    tell(cannon);
    EXPECT_EQ(game.live(SNOWBALL).size(), 2u);

    auto hidden = cannon->getValue(CANNON, "_NewSnowball").as<zorvane::models::Actor>();
    Script::recycleActor(cannon);
    game.steps(300);
    ASSERT_TRUE(hidden && hidden->isAlive());
    EXPECT_EQ(hidden->alpha, 0);
    EXPECT_FALSE(value(hidden, "_Moving"));
    EXPECT_EQ(hidden->getXVelocity(), 0);
    // Told when it is gone, it makes nothing.
    const std::size_t before = game.live(SNOWBALL).size();
    tell(cannon);
    EXPECT_EQ(game.live(SNOWBALL).size(), before);
}

// "right" shoots right from x + 46; "left" mirrors the cannon and shoots a mirrored snowball
// from x - 16; any other text shoots left the same way without mirroring the cannon. The
// snowball takes the cannon's speeds when it is made.
TEST(IceCannon, ShootsRightOnlyForRightAndMirrorsItselfOnlyForLeft)
{
    struct Case {
        const char* direction;
        double cannonScale;
        double ballX;
        double ballScale;
        double velocity;
    };
    for (const Case& c : {Case{"right", 1, 146, 1, 15}, Case{"left", -1, 84, -1, -15}, Case{"Left", 1, 84, -1, -15}}) {
        SCOPED_TRACE(c.direction);
        WinterGame game(cannonAt(100, 100, std::string("_ActiveFromStart=false _ShotDirection=") + c.direction));
        auto cannon = game.actor(1);
        EXPECT_EQ(cannon->realScaleX, c.cannonScale);
        tell(cannon);
        auto ball = game.live(SNOWBALL).at(0);
        EXPECT_EQ(ball->getX(), c.ballX);
        EXPECT_EQ(ball->getY(), 120);
        EXPECT_EQ(ball->realScaleX, c.ballScale);
        EXPECT_LT(ball->getZIndex(), cannon->getZIndex());
        cannon->setValue(CANNON, "_SnowballSpeed", Value(20));
        game.steps(201);
        EXPECT_NEAR(ball->getXVelocity(), c.velocity, 1e-4);
    }
}

// A said build-up is dropped while the behaviour is disabled; its own timers go on. Times
// without a finite length in milliseconds are refused with a trace and leave the cannon waiting
// to be told.
TEST(IceCannon, DisabledItIgnoresBeingToldAndRefusesTimesWithoutAFiniteLength)
{
    WinterGame game({cannonAt(20, 100, "_TimeBetweenShots=1"), cannonAt(20, 100, "_TimeBetweenShots=1"),
                     cannonAt(20, 100, "_TimeToStart=1e308")});
    auto cannon = game.actor(1);
    cannon->disableBehavior(CANNON);
    tell(cannon);
    EXPECT_TRUE(game.live(SNOWBALL).empty());
    game.steps(101);
    EXPECT_EQ(game.live(SNOWBALL).size(), 2u) << "the first step's shot and the one a second later";

    game.enter(2);
    // Read when its own fire starts, at the first step.
    game.actor(1)->setValue(CANNON, "_TimeBetweenShots", Value(std::nan("")));
    game.steps(400);
    EXPECT_EQ(game.live(SNOWBALL).size(), 1u) << "only the first shot";
    EXPECT_EQ(game.traced("IceCanonBehavior: a TimeBetweenShots below one step or without a finite length refused; the cannon fires only when told"), 1);

    game.enter(3);
    game.steps(400);
    EXPECT_TRUE(game.live(SNOWBALL).empty());
    EXPECT_EQ(game.traced("IceCanonBehavior: a TimeToStart without a finite length refused; the cannon waits to be told"), 1);
    tell(game.actor(1));
    EXPECT_EQ(game.live(SNOWBALL).size(), 1u);
}

// A cannon shooting every 2.5 s for a minute onto a floor, its snowballs rolling into a wall and
// bursting: what is alive in the level stays as much at the end as after the first shots, and
// no hidden snowball stays behind.
TEST(IceCannon, LiveActorsStayFlatOverManySnowballs)
{
    WinterGame game(cannonAt(20, 320, "_TimeBetweenShots=2.5") + "actor 2 Floor 0 380 layer=0\nactor 3 Wall 280 316 layer=0\n",
                    "0,25");
    std::vector<std::size_t> counts;
    for (int shot = 0; shot < 24; ++shot) {
        game.steps(250);
        counts.push_back(game.liveActors());
    }
    const std::size_t early = *std::max_element(counts.begin() + 2, counts.begin() + 8);
    const std::size_t late = *std::max_element(counts.end() - 6, counts.end());
    EXPECT_LE(late, early) << ::testing::PrintToString(counts);
    std::size_t hidden = 0;
    for (const auto& ball : game.live(SNOWBALL)) hidden += ball->alpha == 0;
    EXPECT_LE(hidden, 1u) << "only the build-up under way";
    EXPECT_GE(game.traced("Snowball killed"), 20);
}

} // namespace design_213_213_ice_canon_behavior_test
