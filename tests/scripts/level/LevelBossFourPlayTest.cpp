// Level "Level_Boss_04", the final boss, played through the engine with fixed 10 ms frames and a
// seeded random source: a run that hits the creature once and is then killed by its tail, the
// reload, five hits by dropping through the toggle above the upper middle hole, the baby devils
// from the third state, the whole ending and the switch to the title. Touches keyed to what the
// creature and the hero do, recorded by frame and replayed. Then what a player meets beyond that
// run: each tap's window, the way back up from the lower floor at every speed the fight gives the
// hero, missed drops and taps at random never strand him on the lower floor, and the toggles are
// drawn as wide as the floor they open and over the creature; the arena's pillar flies in and
// keeps beside the hero in depth.
#include "scripts/level/DrawnOnStage.h"
#include "scripts/level/HitMarksShown.h"
#include "scripts/level/Playthrough.h"

#include "scripts/bosses/BossHitMarks.h"
#include "scripts/bosses/LookColours.h"
#include "scripts/bosses/final/SceneEvents_48.h"
#include "support/SampleSources.h"
#include "zorvane/behavior/BehaviorManager.h"
#include "zorvane/graphics/BitmapWrapper.h"
#include "zorvane/models/Region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace level_boss_four_play_test {

using levelrun::LevelRun;
using levelrun::Playthrough;
using zorvane::behavior::Script;

