// The wing boss in a small arena: its intro and push enemies, its pupils and eye height, its
// hits with their debounce, frame pulse, wobbles and bursts, its second state's first form and
// its defeat. A time that a chain of timers reaches is checked within 10 ms per link of the chain
// (a timer started by another comes one logic step early).
#include "scripts/bosses/wing/WingGame.h"

#include "scripts/frontend/MenuSupport.h"
#include "scripts/level/LevelSupport.h"

#include "zorvane/models/Actor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace design_262_262_boss03_behavior_test {

using wingtest::ActorPtr;
using wingtest::WingGame;
using zorvane::behavior::Script;
using zorvane::lang::Value;

namespace {

constexpr const char* BOSS = "Boss03Behavior";

ActorPtr pupil(WingGame& game, const char* which) { return scripts::menu::actorOf(game.bossValue(BOSS, which)); }

// Past the intro: the boss shows "Yellow" 2.2 s after the start.
void pastIntro(WingGame& game) { ASSERT_TRUE(game.until([&] { return game.boss()->getAnimation() == "Yellow"; }, 300)); }

// The boss in `state` past the intro: the idle state as it is, an attack state started as a hit
// starts it, from the shut boss.
void enterState(WingGame& game, int state)
{
    pastIntro(game);
    if (state == 0) return;
    game.boss()->setAnimation("Closed");
    game.boss()->setValue(BOSS, "_CurrentBossState", Value(double(state)));
    game.boss()->say(BOSS, "_customEvent_State" + std::to_string(state), {});
}

const std::vector<std::string> OPEN_FORMS = {"Yellow", "Green", "Red", "Half_A", "Half_B"};
constexpr std::string_view CLOSING = "_Closing";
bool shut(const std::string& form) { return form == "Closed" || form.starts_with("Transform_"); }
bool warning(const std::string& form) { return form.ends_with(CLOSING); }

} // namespace

// Shut until 2.1 s, then "Transform_Yellow", "Yellow" with the intro's colour and visible pupils
// at 2.2 s, with the first push enemy; another every 11 s after it, each in lane 3 (from the
// left, its right edge at the view's left edge) or lane 4 (from the right edge), at y 620.
TEST(WingBoss, OpensAfterItsIntroAndSendsAPushEnemyEveryElevenSeconds)
{
    WingGame game(wingtest::arena(735));
    EXPECT_EQ(game.boss()->getAnimation(), "Closed");
    EXPECT_EQ(pupil(game, "_PupilA")->alpha, 0);
    ASSERT_TRUE(game.until([&] { return game.boss()->getAnimation() == "Transform_Yellow"; }, 300));
    EXPECT_NEAR(game.clock, 2100, 20);
    pastIntro(game);
    EXPECT_NEAR(game.clock, 2200, 30);
    EXPECT_EQ(game.background(), 0xE0E6B5);
    const int firstAt = game.clock;
    std::vector<int> sent;
    // An enemy is new when it was not there a step before, or has jumped back to a lane's start
    // (the pool hands the same actor out again).
    std::vector<std::pair<ActorPtr, double>> before;
    while (game.clock < firstAt + 3 * 11000 + 100) {
        std::vector<std::pair<ActorPtr, double>> now;
        for (const auto& e : game.live(394)) {
            now.emplace_back(e, e->getX());
            const bool known = std::any_of(before.begin(), before.end(), [&](const auto& b) {
                return b.first == e && std::abs(b.second - e->getX()) < 50;
            });
            if (known) continue;
            sent.push_back(game.clock - firstAt);
            const bool left = game.bossValue(BOSS, "_RandomNumber").asDouble() == 3;
            EXPECT_EQ(e->getX(), left ? -e->getWidth() : 320);
            EXPECT_EQ(e->getY(), 620);
            EXPECT_EQ(e->getValue("PushEnemyBehavior", "_Speed").asDouble(), left ? 5 : -5);
            EXPECT_TRUE(e->getValue("PushEnemyBehavior", "_BossStage").asBool());
        }
        before = now;
        game.run(10);
    }
    ASSERT_EQ(sent.size(), 4u);
    for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_NEAR(sent[i], 11000 * int(i), 20) << i;
}

