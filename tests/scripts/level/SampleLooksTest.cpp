// What a player reads off the sample's pictures: the coin counter's two digits side by side and
// dark on gold wherever they show, the coin box's price clear of its sign, a locked page tile unlike an open one, the things a level
// asks him to tap or reach in full view, clear of the screen frame and of the pause button, and the
// speed badge clear of the entrance ball.
#include "scripts/level/DrawnOnStage.h"
#include "scripts/level/LevelRun.h"

#include "zorvane/behavior/Script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace sample_looks_test {

using levelrun::ActorPtr;
using levelrun::Box;
using levelrun::drawnOnStage;
using levelrun::LevelRun;
using levelrun::pickedPixels;
using zorvane::behavior::Script;
using zorvane::lang::Value;

namespace {

ActorPtr sceneActor(const std::string& field)
{
    return Script::getValueForScene("LevelBehavior", field).as<zorvane::models::Actor>();
}

// The left digit ends where the right one begins or before, on the same row.
void expectSideBySide(const ActorPtr& left, const ActorPtr& right)
{
    ASSERT_TRUE(left && right);
    EXPECT_LE(left->getX() + left->getWidth(), right->getX() + 0.01) << "left digit " << left->getX() << " + " << left->getWidth()
                                                                      << ", right digit " << right->getX();
    EXPECT_NEAR(left->getY(), right->getY(), 0.01);
    EXPECT_GT(left->getWidth(), 4);
}

uint32_t channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFFu; }

// A coin digit, wherever it shows (the counters, the coin box's price, the end card): a dark
// numeral at least half the frame's height on the coins' gold, which fills the frame; the frame
// 18 px high, as tall as a digit 9 px wide can be, so the number reads on a dark page.
void expectDarkOnGold(const ActorPtr& digit)
{
    ASSERT_TRUE(digit);
    const tools::builder::Animation* shown = zorvane::testsupport::shownAnimation(*digit);
    ASSERT_TRUE(shown);
    const double width = shown->width / shown->across, height = shown->height / shown->down;
    EXPECT_GE(height, 18);
    const Box gold = pickedPixels(*shown, [](uint32_t argb) {
        const uint32_t r = channel(argb, 16), g = channel(argb, 8), b = channel(argb, 0);
        return channel(argb, 24) >= 0x80 && r >= 0xC0 && r >= g && g >= b + 0x40 && r >= b + 0x80;
    });
    const Box numeral = pickedPixels(*shown, [](uint32_t argb) {
        return channel(argb, 24) >= 0x80 && std::max({channel(argb, 16), channel(argb, 8), channel(argb, 0)}) <= 0x60;
    });
    // A panel's rim is a shade of its own, 1 px wide.
    EXPECT_TRUE(gold.left <= 1 && gold.top <= 1 && gold.right >= width - 1 && gold.bottom >= height - 1)
        << "gold from " << gold.left << "," << gold.top << " to " << gold.right << "," << gold.bottom;
    EXPECT_GE(numeral.bottom - numeral.top, height / 2) << "the numeral is drawn dark and large";
}

} // namespace

// The end card of an ordinary level shows the coin total as two digits, "04" and not a "C4" of
// the right digit drawn over the left, each dark on gold.
TEST(CoinDigits, TheEndCardsTwoDigitsDoNotOverlap)
{
    for (const int level : {1, 2, 4}) {
        SCOPED_TRACE("level " + std::to_string(level));
        LevelRun run(level);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        run.frame();
        Script::shoutToScene("_customEvent_GoalEvent");
        ASSERT_TRUE(run.until([] { return sceneActor("_CoinNumberRight") != nullptr; }, 800));
        // The counter has grown and settled again.
        for (int i = 0; i < 150; ++i) run.frame();
        expectSideBySide(sceneActor("_CoinNumberLeft"), sceneActor("_CoinNumberRight"));
        for (const char* field : {"_CoinNumberLeft", "_CoinNumberRight"}) expectDarkOnGold(sceneActor(field));
    }
}

// The level-select pages' coin counters (placed digits) read the same way, dark on gold too.
TEST(CoinDigits, ThePagesTwoDigitsDoNotOverlap)
{
    struct Page {
        int scene, left, right;
    };
    for (const Page page : {Page{16, 100, 101}, Page{34, 26, 27}}) {
        SCOPED_TRACE("page " + std::to_string(page.scene));
        LevelRun run(page.scene);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        for (int i = 0; i < 100; ++i) run.frame();
        expectSideBySide(run.engine().getActor(page.left), run.engine().getActor(page.right));
        for (const int digit : {page.left, page.right}) expectDarkOnGold(run.engine().getActor(digit));
    }
}

