// What a player reads off a level's end card as the stage draws it: the three states of its
// coins apart at a glance, and the coin total under "COINS" as the card's main figure.
#include "scripts/level/LevelRun.h"

#include "zorvane/behavior/Script.h"
#include "zorvane/lang/ValueMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace end_card_looks_test {

using levelrun::ActorPtr;
using levelrun::LevelRun;
using zorvane::behavior::Script;
using zorvane::lang::Value;

namespace {

struct Colour {
    int r = 0, g = 0, b = 0;
};

Colour colourOf(uint32_t argb) { return {int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF)}; }
int distance(Colour a, Colour b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
int spread(Colour c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }
double luma(Colour c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }
std::string text(Colour c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

ActorPtr sceneActor(const std::string& field) { return Script::getValueForScene("LevelBehavior", field).as<zorvane::models::Actor>(); }

// The card's actors named by `fieldsAndLooks`, each showing the animation beside its name and
// grown to its full size; none, with a failure, when one does not.
std::vector<ActorPtr> settledActors(std::initializer_list<std::pair<const char*, const char*>> fieldsAndLooks)
{
    std::vector<ActorPtr> found;
    for (const auto& [field, look] : fieldsAndLooks) {
        auto a = sceneActor(field);
        if (!a || a->getAnimation() != look || std::abs(a->realScaleX - 1) > 1e-9) {
            ADD_FAILURE() << field << (a ? " shows " + a->getAnimation() + " at scale " + std::to_string(a->realScaleX) : " is missing")
                          << ", not " << look << " at its full size";
            return {};
        }
        found.push_back(a);
    }
    return found;
}

} // namespace

// Level 1's end card, settled: one coin stored by an earlier run and two taken in this one, so
// that coin 1 shows "Cleared", coin 2 was placed in this run and coin 3 stays empty; the total is
// 8 ("08"): the other levels' 6 and this level's new best of 2.
struct SettledCard {
    LevelRun run{1};
    platform::image::PixelImagePtr stage;

    SettledCard()
    {
        if (!run.game) return;
        auto levels = run.attribute("LevelsCompleted").map();
        if (!levels) return;
        levels->set("Level_001", Value("2,1"));
        levels->set("Level_002", Value("2,3"));
        levels->set("Level_025", Value("2,3"));
        run.frame();
        Script::setValueForScene("LevelBehavior", "_CoinsCollected", Value(2));
        Script::shoutToScene("_customEvent_GoalEvent");
        // The second coin's count-up has pulsed the counter by 5 s after the goal; the end cover
        // comes at 6.1 s.
        for (int i = 0; i < 560; ++i) run.frame();
        stage = run.game->render();
    }
    // The stage's colour at the view point (x, y).
    Colour at(double x, double y) const
    {
        return colourOf(stage->getPixel32(static_cast<int>(x - Script::getScreenX()), static_cast<int>(y - Script::getScreenY())));
    }
};

class EndCardLooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!card.run.game) GTEST_SKIP() << "this build makes no sample pack";
        ASSERT_TRUE(card.stage);
    }
    SettledCard card;
};