// A number in the boss's data that is not finite, or lies far beyond the screen, is refused and
// the field keeps its own behaviour's default: the sub-state's default picks the wing boss's red
// form first (1) and the kamikaze wing boss's yellow form first (0).
TEST(WingBoss, NumbersOutOfReachInItsDataFallBackToTheirDefaults)
{
    constexpr int WING = 735, KAMIKAZE = 736;
    struct Case {
        int boss;
        const char* field;
        Value written;
        double fallback;
    };
    // The data carries numbers as written; a text in a number field reads as the number it spells.
    const Value nan(std::string("nan")), inf(std::string("inf")), minusInf(std::string("-inf"));
    const Case cases[] = {{WING, "_CurrentBossStateB", nan, 1},
                          {WING, "_CurrentBossStateB", inf, 1},
                          {WING, "_CurrentBossStateB", minusInf, 1},
                          {WING, "_CurrentBossStateB", Value(1e300), 1},
                          {WING, "_FloatSpeed", nan, 1},
                          {WING, "_Offset", nan, 6},
                          {WING, "_MinimumSpeed", nan, 5},
                          {WING, "_MaximumSpeed", inf, 10},
                          {WING, "_CurrentBossState", nan, 0},
                          {WING, "_CurrentKamikazeHole", Value(-1e300), 0},
                          {KAMIKAZE, "_CurrentBossStateB", nan, 0},
                          {KAMIKAZE, "_FloatSpeed", inf, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.boss) + " " + c.field + " = " + c.written.toString());
        // The text writes a stand-in that the built data then carries as the value under test.
        auto built = wingtest::wingGame({wingtest::arena(c.boss, std::string(c.field) + "=12345")});
        int replaced = 0;
        for (auto& actor : built.scenes.at(0).actors)
            for (auto& snippet : actor.snippets)
                for (auto& property : snippet.properties)
                    if (property.value.isNumber() && property.value.asDouble() == 12345) {
                        property.value = c.written;
                        ++replaced;
                    }
        ASSERT_EQ(replaced, 1);
        WingGame game(built);
        EXPECT_EQ(game.bossValue(c.boss == WING ? BOSS : "Boss03KamikazeBehavior", c.field).asDouble(), c.fallback);
        EXPECT_TRUE(game.game->traces.contains("refused")) << "the value did not reach the boss as a number";
    }
}

// Wherever the hero stands, a pupil sits 8 px from its home toward him (also when he stands on
// it: straight right). The home's height follows the boss: 35 px under its top with "Up", 104
// with "Down", and stays where it was with any other text.
TEST(WingBoss, PupilsLookAtTheHeroFromTheirHomesAtTheHeightTheEyePositionSays)
{
    WingGame game(wingtest::arena(735));
    auto hero = game.actor(WingGame::HERO);
    auto a = pupil(game, "_PupilA");
    game.steps(1);
    const double homeX = game.bossValue(BOSS, "_EyeHomeX").asDouble();
    const double homeY = game.bossValue(BOSS, "_EyeHomeY").asDouble();
    struct Case {
        double x, y;
    };
    for (const Case& c : {Case{1000, homeY}, Case{homeX, 900}, Case{-500, -500}, Case{homeX, homeY}}) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        hero->setX(c.x);
        hero->setY(c.y);
        game.steps(1);
        const double dx = a->getX(false) - homeX, dy = a->getY(false) - homeY;
        EXPECT_NEAR(std::hypot(dx, dy), 8, 1e-6);
        const double toward = std::atan2(c.y - homeY, c.x - homeX);
        EXPECT_NEAR(std::atan2(dy, dx), toward, 1e-6);
    }
    struct Height {
        const char* eyes;
        double below; // px under the boss's top; negative: the home stays where it was
    };
    for (const Height& h : {Height{"Up", 35}, Height{"Down", 104}, Height{"Sideways", -1}, Height{"", -1}}) {
        SCOPED_TRACE(h.eyes);
        game.boss()->setValue(BOSS, "_EyeHomeY", Value(7.0));
        game.boss()->setValue(BOSS, "_EyePosition", Value(h.eyes));
        game.steps(1);
        const double expected = h.below < 0 ? 7 : game.boss()->getY() + h.below;
        EXPECT_EQ(game.bossValue(BOSS, "_EyeHomeY").asDouble(), expected);
        EXPECT_EQ(game.bossValue(BOSS, "_EyeHomeBY").asDouble(), h.below < 0 ? game.bossValue(BOSS, "_EyeHomeBY").asDouble() : expected);
    }
}

