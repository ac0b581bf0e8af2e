// What a player reads off the sample's pictures: the coin counter's two digits side by side and
// dark on gold wherever they show, the coin box's price clear of its sign, a locked page tile unlike an open one, the things a level
// asks him to tap or reach in full view, clear of the screen frame and of the pause button, and the
// speed badge and the pause buttons clear of everything the view shows a player, in the scrolling
// levels wherever the camera goes.
#include "scripts/level/DrawnOnStage.h"
#include "scripts/level/LevelRun.h"
#include "scripts/level/LevelTaps.h"

#include "platform/image/ImageCodec.h"
#include "support/platform/PictureCanvasPrint.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/graphics/BitmapAnimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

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
// numeral on the coins' gold, which fills the frame, tall enough to read at a glance (15 px of
// the stage's 480) and no wider than its frame, the 9 px from one digit of the end card to the next.
void expectDarkOnGold(const ActorPtr& digit)
{
    ASSERT_TRUE(digit);
    const tools::builder::Animation* shown = zorvane::testsupport::shownAnimation(*digit);
    ASSERT_TRUE(shown);
    const double width = shown->width / shown->across, height = shown->height / shown->down;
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
    EXPECT_GE(numeral.bottom - numeral.top, 15) << "the numeral is drawn dark and tall";
    EXPECT_LE(numeral.right - numeral.left, width - 1) << "the numeral keeps clear of its neighbour";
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

// What the card's number counts: the player's total, every level's best count of coins less the
// coins spent, not the level's own. Level 4 holds no coin: its three coins stay dark while the
// number shows the total of the other levels.
TEST(CoinDigits, TheEndCardsNumberIsThePlayersTotalAndLevelFoursCoinsStayDark)
{
    LevelRun run(4);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    auto levels = run.attribute("LevelsCompleted").map();
    ASSERT_TRUE(levels);
    levels->set("Level_001", Value("2,3"));
    levels->set("Level_025", Value("2,2"));
    run.engine().setGameAttribute("SpentCoins", Value(1));
    run.frame();
    Script::shoutToScene("_customEvent_GoalEvent");
    ASSERT_TRUE(run.until([] { return sceneActor("_CoinNumberRight") != nullptr; }, 800)) << "the card shows its counter";
    for (int i = 0; i < 300; ++i) run.frame();
    EXPECT_EQ(sceneActor("_CoinNumberLeft")->getAnimation(), "0");
    EXPECT_EQ(sceneActor("_CoinNumberRight")->getAnimation(), "4");
    for (const char* coin : {"_EndOfLevelCoin1", "_EndOfLevelCoin2", "_EndOfLevelCoin3"}) EXPECT_EQ(sceneActor(coin)->getAnimation(), "Outline") << coin;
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
// locked one shows a grey diamond with a padlock and an open one its own colour and sign. World five's
// star tile is of a type that no pop-in turns to its open look: the star tiles of type 155 pop in
// to "Out" whatever a lock says.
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
                EXPECT_NE(shown->icon, "lock");
                EXPECT_NE(shown->label, "");
            } else {
                EXPECT_LE(spread, 0x10u) << "a locked tile is grey";
                EXPECT_EQ(shown->icon, "lock");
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

namespace {

// What the play layer shows that asks nothing of the player: the pieces that broken things fling
// out (the level's own debris list), dust puffs, the hero's speed lines and the scenery decor.
const std::set<int> NOT_CUES = {82, 106, 141, 143, 80, 37, 319, 355, 452, 33, 39, 751};
constexpr int BACKDROP_LAYER = 1;
constexpr int PLAY_LAYER = 0;
// The screen frame's band reaches 6 pixels into the view.
constexpr double FRAME_EDGE = 8;

// The actors a scene places on a layer of its own, over the play layer.
std::vector<ActorPtr> placedOverThePlayLayer(LevelRun& run, int scene)
{
    std::vector<ActorPtr> placedOver;
    const auto& scenes = zorvane::testsupport::sampleSources()->scenes;
    const auto found = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.id == scene; });
    if (found == scenes.end()) return placedOver;
    for (const auto& placed : found->actors) {
        if (placed.layer == PLAY_LAYER || placed.layer == BACKDROP_LAYER) continue;
        if (auto actor = run.engine().getActor(placed.aid)) placedOver.push_back(actor);
    }
    return placedOver;
}

// The first thing the player reacts to that `drawn` covers, said with the actor and its look;
// empty when it covers none. `others` are HUD actors to count too (the pause buttons for the
// badge). `skip` is left out: the HUD actor itself. A cue drawn from scene y `showFrom` down
// (a walled-off show he never enters) does not count; 0: every cue counts.
std::string coveredCue(LevelRun& run, const Box& drawn, const ActorPtr& skip, const std::vector<ActorPtr>& placedOver,
                       const std::vector<ActorPtr>& others, double showFrom = 0)
{
    std::string covered;
    auto check = [&](const ActorPtr& cue) {
        if (!cue || cue == skip || cue->dead || cue->recycled || cue->alpha < 0.5 || !covered.empty()) return;
        if (cue->getType() && NOT_CUES.count(cue->getType()->ID)) return;
        const Box shown = drawnOnStage(*cue);
        if (showFrom > 0 && shown.top >= showFrom) return;
        if (drawn.overlaps(shown))
            covered = "actor " + std::to_string(cue->ID) + " of type " + std::to_string(cue->getType() ? cue->getType()->ID : -1) + " (" +
                      cue->getAnimation() + ")";
    };
    for (const auto& a : run.engine().allActors.values()) {
        if (a && a->getLayerID() == PLAY_LAYER) check(a);
    }
    for (const auto& a : placedOver) check(a);
    for (const auto& a : others) check(a);
    return covered;
}

// Where `drawn` strays out of the view or into the screen frame's band; empty when it lies
// wholly inside.
std::string outOfView(const Box& drawn)
{
    const double x = Script::getScreenX(), y = Script::getScreenY();
    if (drawn.left - x >= FRAME_EDGE && drawn.top - y >= FRAME_EDGE && drawn.right - x <= Script::getScreenWidth() - FRAME_EDGE &&
        drawn.bottom - y <= Script::getScreenHeight() - FRAME_EDGE)
        return "";
    return "drawn at " + std::to_string(drawn.left - x) + "," + std::to_string(drawn.top - y) + " to " + std::to_string(drawn.right - x) +
           "," + std::to_string(drawn.bottom - y) + " in the view";
}

} // namespace