namespace {

constexpr int LEVEL = 48;
constexpr int TITLE = 17;
constexpr int UPPER_TOGGLE = 3;
constexpr int LOWER_TOGGLE = 6;
constexpr int CREATURE = 222;
// The scenery piece that flies in first and keeps itself beside the hero in depth.
constexpr int PILLAR = 144;
// The screen points (scene minus the view's corner at 320, 360) of the upper and the lower
// toggle, and the upper floor's pad, which leads down to the lower floor's.
constexpr double UPPER_TOGGLE_AT[] = {128, 136};
constexpr double LOWER_TOGGLE_AT[] = {128, 360};
constexpr double UPPER_PAD_AT[] = {56, 92};
constexpr int UPPER_PAD = 8;
// The lower floor's teleport pads, the way back up.
constexpr int LOWER_PAD_TYPE = 777;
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

// The tail stands out of the upper middle hole with its collider on, and he walks over the
// collider (narrower than the tail as drawn), so a drop lands on it.
bool tailUnderToggle(LevelRun& run)
{
    auto* f = fight(run);
    auto h = run.hero();
    if (!f || !h || !f->_Tail || f->_Tail->getX() != 415 || f->_Tail->getAnimation() != "Out" || !f->_TailCollision ||
        f->_TailCollision->getAnimation() != "Collision")
        return false;
    const auto& c = *f->_TailCollision;
    return h->getX() < c.getX() + c.getWidth() && h->getX() + h->getWidth() > c.getX();
}

bool readyToDrop(LevelRun& run, bool onTail)
{
    return onFloor(run, 480) && toggleShut(run) && (onTail ? tailUnderToggle(run) : atDropPoint(run) && creatureUnderToggle(run));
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

std::vector<std::shared_ptr<zorvane::models::Actor>> lowerPads()
{
    return Script::getActorsOfType(Script::getActorType(LOWER_PAD_TYPE));
}

// The screen shows him standing on `pad`: he is drawn, not hidden in a pad, on the lower floor,
// with his middle over the pad (his figure is narrower than his box, and the pad's trigger area
// reaches 4 px past it, so neither tells what a player sees).
bool shownOn(LevelRun& run, const zorvane::models::Actor& pad)
{
    auto h = run.hero();
    if (!h || h->alpha <= 0 || run.heroValue("_InPushHole").asBool() || std::abs(h->getY() + 40 - 704) >= 1.5) return false;
    return h->getXCenter() >= pad.getX() && h->getXCenter() <= pad.getX() + pad.getWidth();
}

// The first lower pad the screen shows him on; none while he is elsewhere.
std::shared_ptr<zorvane::models::Actor> padShowingHim(LevelRun& run)
{
    for (const auto& pad : lowerPads())
        if (pad && shownOn(run, *pad)) return pad;
    return nullptr;
}

// He is inside `pad`'s trigger area, where a press sends him off.
bool inTriggerArea(LevelRun& run, zorvane::models::Actor& pad)
{
    auto hero = run.hero();
    auto area = pad.getValue("TeleportBehavior", "_PushRegion").as<zorvane::models::Region>();
    return hero && area && area->containsActor(*hero);
}

// A player's tap on `pad`: under the hero, as far as the pad reaches.
std::pair<double, double> tapOn(LevelRun& run, const zorvane::models::Actor& pad)
{
    const double x = std::clamp(run.heroCentreX(), pad.getX() + 8, pad.getX() + pad.getWidth() - 8);
    return {x - 320, pad.getYCenter() - 360};
}

// After a drop: the lower pad carries him back up, tapped from the step the screen first shows
// him on it (the early end of its window; the keyed touches' lateness on top), and the upper
// toggle is shut behind him while the pads carry him.
void backUp(LevelRun& run, levelrun::Touches& touches)
{
    std::shared_ptr<zorvane::models::Actor> pad;
    EXPECT_TRUE(run.until([&] { return (pad = padShowingHim(run)) != nullptr; }, 3000)) << "he comes down onto a lower pad";
    if (!pad) return;
    const auto [x, y] = tapOn(run, *pad);
    touches.when([] { return true; }, x, y);
    EXPECT_TRUE(run.heroValue("_InPushHole").asBool()) << "the pad takes him " << touches.lateBy << " steps after the screen shows him on it";
    touches.when([&] { return run.heroValue("_InPushHole").asBool() && !toggleShut(run); }, UPPER_TOGGLE_AT, 400);
}

// One hit: the drop through the upper toggle once the creature stands under it; then, unless it
// is the last, the way back up.
void hitOnce(LevelRun& run, levelrun::Touches& touches, bool last)
{
    touches.when([&] { return readyToDrop(run, false); }, UPPER_TOGGLE_AT, LONG_WAIT);
    if (!last) backUp(run, touches);
}

// The whole play (`whole`), recorded: a first run that hits once and dies on the tail, then five
// hits and the ending to the title. Otherwise only the five hits from the start, up to the
// ending's start, where the level is recorded: every tap the fight needs, at its speeds, at less
// cost.
Playthrough playBossFour(LevelRun& run, const std::vector<int>& replay, int lateBy = 0, bool whole = true)
{
    Playthrough result;
    if (whole) levelrun::record(run, result, [&run] { return fightWatch(run); });
    levelrun::Touches touches{run, replay, true};
    touches.lateBy = lateBy;
    if (whole) {
        hitOnce(run, touches, false);
        EXPECT_TRUE(run.until([&] { return onFloor(run, 480); }, 600));
        auto first = run.hero();
        // The tail stays out some 2 s, until the creature's next move: a drop in its first second
        // out lands on it.
        int tailOutAt = -1;
        touches.when([&] {
            auto* f = fight(run);
            if (!f || !f->_Tail || f->_Tail->getAnimation() != "Out") tailOutAt = -1;
            else if (tailOutAt < 0) tailOutAt = run.frameNo;
            return readyToDrop(run, true) && run.frameNo - tailOutAt <= 100;
        }, UPPER_TOGGLE_AT, LONG_WAIT);
        EXPECT_TRUE(run.until([&] { return run.hero() && run.hero() != first; }, 600)) << "the scene reloads";
    }
    for (int hit = 1; hit <= 5; ++hit) {
        SCOPED_TRACE(hit);
        hitOnce(run, touches, hit == 5);
        if (hit < 5) {
            EXPECT_TRUE(run.until([&] { return onFloor(run, 480); }, 600));
        }
    }
    auto* f = fight(run);
    if (whole) EXPECT_TRUE(run.until([&] { return run.scene() == TITLE; }, 9000));
    else EXPECT_TRUE(f && run.until([&] { return f->_EndStarted; }, 600)) << "the fifth hit starts the ending";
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

// The fight's first chance: the creature comes up out of the upper middle hole in the fight's
// opening, as he first walks over the toggle above it, and stands there until its first dive.
// The toggle tapped 0.3 s after he has come over the opening drops him onto it: a hit, as every
// later drop onto the creature standing out of its hole; he lands on the lower floor, the next
// state begins, and the creature comes out of a hole again for the second hit.
TEST(LevelBossFour, TheFirstDropOntoTheCreatureInTheFightsOpeningIsAHit)
{
    LevelRun run(LEVEL);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    levelrun::Touches touches{run, {}, true};
    auto* f = fight(run);
    ASSERT_TRUE(f);
    auto outOfTheHole = [&] {
        const std::string a = shown(run, CREATURE);
        return a == "ComingOutNormal" || a == "Normal" || a == "NormalToTeeth" || a == "Teeth" || a == "Transition_B";
    };
    touches.lateBy = 30;
    touches.when([&] { return onFloor(run, 480) && toggleShut(run) && atDropPoint(run) && outOfTheHole(); }, UPPER_TOGGLE_AT, 700);
    ASSERT_TRUE(outOfTheHole()) << "tapped at frame " << run.frameNo << " with the creature " << shown(run, CREATURE);
    const int tappedAt = run.frameNo;
    EXPECT_TRUE(run.until([&] { return shown(run, CREATURE) == "HIT"; }, 150))
        << "dropped at frame " << tappedAt << ", he reached y " << run.hero()->getY() << " past the creature";
    ASSERT_TRUE(run.until([&] { return onFloor(run, 704); }, 300)) << "he lands on the lower floor";
    ASSERT_TRUE(run.until([&] { return f->_State == 2; }, 150)) << "the first hit starts the first state";
    touches.lateBy = 0;
    backUp(run, touches);
    touches.when([&] { return readyToDrop(run, false); }, UPPER_TOGGLE_AT, LONG_WAIT);
    EXPECT_TRUE(run.until([&] { return f->_State == 3; }, 200)) << "the second hit";
}

// The arena's row of five marks counts the creature's hits: all lit as the fight opens, one more
// put out at each hit, with its "HIT!" (the state the hit starts comes a second later). It lies in
// the view, clear of the toggles he taps, the pads and the creature's crown as it stands out of
// the upper middle hole. A death reloads the scene, and the fight, begun again from zero hits,
// shows all five lit.
TEST(LevelBossFour, TheArenasRowPutsOutOneMarkAHitAndTheFightStartedAgainShowsThemAllLit)
{
    LevelRun run(LEVEL);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    levelrun::Touches touches{run, {}, true};
    auto row = scripts::menu::lastLiveActorOfType(scripts::bosses::BOSS_HIT_MARKS_TYPE);
    ASSERT_TRUE(row) << "the arena holds the row";
    EXPECT_EQ(levelrun::marksPutOut(), 0);
    const levelrun::Box drawn = levelrun::drawnOnStage(*row), view = levelrun::view();
    EXPECT_TRUE(drawn.left >= view.left && drawn.right <= view.right && drawn.top >= view.top && drawn.bottom <= view.bottom);
    for (const int taken : {UPPER_TOGGLE, LOWER_TOGGLE, UPPER_PAD}) {
        auto a = run.engine().getActor(taken);
        ASSERT_TRUE(a);
        EXPECT_FALSE(drawn.overlaps(levelrun::drawnOnStage(*a))) << "actor " << taken;
    }
    auto hitCame = [&](int hit) {
        auto* f = fight(run);
        return f && f->_State == hit + 1;
    };
    // One hit, then a death.
    hitOnce(run, touches, false);
    ASSERT_TRUE(run.until([&] { return hitCame(1); }, 300)) << "the hit came";
    EXPECT_EQ(levelrun::marksPutOut(), 1);
    auto first = run.hero();
    ASSERT_TRUE(first);
    first->say("PlayerBehavior", "_customEvent_KilledByMovSpike", {});
    ASSERT_TRUE(run.until([&] { return run.hero() && run.hero() != first && fight(run); }, 300)) << "the scene reloads";
    EXPECT_EQ(fight(run)->_State, 1) << "the fight starts again";
    EXPECT_EQ(levelrun::marksPutOut(), 0) << "all five lit";
    for (int hit = 1; hit <= 5; ++hit) {
        SCOPED_TRACE(hit);
        touches.when([&] { return readyToDrop(run, false); }, UPPER_TOGGLE_AT, LONG_WAIT);
        ASSERT_TRUE(run.until([&] { return shown(run, CREATURE) == "HIT"; }, 150)) << "the drop lands on the creature";
        EXPECT_EQ(levelrun::marksPutOut(), hit) << "at the hit";
        ASSERT_TRUE(run.until([&] { return hitCame(hit); }, 300)) << "the hit came";
        EXPECT_EQ(levelrun::marksPutOut(), hit);
        if (hit < 5) backUp(run, touches);
    }
}

// The ending as the screen shows it after the five hits. The flying hero is drawn over the
// season discs, which come down behind him, and is seen leaving over the last, white one (3.3 s
// into his way out he still hangs near the middle, 6.8 s in he climbs past the upper third); the
// end text's letters stand out from what lies behind them in both its forms (on the white disc,
// then on its veil), and nothing of the arena is left over the disc. Each is looked for in the
// picture itself: his blue in his box, in the text's box pixels unlike the text's background, and
// the lower pad's violet anywhere in the view.
TEST(LevelBossFour, TheEndingShowsTheFlyingHeroLeavingAndTheEndTextOverTheDiscs)
{
    LevelRun run(LEVEL);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    playBossFour(run, {}, 0, false);
    auto* f = fight(run);
    ASSERT_TRUE(f && f->_EndStarted);
    const int start = run.frameNo;
    // The pixels of the picture in the actor's on-screen box within 40 of `colour`, or further
    // than 100 from it.
    auto count = [&](const platform::image::PixelImage& image, const zorvane::models::Actor& a, uint32_t colour, bool near) {
        int found = 0;
        for (int y = std::max(0, int(a.getScreenY())); y < std::min(480, int(a.getScreenY() + a.getHeight())); ++y)
            for (int x = std::max(0, int(a.getScreenX())); x < std::min(320, int(a.getScreenX() + a.getWidth())); ++x) {
                const double d = lookcolours::colourApart(image.getPixel32(x, y), colour);
                found += near ? d <= 40 : d > 100;
            }
        return found;
    };
    for (int ms : {58000, 61500}) {
        SCOPED_TRACE(std::to_string(ms) + " ms into the ending");
        ASSERT_TRUE(run.until([&] { return run.frameNo - start >= ms / 10; }, 7000));
        ASSERT_TRUE(f->_FlyingPlayer);
        const auto* flying = zorvane::testsupport::shownAnimation(*f->_FlyingPlayer);
        ASSERT_TRUE(flying);
        EXPECT_EQ(f->_FlyingPlayer->getAnimation(), "Flying");
        auto image = run.game->render();
        ASSERT_TRUE(image);
        EXPECT_GE(count(*image, *f->_FlyingPlayer, flying->colour, true), 200) << "his blue in his box at " << f->_FlyingPlayer->getScreenX()
                                                                       << "," << f->_FlyingPlayer->getScreenY();
    }
    for (int ms : {63500, 66000}) {
        SCOPED_TRACE(std::to_string(ms) + " ms into the ending");
        ASSERT_TRUE(run.until([&] { return run.frameNo - start >= ms / 10; }, 7000));
        ASSERT_TRUE(f->_TheEndText);
        const auto& text = *f->_TheEndText;
        auto image = run.game->render();
        ASSERT_TRUE(image);
        // What lies behind the letters: the picture 4 px inside the text's left end, half way down.
        const uint32_t behind = image->getPixel32(int(text.getScreenX()) + 4, int(text.getScreenY() + text.getHeight() / 2));
        EXPECT_GE(count(*image, text, behind, false), 150) << "letters unlike " << std::hex << behind << " in form " << text.getAnimation();
        // Nothing of the fight is left over the discs: the lower pad, which the sweep leaves in
        // place, lies behind them.
        int padPixels = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 320; ++x) padPixels += lookcolours::colourApart(image->getPixel32(x, y), 0xA060E0) <= 40;
        EXPECT_EQ(padPixels, 0);
    }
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
// there, x2.5 after the fourth hit): the five hits are won with each tap at the moment its window
// opens and with each tap 39 steps later. The way back up after each hit is tapped on the pass he
// lands on, its window opening as the screen shows him on the pad.
TEST(LevelBossFour, EveryTapWinsAtTheEarlyAndTheLateEndOfItsWindow)
{
    for (const levelrun::WindowEnd& end : levelrun::WINDOW_ENDS) {
        SCOPED_TRACE(end.name);
        LevelRun run(LEVEL);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        const Playthrough played = playBossFour(run, {}, end.lateBy, false);
        // The ending's start records the level won; its coins follow at its end.
        EXPECT_NE(played.saveFile.find("\"Level_Boss_04\":\"2,"), std::string::npos) << played.saveFile;
    }
}

// The way back up at each speed the fight gives him (a stage more after each of the four hits
// that leave him on the lower floor, up to x2.5): at each stage in turn he is dropped onto the
// lower floor by a miss and walks it for 4 s, over the pads, to the walls and back. Every pass the
// screen shows him making over a lower pad, the one he lands on included, lets the pad take him
// for at least 40 steps (0.4 s) from the step it shows him standing on it: he stays inside its
// trigger area, ready, and the pad stays ready. Each time a tap then carries him up. He comes down
// by a drop alone: the upper pad, which receives him, takes no tap as he walks through it (a pad
// he came down through would stay busy 1.2 s after letting him out, though drawn ready).
TEST(LevelBossFour, EveryPassOverALowerPadHoldsHimForATapAtEverySpeedOfTheFight)
{
    LevelRun run(LEVEL);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    levelrun::Touches touches{run, {}, true};
    auto upperPad = run.engine().getActor(UPPER_PAD);
    ASSERT_TRUE(upperPad);
    touches.when([&] { return onFloor(run, 480) && inTriggerArea(run, *upperPad) && upperPad->getValue("TeleportBehavior", "_Active").asBool(); },
                 UPPER_PAD_AT, LONG_WAIT);
    EXPECT_FALSE(run.heroValue("_InPushHole").asBool()) << "the upper pad sends him down";
    auto takesHim = [&](zorvane::models::Actor& pad) {
        return inTriggerArea(run, pad) && run.heroValue("_ReadyForPushHole").asBool() &&
               pad.getAnimation() == pad.getValue("TeleportBehavior", "_NormalAnimation").toString() &&
               !pad.getValue("TeleportBehavior", "_Teleporting").asBool() && pad.getValue("TeleportBehavior", "_Active").asBool();
    };
    struct Pass {
        double x;
        int stage, from, held;
        bool landing, cut = false; // cut: still holding him when the watch ended
    };
    std::vector<Pass> passes;
    std::string table;
    for (int stage = 1; stage <= 4; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        run.hero()->say("PlayerBehavior", "_customEvent_NewSpeed", {});
        ASSERT_EQ(run.heroValue("_CurrentSpeedStage").asDouble(), stage);
        touches.when([&] { return readyToMiss(run); }, UPPER_TOGGLE_AT, LONG_WAIT);
        const std::size_t first = passes.size();
        std::map<const zorvane::models::Actor*, std::size_t> open; // the pass each pad shows him on now
        for (int step = 0; step < 400; ++step) {
            run.frame();
            for (const auto& pad : lowerPads()) {
                auto at = open.find(pad.get());
                if (at == open.end() && shownOn(run, *pad)) {
                    at = open.emplace(pad.get(), passes.size()).first;
                    passes.push_back({pad->getX(), stage, run.frameNo, 0, passes.size() == first});
                }
                if (at == open.end()) continue;
                Pass& pass = passes[at->second];
                const bool holding = takesHim(*pad);
                if (holding && pass.held == run.frameNo - pass.from) ++pass.held;
                if (!holding && !shownOn(run, *pad)) open.erase(at);
            }
        }
        ASSERT_GT(passes.size(), first) << "he lands on a lower pad";
        for (std::size_t i = first; i < passes.size(); ++i) {
            Pass& p = passes[i];
            p.cut = p.held == run.frameNo - p.from + 1;
            table += "stage " + std::to_string(p.stage) + (p.landing ? ", landing on" : ", over") + " the pad at " + std::to_string(int(p.x)) +
                     " from step " + std::to_string(p.from) + ": " + std::to_string(p.held) + (p.cut ? " steps and on\n" : " steps\n");
        }
        backUp(run, touches);
        ASSERT_TRUE(run.until([&] { return onFloor(run, 480); }, 300)) << "the pad carries him up";
    }
    for (const Pass& p : passes) {
        if (!p.cut) {
            EXPECT_GE(p.held, 41) << table;
        }
    }
}

// The lower floor's pad is what a player taps to go back up after a drop, and it takes him from
// wherever he is on the floor, so it is drawn the whole way: its violet shows over the pale
// background disc behind the middle of the arena (the disc once hid the middle pads but for
// their lower rims) at every point along its plate, from one end of its box to the other.
TEST(LevelBossFour, TheLowerPadShowsAllAlongTheFloorOverTheBackgroundDisc)
{
    LevelRun run(LEVEL);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    // Past the film look's cover and the intro's fly-ins.
    for (int f = 0; f < 500; ++f) run.frame();
    auto image = run.game->render();
    ASSERT_TRUE(image);
    const auto pads = lowerPads();
    ASSERT_FALSE(pads.empty());
    double covered = 0;
    for (const auto& pad : pads) {
        covered += pad->getWidth();
        // Points 4 px above its bottom edge, every 8 px from 4 px inside either end, on screen.
        const int sy = int(pad->getY() + pad->getHeight()) - 4 - 360;
        for (double x = pad->getX() + 4; x <= pad->getX() + pad->getWidth() - 4; x += 8) {
            const uint32_t p = image->getPixel32(int(x) - 320, sy);
            const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
            EXPECT_GT(b, r + 20) << "pad at " << pad->getX() << ", x " << x << ": " << std::hex << p;
            EXPECT_LT(g, r) << "pad at " << pad->getX() << ", x " << x << ": " << std::hex << p;
        }
    }
    // From wall to wall: the walls stand at 320 and 608, 32 px wide.
    EXPECT_EQ(covered, 608 - 352);
}

// A drop that misses (the toggle tapped while the creature is under ground) leaves him on the
// lower floor as a hit does, and the lower pad takes him back up every time: a player who misses
// six times in a row still gets back up each time, and then wins with five drops onto the
// creature, each again followed by the pad already used.
TEST(LevelBossFour, MissedDropsNeverUseUpTheWayBackUp)
{
    LevelRun run(LEVEL);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    levelrun::Touches touches{run, {}, true};
    auto* f = fight(run);
    ASSERT_TRUE(f);
    const auto hero = run.hero();
    for (int miss = 1; miss <= 6; ++miss) {
        SCOPED_TRACE("miss " + std::to_string(miss) + " at frame " + std::to_string(run.frameNo));
        const double state = f->_State;
        touches.when([&] { return readyToMiss(run); }, UPPER_TOGGLE_AT, LONG_WAIT);
        ASSERT_TRUE(run.until([&] { return onFloor(run, 704); }, 300)) << "he falls onto the lower floor";
        ASSERT_EQ(f->_State, state) << "a miss is no hit";
        backUp(run, touches);
        ASSERT_TRUE(run.until([&] { return onFloor(run, 480); }, 600)) << "the pad takes him back up";
        ASSERT_EQ(run.hero(), hero) << "no death, no reload";
    }
    for (int hit = 1; hit <= 5; ++hit) {
        SCOPED_TRACE("hit " + std::to_string(hit) + " at frame " + std::to_string(run.frameNo));
        hitOnce(run, touches, hit == 5);
        if (hit < 5) {
            ASSERT_TRUE(run.until([&] { return onFloor(run, 480); }, 600));
        }
        ASSERT_EQ(run.hero(), hero);
    }
    EXPECT_TRUE(run.until([&] { return f->_EndStarted; }, 600)) << "the fifth hit starts the ending";
    EXPECT_EQ(run.hero(), hero);
}

// Whatever the player taps, whenever: bursts of taps drawn at random over everything in the arena
// that a player may tap (both toggles and both pads), each followed by a drop onto the lower floor
// if he is not there already and by what a player does to get back up (shut an open toggle, tap
// the lower pad the screen shows him on). Every time he stands on the lower floor after a burst,
// he gets back up; a death (he walked through the opened lower floor, or dropped onto the tail)
// restarts the fight as it always does and is no way out of being stuck.
TEST(LevelBossFour, NoTapsLeaveHimStuckOnTheLowerFloor)
{
    LevelRun run(LEVEL);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    std::mt19937 draw(48);
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(draw); };
    std::vector<std::pair<double, double>> targets = {{UPPER_TOGGLE_AT[0], UPPER_TOGGLE_AT[1]},
                                                      {LOWER_TOGGLE_AT[0], LOWER_TOGGLE_AT[1]}};
    for (const auto& pad : lowerPads())
        targets.emplace_back(pad->getXCenter() - 320, pad->getYCenter() - 360);
    targets.emplace_back(UPPER_PAD_AT[0], UPPER_PAD_AT[1]);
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
        // onto the upper one); left on the upper one, he is dropped through the upper toggle (the
        // lower pad, which any of the taps may have hit, often took him up already).
        ASSERT_TRUE(run.until([&] { return onFloor(run, 480) || onFloor(run, 704); }, 1500));
        const auto hero = run.hero();
        for (int step = 0; step < 3000 && run.hero() == hero && !onFloor(run, 704); ++step) {
            if (toggleShut(run) && onFloor(run, 480) && atDropPoint(run)) tap(UPPER_TOGGLE_AT[0], UPPER_TOGGLE_AT[1]);
            run.frame();
        }
        if (run.hero() != hero) continue;
        ASSERT_TRUE(onFloor(run, 704));
        if (shown(run, LOWER_TOGGLE) != "Out") tap(LOWER_TOGGLE_AT[0], LOWER_TOGGLE_AT[1]);
        if (!toggleShut(run)) tap(UPPER_TOGGLE_AT[0], UPPER_TOGGLE_AT[1]);
        std::shared_ptr<zorvane::models::Actor> pad;
        const bool alive = run.until([&] { return run.hero() != hero || onFloor(run, 480) || (pad = padShowingHim(run)) != nullptr; }, 3000);
        if (run.hero() != hero) continue;
        if (onFloor(run, 480)) {
            // A tap that reached the lower pad while he was in its area has carried him up already.
            ++wentBackUp;
            continue;
        }
        ASSERT_TRUE(alive && pad) << "the screen shows him on a lower pad";
        const auto [x, y] = tapOn(run, *pad);
        tap(x, y);
        const bool up = run.until([&] { return run.hero() != hero || onFloor(run, 480); }, 600);
        if (run.hero() != hero) continue;
        ASSERT_TRUE(up) << "the pad at " << pad->getX() << " carries him back up";
        ++wentBackUp;
    }
    EXPECT_GE(wentBackUp, 6) << "he was on the lower floor after a burst often enough to tell";
}

// The lower toggle opens the lower floor over the spikes near the bottom of the view. A drop
// through it lands on the creature only while it stands risen out of the lower middle hole (from
// its confusion on): that is a hit, but the hit lets him fall on, onto the spikes, and the death
// restarts the fight, unless it is the fifth, which holds him where he hits and wins. Opened at
// any other time it drops him straight onto the spikes.
TEST(LevelBossFour, TheLowerToggleDropsHimOntoSpikesAndOnlyAFifthHitThroughItHolds)
{
    for (const int state : {1, 5}) {
        SCOPED_TRACE("a drop through the lower toggle onto the creature in state " + std::to_string(state));
        LevelRun run(LEVEL);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        levelrun::Touches touches{run, {}, true};
        auto* f = fight(run);
        ASSERT_TRUE(f);
        const auto hero = run.hero();
        touches.when([&] { return readyToMiss(run); }, UPPER_TOGGLE_AT, LONG_WAIT);
        ASSERT_TRUE(run.until([&] { return onFloor(run, 704); }, 300)) << "he falls onto the lower floor";
        f->_State = state;
        // From state 2 on the rows alternate: the last hole chosen was an upper one.
        f->_PreviousHolePosUP = true;
        auto creatureUnderLowerToggle = [&] {
            const std::string a = f->_Boss->getAnimation();
            return f->_Boss->getX() == 387 && f->_Boss->getY() == 627 && a == "Confused" && f->_BossCollision->getAnimation() == "Collision";
        };
        auto overLowerToggle = [&] { return onFloor(run, 704) && hero->getX() >= 420 && hero->getX() <= 506; };
        touches.when([&] { return creatureUnderLowerToggle() && overLowerToggle(); }, LOWER_TOGGLE_AT, LONG_WAIT);
        ASSERT_TRUE(run.until([&] { return f->_HIT; }, 100)) << "he lands on the creature";
        ASSERT_EQ(shown(run, CREATURE), "HIT");
        if (state == 5) {
            EXPECT_TRUE(f->_Completed);
            for (int step = 0; step < 200; ++step) run.frame();
            EXPECT_FALSE(run.heroValue("_Killed").asBool());
            EXPECT_LT(hero->getY(), 840 - 40) << "held in the view";
            EXPECT_TRUE(run.until([&] { return f->_EndStarted; }, 300)) << "the fifth hit starts the ending";
        } else {
            // He falls on past the creature, onto the spikes under the toggle.
            ASSERT_TRUE(run.until([&] { return run.heroValue("_Killed").asBool(); }, 100)) << "killed by the spikes";
            EXPECT_LT(hero->getY(), 840) << "in the view";
            EXPECT_TRUE(run.until([&] { return run.hero() && run.hero() != hero; }, 200)) << "the fight restarts";
            auto* again = fight(run);
            ASSERT_TRUE(again);
            EXPECT_EQ(again->_State, 1) << "from no hit";
        }
    }
    // Opened while the creature is under ground, it drops him onto the spikes as well.
    LevelRun run(LEVEL);
    levelrun::Touches touches{run, {}, true};
    touches.when([&] { return readyToMiss(run); }, UPPER_TOGGLE_AT, LONG_WAIT);
    ASSERT_TRUE(run.until([&] { return onFloor(run, 704); }, 300));
    const auto hero = run.hero();
    touches.when([&] { return onFloor(run, 704) && hero->getX() >= 420 && hero->getX() <= 506 && shown(run, CREATURE) == "Invisible"; },
                 LOWER_TOGGLE_AT, LONG_WAIT);
    ASSERT_TRUE(run.until([&] { return run.heroValue("_Killed").asBool(); }, 100)) << "killed by the spikes";
    EXPECT_LT(hero->getY(), 840) << "in the view";
}

// The toggles are what the player taps, and the hero what he watches to tap them, so the
// creature coming out under a toggle (its 150 x 170 frame reaches over the toggle of its row from
// every hole) hides neither: each toggle is drawn over the creature, and its pixels look as they
// did while the creature was under ground. The upper toggle is checked with the hero on the upper
// floor, the lower one after a miss has left him on the lower floor (the creature then comes out
// in the lower row). Every step in which the creature, out of a hole, overlaps him as drawn, he
// is drawn over it, in both rows; and once it comes up with a baby devil out of the upper middle
// hole, 40 px higher, its shoulders level with him as he walks over the toggle, the view shows
// his whole figure in his blue, and the toggle tapped then drops him onto it, a hit.
TEST(LevelBossFour, TheTogglesAndTheHeroStayDrawnOverTheCreatureStandingOutUnderThem)
{
    LevelRun run(LEVEL);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    levelrun::Touches touches{run, {}, true};
    auto creature = run.engine().getActor(CREATURE);
    auto* f = fight(run);
    ASSERT_TRUE(creature && f);
    // The steps in which the creature overlaps him as drawn, in the upper row and the lower, and
    // those in which it was drawn over him.
    int overlapsUpper = 0, overlapsLower = 0, overHim = 0;
    run.afterFrame = [&] {
        auto hero = run.hero();
        if (!hero || hero->alpha <= 0 || shown(run, CREATURE) == "Invisible") return;
        if (!levelrun::drawnOnStage(*creature).overlaps(levelrun::drawnOnStage(*hero))) return;
        ++(creature->getY() < 588 ? overlapsUpper : overlapsLower);
        overHim += drawnOver(*creature, *hero);
    };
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

    // Back up by the lower pad (the upper toggle is shut), and on into the third state, whose
    // moves bring baby devils.
    std::shared_ptr<zorvane::models::Actor> pad;
    ASSERT_TRUE(run.until([&] { return (pad = padShowingHim(run)) != nullptr; }, 3000));
    const auto [padX, padY] = tapOn(run, *pad);
    touches.when([] { return true; }, padX, padY);
    ASSERT_TRUE(run.until([&] { return onFloor(run, 480); }, 600));
    f->_State = 3;
    auto hero = run.hero();
    auto babyOverHim = [&] {
        return shown(run, CREATURE) == "BabyComingOut" && creature->getX() == 387 && creature->getY() == 380 && onFloor(run, 480) &&
               atDropPoint(run) && f->_BossCollision->getAnimation() == "Collision" &&
               levelrun::alphaUnder(*creature, hero->getXCenter(), hero->getYCenter()) >= 0x80;
    };
    ASSERT_TRUE(run.until(babyOverHim, LONG_WAIT)) << "the creature comes up with a baby devil under the toggle as he walks over it";
    auto image = run.game->render();
    ASSERT_TRUE(image);
    // His figure: the pixels of his picture, in his blue or its darker rim (his eyes, a few of
    // them, are white).
    const uint32_t blue = zorvane::testsupport::shownAnimation(*hero)->colour, rim = blue >> 1 & 0x7F7F7F;
    int figure = 0, shows = 0;
    for (double y = hero->getY(false); y < hero->getY(false) + hero->getHeight(); ++y)
        for (double x = hero->getX(false); x < hero->getX(false) + hero->getWidth(); ++x) {
            if (levelrun::alphaUnder(*hero, x + 0.5, y + 0.5) < 0x80) continue;
            ++figure;
            const uint32_t p = image->getPixel32(int(x - Script::getScreenX()), int(y - Script::getScreenY()));
            shows += lookcolours::colourApart(p, blue) <= 40 || lookcolours::colourApart(p, rim) <= 40;
        }
    ASSERT_GT(figure, 200);
    EXPECT_GE(shows, figure * 9 / 10) << "of his " << figure << " pixels";
    // That is a moment to tap too: the drop lands on the creature, a hit.
    touches.when([] { return true; }, UPPER_TOGGLE_AT);
    EXPECT_TRUE(run.until([&] { return shown(run, CREATURE) == "HIT"; }, 100)) << "a hit";
    run.afterFrame = nullptr;
    EXPECT_GT(overlapsUpper, 0);
    EXPECT_GT(overlapsLower, 0);
    EXPECT_EQ(overHim, 0) << "of " << overlapsUpper << " steps overlapping him in the upper row, " << overlapsLower << " in the lower";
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
        // from either end of the span and a quarter of the way in from each (its middle shows
        // the toggle's sign), half way down.
        const int y = int(toggle->getY() + toggle->getHeight() / 2) - 360;
        const uint32_t block = image->getPixel32(int(toggle->getX()) + 16 - 320, y) & 0xFFFFFF;
        for (double x : {left + 6, (3 * left + right) / 4, (left + 3 * right) / 4, right - 7}) {
            const uint32_t p = image->getPixel32(int(x) - 320, y) & 0xFFFFFF;
            for (int shift : {0, 8, 16})
                EXPECT_LE(std::abs(int(p >> shift & 0xFF) - int(block >> shift & 0xFF)), 24)
                    << "at x " << x << std::hex << ": " << p << ", the block " << block;
        }
        EXPECT_EQ(last - first + 1, 4) << "four cells, as wide as the drop the fight is won through";
    }
}

