#include "support/FrontEndGame.h"

#include "scripts/frontend/Design_166_166.h"
#include "scripts/frontend/Design_62_62_LevelSelectSceneBehavior.h"
#include "support/SampleSources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace design_166_166_test {

namespace {

using scripts::Design_62_62_LevelSelectSceneBehavior;
using zorvane::lang::Value;
using CoinBoxes = zorvane::testsupport::FrontEndGame;

// World one's page (scene 16): the counter's digits, the coin box (price 3, box "1"), the tile
// it gives its place to, and the coin-holding box with its coin.
constexpr int LEFT_DIGIT = 100, RIGHT_DIGIT = 101;
constexpr int COIN_BOX = 74, NEW_TILE = 106;
constexpr int HOLDING_BOX = 79, HELD_COIN = 189;

std::string counter(CoinBoxes& t) { return t.actor(LEFT_DIGIT)->getAnimation() + t.actor(RIGHT_DIGIT)->getAnimation(); }

} // namespace

TEST(CoinCounter, ShowsTwoDigitsAndKeepsCountsOutsideThemWithinRange)
{
    struct Case {
        double count;
        const char* digits;
    };
    const Case cases[] = {{0, "00"}, {7, "07"}, {42, "42"}, {99, "99"}, {100, "99"}, {250, "99"},
                          {-3, "00"}, {4.6, "04"}, {NAN, "00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const auto [left, right] = Design_62_62_LevelSelectSceneBehavior::counterDigits(c.count);
        EXPECT_EQ(left + right, c.digits);
    }
}

TEST_F(CoinBoxes, ThePageCountsTheCoinDigitsOfEveryLevelStateLessTheSpentCoins)
{
    if (!start(16)) GTEST_SKIP() << skipReason;
    struct Case {
        std::map<std::string, Value> states;
        int spent;
        const char* shown;
    };
    const Case cases[] = {
        {{{"Level_001", Value("2,3")}, {"Level_002", Value("2,2")}}, 1, "04"},
        // Short, damaged and foreign entries add nothing, and the rest still counts.
        {{{"Level_001", Value("2,3")}, {"Level_002", Value("1")}, {"Level_004", Value("2,")}}, 0, "03"},
        {{{"Level_001", Value("2,x")}, {"Level_002", Value(9)}, {"Level_004", Value()}}, 0, "00"},
        {{{"Level_001", Value("2,3")}}, 5, "00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        auto states = zorvane::lang::makeMap();
        for (const auto& [name, value] : c.states) states->set(name, value);
        setAttribute("LevelsCompleted", Value(states));
        setAttribute("SpentCoins", Value(c.spent));
        enter(16);
        EXPECT_EQ(counter(*this), c.shown);
    }
    setAttribute("OpenedTheVault", Value(true));
    enter(16);
    EXPECT_EQ(counter(*this), "99");
}

TEST_F(CoinBoxes, ABoxIsBoughtOnlyWithEnoughCoinsAndAValidNameAndPrice)
{
    if (!start(16)) GTEST_SKIP() << skipReason;
    struct Case {
        const char* name;
        double price;
        bool bought;
    };
    const Case cases[] = {
        {"1", 3, true},  {"1", 4, false},  // four coins needed, three there
        {"9", 3, false}, {"", 3, false},   // no flag to record the purchase: the coins stay
        {"1", 150, false}, {"1", -2, false}, {"1", 2.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.price));
        auto states = zorvane::lang::makeMap();
        states->set("Level_001", Value("2,3"));
        setAttribute("LevelsCompleted", Value(states));
        setAttribute("SpentCoins", Value(0));
        setAttribute("CoinBoxUnlocked01", Value(false));
        enter(16);
        ASSERT_EQ(counter(*this), "03");
        actor(COIN_BOX)->setValue("CoinBoxBehavior", "_CoinBoxName", Value(c.name));
        actor(COIN_BOX)->setValue("CoinBoxBehavior", "_CoinTotal", Value(c.price));
        tapActor(COIN_BOX);
        run(200);
        EXPECT_EQ(attribute("CoinBoxUnlocked01").asBool(), c.bought);
        EXPECT_EQ(attribute("SpentCoins").asDouble(), c.bought ? c.price : 0);
        EXPECT_EQ(counter(*this), c.bought ? "00" : "03");
        if (c.bought) {
            EXPECT_TRUE(saved("CoinBoxUnlocked01").asBool());
            EXPECT_EQ(saved("SpentCoins").asDouble(), c.price);
        }
    }
}

TEST_F(CoinBoxes, ABoughtBoxGivesItsPlaceToItsTileWhichLeadsOn)
{
    if (!start(16)) GTEST_SKIP() << skipReason;
    auto states = zorvane::lang::makeMap();
    states->set("Level_001", Value("2,3"));
    setAttribute("LevelsCompleted", Value(states));
    enter(16);
    run(500);
    const double boxX = actor(COIN_BOX)->getXCenter();
    tapActor(COIN_BOX);
    run(1500);
    auto tile = actor(NEW_TILE);
    EXPECT_NEAR(tile->getXCenter(), boxX, 0.5);
    EXPECT_LT(actor(COIN_BOX)->getX(), 0);
    EXPECT_EQ(tile->getAnimation(), "Out");
    // The next visit finds the box bought and the tile in its place.
    enter(16);
    EXPECT_NEAR(actor(NEW_TILE)->getXCenter(), boxX, 0.5);
    run(800);
    tapActor(NEW_TILE);
    ASSERT_TRUE(runUntilScene(34, 1000));
    // The purchase made the page count again, fading its decor: every type it names exists.
    EXPECT_FALSE(game->traces.contains("doesn't exist"));
}

TEST_F(CoinBoxes, TheHoldingBoxReleasesItsCoinOnTheFirstPressOnly)
{
    if (!start(16)) GTEST_SKIP() << skipReason;
    run(800);
    auto box = actor(HOLDING_BOX);
    auto coin = actor(HELD_COIN);
    ASSERT_TRUE(box && coin);
    EXPECT_EQ(box->getAnimation(), "Out");
    tapActor(HOLDING_BOX);
    run(900);
    EXPECT_NEAR(coin->getYCenter(), box->getYCenter() - 35, 0.5);
    EXPECT_EQ(box->getAnimation(), "Out_Empty");
    const double y = coin->getYCenter();
    tapActor(HOLDING_BOX);
    run(900);
    // Bobbing by a pixel, not pushed again.
    EXPECT_NEAR(coin->getYCenter(), y, 1.5);
    EXPECT_EQ(box->getAnimation(), "Out_Empty");
}

// What a player sees of the holding box: its coin on the middle of its face; at the first tap the
// coin goes up and stands clear above the box, and the box turns dark, spent. The tap starts the
// coin's rise at the box's centre, so a coin held over the box would end within 3 px of where it
// stood, and the tap would seem to do nothing.
TEST_F(CoinBoxes, TheFirstTapSendsTheHeldCoinFromTheBoxsFaceClearAboveItAndTheBoxGoesDark)
{
    if (!start(16)) GTEST_SKIP() << skipReason;
    // Past the first visit's tutorial, which hides the box.
    setAttribute("Tutorial_LevelSelect01_Completed", Value(true));
    enter(16);
    run(800);
    auto box = actor(HOLDING_BOX);
    auto coin = actor(HELD_COIN);
    ASSERT_TRUE(box && coin);
    ASSERT_EQ(box->getAnimation(), "Out");
    ASSERT_DOUBLE_EQ(box->alpha, 1.0);
    ASSERT_DOUBLE_EQ(coin->alpha, 1.0);
    EXPECT_GE(coin->getX(), box->getX());
    EXPECT_LE(coin->getX() + coin->getWidth(), box->getX() + box->getWidth());
    EXPECT_GE(coin->getY(), box->getY());
    EXPECT_LE(coin->getY() + coin->getHeight(), box->getY() + box->getHeight());
    const double held = coin->getYCenter();
    const tools::builder::Animation* full = zorvane::testsupport::shownAnimation(*box);
    tapActor(HOLDING_BOX);
    run(900);
    ASSERT_EQ(box->getAnimation(), "Out_Empty");
    EXPECT_GE(held - coin->getYCenter(), 30);
    EXPECT_LE(coin->getY() + coin->getHeight(), box->getY() - 4) << "the coin stands clear above the box";
    EXPECT_DOUBLE_EQ(coin->alpha, 1.0);
    const tools::builder::Animation* spent = zorvane::testsupport::shownAnimation(*box);
    ASSERT_TRUE(full && spent);
    auto luma = [](uint32_t argb) { return 0.299 * ((argb >> 16) & 0xFF) + 0.587 * ((argb >> 8) & 0xFF) + 0.114 * (argb & 0xFF); };
    EXPECT_GE(luma(full->colour) - luma(spent->colour), 48) << "the spent box is dark beside the full one";
}

// The coin waits in its box without bobbing; pushed out, it starts to bob, and nothing the box
// asks of the coin's behaviour misses it.
TEST_F(CoinBoxes, TheHeldCoinBobsOnceTheBoxHasPushedItOut)
{
    if (!start(16)) GTEST_SKIP() << skipReason;
    auto coin = actor(HELD_COIN);
    ASSERT_TRUE(coin);
    auto placesOver = [&](double ms) {
        std::set<double> seen;
        for (double t = 0; t < ms; t += 10) {
            step();
            seen.insert(coin->getY());
        }
        return seen;
    };
    EXPECT_EQ(placesOver(1500).size(), 1u);
    EXPECT_FALSE(coin->getValue("CoinBehavior", "_Started").asBool());
    tapActor(HOLDING_BOX);
    run(900);
    EXPECT_TRUE(coin->getValue("CoinBehavior", "_Started").asBool());
    const std::set<double> bobbing = placesOver(1500);
    EXPECT_GE(bobbing.size(), 2u);
    EXPECT_LE(*bobbing.rbegin() - *bobbing.begin(), 1.5);
    EXPECT_FALSE(game->traces.contains("Behavior does not exist - CoinBehavior"));
}

} // namespace design_166_166_test
