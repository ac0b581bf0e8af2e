// Level "Level_Boss_04", the final boss, played through the engine with fixed 10 ms frames and a
// seeded random source: a run that hits the creature once and is then killed by its tail, the
// reload, five hits by dropping through the toggle above the upper middle hole, the baby devils
// from the third state, the whole ending and the switch to the title. Touches keyed to what the
// creature and the hero do, recorded by frame and replayed. Then what a player meets beyond that
// run: missed drops and taps at random never strand him on the lower floor, and the toggles are
// drawn as wide as the floor they open and over the creature.
#include "scripts/level/Playthrough.h"

#include "scripts/bosses/final/SceneEvents_48.h"
#include "zorvane/behavior/BehaviorManager.h"
#include "zorvane/graphics/BitmapWrapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

using levelrun::LevelRun;
using levelrun::Playthrough;
using zorvane::behavior::Script;

namespace {

constexpr int LEVEL = 48;
constexpr int TITLE = 17;
constexpr int UPPER_TOGGLE = 3;
constexpr int LOWER_TOGGLE = 6;
constexpr int CREATURE = 222;
// The screen points (scene minus the view's corner at 320, 360) of the upper and the lower
// toggle; the lower floor's pads, any of which carries him back up as often as he needs, by
// their left edge.
constexpr double UPPER_TOGGLE_AT[] = {128, 136};
constexpr double LOWER_TOGGLE_AT[] = {128, 360};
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

// A drop onto nothing: the creature is under ground and its next hole has not begun to glow (from
// then on it needs 1.3 s to come out), and neither collider carries a shape, so he falls to the
// lower floor untouched.
bool readyToMiss(LevelRun& run)
{
    auto* f = fight(run);
    if (!f || !onFloor(run, 480) || !toggleShut(run) || !atDropPoint(run) || shown(run, CREATURE) != "Invisible") return false;
    return f->_NextHole && f->_NextHole->getAnimation() == "Normal" && f->_BossCollision &&
           f->_BossCollision->getAnimation() != "Collision" && f->_TailCollision && f->_TailCollision->getAnimation() != "Collision";
}

// Whether `top` is drawn over `under`: on a layer nearer the front, or later on the same layer.
bool drawnOver(const zorvane::models::Actor& top, const zorvane::models::Actor& under)
{
    if (top.getLayerOrder() != under.getLayerOrder()) return top.getLayerOrder() > under.getLayerOrder();
    return top.getZIndex() > under.getZIndex();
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

// He walks onto the lower pad whose left edge is at `x`: the pad takes him while he overlaps it
// (its 48 px and 4 px around), and the window opens as he walks onto it, whichever way he walks.
bool walksOntoPad(LevelRun& run, double x)
{
    auto h = run.hero();
    if (!h || !onFloor(run, 704)) return false;
    return run.heroValue("_Direction").toString() == "right" ? h->getX() + h->getWidth() >= x - 2 && h->getX() + h->getWidth() <= x + 8
                                                              : h->getX() <= x + 50 && h->getX() >= x + 40;
}

// After a drop: the upper toggle shut again behind him and lower pad `pad`, which carries him
// back up.
void backUp(LevelRun& run, levelrun::Touches& touches, int pad)
{
    touches.when([&] { return run.hero() && run.hero()->getY() > 560 && !toggleShut(run); }, UPPER_TOGGLE_AT, 400);
    const double x = PADS_X[pad];
    touches.when([&] { return walksOntoPad(run, x); }, x - 320 + 24, PAD_Y - 360 + 24, 3000);
}

// One hit: the drop through the upper toggle once the creature stands under it; then, unless it
// is the last (`pad` < 0), the way back up through lower pad `pad`.
void hitOnce(LevelRun& run, levelrun::Touches& touches, int pad)
{
    touches.when([&] { return readyToDrop(run, false); }, UPPER_TOGGLE_AT, LONG_WAIT);
    if (pad >= 0) backUp(run, touches, pad);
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

// A drop that misses (the toggle tapped while the creature is under ground) leaves him on the
// lower floor as a hit does, and a lower pad takes him back up every time, the same pad twice in
// a row as well: a player who misses more often than there are pads still gets back up each
// time, and then wins with five drops onto the creature, each again followed by a pad already
// used.
TEST(LevelBossFour, MissedDropsNeverUseUpTheWayBackUp)
{
    LevelRun run(LEVEL);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    levelrun::Touches touches{run, {}, true};
    auto* f = fight(run);
    ASSERT_TRUE(f);
    const auto hero = run.hero();
    const int missPads[] = {0, 0, 1, 2, 3, 3};
    for (int pad : missPads) {
        SCOPED_TRACE("miss back up through pad " + std::to_string(pad) + " at frame " + std::to_string(run.frameNo));
        const double state = f->_State;
        touches.when([&] { return readyToMiss(run); }, UPPER_TOGGLE_AT, LONG_WAIT);
        ASSERT_TRUE(run.until([&] { return onFloor(run, 704); }, 300)) << "he falls onto the lower floor";
        ASSERT_EQ(f->_State, state) << "a miss is no hit";
        backUp(run, touches, pad);
        ASSERT_TRUE(run.until([&] { return onFloor(run, 480); }, 600)) << "the pad takes him back up";
        ASSERT_EQ(run.hero(), hero) << "no death, no reload";
    }
    for (int hit = 1; hit <= 5; ++hit) {
        SCOPED_TRACE("hit " + std::to_string(hit) + " at frame " + std::to_string(run.frameNo));
        hitOnce(run, touches, hit == 5 ? -1 : hit % 4);
        if (hit < 5) ASSERT_TRUE(run.until([&] { return onFloor(run, 480); }, 600));
        ASSERT_EQ(run.hero(), hero);
    }
    EXPECT_TRUE(run.until([&] { return f->_EndStarted; }, 600)) << "the fifth hit starts the ending";
    EXPECT_EQ(run.hero(), hero);
}

// Whatever the player taps, whenever: bursts of taps drawn at random over everything in the arena
// that takes a tap (both toggles, the four lower and the four upper pads), each followed by what a
// player does to get back up from the lower floor (shut an open toggle, tap the lower pad he walks
// onto). Every time he stands on the lower floor after a burst, he gets back up; a death (he
// walked through the opened lower floor, or into the creature) restarts the fight as it always
// does and is no way out of being stuck.
TEST(LevelBossFour, NoTapsLeaveHimStuckOnTheLowerFloor)
{
    LevelRun run(LEVEL);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    std::mt19937 draw(48);
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(draw); };
    std::vector<std::pair<double, double>> targets = {{UPPER_TOGGLE_AT[0], UPPER_TOGGLE_AT[1]},
                                                      {LOWER_TOGGLE_AT[0], LOWER_TOGGLE_AT[1]}};
    for (double x : PADS_X) targets.emplace_back(x - 320 + 24, PAD_Y - 360 + 24);
    for (double x : {352.0, 400.0, 448.0, 496.0}) targets.emplace_back(x - 320 + 24, 428 - 360 + 24);
    auto tap = [&](double x, double y) {
        run.touch(x, y);
        ASSERT_TRUE(run.until([&] { return run.lifted(); }, 20));
    };
    int wentBackUp = 0;
    for (int burst = 0; burst < 14; ++burst) {
        SCOPED_TRACE("burst " + std::to_string(burst) + " ending at frame " + std::to_string(run.frameNo));
        for (int i = 0; i < 8; ++i) {
            for (int wait = between(5, 80); wait > 0; --wait) run.frame();
            const auto& [x, y] = targets[std::size_t(between(0, int(targets.size()) - 1))];
            tap(x, y);
        }
        // He comes to stand on one of the floors (a death brings the restarted fight's hero down
        // onto the upper one).
        ASSERT_TRUE(run.until([&] { return onFloor(run, 480) || onFloor(run, 704); }, 1500));
        if (!onFloor(run, 704)) continue;
        const auto hero = run.hero();
        if (shown(run, LOWER_TOGGLE) != "Out") tap(LOWER_TOGGLE_AT[0], LOWER_TOGGLE_AT[1]);
        if (!toggleShut(run)) tap(UPPER_TOGGLE_AT[0], UPPER_TOGGLE_AT[1]);
        auto padAhead = [&] {
            return std::any_of(std::begin(PADS_X), std::end(PADS_X), [&](double x) { return walksOntoPad(run, x); });
        };
        const bool alive = run.until([&] { return run.hero() != hero || padAhead(); }, 3000);
        if (run.hero() != hero) continue;
        ASSERT_TRUE(alive) << "he walks onto a lower pad";
        const double x = *std::find_if(std::begin(PADS_X), std::end(PADS_X), [&](double x) { return walksOntoPad(run, x); });
        tap(x - 320 + 24, PAD_Y - 360 + 24);
        const bool up = run.until([&] { return run.hero() != hero || onFloor(run, 480); }, 600);
        if (run.hero() != hero) continue;
        ASSERT_TRUE(up) << "the pad at " << x << " carries him back up";
        ++wentBackUp;
    }
    EXPECT_GE(wentBackUp, 6) << "the bursts left him on the lower floor often enough to tell";
}

// The toggles are what the player taps, so the creature coming out under one (its 150 x 170
// frame reaches over the toggle of its row from every hole) never hides it: each toggle is drawn
// over the creature, and its pixels look as they did while the creature was under ground. The
// upper toggle is checked with the hero on the upper floor, the lower one after a miss has left
// him on the lower floor (the creature then comes out in the lower row, drawn over the hero).
TEST(LevelBossFour, TheTogglesStayDrawnOverTheCreatureStandingOutUnderThem)
{
    LevelRun run(LEVEL);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    levelrun::Touches touches{run, {}, true};
    auto creature = run.engine().getActor(CREATURE);
    ASSERT_TRUE(creature);
    struct Toggle {
        int id;
        double rowY; // the creature's y when it stands in this toggle's row
        std::vector<uint32_t> seen;
    };
    Toggle toggles[] = {{UPPER_TOGGLE, 420, {}}, {LOWER_TOGGLE, 627, {}}};
    // Screen points along the middle of a toggle, 8 px in from its ends.
    auto points = [&](int id) {
        auto t = run.engine().getActor(id);
        std::vector<std::pair<int, int>> at;
        for (double x = t->getX() + 8; x <= t->getX() + t->getWidth() - 8; x += 8)
            at.emplace_back(int(x) - 320, int(t->getY() + t->getHeight() / 2) - 360);
        return at;
    };
    auto pixels = [&](int id) {
        auto image = run.game->render();
        std::vector<uint32_t> seen;
        for (auto [x, y] : points(id)) seen.push_back(image ? image->getPixel32(x, y) & 0xFFFFFF : 0);
        return seen;
    };
    // Both toggles shut, the creature under ground, the film look's cover gone.
    ASSERT_TRUE(run.until([&] { return run.frameNo > 300 && shown(run, CREATURE) == "Invisible" && onFloor(run, 480); }, 3000));
    for (Toggle& t : toggles) t.seen = pixels(t.id);
    auto standsOut = [&](const Toggle& t) {
        const std::string a = creature->getAnimation();
        const bool out = a == "ComingOutTeeth" || a == "Confused" || a == "Transition_A" || a == "Normal";
        return out && creature->getY() == t.rowY && shown(run, t.id) == "Out";
    };
    auto check = [&](const Toggle& t) {
        SCOPED_TRACE("toggle " + std::to_string(t.id) + " at frame " + std::to_string(run.frameNo));
        // Far enough out to reach over the toggle.
        for (int i = 0; i < 60 && standsOut(t); ++i) run.frame();
        ASSERT_TRUE(standsOut(t));
        auto toggle = run.engine().getActor(t.id);
        EXPECT_TRUE(drawnOver(*toggle, *creature)) << "toggle layer order " << toggle->getLayerOrder() << " z "
                                                   << toggle->getZIndex() << ", creature layer order "
                                                   << creature->getLayerOrder() << " z " << creature->getZIndex();
        const std::vector<uint32_t> now = pixels(t.id);
        ASSERT_EQ(now.size(), t.seen.size());
        for (std::size_t i = 0; i < now.size(); ++i)
            for (int shift : {0, 8, 16})
                EXPECT_LE(std::abs(int(now[i] >> shift & 0xFF) - int(t.seen[i] >> shift & 0xFF)), 8)
                    << "point " << i << std::hex << ": " << now[i] << " now, " << t.seen[i] << " before";
    };
    ASSERT_TRUE(run.until([&] { return standsOut(toggles[0]); }, LONG_WAIT));
    check(toggles[0]);
    touches.when([&] { return readyToMiss(run); }, UPPER_TOGGLE_AT, LONG_WAIT);
    ASSERT_TRUE(run.until([&] { return onFloor(run, 704); }, 300));
    touches.when([&] { return !toggleShut(run); }, UPPER_TOGGLE_AT, 100);
    ASSERT_TRUE(run.until([&] { return standsOut(toggles[1]); }, LONG_WAIT));
    check(toggles[1]);
}

// What the player sees of a toggle matches what it does: a tap on it takes away exactly the
// floor cells it covers as drawn, from its left edge to its right, and the colour of the block
// runs from one end of that span to the other.
TEST(LevelBossFour, EachToggleIsDrawnAsWideAsTheFloorItOpens)
{
    LevelRun run(LEVEL);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    auto layer = run.engine().getLayerByName("Collision");
    // Past the film look's cover and the toggles' pop-in.
    for (int f = 0; f < 300; ++f) run.frame();
    struct Toggle {
        int id;
        const double (&at)[2];
        int row;
    };
    const Toggle toggles[] = {{UPPER_TOGGLE, UPPER_TOGGLE_AT, 15}, {LOWER_TOGGLE, LOWER_TOGGLE_AT, 22}};
    for (const Toggle& t : toggles) {
        SCOPED_TRACE("toggle " + std::to_string(t.id));
        auto toggle = run.engine().getActor(t.id);
        ASSERT_TRUE(toggle);
        ASSERT_EQ(toggle->getAnimation(), "Out");
        auto image = run.game->render();
        ASSERT_TRUE(image);
        // Opened: the cells of its row that a tap takes away.
        std::vector<int> before;
        for (int col = 0; col < 30; ++col) before.push_back(Script::tileExistsAt(t.row, col, layer));
        run.touch(t.at[0], t.at[1]);
        ASSERT_TRUE(run.until([&] { return run.lifted() && toggle->getAnimation() == "In"; }, 30));
        int first = -1, last = -1;
        for (int col = 0; col < 30; ++col) {
            if (!before[col] || Script::tileExistsAt(t.row, col, layer)) continue;
            if (first < 0) first = col;
            last = col;
        }
        ASSERT_GE(first, 0) << "the tap opens the floor";
        const double left = first * 32.0, right = (last + 1) * 32.0;
        EXPECT_EQ(toggle->getX(), left);
        EXPECT_EQ(toggle->getX() + toggle->getWidth(), right);
        // Drawn before the tap: the block's colour 16 px in from its left end, and so 6 px in
        // from either end of the span and at its middle, half way down.
        const int y = int(toggle->getY() + toggle->getHeight() / 2) - 360;
        const uint32_t block = image->getPixel32(int(toggle->getX()) + 16 - 320, y) & 0xFFFFFF;
        for (double x : {left + 6, (left + right) / 2, right - 7}) {
            const uint32_t p = image->getPixel32(int(x) - 320, y) & 0xFFFFFF;
            for (int shift : {0, 8, 16})
                EXPECT_LE(std::abs(int(p >> shift & 0xFF) - int(block >> shift & 0xFF)), 24)
                    << "at x " << x << std::hex << ": " << p << ", the block " << block;
        }
        EXPECT_EQ(last - first + 1, 4) << "four cells, as wide as the drop the fight is won through";
    }
}