// Scene actor 144 is the final arena's own pillar, with the "Normal", "Out" and "Shaking" forms in
// which the fight keeps it beside the hero in depth. Hidden at the start, it flies in from y 579
// at 100 ms and rests where it was placed, shown, a second later. From then on it is drawn right
// behind the hero while he walks the upper floor, its top below his, and right in front of him
// once a missed drop has taken him down to the lower floor, his top below its own.
TEST(LevelBossFour, TheArenaPillarFliesInAndKeepsBesideTheHeroInDepth)
{
    LevelRun run(LEVEL);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    levelrun::Touches touches{run, {}, true};
    auto pillar = run.engine().getActor(PILLAR);
    ASSERT_TRUE(pillar && pillar->getType());
    EXPECT_EQ(pillar->getType()->ID, 734);
    const tools::builder::Sprite* art = zorvane::testsupport::sampleSprite(pillar->getType()->spriteID);
    ASSERT_TRUE(art);
    for (const char* form : {"Normal", "Out", "Shaking"}) EXPECT_TRUE(zorvane::testsupport::animationNamed(*art, form)) << form;
    for (int f = 0; f < 120; ++f) {
        run.frame();
        SCOPED_TRACE("frame " + std::to_string(run.frameNo));
        if (run.frameNo < 10) {
            EXPECT_EQ(pillar->getY(), 560);
            EXPECT_EQ(pillar->alpha, 0);
        } else if (run.frameNo == 10) {
            EXPECT_EQ(pillar->getY(), 579) << "its flight starts at 100 ms";
            EXPECT_EQ(pillar->alpha, 0);
        } else if (run.frameNo >= 110) {
            EXPECT_EQ(pillar->getX(), 360);
            EXPECT_EQ(pillar->getY(), 560);
            EXPECT_EQ(pillar->alpha, 1);
        }
    }
    EXPECT_FALSE(levelrun::drawnOnStage(*pillar).empty()) << "it shows";
    // The side it is drawn on, frame by frame, once its flight is over: in front of the hero or
    // behind him, and next to him in the drawing order but in the frame he passes its top.
    int behind = 0, inFront = 0, wrongSide = 0, notNext = 0;
    std::optional<bool> wasInFront;
    run.afterFrame = [&] {
        auto hero = run.hero();
        if (!hero) return;
        const bool front = std::round(pillar->getY()) < std::round(hero->getY());
        const int gap = pillar->getZIndex() - hero->getZIndex();
        ++(front ? inFront : behind);
        wrongSide += pillar->getLayerOrder() != hero->getLayerOrder() || (gap > 0) != front;
        notNext += wasInFront == front && std::abs(gap) != 1;
        wasInFront = front;
    };
    // A missed drop takes him down past it to the lower floor, and the pad back up.
    touches.when([&] { return readyToMiss(run); }, UPPER_TOGGLE_AT, LONG_WAIT);
    ASSERT_TRUE(run.until([&] { return onFloor(run, 704); }, 300));
    backUp(run, touches);
    ASSERT_TRUE(run.until([&] { return onFloor(run, 480); }, 600));
    run.afterFrame = nullptr;
    EXPECT_GT(behind, 0);
    EXPECT_GT(inFront, 0);
    EXPECT_EQ(wrongSide, 0);
    EXPECT_EQ(notNext, 0);
}

} // namespace level_boss_four_play_test

