// Level "Level_Boss_04", the final boss, played through the engine with fixed 10 ms frames and a
// seeded random source: a run that hits the creature once and is then killed by its tail, the
// reload, five hits by dropping through the toggle above the upper middle hole, the baby devils
// from the third state, the whole ending and the switch to the title. Touches keyed to what the
// creature and the hero do, recorded by frame and replayed.
#include "scripts/level/Playthrough.h"

#include "scripts/bosses/final/SceneEvents_48.h"
#include "zorvane/behavior/BehaviorManager.h"
#include "zorvane/graphics/BitmapWrapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include <string>

using levelrun::LevelRun;
using levelrun::Playthrough;
using zorvane::behavior::Script;

namespace {

constexpr int LEVEL = 48;
constexpr int TITLE = 17;
constexpr int UPPER_TOGGLE = 3;
// The screen point (scene minus the view's corner at 320, 360) of the upper toggle; the lower
// floor's pads, each used for one way up (a pad stays empty once it has sent him off), by their
// left edge.
constexpr double UPPER_TOGGLE_AT[] = {128, 136};
constexpr double PADS_X[] = {544, 480, 416, 352};
constexpr double PAD_Y = 652;
// Waiting for the creature to stand under the toggle may take several of its cycles.
constexpr int LONG_WAIT = 30000;

scripts::SceneEvents_48* fight(LevelRun& run)
{
    if (run.scene() != LEVEL || !run.engine().behaviors) return nullptr;
    auto found = run.engine().behaviors->cache.find("SceneEvents_48");
    if (found == run.engine().behaviors->cache.end() || !found->second->script) return nullptr;
    return std::static_pointer_cast<scripts::SceneEvents_48>(found->second->script).get();
}

std::string shown(LevelRun& run, int id)
{
    auto a = run.scene() == LEVEL ? run.engine().getActor(id) : nullptr;
    return a ? a->getAnimation() : "none";
}

// The hero stands on the upper floor (his top 40 px above its surface at y 480) or the lower
// one (704).
bool onFloor(LevelRun& run, double surface)
{
    auto hero = run.hero();
    return hero && std::abs(hero->getY() + 40 - surface) < 1.5 && run.heroValue("_Moving").asBool();
}

// Where his drop through the opened cells (x 416 to 544) ends on what stands under them: he
// falls straight down the moment they open, his left edge anywhere from 416 to 514, onto the
// creature's collider, which spans the whole opening (or the tail's). The window opens as he
// walks over the opening: within its first 16 px, whichever way he walks, so that it still
// holds him 40 steps on at his top speed (2 px a step).
bool atDropPoint(LevelRun& run)
{
    auto h = run.hero();
    if (!h) return false;
    const double x = h->getX();
    return run.heroValue("_Direction").toString() == "right" ? x >= 416 && x <= 432 : x >= 498 && x <= 514;
}

bool toggleShut(LevelRun& run) { return shown(run, UPPER_TOGGLE) == "Out"; }

// The creature stands out of the upper middle hole with its collider on and time left to land on
// it: coming out or confused, before it turns back (from "Transition_A" on it soon sinks). (Coming
// up with a baby devil it could be hit too, but then the devil is not released.)
bool creatureUnderToggle(LevelRun& run)
{
    auto* f = fight(run);
    if (!f || !f->_Boss || f->_Boss->getX() != 387 || f->_Boss->getY() != 420) return false;
    const std::string a = f->_Boss->getAnimation();
    return (a == "ComingOutTeeth" || a == "Confused") && f->_BossCollision && f->_BossCollision->getAnimation() == "Collision";
}

bool tailUnderToggle(LevelRun& run)
{
    auto* f = fight(run);
    return f && f->_Tail && f->_Tail->getX() == 415 && f->_Tail->getAnimation() == "Out" && f->_TailCollision &&
           f->_TailCollision->getAnimation() == "Collision";
}

bool readyToDrop(LevelRun& run, bool onTail)
{
    return onFloor(run, 480) && toggleShut(run) && atDropPoint(run) && (onTail ? tailUnderToggle(run) : creatureUnderToggle(run));
}

// The film look's vignette: at its level's start, fading with the ending, or gone.
std::string vignette(LevelRun& run)
{
    if (run.scene() != LEVEL) return "-";
    auto image = Script::getValueForScene("LevelBehavior", "_BaseInstance").as<zorvane::graphics::BitmapWrapper>();
    if (!image) return "none";
    return image->alpha >= 0.75 ? "full" : image->alpha > 0 ? "fading" : "gone";
}

levelrun::Watched fightWatch(LevelRun& run)
{
    auto* f = fight(run);
    std::vector<std::shared_ptr<zorvane::models::Actor>> devils;
    if (run.scene() == LEVEL) devils = Script::getActorsOfType(Script::getActorType(472));
    return {
        {"state", f ? std::to_string(int(f->_State)) : "-"},
        {"creature", shown(run, 222)},
        {"devils", std::to_string(std::count_if(devils.begin(), devils.end(), [](const auto& d) { return d && !d->dead && !d->recycled; }))},
        {"finished", Script::getValueForScene("LevelBehavior", "_LevelFinished").toString()},
        {"ending", f ? std::to_string(f->_EndStarted) : "-"},
        {"vignette", vignette(run)},
        {"where", run.hero() ? std::to_string(int(run.hero()->getY()) / 20 * 20) : "-"},
    };
}

// One hit: the drop through the upper toggle once the creature stands under it; then, unless it
// is the last, the toggle shut again behind him and pad A, which carries him back up.
void hitOnce(LevelRun& run, levelrun::Touches& touches, int pad)
{
    const bool last = pad < 0;
    touches.when([&] { return readyToDrop(run, false); }, UPPER_TOGGLE_AT, LONG_WAIT);
    if (last) return;
    touches.when([&] { return run.hero() && run.hero()->getY() > 560 && !toggleShut(run); }, UPPER_TOGGLE_AT, 400);
    // The pad takes him while he overlaps it (its 48 px and 4 px around): the window opens as he
    // walks onto it, whichever way he walks.
    const double x = PADS_X[pad];
    auto onPad = [&] {
        auto h = run.hero();
        if (!h || !onFloor(run, 704)) return false;
        return run.heroValue("_Direction").toString() == "right" ? h->getX() + h->getWidth() >= x - 2 && h->getX() + h->getWidth() <= x + 8
                                                                  : h->getX() <= x + 50 && h->getX() >= x + 40;
    };
    touches.when(onPad, x - 320 + 24, PAD_Y - 360 + 24, 3000);
}

Playthrough playBossFour(LevelRun& run, const std::vector<int>& replay, int lateBy = 0)
{
    Playthrough result;
    levelrun::record(run, result, [&run] { return fightWatch(run); });
    levelrun::Touches touches{run, replay, true};
    touches.lateBy = lateBy;
    // The first run: one hit, back up, then a drop onto the tail, which kills him.
    hitOnce(run, touches, 0);
    EXPECT_TRUE(run.until([&] { return onFloor(run, 480); }, 600));
    auto first = run.hero();
    touches.when([&] { return readyToDrop(run, true); }, UPPER_TOGGLE_AT, LONG_WAIT);
    EXPECT_TRUE(run.until([&] { return run.hero() && run.hero() != first; }, 600)) << "the scene reloads";
    // The second run: five hits.
    for (int hit = 1; hit <= 5; ++hit) {
        SCOPED_TRACE(hit);
        hitOnce(run, touches, hit == 5 ? -1 : hit - 1);
        if (hit < 5) EXPECT_TRUE(run.until([&] { return onFloor(run, 480); }, 600));
    }
    EXPECT_TRUE(run.until([&] { return run.scene() == TITLE; }, 9000));
    levelrun::finish(run, result);
    return result;
}

int framesOf(const Playthrough& run, const std::string& seen)
{
    return static_cast<int>(std::count_if(run.events.begin(), run.events.end(), [&](const std::string& e) { return e.ends_with(seen); }));
}

// The frame of the first change that ends with `seen`; -1 when none did.
int firstFrame(const Playthrough& run, const std::string& seen)
{
    for (const auto& e : run.events)
        if (e.ends_with(seen)) return std::stoi(e);
    return -1;
}

} // namespace