// The coin box's "$" sign and its price digits, drawn over the box, do not cover each other; the
// price digits are the counter's, dark on gold.
TEST(CoinDigits, TheCoinBoxSignLeavesItsPriceDigitsClear)
{
    LevelRun run(16);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    for (int i = 0; i < 100; ++i) run.frame();
    auto box = run.engine().getActor(74);
    ASSERT_TRUE(box);
    const tools::builder::Animation* shown = zorvane::testsupport::shownAnimation(*box);
    ASSERT_TRUE(shown);
    // The sign is the label's light ink; the block's own shades are darker.
    Box sign = pickedPixels(*shown, [](uint32_t argb) {
        return (argb >> 24) >= 0x80 && ((argb >> 16) & 0xFF) >= 0xE0 && ((argb >> 8) & 0xFF) >= 0xE0 && (argb & 0xFF) >= 0xE0;
    });
    ASSERT_LT(sign.left, sign.right) << "the box shows its sign";
    sign = {box->getX(false) + sign.left, box->getY(false) + sign.top, box->getX(false) + sign.right, box->getY(false) + sign.bottom};
    for (const char* field : {"_NumberLeft", "_NumberRight"}) {
        SCOPED_TRACE(field);
        auto digit = box->getValue("CoinBoxBehavior", field).as<zorvane::models::Actor>();
        ASSERT_TRUE(digit);
        expectDarkOnGold(digit);
        // Shown at its scale about its centre.
        const double halfWidth = digit->getWidth() * digit->realScaleX / 2, halfHeight = digit->getHeight() * digit->realScaleY / 2;
        const Box drawn{digit->getXCenter() - halfWidth, digit->getYCenter() - halfHeight, digit->getXCenter() + halfWidth,
                        digit->getYCenter() + halfHeight};
        EXPECT_FALSE(sign.overlaps(drawn)) << "sign " << sign.left << "," << sign.top << " to " << sign.right << "," << sign.bottom
                                           << "; digit " << drawn.left << "," << drawn.top << " to " << drawn.right << "," << drawn.bottom;
    }
}

// The page tiles that a lock flag keeps shut look shut: once the page has popped them in, a
// locked one shows a grey diamond marked "x" and an open one its own colour and sign. World five's
// star tile used to pop in to its open look whatever its lock.
TEST(LockedTiles, LookShutUntilTheirFlagIsSetAndOpenAfter)
{
    struct Tile {
        int page, actor;
        const char* flag;
    };
    constexpr Tile TILES[] = {{16, 105, "ArrowButtonOpen01"}, {34, 20, "StarButtonOpen02"}};
    for (const Tile& tile : TILES) {
        for (const bool open : {false, true}) {
            SCOPED_TRACE(std::string(tile.flag) + (open ? " set" : " not set"));
            LevelRun run(tile.page);
            if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
            // The page reads the lock as it starts: set the flag, then start the page again.
            run.engine().setGameAttribute(tile.flag, Value(open));
            run.engine().enterScene(tile.page);
            for (int i = 0; i < 100; ++i) run.frame();
            auto actor = run.engine().getActor(tile.actor);
            ASSERT_TRUE(actor);
            const tools::builder::Animation* shown = zorvane::testsupport::shownAnimation(*actor);
            ASSERT_TRUE(shown);
            const uint32_t r = (shown->colour >> 16) & 0xFF, g = (shown->colour >> 8) & 0xFF, b = shown->colour & 0xFF;
            const uint32_t spread = std::max({r, g, b}) - std::min({r, g, b});
            if (open) {
                EXPECT_GT(spread, 0x40u) << "an open tile shows its colour";
                EXPECT_NE(shown->label, "x");
            } else {
                EXPECT_LE(spread, 0x10u) << "a locked tile is grey";
                EXPECT_EQ(shown->label, "x");
            }
        }
    }
}