// The speed badge pops up at each speed stage, growing to one and a half times its size and back,
// and stays shown: in every level and boss fight it keeps clear of what the player reacts to in the
// view, in every frame of its four pops and of the seconds after, and it settles wholly in the
// view. What he reacts to is whatever the play layer shows (the hero, the entrance ball, the pause
// button, holes, creatures, enemies, coins, devices) and what the level places on its other layers
// but the backdrop (level 4's walk/run toggle, the final boss's toggles). In the final boss it sat
// over the upper middle hole, where the creature comes up.
TEST(SpeedBadge, PopsAndStaysClearOfWhatTheViewShows)
{
    constexpr int POP_EVERY = 150, FRAMES = 1200;
    struct Row {
        int scene;
        bool speedsUp;   // a coin or a boss hit raises his speed stage there; elsewhere the badge never shows
        double showFrom; // scene y below which a walled-off show lies that the hero never enters; 0 none
    };
    // Bench 44 is left out: no button leads there, and its kamikaze cross the whole view. Levels 4,
    // 39 and 50 hold no coin, but the badge is popped there too: nothing keeps it from them.
    constexpr Row ROWS[] = {{1, true, 0},   {2, true, 0},   {25, true, 0},  {35, true, 384}, {37, true, 0},
                            {38, true, 0},  {48, true, 0},  {18, true, 0},  {4, true, 0},    {39, true, 0},
                            {50, true, 0},  {11, false, 0}, {27, false, 0}, {36, false, 0}};
    for (const Row& row : ROWS) {
        const int scene = row.scene;
        SCOPED_TRACE("scene " + std::to_string(scene));
        LevelRun run(scene);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        ASSERT_TRUE(run.until([&] { return run.hero() && run.hero()->alpha == 1; }, 200)) << "he has dropped in";
        auto badge = sceneActor("_SpeedText");
        ASSERT_TRUE(badge);
        const std::vector<ActorPtr> placedOver = placedOverThePlayLayer(run, scene);
        double largest = 0;
        std::string covered; // the first cue it covered, and when
        for (int i = 0; i < FRAMES && covered.empty(); ++i) {
            if (row.speedsUp && i % POP_EVERY == 0 && i < 4 * POP_EVERY) run.hero()->say("PlayerBehavior", "_customEvent_NewSpeed", {});
            run.frame();
            // Until the level ends or starts again.
            if (run.scene() != scene || sceneActor("_SpeedText") != badge || !run.hero()) break;
            const Box drawn = drawnOnStage(*badge);
            ASSERT_FALSE(drawn.empty());
            if (!row.speedsUp) {
                EXPECT_EQ(badge->alpha, 0) << "shown in frame " << i;
                continue;
            }
            largest = std::max(largest, badge->realScaleX);
            covered = coveredCue(run, drawn, badge, placedOver, {sceneActor("_PauseButtonFloating")}, row.showFrom);
            if (!covered.empty()) covered += " in frame " + std::to_string(i) + " at scale " + std::to_string(badge->realScaleX);
        }
        if (!row.speedsUp) continue;
        EXPECT_EQ(covered, "") << "the badge covers it";
        EXPECT_GT(largest, 1.4) << "it popped";
        EXPECT_EQ(badge->alpha, 1);
        // Settled, it lies wholly in the view, clear of the screen frame's band.
        EXPECT_EQ(outOfView(drawnOnStage(*badge)), "");
    }
}