// Taken in this run, a bright gold coin; taken in an earlier run, a grey one; not taken, an empty
// ring with the card showing through it. Each stands apart from the card's gold and from the
// others. (The grey coin was a dull gold, 160,138,90, and the empty one the coin darkened to
// 169,136,67: on the card's 225,181,89 the two read alike, and this run's coin was gold on gold.)
TEST_F(EndCardLooks, ItsThreeCoinStatesStandApartOnTheCard)
{
    const auto coins = settledActors({{"_EndOfLevelCoin1", "Cleared"}, {"_EndOfLevelCoin2", "CoinPlaced"}, {"_EndOfLevelCoin3", "Outline"}});
    ASSERT_EQ(coins.size(), 3u);
    const ActorPtr &earlier = coins[0], &now = coins[1], &empty = coins[2];
    // The card beside the coins: above the middle one's shoulder, clear of all three.
    const Colour ground = card.at(now->getXCenter(), now->getY() - 6);
    const Colour grey = card.at(earlier->getXCenter(), earlier->getYCenter());
    const Colour gold = card.at(now->getXCenter(), now->getYCenter());
    const Colour hollow = card.at(empty->getXCenter(), empty->getYCenter());
    // The ring's body, between its hole and its rim, left of the middle.
    const Colour ring = card.at(empty->getXCenter() - empty->getHeight() * 0.38, empty->getYCenter());
    SCOPED_TRACE("card " + text(ground) + ", earlier " + text(grey) + ", this run " + text(gold) + ", empty " + text(hollow) + " in a ring of " +
                 text(ring));
    EXPECT_LE(spread(grey), 24) << "the earlier coin is grey";
    EXPECT_GE(distance(grey, ground), 60) << "the earlier coin stands off the card";
    EXPECT_TRUE(gold.r >= gold.g && gold.g >= gold.b && spread(gold) >= 0x90) << "this run's coin is a strong gold";
    EXPECT_GE(distance(gold, ground), 60) << "this run's coin stands off the card";
    EXPECT_GE(distance(gold, grey), 120);
    EXPECT_LE(distance(hollow, ground), 12) << "the empty coin shows the card through its middle";
    EXPECT_LE(luma(ring), luma(ground) - 80) << "round a dark ring";
}

// The total under "COINS" is the card's main figure: its numerals stand twice as tall as the
// label's letters or more, bold, on one plate with no box drawn round or between the two digits.
// (They stood 16 px under letters of 12, with strokes a pixel thin, each digit in a box of its own.)
TEST_F(EndCardLooks, TheNumberUnderCoinsReadsAsItsMainFigure)
{
    const auto shown = settledActors({{"_CoinCounter", "Box"}, {"_CoinNumberLeft", "0"}, {"_CoinNumberRight", "8"}});
    ASSERT_EQ(shown.size(), 3u);
    const ActorPtr &counter = shown[0], &left = shown[1], &right = shown[2];
    auto dark = [](Colour c) { return luma(c) <= 0x60; };
    // The rows of `a`'s frame that hold dark ink, and the most dark pixels in one of them.
    struct Ink {
        int rows = 0, top = 1 << 20, bottom = -1;
    };
    auto ink = [&](double x0, double x1, double y0, double y1) {
        Ink found;
        for (int y = int(y0); y < int(y1); ++y) {
            bool any = false;
            for (int x = int(x0); x < int(x1); ++x) any = any || dark(card.at(x, y));
            if (!any) continue;
            found.top = std::min(found.top, y);
            found.bottom = std::max(found.bottom, y + 1);
        }
        found.rows = found.bottom - found.top;
        return found;
    };
    const Ink label = ink(counter->getX() + 2, counter->getX() + counter->getWidth() - 2, counter->getY() + 2,
                          counter->getY() + counter->getHeight() - 2);
    const Ink number = ink(left->getX(), right->getX() + right->getWidth(), left->getY(), left->getY() + left->getHeight());
    ASSERT_GT(label.rows, 4) << "the label shows";
    EXPECT_GE(number.rows, 24) << "numerals of " << number.rows << " px";
    EXPECT_GE(number.rows, 2 * label.rows) << "numerals of " << number.rows << " px under letters of " << label.rows;
    // Bold: across the middle of the "0" its two strokes hold 3 dark pixels or more (a thin pair, 2).
    const double middle = (number.top + number.bottom) / 2.0;
    int stroke = 0;
    for (int x = int(left->getX()); x < int(left->getX() + left->getWidth()); ++x) stroke += dark(card.at(x, middle));
    EXPECT_GE(stroke, 3) << "the 0's strokes across its middle";
    // No box: the frames' top and bottom rows, and the seam between the digits above and below the
    // numerals, are the plate's gold, not a rim.
    int rim = 0;
    for (int x = int(left->getX()); x < int(right->getX() + right->getWidth()); ++x)
        for (const double y : {left->getY(), left->getY() + left->getHeight() - 1}) rim += luma(card.at(x, y)) < 150;
    for (int y = int(left->getY()); y < number.top; ++y)
        for (const double x : {right->getX() - 1, right->getX()}) rim += luma(card.at(x, y)) < 150;
    EXPECT_EQ(rim, 0) << "pixels of a box round or between the digits";
}

} // namespace end_card_looks_test
