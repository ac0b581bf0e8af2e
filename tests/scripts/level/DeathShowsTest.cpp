// A death shows as a death at once, in every play scene, as the player sees the view: touched
// by a hazard or killed by a hazard's own word, the hero breaks apart and the brick red of a death
// fills what the view shows of the background within a twentieth of a second; a fall out of the view
// ends in the cover coming down within a third of a second of his leaving it. A coin box he
// smashes shows neither: he stays whole, nothing turns red, and no piece in his colour flies.
#include "scripts/level/DrawnOnStage.h"
#include "scripts/level/LevelTaps.h"

#include "scripts/bosses/LookColours.h"

#include "platform/image/PixelImage.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/models/scene/Layer.h"
#include "zorvane/models/scene/layers/RegularLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace death_shows_test {

using levelrun::ActorPtr;
using levelrun::Box;
using levelrun::KeyedTap;
using levelrun::LevelRun;
using levelrun::PlayScene;
using levelrun::tapWhenReady;
using levelrun::walking;
using zorvane::behavior::Script;

namespace {

constexpr int SPIKES = 702;
constexpr int COLOUR_CIRCLE = 199;
// A twentieth of a second for the red, a third for the cover, in 10 ms steps.
constexpr int RED_WITHIN = 5;
constexpr int COVER_WITHIN = 30;
// The share of the view that has to turn red, or that the cover has to cover, to be seen.
constexpr double SEEN = 0.2;

uint32_t channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFFu; }

// A pixel of the death's brick red as the view shows it: under the vignette, which darkens it
// towards the edges, and under the winter frost, which pales it.
bool deathRed(uint32_t argb)
{
    const int r = int(channel(argb, 16)), g = int(channel(argb, 8)), b = int(channel(argb, 0));
    return r >= 70 && r >= g + 35 && g >= b && (r - b) * 10 >= r * 3;
}

// A pixel of the cover, which is dark and plain.
bool coverDark(uint32_t argb)
{
    return std::abs(int(channel(argb, 16)) - 0x16) <= 10 && std::abs(int(channel(argb, 8)) - 0x12) <= 10 &&
           std::abs(int(channel(argb, 0)) - 0x1A) <= 10;
}

// The share of the pixels of `view` that `counts` picks: the stage as the software renderer
// draws it, which costs more than a step of the level, so a test that looks at it several ways
// draws it once.
double shareOf(const platform::image::PixelImagePtr& view, const std::function<bool(uint32_t)>& counts)
{
    const platform::image::PixelImage* image = view.get();
    if (!image) return 0;
    int picked = 0, all = 0;
    for (int y = 0; y < image->height(); y += 2) {
        for (int x = 0; x < image->width(); x += 2) {
            ++all;
            picked += counts(image->getPixel32(x, y));
        }
    }
    return all ? double(picked) / all : 0;
}

double shareOfView(LevelRun& run, const std::function<bool(uint32_t)>& counts) { return shareOf(run.game->render(), counts); }

// He walks: dropped in, landed, and 40 steps on his way; in the final arena also with the colour
// circle grown over the view in one of its colours after the first, so that what it does to
// the background is seen. False when that never came.
bool walksOn(LevelRun& run)
{
    int steady = 0;
    return run.until([&] {
        steady = walking(run) ? steady + 1 : 0;
        if (steady < 40) return false;
        if (run.scene() != 48) return true;
        auto circle = run.engine().getActor(COLOUR_CIRCLE);
        return circle && run.frameNo > 700 && circle->realScaleX >= 9 && circle->getAnimation() != "Red";
    }, 4000);
}

std::shared_ptr<zorvane::models::scene::layers::RegularLayer> layerOf(const ActorPtr& a)
{
    return std::dynamic_pointer_cast<zorvane::models::scene::layers::RegularLayer>(a->getLayer());
}

enum class Kill { Touch, Told };

// The red's share of the view before and `RED_WITHIN` steps after a death of the kind, and
// whether he was killed at all.
struct Seen {
    bool killed = false;
    double before = 0, after = 0;
};

// From the start of the level of `run`, which it restarts.
Seen deathIn(LevelRun& run, Kill kill)
{
    Seen seen;
    run.restart();
    if (!walksOn(run)) return seen;
    auto h = run.hero();
    seen.before = shareOfView(run, deathRed);
    if (kill == Kill::Touch) {
        // A row of spikes comes up under his feet, as the spikes of a level stand.
        Script::createRecycledActorOnLayer(Script::getActorType(SPIKES), h->getX(), h->getY() + h->getHeight() - 24, layerOf(h));
    } else {
        // The word the moving spikes, the enemies and the bosses say.
        h->say("PlayerBehavior", "_customEvent_KilledByMovSpike", {});
    }
    for (int step = 0; step < RED_WITHIN; ++step) run.frame();
    seen.killed = run.heroValue("_Killed").asBool();
    seen.after = shareOfView(run, deathRed);
    return seen;
}