// A hit turns the boss 8 degrees per contact point, away from the side the point lies on, and
// back in two 4-degree steps 600 and 700 ms later; the burst (six puffs, six pieces) is made once,
// around the last point; a hit without points bursts where the last hit was. Each hit shows the
// form's hit version, hides the pupils' half size until the form change and starts state 1.
TEST(WingBoss, AHitWobblesOncePerContactPointAndBurstsAtTheLastOne)
{
    struct Case {
        std::vector<std::pair<double, double>> points;
        double degrees; // the turn right after the hit
    };
    const Case cases[] = {
        {{{200, 580}}, 8},
        {{{100, 580}}, -8},
        {{{200, 580}, {210, 580}, {50, 580}}, 8},
        {{}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points.size());
        WingGame game(wingtest::arena(735));
        pastIntro(game);
        auto boss = game.boss();
        boss->setValue(BOSS, "_XofCollision", Value(111.0));
        boss->setValue(BOSS, "_YofCollision", Value(555.0));
        game.touch(game.actor(WingGame::HERO), c.points);
        EXPECT_NEAR(boss->getAngleInDegrees(), c.degrees, 1e-6);
        EXPECT_EQ(boss->getAnimation(), "Yellow_HIT");
        EXPECT_EQ(game.bossValue(BOSS, "_CurrentBossState").asDouble(), 1);
        const double x = c.points.empty() ? 111 : c.points.back().first, y = c.points.empty() ? 555 : c.points.back().second;
        for (int type : {33, 245}) {
            auto pieces = game.live(type);
            ASSERT_EQ(pieces.size(), 6u) << type;
            for (const auto& p : pieces) EXPECT_NEAR(std::hypot(p->getXCenter() - x, p->getYCenter() - y), 6, 1.0);
        }
        game.run(590);
        EXPECT_NEAR(boss->getAngleInDegrees(), c.degrees, 1e-6);
        game.run(120);
        EXPECT_NEAR(boss->getAngleInDegrees(), 0, 1e-6);
    }
}

// A hero who stays against the boss is hit again as soon as the debounce ends, 2000 ms after the
// last hit; a contact with a shell shape (another group than the boss's) only pulses the frame,
// again each time the pulse has released its guard.
TEST(WingBoss, HitsUnderALastingContactComeTwoSecondsApartAndTheShellOnlyPulses)
{
    WingGame game(wingtest::arena(735));
    auto hero = game.actor(WingGame::HERO);
    auto frame = game.actor(90);
    // The shut boss: its shape is the shell's.
    b2Fixture* shell = game.boss()->getBody()->GetFixtureList();
    ASSERT_TRUE(shell);
    int pulses = 0;
    for (int i = 0; i < 100; ++i) {
        const bool before = game.level("_FrameIsScaling").asBool();
        game.touch(hero, {{150, 580}}, shell);
        if (!before && game.level("_FrameIsScaling").asBool()) ++pulses;
        game.run(10);
    }
    EXPECT_EQ(pulses, 5);
    EXPECT_EQ(game.bossValue(BOSS, "_CurrentBossState").asDouble(), 0);
    EXPECT_FALSE(game.bossValue(BOSS, "_EyeJustHit").asBool());
    EXPECT_EQ(game.playing(610), 0);

    pastIntro(game);
    std::vector<int> hits;
    const int start = game.clock;
    double state = 0;
    while (game.clock < start + 4500) {
        game.touch(hero, {{150, 580}});
        if (game.bossValue(BOSS, "_CurrentBossState").asDouble() != state) {
            state = game.bossValue(BOSS, "_CurrentBossState").asDouble();
            hits.push_back(game.clock - start);
        }
        game.run(10);
    }
    EXPECT_EQ(hits, (std::vector<int>{0, 2000, 4000}));
    EXPECT_EQ(frame->getAnimation(), "Yellow");
    EXPECT_EQ(hero->getValue("PlayerBehavior", "_NewSpeeds").asDouble(), 3);
    EXPECT_EQ(hero->getValue("PlayerBehavior", "_MovingAnimation").toString(), "Running_3");
}