// The badge's four forms are files of the badge alone, 40 x 20 at the asset scale, each saying
// where the badge lies in its 284 x 864 frame (whose corner the level controller puts 18 px in
// from the view's left and 26 px down from its top). The engine holds the badge alone and draws
// it at the bottom of the view, x 140 to 180 and y 448 to 468, where the whole frame puts it, and
// nothing of it anywhere else; a script that takes the badge's image gets the whole frame with
// the badge at its place, and the view stays as it was.
TEST(SpeedBadge, IsAFileOfTheBadgeAloneDrawnWhereTheFramePutsIt)
{
    // Level 39 holds no coin: only these speed-ups pop the badge.
    LevelRun run(39);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    ASSERT_TRUE(run.until([&] { return run.hero() && run.hero()->alpha == 1; }, 200)) << "he has dropped in";
    auto badge = sceneActor("_SpeedText");
    ASSERT_TRUE(badge);
    // The forms in turn, and the size each settles at: the top stage's stays a fifth larger.
    const std::pair<const char*, double> FORMS[] = {{"1", 1}, {"15", 1}, {"2", 1}, {"25", 1.2}};
    for (const auto& [form, settled] : FORMS) {
        SCOPED_TRACE(form);
        run.hero()->say("PlayerBehavior", "_customEvent_NewSpeed", {});
        // The pop is over, in the same run of the level.
        for (int i = 0; i < 80; ++i) run.frame();
        ASSERT_EQ(sceneActor("_SpeedText"), badge);
        ASSERT_EQ(badge->getAnimation(), form);
        ASSERT_EQ(badge->alpha, 1);
        ASSERT_NEAR(badge->realScaleX, settled, 1e-9);
        auto shown = std::dynamic_pointer_cast<zorvane::graphics::BitmapAnimation>(badge->currAnimation);
        ASSERT_TRUE(shown && shown->model);
        const double scale = zorvane::Engine::SCALE;
        const auto at = [&](double v) { return static_cast<int>(v * scale); };
        const auto held = shown->model->frames.front();
        ASSERT_TRUE(held);
        // The badge alone is held, with a see-through pixel around it so that its edges are drawn
        // smoothed as in the whole frame.
        EXPECT_EQ(held->width(), at(40) + 2);
        EXPECT_EQ(held->height(), at(20) + 2);
        EXPECT_EQ(shown->model->pictureCanvas, (platform::image::PictureCanvas{{at(122) - 1, at(422) - 1}, at(284), at(864)}));
        EXPECT_EQ(badge->getWidth(), 284) << "the frame keeps its size";
        // The stage with the badge, and without it: what differs is the badge, about its centre.
        auto with = run.game->render();
        badge->alpha = 0;
        auto without = run.game->render();
        badge->alpha = 1;
        ASSERT_TRUE(with && without);
        Box differs;
        for (int y = 0; y < with->height(); ++y) {
            for (int x = 0; x < with->width(); ++x) {
                if (with->getPixel32(x, y) == without->getPixel32(x, y)) continue;
                differs = {std::min(differs.left, double(x)), std::min(differs.top, double(y)), std::max(differs.right, x + 1.0),
                           std::max(differs.bottom, y + 1.0)};
            }
        }
        const double px = with->width() / double(Script::getScreenWidth());
        EXPECT_NEAR(differs.left / px, 160 - 20 * settled, 1);
        EXPECT_NEAR(differs.right / px, 160 + 20 * settled, 1);
        EXPECT_NEAR(differs.top / px, 458 - 10 * settled, 1);
        EXPECT_NEAR(differs.bottom / px, 458 + 10 * settled, 1);
        // What a script sees.
        auto image = Script::getImageForActor(badge);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->width(), at(284));
        ASSERT_EQ(image->height(), at(864));
        int misplaced = 0;
        for (int y = 0; y < held->height(); ++y)
            for (int x = 0; x < held->width(); ++x) misplaced += image->getPixel32(at(122) - 1 + x, at(422) - 1 + y) != held->getPixel32(x, y);
        EXPECT_EQ(misplaced, 0) << "the badge at its place, see-through around it";
        auto again = run.game->render();
        ASSERT_TRUE(again);
        EXPECT_TRUE(std::equal(again->pixels().begin(), again->pixels().end(), with->pixels().begin(), with->pixels().end()));
    }
}