class DeathShows : public testing::TestWithParam<PlayScene> {};

// Whichever way the hazard kills him, the view turns red at once: a fifth of it or more that was
// not red before. In the final arena the colour circle, grown over the view, is a ring whose
// inside reaches past the view: drawn as a disc it would leave the red a tenth of the view, in its
// corners. (There, while the arena's own orange-red phase lasts, the background is already a red
// close to the death's: the hero breaking apart and the cover tell the death then.)
TEST_P(DeathShows, AHazardsTouchOrItsWordTurnsTheViewRedAtOnce)
{
    LevelRun run(GetParam().scene);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    for (const Kill kill : {Kill::Touch, Kill::Told}) {
        SCOPED_TRACE(kill == Kill::Touch ? "touched by spikes" : "killed by a hazard's word");
        const Seen seen = deathIn(run, kill);
        ASSERT_TRUE(seen.killed) << "he walked on and was killed";
        EXPECT_GE(seen.after - seen.before, SEEN) << "red before " << seen.before << ", after " << seen.after;
    }
}

INSTANTIATE_TEST_SUITE_P(Sample, DeathShows, testing::ValuesIn(levelrun::PLAY_SCENES),
                         [](const testing::TestParamInfo<PlayScene>& info) { return std::string(info.param.name); });

// How a fall out of the view comes about in a scene, as a player brings it about; false when the
// moment never came.
using Drop = std::function<bool(LevelRun&)>;

struct FallScene {
    PlayScene where;
    Drop drop;
};

void PrintTo(const FallScene& s, std::ostream* os) { PrintTo(s.where, os); }

// Where the view ends, the scene ends: walking, he is let go just under the view's bottom edge.
bool pastTheBottom(LevelRun& run)
{
    if (!walksOn(run)) return false;
    run.hero()->setY(Script::getScreenY() + Script::getScreenHeight() + 1);
    return true;
}

// The arm boss: taps at random on its two blocks, one every 0.37 s, as a player trying things
// out makes them. They bring him down through the centre block onto the head as it is hit, and
// through it again onto the head as it sinks, into the pit under the floor: when the head comes
// back up it passes him, and nothing is left under him but the part of the scene below the view.
bool intoThePitUnderTheFloor(LevelRun& run)
{
    using namespace levelrun::taps;
    std::mt19937 draw(5);
    return run.until([&] {
        if (run.frameNo % 37 == 0) {
            const int block = std::uniform_int_distribution<int>(0, 1)(draw) ? ARM_LEDGE_BLOCK : ARM_CENTRE_BLOCK;
            const auto [x, y] = levelrun::over(block)(run);
            run.touch(x, y);
        }
        return heroY(run) > 800 && !run.heroValue("_Killed").asBool();
    }, 3000);
}

// The final boss: dropped through the upper toggle (onto the creature or past it), he walks on the
// lower floor over the lower toggle, and a tap opens it under him.
bool throughTheLowerToggle(LevelRun& run)
{
    auto overToggle = [](LevelRun& r, double floor) {
        auto h = r.hero();
        return h && walking(r) && std::abs(h->getY() + h->getHeight() - floor) < 1.5 && h->getX() >= 424 && h->getX() <= 506;
    };
    const KeyedTap upper{"upper toggle", [&](LevelRun& r) { return r.frameNo > 300 && overToggle(r, 480); }, levelrun::over(3)};
    const KeyedTap lower{"lower toggle", [&](LevelRun& r) { return overToggle(r, 704); }, levelrun::over(6)};
    return tapWhenReady(run, upper, 6000) && tapWhenReady(run, lower, 3000);
}

// From the drop until he was out of the view or dead, and from then until the red or the cover
// showed over a quarter of the view; -1: not within the limits.
struct Fall {
    int stepsToGone = -1;
    int stepsToSeen = -1;
};

Fall fallIn(LevelRun& run, const FallScene& scene)
{
    Fall fall;
    if (!scene.drop(run)) return fall;
    auto h = run.hero();
    for (int step = 0; step < 600; ++step) {
        run.frame();
        if (h->getY() > Script::getScreenY() + Script::getScreenHeight() || run.heroValue("_InTransition").asBool()) {
            fall.stepsToGone = step;
            break;
        }
    }
    if (fall.stepsToGone < 0) return fall;
    for (int wait = 0; wait <= COVER_WITHIN; ++wait) {
        const auto view = run.game->render();
        if (shareOf(view, deathRed) >= SEEN || shareOf(view, coverDark) >= SEEN) {
            fall.stepsToSeen = wait;
            break;
        }
        run.frame();
    }
    return fall;
}