// What a level asks the player to tap or reach, the arena decor near the pause button and the
// pages' music and sound toggles are drawn wholly in the view in every frame of the first
// seconds, clear of the screen frame's band (which reaches 6 pixels into the view) and, in a
// level, of the pause button and the entrance ball that the level controller puts at the top: the
// push enemy of level 35 patrols at the view's left edge, not half beyond it, and its exit hole
// lies in from that edge; the wing boss's bush, stone and pillar are not cut by the frame, and
// none of its decor hides behind the pause button or sticks to the ball.
TEST(TapTargets, StayWhollyInTheView)
{
    constexpr double FRAME_EDGE = 8;
    struct Target {
        int scene, actor;
        const char* role;
    };
    constexpr Target TARGETS[] = {
        {35, 23, "push enemy"},   {35, 4, "toggle block"},   {35, 10, "exit hole"},      {1, 2, "toggle block B"},
        {1, 3, "toggle block A"}, {11, 7, "pushform"},       {11, 10, "spike toggle"},   {11, 11, "rotating spike"},
        {11, 15, "tap cannon"},   {16, 102, "music toggle"}, {16, 104, "sound toggle"}, {34, 102, "music toggle"},
        {34, 104, "sound toggle"}, {38, 10, "bush"},         {38, 11, "stone"},          {38, 12, "small decor"},
        {38, 13, "pillar"},
    };
    for (const Target& target : TARGETS) {
        SCOPED_TRACE(std::string(target.role) + " of scene " + std::to_string(target.scene));
        LevelRun run(target.scene);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        auto actor = run.engine().getActor(target.actor);
        ASSERT_TRUE(actor);
        Box reach;
        int drawnFrames = 0;
        std::string covered;
        for (int i = 0; i < 400 && !actor->recycled; ++i) {
            run.frame();
            const Box drawn = drawnOnStage(*actor);
            if (drawn.empty()) continue;
            ++drawnFrames;
            const double x = Script::getScreenX(), y = Script::getScreenY();
            reach = {std::min(reach.left, drawn.left - x), std::min(reach.top, drawn.top - y), std::max(reach.right, drawn.right - x),
                     std::max(reach.bottom, drawn.bottom - y)};
            // The pages have neither.
            for (const char* field : {"_PauseButton", "_EntranceHole"}) {
                auto hud = sceneActor(field);
                if (hud && covered.empty() && drawnOnStage(*hud).overlaps(drawn)) covered = field;
            }
        }
        if (drawnFrames == 0) {
            ADD_FAILURE() << "its picture is in the sample's sources, mostly opaque";
            continue;
        }
        EXPECT_GE(reach.left, FRAME_EDGE);
        EXPECT_GE(reach.top, FRAME_EDGE);
        EXPECT_LE(reach.right, Script::getScreenWidth() - FRAME_EDGE);
        EXPECT_LE(reach.bottom, Script::getScreenHeight() - FRAME_EDGE);
        EXPECT_EQ(covered, "") << "drawn where the level's " << covered << " is";
    }
}

// The speed badge pops up, growing to one and a half times its size and back, clear of the
// entrance ball and of what the level shows at the top of the view: level 4's walk/run toggle and
// the eye boss's mouth.
TEST(SpeedBadge, PopsClearOfTheEntranceBall)
{
    struct Row {
        int scene;
        int besides; // a placed actor it leaves clear as well; 0 none
    };
    for (const Row row : {Row{1, 0}, Row{4, 14}, Row{37, 20}}) {
        SCOPED_TRACE("scene " + std::to_string(row.scene));
        LevelRun run(row.scene);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        ASSERT_TRUE(run.until([&] { return run.hero() && run.hero()->alpha == 1; }, 200)) << "he has dropped in";
        auto badge = sceneActor("_SpeedText"), ball = sceneActor("_EntranceHole");
        ASSERT_TRUE(badge && ball);
        auto besides = row.besides ? run.engine().getActor(row.besides) : nullptr;
        run.hero()->say("PlayerBehavior", "_customEvent_NewSpeed", {});
        double largest = 0;
        int overBall = -1, overBesides = -1; // the first frame it covers either
        for (int i = 0; i < 100; ++i) {
            run.frame();
            const Box drawn = drawnOnStage(*badge);
            ASSERT_FALSE(drawn.empty());
            largest = std::max(largest, badge->realScaleX);
            if (overBall < 0 && drawn.overlaps(drawnOnStage(*ball))) overBall = i;
            if (overBesides < 0 && besides && drawn.overlaps(drawnOnStage(*besides))) overBesides = i;
        }
        EXPECT_GT(largest, 1.4) << "it popped";
        EXPECT_EQ(overBall, -1) << "over the entrance ball from that frame";
        EXPECT_EQ(overBesides, -1) << "over placed actor " << row.besides << " from that frame";
        EXPECT_EQ(badge->alpha, 1);
    }
}

} // namespace sample_looks_test
