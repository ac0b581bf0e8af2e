// The arm boss (scene 27, and its winter twin 36) played through the engine with fixed 10 ms
// frames and a seeded random source, each touch keyed to what happens: the long opening, the
// hero dropped from the ledge onto an arm's back (the arm smash), then three hits on the head,
// each by a drop through the centre block (from the second hit on through the lower platform,
// which breaks), the victory show, the record and the save, the end card with the boss coin and
// the way back to the page. A second run replays the first one's touches at their frames and
// ends alike. After a death the reload plays the short opening.
#include "scripts/level/DrawnOnStage.h"
#include "scripts/level/LevelTaps.h"
#include "scripts/level/Playthrough.h"

#include "scripts/bosses/LookColours.h"
#include "zorvane/lang/ValueMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace level_boss_one_play_test {

using levelrun::ActorPtr;
using levelrun::LevelRun;
using levelrun::Playthrough;
using levelrun::view;
using zorvane::behavior::Script;

namespace {

// Placed actors of both arenas.
constexpr int HEAD = levelrun::taps::ARM_HEAD, RIGHT_ARM = levelrun::taps::ARM_RIGHT, LEDGE_BLOCK = levelrun::taps::ARM_LEDGE_BLOCK,
              CENTRE_BLOCK = levelrun::taps::ARM_CENTRE_BLOCK;
constexpr int ICE_WALL = 313;

std::vector<ActorPtr> liveOfType(int type)
{
    std::vector<ActorPtr> live;
    for (const auto& a : Script::getActorsOfType(Script::getActorType(type)))
        if (a && !a->dead && !a->recycled) live.push_back(a);
    return live;
}

std::size_t liveCount(int type) { return liveOfType(type).size(); }

std::pair<double, double> screenPoint(const ActorPtr& a)
{
    return {a->getXCenter() - Script::getScreenX(), a->getYCenter() - Script::getScreenY()};
}

levelrun::Watched fight(LevelRun& run)
{
    auto head = run.engine().getActor(HEAD);
    auto arm = run.engine().getActor(RIGHT_ARM);
    if (!head || !arm) return {};
    return {
        {"head stage", head->getValue("BossBehaviorHead", "_StageOfHead").toString()},
        {"head changing", head->getValue("BossBehaviorHead", "_ChangingStage").toString()},
        {"arm smashed", arm->getValue("BossBehaviorArm", "_SelfKilled").toString()},
    };
}

// How the "HIT!" on the wall behind the head reads in the drawn view: of its letters' pixels (as
// the mark's picture has them), those that keep their side of the word's contrast, the light ink
// light (a lightness over 170) and the dark rim dark (under 130). An opaque piece over a letter,
// or a puff of smoke, takes its pixels across. Nothing once no mark is live.
struct Word {
    int pixels = 0, reading = 0;
};
Word hitWord(LevelRun& run)
{
    static constexpr int MARK = 748;
    Word word;
    const auto marks = liveOfType(MARK);
    if (marks.empty()) return word;
    const auto& mark = *marks.back();
    const tools::builder::Animation* shown = zorvane::testsupport::shownAnimation(mark);
    auto strip = shown ? tools::builder::spriteStrip(*shown, 1) : nullptr;
    auto image = run.game->render();
    if (!strip || !image || !shown->labelInk || !shown->labelEdge) return word;
    const int w = shown->width / shown->across, h = shown->height / shown->down;
    const int frame = std::clamp(mark.getCurrentFrame(), 0, shown->numFrames - 1);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t art = strip->getPixel32((frame % shown->across) * w + x, (frame / shown->across) * h + y);
            const bool ink = lookcolours::colourApart(art, *shown->labelInk) <= 30, rim = lookcolours::colourApart(art, *shown->labelEdge) <= 30;
            if (!ink && !rim) continue;
            ++word.pixels;
            const double seen = lookcolours::lightnessOf(image->getPixel32(int(mark.getX(false) + x - Script::getScreenX()), int(mark.getY(false) + y - Script::getScreenY())));
            word.reading += ink ? seen > 170 : seen < 130;
        }
    }
    return word;
}

// The arena's decor pieces drawn on the view: the wall pieces (751) and the small diamonds (207,
// 209, 247, 249), live and not faded out.
std::vector<int> decorShowing(const std::vector<int>& types)
{
    std::vector<int> ids;
    for (int type : types)
        for (const auto& a : liveOfType(type))
            if (a->alpha > 0.01 && levelrun::drawnOnStage(*a).overlaps(view())) ids.push_back(a->ID);
    return ids;
}