// With a mouse: the first run hits once and dies on the tail; after the reload five hits beat the
// creature, the ending runs through, the level is recorded with the boss coins and the title
// comes; a second run given only the first's touch frames ends alike.
TEST(LevelBossFour, FiveHitsFromAboveBeatTheCreatureAndTheEndingLeadsToTheTitle)
{
    auto runs = levelrun::playTwice(LEVEL, [](LevelRun& run, const std::vector<int>& replay) { return playBossFour(run, replay); });
    if (!runs) GTEST_SKIP() << "this build makes no sample pack";
    const auto& [first, second] = *runs;
    EXPECT_EQ(first.touchFrames.size(), 3u + 1u + 4u * 3u + 1u);
    levelrun::expectSameRuns(first, second);
    // The tail's kill fades him out once; the reload brings the fight back to its first state.
    EXPECT_TRUE(levelrun::showed(first, " hero 0.000000"));
    EXPECT_EQ(framesOf(first, " state 6"), 1);
    EXPECT_GE(framesOf(first, " state 2"), 2) << "a first hit in each run";
    EXPECT_TRUE(levelrun::showed(first, " creature BabyComingOut"));
    EXPECT_GT(firstFrame(first, " devils 1"), firstFrame(first, " state 3")) << "baby devils come from state 3";
    EXPECT_TRUE(levelrun::showed(first, " ending 1"));
    EXPECT_GT(firstFrame(first, " vignette gone"), firstFrame(first, " vignette fading")) << "the ending fades the vignette out";
    EXPECT_EQ(framesOf(first, " finished true"), 1) << "the goal is said once";
    EXPECT_TRUE(levelrun::showed(first, " scene 17"));
    EXPECT_NE(first.saveFile.find("\"Level_Boss_04\":\"2,5\""), std::string::npos) << first.saveFile;
}