class FallShows : public testing::TestWithParam<FallScene> {};

// Wherever a fall out of the view can come about, the player sees the death within a third of a
// second: the levels whose view is the scene's whole height end him as he leaves it and bring
// the cover down. The arm boss's centre block and the final boss's lower toggle open floors over
// the part of the scene under the view: there, red spikes at the bottom of the view catch him
// (without them he would fall out of sight for a second and more before the cover came). (The
// scrolling levels' camera follows him down to their bottom; the eye and wing arenas' floors have
// no opening.)
TEST_P(FallShows, AFallOutOfTheViewShowsTheDeathWithinAThirdOfASecond)
{
    LevelRun run(GetParam().where.scene);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    const Fall fall = fallIn(run, GetParam());
    ASSERT_GE(fall.stepsToGone, 0) << "he was dropped and left the view or died";
    EXPECT_GE(fall.stepsToSeen, 0) << "nothing showed within " << COVER_WITHIN << " steps of his leaving the view";
}

INSTANTIATE_TEST_SUITE_P(Sample, FallShows,
                         testing::Values(FallScene{{1, "Level_001"}, pastTheBottom}, FallScene{{2, "Level_002"}, pastTheBottom},
                                         FallScene{{4, "Level_004"}, pastTheBottom}, FallScene{{11, "Level_011"}, pastTheBottom},
                                         FallScene{{35, "Level_035"}, pastTheBottom}, FallScene{{39, "Level_039"}, pastTheBottom},
                                         FallScene{{27, "Level_Boss_01"}, intoThePitUnderTheFloor},
                                         FallScene{{36, "Level_Boss_01_Winter"}, intoThePitUnderTheFloor},
                                         FallScene{{48, "Level_Boss_04"}, throughTheLowerToggle}),
                         [](const testing::TestParamInfo<FallScene>& info) { return std::string(info.param.where.name); });

// The pixels of the hero's blue in the view, and those of them outside his own figure as drawn:
// pieces of him flying.
struct Blue {
    int onHim = 0, elsewhere = 0;
};

bool heroBlue(uint32_t argb)
{
    const int r = int(channel(argb, 16)), g = int(channel(argb, 8)), b = int(channel(argb, 0));
    return std::abs(r - 0x3A) <= 24 && std::abs(g - 0x8F) <= 24 && std::abs(b - 0xD8) <= 24;
}

// In `view`, the stage as drawn.
Blue blueIn(LevelRun& run, const platform::image::PixelImagePtr& view)
{
    Blue blue;
    const platform::image::PixelImage* image = view.get();
    auto h = run.hero();
    if (!image || !h) return blue;
    Box him = levelrun::drawnOnStage(*h);
    const double sx = Script::getScreenX(), sy = Script::getScreenY();
    for (int y = 0; y < image->height(); ++y) {
        for (int x = 0; x < image->width(); ++x) {
            if (!heroBlue(image->getPixel32(x, y))) continue;
            const double px = x + sx, py = y + sy;
            const bool inside = px >= him.left - 2 && px <= him.right + 2 && py >= him.top - 2 && py <= him.bottom + 2;
            ++(inside ? blue.onHim : blue.elsewhere);
        }
    }
    return blue;
}

// Level 2 up to the coin box's break: the level's first two taps, on C1 before he reaches it and
// on the lock as he stands on it on his way back, which drops him onto the box. True when it broke.
bool upToTheCoinBoxBreak(LevelRun& run)
{
    constexpr int COIN_BOX = 10;
    auto box = run.engine().getActor(COIN_BOX);
    const std::vector<KeyedTap> taps = levelrun::taps::levelTwo();
    return box && tapWhenReady(run, taps[0], 1500) && tapWhenReady(run, taps[1], 1500) && run.until([&] { return box->recycled; }, 300);
}

// A coin box he smashes throws its shards and its dust, as a death throws its own, so what tells
// them apart is his: at the box's break he stays whole, no piece of his blue flies off him and
// nothing turns red; at a death in the same place, at the same moment, the view turns red and he
// is gone. (Shards in his blue would fly as a dozen pieces of him.)
TEST(CoinBoxBreak, LeavesTheHeroWholeWithNoPieceOfHimAndNoRedWhereADeathShowsBoth)
{
    LevelRun run(2);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    {
        ASSERT_TRUE(upToTheCoinBoxBreak(run)) << "he smashed the coin box";
        ASSERT_FALSE(Script::getActorsOfType(Script::getActorType(80)).empty()) << "its shards fly";
        const double before = shareOfView(run, deathRed);
        for (int step = 1; step <= RED_WITHIN * 2; ++step) {
            SCOPED_TRACE("step " + std::to_string(step) + " after the break");
            run.frame();
            const auto view = run.game->render();
            const Blue blue = blueIn(run, view);
            EXPECT_GT(blue.onHim, 100) << "he is drawn whole";
            EXPECT_LE(blue.elsewhere, 4) << "pieces of his blue fly off him";
            EXPECT_LT(shareOf(view, deathRed) - before, 0.02);
        }
    }
    // The same play again, and a death at the break.
    run.restart();
    ASSERT_TRUE(upToTheCoinBoxBreak(run));
    const double before = shareOfView(run, deathRed);
    run.hero()->say("PlayerBehavior", "_customEvent_KilledByMovSpike", {});
    for (int step = 0; step < RED_WITHIN * 2; ++step) run.frame();
    ASSERT_TRUE(run.heroValue("_Killed").asBool());
    EXPECT_GE(shareOfView(run, deathRed) - before, SEEN);
    EXPECT_LT(blueIn(run, run.game->render()).onHim, 10) << "he is gone";
}