using levelrun::taps::armUnderLedge;
using levelrun::taps::headReady;
using levelrun::taps::onArenaFloor;
using levelrun::taps::walksOntoCentre;

// The fight played from the long opening to the page; `atVictory`, when given, runs in the step
// after the third hit.
Playthrough playArmBoss(LevelRun& run, const std::vector<int>& replay, int sceneID, int lateBy = 0,
                        const std::function<void()>& atVictory = nullptr)
{
    Playthrough result;
    levelrun::record(run, result, [&run] { return fight(run); });
    levelrun::Touches touches{run, replay, true};
    touches.lateBy = lateBy;
    auto actor = [&](int id) { return run.engine().getActor(id); };
    const ActorPtr head = actor(HEAD), arm = actor(RIGHT_ARM), ledge = actor(LEDGE_BLOCK), centre = actor(CENTRE_BLOCK);
    EXPECT_TRUE(head && arm && ledge && centre);
    if (!(head && arm && ledge && centre)) return result;

    // The long opening: the head rises, the arms come in at 3500 and 4500 ms.
    EXPECT_TRUE(run.attribute("Boss01_Started").asBool());
    EXPECT_TRUE(run.until([&] { return head->getY() == 762; }, 250));

    // The arm smash: the hero walks the walled ledge; once the right arm's back is under him a
    // touch on the ledge's block drops him onto it.
    const auto [lx, ly] = screenPoint(ledge);
    touches.when([&] { return armUnderLedge(run); }, lx, ly, 800);
    EXPECT_TRUE(run.until([&] { return arm->getValue("BossBehaviorArm", "_SelfKilled").asBool(); }, 150));
    EXPECT_FALSE(run.heroValue("_Killed").asBool());

    // Three hits: each a drop through the centre block onto the ready head, touched as he walks
    // onto it. After the first the lower platform stands in the block's cells: the block is
    // touched twice, back in wherever he walks on the floor once the head is ready and he can
    // break the platform, then out again as he walks onto it, and he breaks the platform on his
    // way down.
    const auto [cx, cy] = screenPoint(centre);
    for (int hit = 1; hit <= 3; ++hit) {
        SCOPED_TRACE(hit);
        if (hit > 1) {
            EXPECT_EQ(run.engine().getActor(CENTRE_BLOCK)->getAnimation(), "In");
            touches.when([&] { return onArenaFloor(run) && headReady(run) && run.heroValue("_CanBreakBreakable").asBool(); }, cx, cy, 1500);
            // The winter arena has raised an ice wall at each stage change so far.
            if (sceneID == 36) {
                EXPECT_EQ(liveCount(ICE_WALL), static_cast<std::size_t>(hit - 1));
            }
        }
        touches.when([&] { return walksOntoCentre(run) && headReady(run); }, cx, cy, 1500);
        EXPECT_TRUE(run.until([&] { return head->getValue("BossBehaviorHead", "_StageOfHead").asDouble() == hit + 1; }, 200));
        EXPECT_FALSE(run.heroValue("_Killed").asBool());
    }
    EXPECT_TRUE(head->getValue("BossBehaviorHead", "_Dead").asBool());
    if (atVictory) atVictory();

    // The victory: recorded and saved at once; the boss ending 7630 ms later.
    auto levels = run.attribute("LevelsCompleted").map();
    EXPECT_EQ(levels->get(sceneID == 27 ? "Level_Boss_01" : "Level_Boss_01_Winter").toString().substr(0, 1), "2");
    EXPECT_TRUE(run.attribute("ArrowButtonOpen02").asBool());
    EXPECT_NE(levelrun::saveText().find("\"ArrowButtonOpen02\":true"), std::string::npos);
    EXPECT_TRUE(run.until([&] { return !Script::getValueForScene("LevelBehavior", "_CoinCounter").isNull(); }, 1200));
    EXPECT_EQ(Script::getValueForScene("LevelBehavior", "_CoinsCollected").asDouble(), 5);
    auto coin = Script::getValueForScene("LevelBehavior", "_EndOfLevelCoin1").as<zorvane::models::Actor>();
    EXPECT_TRUE(coin && coin->typeID == 339);
    EXPECT_TRUE(run.until([&] { return run.scene() != sceneID; }, 1500));
    levelrun::finish(run, result);
    return result;
}

} // namespace