// Both floors stay drawn while the colour circle washes the background: through the intro and
// the first hole changes, the upper floor's left tile shows the colour the lower floor's left
// tile shows (the same tile at the same place in its cell; the film look's vignette may shade
// the two a little differently), and so does the right tile.
TEST(LevelBossFour, TheUpperFloorIsDrawnLikeTheLowerOneWhateverTheBackground)
{
    LevelRun run(LEVEL);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    // Screen points (the view's corner at scene 320, 360) inside floor cells of columns 10 and
    // 18: the upper floor's row at y 480, the lower floor's at y 704.
    const int columns[] = {20, 300};
    const int upperY = 480 - 360 + 10, lowerY = 704 - 360 + 10;
    int compared = 0;
    // Past the film look's cover, which slides off the view in the first second.
    for (int f = 0; f < 100; ++f) run.frame();
    for (int i = 0; i < 40; ++i) {
        for (int f = 0; f < 50; ++f) run.frame();
        auto image = run.game->render();
        ASSERT_TRUE(image);
        for (int x : columns) {
            SCOPED_TRACE("frame " + std::to_string(run.frameNo) + " x " + std::to_string(x));
            const uint32_t upper = image->getPixel32(x, upperY), lower = image->getPixel32(x, lowerY);
            for (int shift : {0, 8, 16}) {
                const int a = int(upper >> shift & 0xFF), b = int(lower >> shift & 0xFF);
                EXPECT_LE(std::abs(a - b), 24) << std::hex << upper << " above, " << lower << " below";
            }
            ++compared;
        }
    }
    EXPECT_EQ(compared, 80);
}

// Every tap of the fight has a window of at least 0.4 s (40 logic steps at the speeds he has
// there): the fight is won with each tap at the moment its window opens and with each tap 39
// steps later.
TEST(LevelBossFour, EveryTapWinsAtTheEarlyAndTheLateEndOfItsWindow)
{
    for (const levelrun::WindowEnd& end : levelrun::WINDOW_ENDS) {
        SCOPED_TRACE(end.name);
        LevelRun run(LEVEL);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        const Playthrough played = playBossFour(run, {}, end.lateBy);
        EXPECT_TRUE(levelrun::showed(played, " ending 1"));
        EXPECT_NE(played.saveFile.find("\"Level_Boss_04\":\"2,5\""), std::string::npos) << played.saveFile;
    }
}


// The four teleport pads on the lower floor are what a player taps to go back up after a hit, so
// each shows its violet ring over the pale background disc behind the middle of the arena (the
// disc once hid the two middle pads but for their lower rims).
TEST(LevelBossFour, TheLowerPadsShowOverTheBackgroundDisc)
{
    LevelRun run(LEVEL);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    // Past the film look's cover and the intro's fly-ins.
    for (int f = 0; f < 500; ++f) run.frame();
    auto image = run.game->render();
    ASSERT_TRUE(image);
    for (double x : PADS_X) {
        // A point on the ring's left rim: the pad's left edge plus 5, half way down, on screen.
        const int sx = int(x) - 320 + 5, sy = int(PAD_Y) - 360 + 24;
        const uint32_t p = image->getPixel32(sx, sy);
        const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
        EXPECT_GT(b, r + 20) << "pad at " << x << ": " << std::hex << p;
        EXPECT_LT(g, r) << "pad at " << x << ": " << std::hex << p;
    }
}