// In the levels whose view moves, the speed badge, the fixed pause button and the floating one
// keep clear of what the player reacts to in every frame of a play, wherever the camera holds or
// passes: the keyed player's road from the top and from the checkpoint in level 25, and the
// rainbow level. The badge is checked as it is drawn in every frame, shown or not yet, and so
// are the pause buttons while they show: the fixed one from the start until it has scrolled out
// of the view, wholly in the view until the first tap (at the start nothing moves the camera),
// and the floating one, wholly in the view, once it has come in. In level 25 the badge sat over
// floor 7's block while the view after a checkpoint restart showed floor 6, and the floating
// button over the right end of floor 3's block while the view held floor 4; in level 50 the view
// moved as he landed at the start, sliding the fixed button half out of it.
TEST(ScrollingLevels, KeepTheSpeedBadgeAndThePauseButtonsClearOfWhatTheViewShowsWhereverTheCameraGoes)
{
    struct Row {
        const char* what;
        int scene;
        bool fromCheckpoint;
        std::vector<levelrun::KeyedTap> taps;
    };
    const std::vector<levelrun::KeyedTap> twentyFive = levelrun::taps::levelTwentyFive();
    const Row ROWS[] = {{"level 25 from the top", 25, false, twentyFive},
                        {"level 25 from the checkpoint", 25, true, {twentyFive.begin() + 5, twentyFive.end()}},
                        {"level 50", 50, false, levelrun::taps::levelFifty()}};
    for (const Row& row : ROWS) {
        SCOPED_TRACE(row.what);
        LevelRun run(row.scene);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        Script::setGameAttribute("CheckpointActive", Value(row.fromCheckpoint));
        if (row.fromCheckpoint) {
            // As the checkpoint leaves a run that took the three coins above it.
            Script::setGameAttribute("CoinsCollected", Value(3));
            Script::setGameAttribute("CurrentSpeedStage", Value(3));
            Script::reloadCurrentScene();
        }
        ASSERT_TRUE(run.until([&] { return run.hero() && run.hero()->alpha == 1; }, 200)) << "he has dropped in";
        const std::vector<ActorPtr> placedOver = placedOverThePlayLayer(run, row.scene);
        std::map<std::string, std::string> faults; // the first fault of each HUD actor
        std::size_t next = 0;
        bool badgeShown = false, fixedShown = false, floatingShown = false;
        double viewTop = Script::getScreenY(), viewBottom = viewTop;
        for (int frame = 0; frame < 6000 && !run.heroValue("_InGoal").asBool(); ++frame) {
            if (next < row.taps.size() && run.lifted() && row.taps[next].when(run)) {
                const auto [x, y] = row.taps[next].at(run);
                run.touch(x, y);
                ++next;
            }
            run.frame();
            ASSERT_TRUE(run.hero() && !run.heroValue("_Killed").asBool()) << "he died in frame " << frame;
            ASSERT_EQ(run.scene(), row.scene);
            viewTop = std::min(viewTop, Script::getScreenY());
            viewBottom = std::max(viewBottom, Script::getScreenY());
            const std::string when = " in frame " + std::to_string(frame) + ", the view from y " + std::to_string(Script::getScreenY());
            auto badge = sceneActor("_SpeedText"), fixed = sceneActor("_PauseButton"), floating = sceneActor("_PauseButtonFloating");
            ASSERT_TRUE(badge && fixed && floating);
            auto fault = [&](const std::string& hud, const std::string& what) {
                if (!what.empty() && !faults.count(hud)) faults[hud] = what + when;
            };
            const Box badgeDrawn = drawnOnStage(*badge);
            badgeShown = badgeShown || badge->alpha > 0;
            fault("badge", coveredCue(run, badgeDrawn, badge, placedOver, {fixed, floating}));
            // Settled, not at the top of a pop.
            if (badge->realScaleX <= 1.0 + 1e-9) fault("badge in the view", outOfView(badgeDrawn));
            const Box fixedDrawn = drawnOnStage(*fixed);
            const double top = Script::getScreenY();
            if (fixed->alpha > 0 && fixedDrawn.bottom > top && fixedDrawn.top < top + Script::getScreenHeight()) {
                fixedShown = true;
                fault("fixed pause button", coveredCue(run, fixedDrawn, fixed, placedOver, {}));
                if (run.touchFrames.empty()) fault("fixed pause button before the first tap", outOfView(fixedDrawn));
            }
            if (floating->alpha > 0) {
                floatingShown = true;
                const Box floatingDrawn = drawnOnStage(*floating);
                fault("floating pause button", coveredCue(run, floatingDrawn, floating, placedOver, {}));
                fault("floating pause button in the view", outOfView(floatingDrawn));
            }
        }
        EXPECT_TRUE(run.heroValue("_InGoal").asBool()) << "the play reached the goal";
        EXPECT_EQ(next, row.taps.size());
        EXPECT_GT(viewBottom - viewTop, 300) << "the camera went down the level";
        EXPECT_EQ(badgeShown, row.scene == 25) << "the badge shows where a coin was taken";
        EXPECT_EQ(fixedShown, !row.fromCheckpoint) << "the fixed button shows at a fresh start";
        EXPECT_TRUE(floatingShown);
        for (const auto& [hud, what] : faults) ADD_FAILURE() << hud << ": " << what;
    }
    Script::setGameAttribute("CheckpointActive", Value(false));
}

} // namespace sample_looks_test