TEST(LevelBossOne, PlaysTheArmBossFromTheLongOpeningToThePageAndASecondRunEndsAlike)
{
    auto runs = levelrun::playTwice(27, [](LevelRun& run, const std::vector<int>& replay) { return playArmBoss(run, replay, 27); });
    if (!runs) GTEST_SKIP() << "this build makes no sample pack";
    const auto& [first, second] = *runs;
    EXPECT_EQ(first.touchFrames.size(), 6u);
    EXPECT_NE(first.savedLevels.find("Level_Boss_01=2,5;"), std::string::npos) << first.savedLevels;
    EXPECT_TRUE(levelrun::showed(first, " scene 16"));
    levelrun::expectSameRuns(first, second);
}

TEST(LevelBossOne, TheWinterArenaPlaysThroughWithItsIceWalls)
{
    auto runs = levelrun::playTwice(36, [](LevelRun& run, const std::vector<int>& replay) { return playArmBoss(run, replay, 36); });
    if (!runs) GTEST_SKIP() << "this build makes no sample pack";
    const auto& [first, second] = *runs;
    EXPECT_EQ(first.touchFrames.size(), 6u);
    levelrun::expectSameRuns(first, second);
}

// The victory as the stage shows it, timed from the third hit, in both arenas. At
// 3 s the shatter throws its pieces over the view (and in the summer arena the five rings start
// to swell); at 3.7 s the spotlight comes in over the view at twice its size and closes in on the
// hero, who has floated to the view's centre: at first a point 55 px beside him is in its clear
// middle, once it has closed in it is under the veil, with the view's corners, and he stands in
// the light. The rings, five times their size from 5 s, lie on the view without hiding it. From
// 5.2 s he spins, narrowing to his side and back. At 8.43 s the gold end card has come down over
// the whole view, and at a first win it stays 8 s.
TEST(LevelBossOne, TheVictoryShowsTheShatterTheSpotlightClosingInTheSpinTheRingsAndTheEndCard)
{
    static constexpr int SPOTLIGHT = 281, SHARD = 80, FRAGMENT = 143, ICE = 319, HERO = 41, DECOR = 751;
    static constexpr int RINGS[] = {76, 77, 78, 79, 80};
    for (int scene : {27, 36}) {
        SCOPED_TRACE(scene);
        LevelRun run(scene);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        auto victory = [&run, scene] {
            const int hit = run.frameNo;
            auto at = [&](int ms) {
                while ((run.frameNo - hit) * 10 < ms) run.frame();
            };
            const ActorPtr hero = run.engine().getActor(HERO);
            ASSERT_TRUE(hero);
            ASSERT_FALSE(hero->isBehaviorEnabled("PlayerBehavior")) << "the victory has begun";
            const levelrun::Box v = view();

            // The "HIT!" reads through the chips and the smoke of the hit from the moment the
            // frame's white flash has cleared, 0.25 s after the hit, on.
            for (int ms : {250, 400, 600}) {
                at(ms);
                const Word word = hitWord(run);
                ASSERT_GT(word.pixels, 300) << ms << " ms: the mark shows its word";
                EXPECT_GE(word.reading, word.pixels * 3 / 4) << ms << " ms: of the word's " << word.pixels << " pixels";
            }

            at(3100);
            std::size_t pieces = 0;
            for (int type : {SHARD, FRAGMENT, ICE})
                for (const auto& p : liveOfType(type)) pieces += levelrun::drawnOnStage(*p).overlaps(v) ? 1 : 0;
            EXPECT_GE(pieces, 10u) << "the shatter's pieces fly over the view";
            // The shatter takes every wall piece on the view, and the "HIT!" with them.
            EXPECT_EQ(decorShowing({DECOR}), std::vector<int>{}) << "wall pieces left whole";
            EXPECT_EQ(hitWord(run).pixels, 0) << "the \"HIT!\" is gone";

            ASSERT_TRUE(run.until([] { return !liveOfType(SPOTLIGHT).empty(); }, 100));
            EXPECT_NEAR((run.frameNo - hit) * 10, 3700, 50);
            const ActorPtr spot = liveOfType(SPOTLIGHT).back();
            const double cx = (v.left + v.right) / 2, cy = (v.top + v.bottom) / 2;
            at(3900);
            EXPECT_EQ(levelrun::alphaUnder(*spot, cx - 55, cy), 0u) << "the light's clear middle is wide at first";
            at(4800);
            EXPECT_GT(levelrun::alphaUnder(*spot, cx - 55, cy), 140u) << "and has closed in";
            EXPECT_GT(levelrun::alphaUnder(*spot, v.left + 5, v.top + 5), 140u) << "the veil over a corner";
            EXPECT_NEAR(hero->getXCenter(), cx, 2);
            EXPECT_NEAR(hero->getYCenter(), cy, 2);
            EXPECT_EQ(levelrun::alphaUnder(*spot, hero->getXCenter(), hero->getYCenter()), 0u) << "he stands in the light";

            at(5300);
            if (scene == 27) {
                std::vector<ActorPtr> rings;
                for (int id : RINGS) {
                    const ActorPtr ring = run.engine().getActor(id);
                    ASSERT_TRUE(ring && !ring->recycled) << id;
                    EXPECT_NEAR(ring->realScaleX, 5, 0.01) << id;
                    EXPECT_TRUE(levelrun::drawnOnStage(*ring).overlaps(v)) << id << " is on the view";
                    rings.push_back(ring);
                }
                EXPECT_LT(levelrun::shareOfViewCovered(rings), 0.25) << "most of the view shows through the rings";
            }
            // The small diamonds the shatter grows have faded out with it.
            EXPECT_EQ(decorShowing({DECOR, 207, 209, 247, 249}), std::vector<int>{}) << "decor left on the view";

            // His width along his middle, frame by frame, as he spins.
            auto width = [&] {
                double left = 1e9, right = -1e9;
                for (double x = hero->getX(false) - 10; x <= hero->getX(false) + 40; ++x) {
                    if (levelrun::alphaUnder(*hero, x, hero->getYCenter()) < 0x80) continue;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
                return right < left ? 0.0 : right - left + 1;
            };
            EXPECT_EQ(hero->getAnimation(), "Spinning");
            double narrowest = 1e9, widest = 0;
            while ((run.frameNo - hit) * 10 < 7100) {
                run.frame();
                narrowest = std::min(narrowest, width());
                widest = std::max(widest, width());
            }
            EXPECT_LE(narrowest, widest * 0.6) << "he turns to his side and back";
            EXPECT_GT(narrowest, widest * 0.4) << "and stays in sight";

            // He stands still from 7.13 s, and the card comes down only from 8.43 s: the view
            // still moves in between (the rings beat in the summer arena, snow falls in the
            // winter one), every tenth of a second.
            auto pixels = [&] {
                auto image = run.game->render();
                std::vector<uint32_t> all;
                for (int y = 0; image && y < image->height(); ++y)
                    for (int x = 0; x < image->width(); ++x) all.push_back(image->getPixel32(x, y));
                return all;
            };
            at(7200);
            std::vector<uint32_t> before = pixels();
            for (int ms = 7300; ms <= 8300; ms += 100) {
                at(ms);
                const std::vector<uint32_t> now = pixels();
                ASSERT_EQ(now.size(), before.size());
                std::size_t changed = 0;
                for (std::size_t i = 0; i < now.size(); ++i) changed += now[i] != before[i];
                EXPECT_GE(changed, 1000u) << "pixels that changed in the 0.1 s to " << ms << " ms";
                before = now;
            }

            auto card = [] { return Script::getValueForScene("LevelBehavior", "_CoverYellow").as<zorvane::models::Actor>(); };
            ASSERT_TRUE(run.until([&] { return card() && card()->alpha == 1; }, 200)) << "the end card comes down";
            const int drop = (run.frameNo - hit) * 10;
            EXPECT_NEAR(drop, 8430, 100);
            at(drop + 600);
            const levelrun::Box drawn = levelrun::drawnOnStage(*card());
            EXPECT_TRUE(drawn.left <= v.left && drawn.top <= v.top && drawn.right >= v.right && drawn.bottom >= v.bottom)
                << "over the whole view";
            at(drop + 7900);
            EXPECT_EQ(run.scene(), scene) << "the card stays up 8 s";
        };
        const Playthrough played = playArmBoss(run, {}, scene, 0, victory);
        EXPECT_EQ(played.touchFrames.size(), 6u);
    }
}

// Every tap of the fight has a window of at least 0.4 s (40 logic steps at the speed he has
// there): the fight is won with each tap at the moment its window opens and with each tap 39
// steps later, in both arenas. The wall beside the centre block turns him on it, which keeps him
// over the block for the drop's whole window: crossing it takes him only about 40 steps.
TEST(LevelBossOne, EveryTapWinsAtTheEarlyAndTheLateEndOfItsWindow)
{
    struct Case {
        int scene;
        const char* end;
        int lateBy;
    };
    for (const Case& c : {Case{27, "early", 0}, Case{27, "late", 39}, Case{36, "early", 0}, Case{36, "late", 39}}) {
        SCOPED_TRACE(std::to_string(c.scene) + " " + c.end);
        LevelRun run(c.scene);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        const Playthrough played = playArmBoss(run, {}, c.scene, c.lateBy);
        EXPECT_EQ(played.touchFrames.size(), 6u);
    }
}

// The ledge tap as a player reads it off the arm: what kills is the red-spiked fist at the arm's
// inner end, so he is dropped while the fist is out past the ledge's right wall, on the arm's way in
// or in its second of rest at its inner end: a tap 0.25 or 0.4 s after the fist passed the wall
// lands him on the arm's back and smashes it, and so does one 0.4 s after the arm starts back (it
// reaches under him about a second later). A tap once the fist, going back, is under him kills him.
TEST(LevelBossOne, TheLedgeTapSmashesTheArmWhileItsSpikedFistIsPastTheWallAndKillsOnceTheFistIsUnderHim)
{
    constexpr double FIST = 205, WALL_RIGHT = 448; // the fist's left edge in the arm; the ledge's right wall ends at x 448
    enum class Cue { FistPastTheWall, ArmStartsBack, FistUnderHim };
    struct Case {
        int scene;
        Cue cue;
        int lateBy;
        bool smashes;
        const char* what;
    };
    constexpr Case CASES[] = {
        {27, Cue::FistPastTheWall, 25, true, "0.25 s after the fist passed the wall"},
        {27, Cue::FistPastTheWall, 40, true, "0.4 s after the fist passed the wall"},
        {27, Cue::ArmStartsBack, 40, true, "0.4 s after the arm started back"},
        {27, Cue::FistUnderHim, 0, false, "as the fist comes back under him"},
        {36, Cue::FistPastTheWall, 40, true, "winter, 0.4 s after the fist passed the wall"},
        {36, Cue::ArmStartsBack, 40, true, "winter, 0.4 s after the arm started back"},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        LevelRun run(c.scene);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        const ActorPtr arm = run.engine().getActor(RIGHT_ARM), ledge = run.engine().getActor(LEDGE_BLOCK);
        ASSERT_TRUE(arm && ledge);
        auto onLedge = [&] { return run.hero() && run.heroValue("_OnGround").asBool() && run.hero()->getY() < 576; };
        bool rested = false;
        auto cue = [&] {
            if (!arm->getValue("ActorEvents_137", "_Active").asBool() || !onLedge()) return false;
            const double x = arm->getX(), vx = arm->getXVelocity();
            rested = rested || x >= 286;
            switch (c.cue) {
            case Cue::FistPastTheWall: return vx > 0 && x + FIST >= WALL_RIGHT;
            case Cue::ArmStartsBack: return rested && vx < 0 && x <= 284;
            case Cue::FistUnderHim: return rested && vx < 0 && x + FIST <= run.heroCentreX();
            }
            return false;
        };
        ASSERT_TRUE(run.until(cue, 1500)) << "the moment came";
        for (int i = 0; i < c.lateBy; ++i) run.frame();
        const auto [lx, ly] = screenPoint(ledge);
        run.touch(lx, ly);
        auto smashed = [&] { return arm->getValue("BossBehaviorArm", "_SelfKilled").asBool(); };
        ASSERT_TRUE(run.until([&] { return smashed() || run.heroValue("_Killed").asBool(); }, 150)) << "he lands on the arm";
        EXPECT_EQ(smashed(), c.smashes);
        EXPECT_EQ(run.heroValue("_Killed").asBool(), !c.smashes);
        if (c.smashes) {
            EXPECT_TRUE(run.until([&] { return onArenaFloor(run); }, 200)) << "and goes on down to the floor";
            EXPECT_FALSE(run.heroValue("_Killed").asBool());
        }
    }
}

// A death in the fight reloads the scene, which now plays the short opening: the decor keeps
// its place and look, and the head rises from the view's bottom edge.
TEST(LevelBossOne, AfterADeathTheReloadPlaysTheShortOpening)
{
    LevelRun run(27);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    EXPECT_EQ(run.engine().getActor(19)->alpha, 0);
    ASSERT_TRUE(run.until([&] { return run.hero() && run.heroValue("_OnGround").asBool(); }, 300));
    auto first = run.hero();
    first->say("PlayerBehavior", "_customEvent_KilledByMovSpike", {});
    ASSERT_TRUE(run.until([&] { return run.hero() && run.hero() != first; }, 200));
    EXPECT_EQ(run.engine().getActor(19)->alpha, 1);
    run.frame();
    EXPECT_EQ(run.engine().getActor(HEAD)->getY(), Script::getScreenY() + Script::getScreenHeight());
}

// Entered from its page, each arm arena opens on the salmon a hit also shows, and takes its own
// light colour 1.5 s in; the reload after a death opens on the arena's colour, with no salmon.
// The salmon is looked for in the drawn view's middle, clear of the vignette that darkens its
// edges: a pixel within 40 of it.
TEST(LevelBossOne, EachArmArenaOpensOnSalmonFromItsPageButNotAfterADeath)
{
    for (int scene : {27, 36}) {
        SCOPED_TRACE(scene);
        LevelRun run(scene);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        auto salmon = [&] {
            const auto view = run.game->render();
            int found = 0, all = 0;
            for (int y = view->height() / 4; y < view->height() * 3 / 4; y += 4)
                for (int x = view->width() / 4; x < view->width() * 3 / 4; x += 4, ++all)
                    found += lookcolours::colourApart(view->getPixel32(x, y), 0xD58677) <= 40;
            return double(found) / all;
        };
        ASSERT_TRUE(run.until([&] { return run.frameNo >= 120; }, 130));
        EXPECT_GT(salmon(), 0.3) << "1.2 s in";
        ASSERT_TRUE(run.until([&] { return run.frameNo >= 200; }, 90));
        EXPECT_LT(salmon(), 0.02) << "2 s in";

        ASSERT_TRUE(run.until([&] { return run.hero() && run.heroValue("_OnGround").asBool(); }, 300));
        auto first = run.hero();
        first->say("PlayerBehavior", "_customEvent_KilledByMovSpike", {});
        ASSERT_TRUE(run.until([&] { return run.hero() && run.hero() != first; }, 200)) << "the arena reloads";
        const int reloaded = run.frameNo;
        for (int ms : {500, 1200}) {
            ASSERT_TRUE(run.until([&] { return run.frameNo - reloaded >= ms / 10; }, 130));
            EXPECT_LT(salmon(), 0.02) << ms << " ms after the reload";
        }
    }
}

} // namespace level_boss_one_play_test