// A boss fight and the plain colours its background settles on, stage by stage: the arena's own
// at the start, then those the fight's script gives it (a hit's short flash is no stage).
struct BossStages {
    PlayScene where;
    std::vector<uint32_t> colours;
};

void PrintTo(const BossStages& s, std::ostream* os) { PrintTo(s.where, os); }

class DeathInEveryStage : public testing::TestWithParam<BossStages> {};

// A boss kills him by its word, in each stage of its fight. A player who looks at the screen
// about twice a second may catch only one moment of the death before the cover comes down over
// it, so at each of its first glances, 50 and 150 ms in: the death's brick red, which takes the
// stage's colour's place, changes a fifth of the view or more by a colour distance of 90 or more
// (red, green and blue from 0 to 255; the eye's violet stage is as light as the red, unlike it in
// hue), and the shards he breaks into, grey on the red, show over 420 pixels of the view, a third
// of his own figure's. (The final boss's red and dark purple stages lie 40 and 80 from the death's
// red, both colours the fight's script's own: the shards tell the death there.)
TEST_P(DeathInEveryStage, ItsRedAndItsShardsStandOutAgainstTheStagesColour)
{
    constexpr uint32_t SHARD_GREY = 0xC8CCD4;
    constexpr double APART = 90;
    constexpr uint32_t DEATH_RED = 0xB95C48;
    LevelRun run(GetParam().where.scene);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    for (const uint32_t stage : GetParam().colours) {
        SCOPED_TRACE(testing::Message() << "stage colour " << std::hex << stage);
        run.restart();
        ASSERT_TRUE(walksOn(run)) << "he walks in the arena";
        Script::setColorBackground(int32_t(stage));
        run.frame();
        const auto before = run.game->render();
        run.hero()->say("PlayerBehavior", "_customEvent_KilledByMovSpike", {});
        int step = 0;
        for (const int glance : {5, 15}) {
            SCOPED_TRACE(testing::Message() << glance * 10 << " ms into the death");
            for (; step < glance; ++step) run.frame();
            ASSERT_TRUE(run.heroValue("_Killed").asBool()) << "he is killed";
            const auto after = run.game->render();
            ASSERT_TRUE(before && after && before->width() == after->width() && before->height() == after->height());
            int changed = 0, shard = 0, all = 0;
            for (int y = 0; y < after->height(); ++y) {
                for (int x = 0; x < after->width(); ++x, ++all) {
                    const uint32_t now = after->getPixel32(x, y);
                    changed += lookcolours::colourApart(now, before->getPixel32(x, y)) >= APART;
                    shard += lookcolours::colourApart(now, SHARD_GREY) <= 30;
                }
            }
            if (lookcolours::colourApart(stage, DEATH_RED) >= APART) {
                EXPECT_GE(double(changed) / all, SEEN) << "of the view changed by the red";
            }
            EXPECT_GE(shard, 420) << "shard pixels";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sample, DeathInEveryStage,
    testing::Values(BossStages{{27, "Level_Boss_01"}, {0x5A4A3E, 0xCCB79A, 0xCCA99A}},
                    BossStages{{36, "Level_Boss_01_Winter"}, {0x3E4A5A, 0x9DBBB4, 0xA4A9B9}},
                    BossStages{{37, "Level_Boss_02"}, {0xC2C1DD, 0xC29EF3, 0x844EF4, 0xE1B559}},
                    BossStages{{38, "Level_Boss_03"}, {0xE0E6B5, 0xB1C987, 0xF6B47F, 0xDBCCF0, 0xFFD1F6, 0xE1B559}},
                    BossStages{{48, "Level_Boss_04"}, {0x5E988D, 0xF5DB65, 0xA7828C, 0xA5C578, 0xDA6E56, 0x000000}}),
    [](const testing::TestParamInfo<BossStages>& info) { return std::string(info.param.where.name); });

} // namespace

} // namespace death_shows_test