// State 2 starts with the red form, pupils hidden, when the sub-state is 1 (its default), and
// with the yellow form and both pupils shown when it is 0; the state's look comes with it.
TEST(WingBoss, TheSecondStatesFirstFormFollowsTheSubState)
{
    struct Case {
        double subState;
        const char* form;
        double pupils;
    };
    for (const Case& c : {Case{1, "Red", 0}, Case{0, "Yellow", 1}}) {
        SCOPED_TRACE(c.form);
        WingGame game(wingtest::arena(735));
        pastIntro(game);
        // The intro's pupil fade is over.
        game.run(200);
        auto boss = game.boss();
        boss->setValue(BOSS, "_CurrentBossState", Value(2.0));
        boss->setValue(BOSS, "_CurrentBossStateB", Value(c.subState));
        boss->say(BOSS, "_customEvent_State2", {});
        EXPECT_EQ(pupil(game, "_PupilA")->alpha, 0);
        ASSERT_TRUE(game.until([&] { return boss->getAnimation() == std::string("Transform_") + c.form; }, 40));
        ASSERT_TRUE(game.until([&] { return boss->getAnimation() == c.form; }, 15));
        EXPECT_EQ(pupil(game, "_PupilA")->alpha, c.pupils);
        EXPECT_EQ(pupil(game, "_PupilB")->alpha, c.pupils);
        game.run(20);
        EXPECT_EQ(game.background(), 0xF6B47F);
        EXPECT_EQ(game.actor(90)->getAnimation(), "Blue");
        // Shut again at 2.4 s.
        ASSERT_TRUE(game.until([&] { return boss->getAnimation() == "Closed"; }, 250));
    }
}

// In the idle state and in each attack state, every form that takes a hit blinks its closing
// warning ("<form>_Closing") for 0.7 s or more right before the shell shows; none shuts unwarned.
TEST(WingBoss, EveryFormThatShutsBlinksItsWarningForSevenTenthsOfASecondFirst)
{
    for (int state : {0, 1, 2, 3}) {
        SCOPED_TRACE(state);
        WingGame game(wingtest::arena(735));
        enterState(game, state);
        auto boss = game.boss();
        std::string form = boss->getAnimation();
        int since = game.clock, warned = 0;
        for (const int end = game.clock + 13500; game.clock < end;) {
            game.run(10);
            const std::string now = boss->getAnimation();
            if (now == form) continue;
            if (warning(now)) {
                EXPECT_EQ(now, form + std::string(CLOSING)) << "at " << game.clock;
            }
            if (shut(now)) {
                const bool open = std::count(OPEN_FORMS.begin(), OPEN_FORMS.end(), form) > 0;
                EXPECT_FALSE(open) << form << " shut unwarned at " << game.clock;
                if (warning(form)) {
                    EXPECT_GE(game.clock - since, 690) << form << " at " << game.clock;
                    ++warned;
                }
            }
            form = now;
            since = game.clock;
        }
        EXPECT_GE(warned, 2);
    }
}

// A throw that reaches the boss while it blinks its warning is a hit like any other: the state
// moves on and the boss shows its form's hit look (red has none and stays red).
TEST(WingBoss, AHitOnAClosingWarningCountsAndShowsItsFormsHitLook)
{
    const std::map<std::string, std::string> HIT_LOOK = {{"Yellow_Closing", "Yellow_HIT"}, {"Green_Closing", "Green_HIT"},
                                                         {"Red_Closing", "Red"},           {"Half_A_Closing", "Half_A_HIT"},
                                                         {"Half_B_Closing", "Half_B_HIT"}};
    for (int state : {0, 1, 2, 3}) {
        SCOPED_TRACE(state);
        WingGame game(wingtest::arena(735));
        enterState(game, state);
        auto boss = game.boss();
        ASSERT_TRUE(game.until([&] { return warning(boss->getAnimation()); }, 1000));
        const std::string form = boss->getAnimation();
        game.run(600);
        ASSERT_EQ(boss->getAnimation(), form);
        game.touch(game.actor(WingGame::HERO), {{150, 580}});
        EXPECT_EQ(game.bossValue(BOSS, "_CurrentBossState").asDouble(), state + 1);
        EXPECT_EQ(boss->getAnimation(), HIT_LOOK.at(form));
    }
}