namespace level_boss_one_play_test {

namespace {

// The share of the drawn view in the gold of the chips a head hit throws (a pixel within 40 of
// it), its most over `steps` steps from now on.
double mostGold(LevelRun& run, int steps)
{
    constexpr uint32_t CHIP_GOLD = 0xFFF0A0;
    double most = 0;
    for (int step = 0; step < steps; ++step) {
        const auto view = run.game->render();
        int gold = 0, all = 0;
        for (int y = 0; y < view->height(); y += 2)
            for (int x = 0; x < view->width(); x += 2, ++all) gold += lookcolours::colourApart(view->getPixel32(x, y), CHIP_GOLD) <= 40;
        most = std::max(most, double(gold) / all);
        run.frame();
    }
    return most;
}

} // namespace

// A head hit turns the background the salmon red the fight's script gives it, close to the brick
// red of a death: what tells the hit at first sight is the gold that flashes where the head and
// the arms burst, over a twentieth of the view within the hit's first 50 ms. A death in the same
// arena throws nothing gold.
TEST(LevelBossOne, AHeadHitFlashesGoldWhereADeathShowsNone)
{
    for (int scene : {27, 36}) {
        SCOPED_TRACE(scene);
        LevelRun run(scene);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        const ActorPtr head = run.engine().getActor(HEAD);
        ASSERT_TRUE(head);
        const auto taps = levelrun::taps::armBoss();
        ASSERT_TRUE(levelrun::tapWhenReady(run, taps[0], 1500) && levelrun::tapWhenReady(run, taps[1], 1500));
        ASSERT_TRUE(run.until([&] { return head->getValue("BossBehaviorHead", "_StageOfHead").asDouble() == 2; }, 300)) << "the head is hit";
        EXPECT_GE(mostGold(run, 5), 0.05) << "at the hit";

        run.restart();
        ASSERT_TRUE(run.until([&] { return run.hero() && run.heroValue("_OnGround").asBool(); }, 300));
        run.hero()->say("PlayerBehavior", "_customEvent_KilledByMovSpike", {});
        run.frame();
        ASSERT_TRUE(run.heroValue("_Killed").asBool()) << "he is killed";
        EXPECT_LE(mostGold(run, 20), 0.005) << "at a death";
    }
}

} // namespace level_boss_one_play_test
