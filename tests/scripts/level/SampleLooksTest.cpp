// What a player reads off the sample's pictures: the coin counter's two digits side by side, the
// coin box's price clear of its sign, a locked page tile unlike an open one, and the things a
// level asks him to tap or reach in full view, clear of the screen frame.
#include "scripts/level/LevelRun.h"

#include "support/SampleSources.h"
#include "tools/builder/Pictures.h"
#include "zorvane/behavior/Script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace sample_looks_test {

using levelrun::ActorPtr;
using levelrun::LevelRun;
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

// A box in scene pixels.
struct Box {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    bool overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

// The pixels of the first frame of `animation` that `counts` picks, as a box in frame pixels;
// empty (left > right) when it picks none.
template <class Counts>
Box pickedPixels(const tools::builder::Animation& animation, Counts counts)
{
    Box box;
    auto strip = tools::builder::spriteStrip(animation, 1);
    if (!strip) return box;
    for (int y = 0; y < animation.height / animation.down; ++y) {
        for (int x = 0; x < animation.width / animation.across; ++x) {
            if (!counts(strip->getPixel32(x, y))) continue;
            box = {std::min(box.left, double(x)), std::min(box.top, double(y)), std::max(box.right, x + 1.0), std::max(box.bottom, y + 1.0)};
        }
    }
    return box;
}

// What an actor's picture covers on the stage, in scene pixels, from the pixels of its shown
// animation (unscaled actors). Pictures are drawn once per animation.
Box drawnOnStage(const zorvane::models::Actor& actor)
{
    static std::map<const tools::builder::Animation*, Box> drawn;
    const tools::builder::Animation* shown = zorvane::testsupport::shownAnimation(actor);
    if (!shown) return {};
    auto found = drawn.find(shown);
    if (found == drawn.end()) found = drawn.emplace(shown, pickedPixels(*shown, [](uint32_t argb) { return (argb >> 24) >= 0x80; })).first;
    const Box& part = found->second;
    return {actor.getX(false) + part.left, actor.getY(false) + part.top, actor.getX(false) + part.right, actor.getY(false) + part.bottom};
}

} // namespace

// The end card of an ordinary level shows the coin total as two digits, "04" and not a "C4" of
// the right digit drawn over the left.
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
    }
}

// The level-select pages' coin counters (placed digits) read the same way.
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
    }
}

// The coin box's "$" sign and its price digits, drawn over the box, do not cover each other.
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

// What a level asks the player to tap or reach, and the pages' music and sound toggles, are
// drawn wholly in the view in every frame of the first seconds, clear of the screen frame's band
// (which reaches 6 pixels into the view): the push enemy of level 35 patrols at the view's left
// edge, not half beyond it, and its exit hole lies in from that edge.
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
        {34, 104, "sound toggle"},
    };
    for (const Target& target : TARGETS) {
        SCOPED_TRACE(std::string(target.role) + " of scene " + std::to_string(target.scene));
        LevelRun run(target.scene);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        auto actor = run.engine().getActor(target.actor);
        ASSERT_TRUE(actor);
        Box reach;
        int drawnFrames = 0;
        for (int i = 0; i < 400 && !actor->recycled; ++i) {
            run.frame();
            const Box drawn = drawnOnStage(*actor);
            if (drawn.left >= drawn.right) continue;
            ++drawnFrames;
            const double x = Script::getScreenX(), y = Script::getScreenY();
            reach = {std::min(reach.left, drawn.left - x), std::min(reach.top, drawn.top - y), std::max(reach.right, drawn.right - x),
                     std::max(reach.bottom, drawn.bottom - y)};
        }
        ASSERT_GT(drawnFrames, 0) << "its picture is in the sample's sources";
        EXPECT_GE(reach.left, FRAME_EDGE);
        EXPECT_GE(reach.top, FRAME_EDGE);
        EXPECT_LE(reach.right, Script::getScreenWidth() - FRAME_EDGE);
        EXPECT_LE(reach.bottom, Script::getScreenHeight() - FRAME_EDGE);
    }
}

} // namespace sample_looks_test