// The fifth hit: the boss fades as its wings break, the background steps through the state
// colours every 500 ms and ends on state 2's, the push enemies go at 1 s, eight butterflies fly
// out, the hero floats to the middle of the view, and `GoalEvent_Boss` is said once, 8.43 s
// after the hit.
TEST(WingBoss, TheFifthHitRunsTheDefeatToOneGoalEvent)
{
    WingGame game(wingtest::arena(735));
    pastIntro(game);
    auto boss = game.boss();
    auto hero = game.actor(WingGame::HERO);
    boss->setValue(BOSS, "_CurrentBossState", Value(4.0));
    ASSERT_FALSE(game.live(394).empty());
    game.touch(hero, {{150, 580}});
    const int hitAt = game.clock;
    EXPECT_TRUE(game.bossValue(BOSS, "_Completed").asBool());
    EXPECT_EQ(boss->getAnimation(), "BodyOnly");
    EXPECT_EQ(game.live(400).size(), 1u);
    EXPECT_EQ(game.live(371).size() + game.live(373).size() + game.live(375).size() + game.live(377).size(), 8u);
    EXPECT_EQ(game.background(), 0xD58677);
    EXPECT_EQ(boss->getAngleInDegrees(), 0); // no wobble on the last hit
    std::vector<std::pair<int, int64_t>> colours = {{0, game.background()}};
    int goalAt = -1;
    while (game.clock < hitAt + 12000) {
        game.run(10);
        if (colours.empty() || colours.back().second != game.background()) colours.emplace_back(game.clock - hitAt, game.background());
        if (goalAt < 0 && game.level("_GoalEvents").asDouble() > 0) goalAt = game.clock - hitAt;
        if (game.clock - hitAt == 1100) {
            EXPECT_TRUE(game.live(394).empty());
            EXPECT_FALSE(game.level("_Butterflies").asBool());
        }
    }
    const std::vector<std::pair<int, int64_t>> expected = {{0, 0xD58677}, {500, 0xB1C987},  {1000, 0xDBCCF0}, {1500, 0xB1C987},
                                                          {2000, 0xF6B47F}, {2500, 0xDBCCF0}, {3000, 0xB1C987},
                                                          {3500, 0xF6B47F}};
    ASSERT_EQ(colours.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(colours[i].first, expected[i].first, 10 * int(i)) << i;
        EXPECT_EQ(colours[i].second, expected[i].second) << i;
    }
    EXPECT_NEAR(goalAt, 8430, 80);
    EXPECT_EQ(game.level("_GoalEvents").asDouble(), 1);
    EXPECT_NEAR(hero->getXCenter(), Script::getScreenXCenter(), 1);
    EXPECT_NEAR(hero->getYCenter(), Script::getScreenYCenter(), 1);
    EXPECT_EQ(hero->getAnimation(), "Standing");
    EXPECT_EQ(boss->alpha, 0);
}

// Push enemies that cross the view and leave it are recycled with their regions: over ten waves
// the scene holds as many regions and live actors at each wave as at the first.
TEST(WingBoss, RegionsAndLiveActorsStayFlatOverManyPushEnemyWaves)
{
    WingGame game(wingtest::arena(735));
    pastIntro(game);
    game.run(5000);
    const std::size_t regions = game.engine().regions.size(), actors = game.engine().allActors.size();
    EXPECT_EQ(game.live(394).size(), 1u);
    for (int wave = 1; wave <= 10; ++wave) {
        game.run(11000);
        SCOPED_TRACE(wave);
        EXPECT_EQ(game.engine().regions.size(), regions);
        EXPECT_EQ(game.engine().allActors.size(), actors);
        EXPECT_EQ(game.live(394).size(), 1u);
    }
}

} // namespace design_262_262_boss03_behavior_test
