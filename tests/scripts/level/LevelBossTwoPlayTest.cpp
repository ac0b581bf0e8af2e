// The eye boss arena (scene 37) and the simpler eye's bench (scene 18), played through the
// engine with fixed 10 ms frames, a seeded random source and the mouse as the finger: the
// player taps the jump spring as the hero walks onto it, between the eye's avalanches or with a
// snowball on its way; touches keyed to that, recorded by frame and replayed.
#include "scripts/level/Playthrough.h"

#include "scripts/frontend/MenuSupport.h"
#include "zorvane/utils/Random.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/lang/ValueMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <set>

namespace level_boss_two_play_test {

using levelrun::LevelRun;
using levelrun::Playthrough;
using zorvane::behavior::Script;
using zorvane::lang::Value;

namespace {

constexpr int EYE = 103, SPRING = 8, SNOWBALL = 317;
// The arena's ice cannons: upper left, upper right, lower left, lower right.
constexpr int CANNONS[] = {30, 31, 32, 33};
constexpr int PAGE = 16;
constexpr const char* MAIN_EYE = "Boss02_EyeBehavior";
constexpr const char* SIMPLE_EYE = "Boss02EyeSimpleBehavior";
// The spring's centre on the screen (the view's top-left is scene (320, 240)).
constexpr double SPRING_AT[] = {160, 384};

Value eyeValue(LevelRun& run, const char* behavior, const char* field)
{
    auto eye = run.engine().getActor(EYE);
    return eye ? eye->getValue(behavior, field) : Value();
}

std::string cannonLook(LevelRun& run, int id)
{
    auto cannon = run.engine().getActor(id);
    return cannon ? cannon->getAnimation() : "none";
}

// The spring's jump region, the part of it a tap throws from: 24 px wide, 11 px right of the
// spring's left edge.
constexpr double REGION_INSET = 11, REGION_WIDTH = 24;
double regionLeft(LevelRun& run)
{
    auto spring = run.engine().getActor(SPRING);
    return spring ? spring->getX() + REGION_INSET : 0;
}

// The player's taps all go on the spring as the hero walks onto it towards the turn wall right of
// it: he turns on the spring at the wall, so he stays over it twice as long as on a plain floor,
// and the window opens within the first 4 px of his way onto it.
bool walkingOntoSpring(LevelRun& run)
{
    auto spring = run.engine().getActor(SPRING);
    auto hero = run.hero();
    if (!spring || !hero) return false;
    const double front = hero->getX() + hero->getWidth();
    return spring->getAnimation() == "SteppedOn" && run.heroValue("_Moving").asBool() && run.heroValue("_Direction").toString() == "right" &&
           front >= regionLeft(run) && front <= regionLeft(run) + 4;
}

// The player's way: with the eye floating (in no hit, stage change or avalanche), a tap throws
// him straight up, into the eye if it passes over him then.
bool readyToJump(LevelRun& run, const char* behavior)
{
    return walkingOntoSpring(run) && eyeValue(run, behavior, "_Floating").asBool();
}

// The arena's ice cannons, fired by the eye in its side avalanches. All four shoot outwards, out
// of the arena or behind the turn wall; should a snowball come into the lane, the player jumps it
// from the spring: thrown up while a lower cannon loads, the hero is in the air while its
// snowball would pass under him; back on the spring, he jumps again only a snowball that still
// comes his way.
constexpr int LOWER_CANNONS[] = {32, 33};
// The hero's lane on the floor between the walls, in scene pixels: a snowball reaching into it
// can touch him there. One on a wall's top or out over it cannot.
constexpr double LANE_TOP = 600, LANE_LEFT = 360, LANE_RIGHT = 608;
// Closer than this (centre to centre, pixels), a snowball touches a hero standing on the spring.
constexpr double TOUCHING = 36;

bool snowballComing(LevelRun& run)
{
    for (int id : LOWER_CANNONS) {
        auto cannon = run.engine().getActor(id);
        if (cannon && cannon->getAnimation() == "Loading") return true;
    }
    auto spring = run.engine().getActor(SPRING);
    if (!spring) return false;
    for (const auto& ball : scripts::menu::liveActorsOfType(SNOWBALL)) {
        const bool inLane = ball->alpha > 0 && ball->getY() + ball->getHeight() > LANE_TOP && ball->getX() < LANE_RIGHT &&
                            ball->getX() + ball->getWidth() > LANE_LEFT;
        const double ahead = spring->getXCenter() - ball->getXCenter();
        if (inLane && (ahead * ball->getXVelocity() > 0 || std::abs(ahead) < TOUCHING)) return true;
    }
    return false;
}

// The player's other tap: on the spring, he jumps a snowball on its way to him.
bool readyToDodge(LevelRun& run) { return walkingOntoSpring(run) && snowballComing(run); }

// Whether the hero is in the region the spring's tap throws from and not on his way up. His own
// box must reach over the region: landed just beside it, his landing squash widens him into it
// for a step or two, too briefly for a tap to find him there.
bool overSpring(LevelRun& run)
{
    auto spring = run.engine().getActor(SPRING);
    auto hero = run.hero();
    return spring && hero && spring->getValue("JumpSpringBehavior", "_InsideRegion").asBool() && hero->getYVelocity() > -1 &&
           hero->getX() + hero->getWidth() > regionLeft(run) && hero->getX() < regionLeft(run) + REGION_WIDTH;
}

// The spike hole in the hero's lane, at the foot of the left wall.
constexpr int LANE_HOLE = 5;

// The player's tap as the arena asks it: while the lane hole warns or has its spike out, he
// bounces him again each time he stands on the spring, landed back on it from a throw.
bool readyToWaitOutTheHole(LevelRun& run)
{
    auto hole = run.engine().getActor(LANE_HOLE);
    return hole && hole->getAnimation() != "Empty" && overSpring(run) && run.heroValue("_OnGround").asBool();
}

// The whole fight: spring taps keyed to the eye (`replay` empty) or at the frames of an earlier
// run, until the level controller has taken the player back to the page.
Playthrough playEye(LevelRun& run, const std::vector<int>& replay, int scene, const char* behavior, int limitFrames,
                    const std::function<void()>& eachFrame = nullptr, int lateBy = 0, int* missed = nullptr)
{
    Playthrough result;
    levelrun::record(run, result, [&run, behavior, eachFrame] {
        if (eachFrame) eachFrame();
        levelrun::Watched watched{
            {"boss stage", eyeValue(run, behavior, "_BossStage").toString()},
            {"avalanche", eyeValue(run, behavior, "_AvalancheIsActive").toString()},
            {"arrow", run.attribute("ArrowButtonOpen03").toString()},
            {"finished", Script::getValueForScene("LevelBehavior", "_LevelFinished").toString()},
        };
        for (int id : CANNONS) watched.emplace_back("cannon " + std::to_string(id), cannonLook(run, id));
        return watched;
    });
    levelrun::Touches touches{run, replay, true};
    touches.lateBy = lateBy;
    if (missed) {
        // A tap that finds him off the spring throws nothing: he is not on his way up.
        touches.afterLift = [&run, missed](std::size_t index) {
            auto hero = run.hero();
            const bool thrown = hero && hero->getAnimation() == "Jumping" && hero->getYVelocity() < 0;
            if (!thrown) {
                ++*missed;
                ADD_FAILURE() << "tap " << index << " at frame " << run.frameNo << " threw nothing";
            }
        };
    }
    // As the arena asks, he is also kept bouncing on the spring while the lane hole warns or has
    // its spike out.
    auto ready = [&run, behavior] { return readyToJump(run, behavior) || readyToDodge(run) || readyToWaitOutTheHole(run); };
    auto more = [&] { return replay.empty() ? run.scene() == scene : touches.next < replay.size(); };
    while (more() && run.frameNo < limitFrames) {
        if (replay.empty()) {
            if (!run.until([&] { return run.scene() != scene || (run.lifted() && ready()); }, limitFrames)) break;
            if (run.scene() != scene) break;
        }
        touches.when(ready, SPRING_AT, limitFrames);
    }
    EXPECT_TRUE(run.until([&] { return run.scene() == PAGE; }, 3000));
    levelrun::finish(run, result);
    return result;
}

int countOf(const Playthrough& run, const std::string& seen)
{
    return static_cast<int>(std::count_if(run.events.begin(), run.events.end(), [&](const std::string& e) { return e.ends_with(seen); }));
}

} // namespace

// Scene 37: the opening keeps the spike holes hidden and the eye still for 2000 ms; then four
// hits by the spring, an avalanche after each of the first three, win the fight: the level is
// recorded beaten, the third world's arrow opens, and the level controller's boss ending takes
// the player back to the page. The side avalanches fire the cannons: the first one each upper
// cannon once, the third three shots, lower and upper by turns; the hero jumps the lower ones'
// snowballs from the spring and is never killed.
TEST(LevelBossTwo, FourHitsByTheSpringWinTheFight)
{
    LevelRun run(37);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    ASSERT_EQ(run.scene(), 37);
    for (int i = 0; i < 150; ++i) run.frame();
    for (const auto& hole : Script::getActorsOfType(Script::getActorType(349))) EXPECT_EQ(hole->alpha, 0);
    EXPECT_FALSE(eyeValue(run, MAIN_EYE, "_Moving").asBool());
    ASSERT_TRUE(run.until([&] { return eyeValue(run, MAIN_EYE, "_Moving").asBool(); }, 60));
    const Playthrough played = playEye(run, {}, 37, MAIN_EYE, 40000);
    for (const char* stage : {" boss stage 2", " boss stage 3", " boss stage 4"}) EXPECT_TRUE(levelrun::showed(played, stage)) << stage;
    EXPECT_EQ(countOf(played, " avalanche true"), 3);
    EXPECT_EQ(countOf(played, " boss stage 1"), 1) << "the hero died and the fight started over";
    int shots = 0, lowerShots = 0;
    for (int id : CANNONS) {
        const int fired = countOf(played, " cannon " + std::to_string(id) + " Shot");
        shots += fired;
        if (std::find(std::begin(LOWER_CANNONS), std::end(LOWER_CANNONS), id) != std::end(LOWER_CANNONS)) lowerShots += fired;
        else EXPECT_GE(fired, 1) << "upper cannon " << id;
    }
    EXPECT_EQ(shots, 5);
    EXPECT_GE(lowerShots, 1);
    EXPECT_TRUE(levelrun::showed(played, " arrow true"));
    EXPECT_NE(played.saveFile.find("\"ArrowButtonOpen03\":true"), std::string::npos) << played.saveFile;
    EXPECT_NE(played.saveFile.find("\"Level_Boss_02\":\"2,"), std::string::npos) << played.saveFile;
    // The boss ending reached the level controller once.
    EXPECT_EQ(countOf(played, " finished true"), 1);
}

namespace {

// The box, in scene pixels, of the eye's "HIT!" as it is drawn now: its letters' light ink found in
// the frame shown, scaled about the eye's middle as the eye is. Empty when the frame shows none.
std::optional<std::array<double, 4>> drawnWord(zorvane::models::Actor& eye)
{
    auto image = eye.getCurrentImage();
    if (!image || eye.alpha <= 0) return std::nullopt;
    int left = image->width(), top = image->height(), right = -1, bottom = -1;
    for (int y = 0; y < image->height(); ++y) {
        for (int x = 0; x < image->width(); ++x) {
            const uint32_t p = image->getPixel32(x, y);
            const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // The ink, a warm yellow (#ffe45c), on the white disc and its dark rim.
            if ((p >> 24) < 0x80 || r < 0xD0 || g < 0xB0 || b > 0xA0) continue;
            left = std::min(left, x), top = std::min(top, y), right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
        }
    }
    if (right < 0) return std::nullopt;
    const double perX = eye.getWidth() / image->width() * std::abs(eye.realScaleX);
    const double perY = eye.getHeight() / image->height() * std::abs(eye.realScaleY);
    const double midX = image->width() / 2.0, midY = image->height() / 2.0;
    return std::array<double, 4>{eye.getXCenter() + (left - midX) * perX, eye.getYCenter() + (top - midY) * perY,
                                 eye.getXCenter() + (right - midX) * perX, eye.getYCenter() + (bottom - midY) * perY};
}

} // namespace

// The fourth hit: the eye says "HIT!" and, a second later, swells away to ten times its size as
// it fades. In every step from the hit until it has gone, its word is either drawn whole, inside
// the view and above the floor, or not at all: never swollen past the floor or the view's edges.
TEST(LevelBossTwo, TheLastHitsWordIsNeverDrawnPastTheFloorOrTheView)
{
    // The floor's top, in scene pixels.
    constexpr double FLOOR_TOP = 640;
    LevelRun run(37);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    ASSERT_TRUE(run.until([&] { return eyeValue(run, MAIN_EYE, "_Moving").asBool() && run.lifted() && walkingOntoSpring(run); }, 1000));
    auto hero = run.hero();
    auto eye = run.engine().getActor(EYE);
    ASSERT_TRUE(hero && eye);
    eye->setValue(MAIN_EYE, "_BossStage", Value(4.0));
    run.touch(SPRING_AT[0], SPRING_AT[1]);
    ASSERT_TRUE(run.until([&] { return hero->getYVelocity() < 0; }, 5)) << "the tap threw him";
    // The eye held still over the spring, where he rises into it.
    eye->setValue(MAIN_EYE, "_Moving", Value(false));
    eye->setXVelocity(0);
    eye->setXCenter(hero->getXCenter());
    ASSERT_TRUE(run.until([&] { return eyeValue(run, MAIN_EYE, "_EyeJustHit").asBool(); }, 100)) << "he rose into the eye";
    ASSERT_TRUE(run.attribute("ArrowButtonOpen03").asBool()) << "the hit did not win the fight";
    const int hitAt = run.frameNo;
    int worded = 0;
    double swollen = 0;
    while (eye->alpha > 0 && run.frameNo < hitAt + 400) {
        const double left = Script::getScreenX(), top = Script::getScreenY();
        const double right = left + Script::getScreenWidth(), bottom = std::min(top + Script::getScreenHeight(), FLOOR_TOP);
        swollen = std::max(swollen, std::abs(eye->realScaleX));
        if (const auto word = drawnWord(*eye)) {
            ++worded;
            const auto [wl, wt, wr, wb] = *word;
            EXPECT_TRUE(wl >= left && wr <= right && wt >= top && wb <= bottom)
                << run.frameNo - hitAt << " steps after the hit, the word drawn from " << wl << "," << wt << " to " << wr << "," << wb
                << ", the eye at " << eye->realScaleX << " times its size";
        }
        run.frame();
    }
    EXPECT_GT(worded, 0) << "the eye never said HIT!";
    EXPECT_GE(swollen, 5) << "the eye never swelled away";
    EXPECT_EQ(eye->alpha, 0) << "the eye never faded";
}

// The pupil never leaves the eye's disc: its drawn disc lies inside the eye's drawn disc in every
// frame of the fight in which both are shown, whether the eye tracks the hero, centres the pupil
// or, having stopped tracking after its surprise, leaves the pupil where it was in the eye while
// it patrols and floats.
TEST(LevelBossTwo, ThePupilStaysInsideTheEyeThroughTheFight)
{
    LevelRun run(37);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    double worst = -1e9;
    int worstFrame = -1;
    std::string worstWhy;
    // The frames checked while the pupil tracks the hero, and while it does not.
    int tracking = 0, notTracking = 0;
    auto check = [&] {
        auto eye = run.engine().getActor(EYE);
        auto pupil = scripts::menu::actorOf(eyeValue(run, MAIN_EYE, "_Pupil"));
        if (!eye || !pupil || eye->alpha <= 0 || pupil->alpha <= 0) return;
        const bool tracks = eyeValue(run, MAIN_EYE, "_FollowPlayer").asBool() && eyeValue(run, MAIN_EYE, "_FollowPlayer2").asBool();
        ++(tracks ? tracking : notTracking);
        const double eyeR = std::min(eye->getWidth() * std::abs(eye->realScaleX), eye->getHeight() * std::abs(eye->realScaleY)) / 2;
        const double pupilR = std::max(pupil->getWidth() * std::abs(pupil->realScaleX), pupil->getHeight() * std::abs(pupil->realScaleY)) / 2;
        const double out = std::hypot(pupil->getXCenter() - eye->getXCenter(), pupil->getYCenter() - eye->getYCenter()) + pupilR - eyeR;
        if (out > worst) {
            worst = out;
            worstFrame = run.frameNo;
            worstWhy = "follow " + eyeValue(run, MAIN_EYE, "_FollowPlayer").toString() + " follow2 " +
                       eyeValue(run, MAIN_EYE, "_FollowPlayer2").toString() + " confused " + eyeValue(run, MAIN_EYE, "_Confused").toString() +
                       " eyeR " + std::to_string(eyeR) + " pupilR " + std::to_string(pupilR);
        }
    };
    const Playthrough played = playEye(run, {}, 37, MAIN_EYE, 40000, check);
    EXPECT_EQ(countOf(played, " finished true"), 1) << "the fight was not won";
    EXPECT_GT(tracking, 0);
    EXPECT_GT(notTracking, 0);
    EXPECT_LE(worst, 0) << "frame " << worstFrame << ": " << worstWhy;
}

// The replay is given only the frames of the touches; everything compared is what it made of them.
TEST(LevelBossTwo, TwoRunsWithTheSameTouchesEndAlike)
{
    auto runs = levelrun::playTwice(37, [](LevelRun& run, const std::vector<int>& replay) {
        return playEye(run, replay, 37, MAIN_EYE, 40000);
    });
    if (!runs) GTEST_SKIP() << "this build makes no sample pack";
    const auto& [first, second] = *runs;
    ASSERT_GE(first.touchFrames.size(), 4u);
    levelrun::expectSameRuns(first, second);
}

// Left alone, the hero walks into a big spike: he dies and the arena starts over, the eye in
// its first stage again.
TEST(LevelBossTwo, AHeroOnABigSpikeDiesAndTheArenaReloads)
{
    LevelRun run(37);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    run.frame();
    auto first = run.hero();
    ASSERT_NE(first, nullptr);
    bool killed = false;
    ASSERT_TRUE(run.until([&] {
        killed = killed || eyeValue(run, MAIN_EYE, "_PlayerJustHitSpike").asBool();
        return run.hero() && run.hero() != first;
    }, 6000));
    EXPECT_TRUE(killed) << "told by the eye's spike handlers";
    EXPECT_EQ(run.scene(), 37);
    EXPECT_EQ(eyeValue(run, MAIN_EYE, "_BossStage").asDouble(), 1);
    EXPECT_FALSE(eyeValue(run, MAIN_EYE, "_Moving").asBool());
}

// Scene 18, the simpler eye's bench: its data starts the patrol and the spike holes at once,
// and the third hit wins.
TEST(LevelBossTwo, TheBenchsSimplerEyeFallsAtTheThirdHit)
{
    LevelRun run(18);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    ASSERT_EQ(run.scene(), 18);
    EXPECT_TRUE(eyeValue(run, SIMPLE_EYE, "_Moving").asBool());
    const Playthrough played = playEye(run, {}, 18, SIMPLE_EYE, 40000);
    EXPECT_TRUE(levelrun::showed(played, " boss stage 3"));
    EXPECT_FALSE(levelrun::showed(played, " boss stage 4"));
    EXPECT_EQ(countOf(played, " avalanche true"), 2);
    EXPECT_EQ(countOf(played, " finished true"), 1);
}

// The arena's script keeps 110 just under 108 and 111 just under 107 in every step; an
// `EndEvent` alone fades the HUD and the arena out, growing, and records nothing.
TEST(LevelBossTwo, TheArenaKeepsItsPairsInOrderAndFadesOutAtTheEnd)
{
    LevelRun run(37);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    for (int i = 0; i < 250; ++i) run.frame();
    const std::pair<int, int> pairs[] = {{110, 108}, {111, 107}};
    for (const auto& [below, above] : pairs) {
        auto b = run.engine().getActor(below), a = run.engine().getActor(above);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(b->getZIndex(), std::max(0, a->getZIndex() - 1)) << below;
    }
    Script::shoutToScene("_customEvent_EndEvent");
    for (int i = 0; i < 160; ++i) run.frame();
    // The holes' own cycle goes on pulsing them (only the final hit stops it), so only the HUD's
    // growth is looked at.
    for (int type : {55, 310, 349}) {
        for (const auto& a : Script::getActorsOfType(Script::getActorType(type))) {
            SCOPED_TRACE(type);
            EXPECT_EQ(a->alpha, 0);
            if (type != 349) {
                EXPECT_DOUBLE_EQ(zorvane::behavior::ScaleUtils::getScale("w", *a), 200);
            }
        }
    }
    EXPECT_FALSE(run.attribute("ArrowButtonOpen03").asBool());
    auto levels = run.attribute("LevelsCompleted").map();
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->get("Level_Boss_02").toString(), "0,0");
}

// Every tap of the fight has a window of at least 0.4 s (40 logic steps at his speed there): the
// fight is won with each tap at the moment its window opens and with each tap 39 steps later,
// and every one of those taps throws him up.
TEST(LevelBossTwo, EveryTapWinsAtTheEarlyAndTheLateEndOfItsWindow)
{
    for (const levelrun::WindowEnd& end : levelrun::WINDOW_ENDS) {
        SCOPED_TRACE(end.name);
        LevelRun run(37);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        int missed = 0;
        const Playthrough played = playEye(run, {}, 37, MAIN_EYE, 40000, nullptr, end.lateBy, &missed);
        EXPECT_EQ(missed, 0);
        EXPECT_EQ(countOf(played, " boss stage 1"), 1) << "the hero died and the fight started over";
        EXPECT_EQ(countOf(played, " finished true"), 1);
        EXPECT_NE(played.saveFile.find("\"Level_Boss_02\":\"2,"), std::string::npos) << played.saveFile;
    }
}

// The pause button (32 px at scene x 560, 18 px below the view's top, or 58 px on a notched
// screen) stays clear: nothing of the arena that is drawn large or taken for a tap lies over it.
TEST(LevelBossTwo, NothingOfTheArenaLiesOverThePauseButton)
{
    LevelRun run(37);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    for (int i = 0; i < 300; ++i) run.frame();
    const double left = 560, right = 592, top = 240 + 18, bottom = 240 + 58 + 32;
    // The spring, the mouth, the lamps, the cannons, the turn wall, the pillars and the eye.
    for (int id : {8, 20, 23, 24, 30, 31, 32, 33, 40, 41, 42, 43, 103, 107, 108}) {
        auto a = run.engine().getActor(id);
        ASSERT_TRUE(a) << id;
        const bool overlaps = a->getX() < right && a->getX() + a->getWidth() > left && a->getY() < bottom && a->getY() + a->getHeight() > top;
        EXPECT_FALSE(overlaps) << "actor " << id << " at " << a->getX() << "," << a->getY();
    }
}

// Whether the actor shows anything: shown at some alpha and drawing a pixel that is not clear.
// `clear` keeps what is known of each picture.
bool showsSomething(zorvane::models::Actor& a, std::map<const void*, bool>& clear)
{
    if (!a.drawActor || a.alpha <= 0 || a.dead || a.recycled) return false;
    auto image = a.getCurrentImage();
    if (!image) return false;
    auto known = clear.find(image.get());
    if (known != clear.end()) return !known->second;
    bool allClear = true;
    for (int y = 0; y < image->height() && allClear; ++y)
        for (int x = 0; x < image->width() && allClear; ++x) allClear = (image->getPixel32(x, y) >> 24) == 0;
    clear[image.get()] = allClear;
    return !allClear;
}

// The arena opens with nothing over part of it: in every step from the level's start to the
// beginning of the fight and the lifting of its shade, every actor showing anything that is drawn
// (scaled about its centre) as wide as half the view or wider spans the whole width of the view,
// as the film cover sliding away, the vignette and the screen frame do. The shade the arena's
// script sends back and fades out as the fight begins is a clear one; the bench has none.
TEST(LevelBossTwo, TheArenaOpensWithNoSheetOverPartOfIt)
{
    for (int scene : {37, 18}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        LevelRun run(scene);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        std::set<std::string> seen;
        std::map<const void*, bool> clear;
        for (int step = 0; step < 260; ++step) {
            run.frame();
            const double left = Script::getScreenX(), right = left + Script::getScreenWidth();
            for (const auto& a : run.engine().allActors.values()) {
                const double width = a->getWidth() * std::abs(a->realScaleX);
                if (width < (right - left) / 2 || !showsSomething(*a, clear)) continue;
                const double drawnLeft = a->getXCenter() - width / 2, drawnRight = a->getXCenter() + width / 2;
                if (drawnLeft <= left + 0.5 && drawnRight >= right - 0.5) continue;
                const std::string what = "actor " + std::to_string(a->ID) + " of type " + std::to_string(a->typeID) + " drawn from x " +
                                         std::to_string(drawnLeft) + " to " + std::to_string(drawnRight);
                if (seen.insert(what).second) ADD_FAILURE() << what << " at step " << step << ", the view from " << left << " to " << right;
            }
        }
    }
}

// A person's play: the spring tapped at each pass a reaction time after the hero walks onto it
// (between 0.2 and 0.39 s, drawn anew for each tap), whatever the eye does, and, while the lane
// hole warns or has its spike out, each time he lands back on the spring, as the arena asks; the
// game's draws taken from another seed each time. Nothing the cannons shoot comes
// into the hero's lane (the upper ones' snowballs fly out over the side walls, the lower ones'
// roll away behind the walls), at most one hole of the lane puts out its spike at a time and none
// lies where he drops in, so he is never killed and wins the fight.
TEST(LevelBossTwo, APlayerWhoTapsAtEachPassWinsWithoutDyingWhateverTheDraws)
{
    // The hero's lane between the left wall and the turn wall, and his height on the floor.
    constexpr double LEFT = 360, RIGHT = 512, TOP = 560, DROP_X = 392;
    for (unsigned seed : {1u, 2u, 3u, 8u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        LevelRun run(37);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        zorvane::utils::Random::seed(seed);
        std::mt19937 reaction(seed);
        std::uniform_int_distribution<int> steps(20, 39);
        auto first = run.hero();
        int deaths = 0, ballsInLane = 0, holesTogether = 0, holeUnderDrop = 0;
        auto watch = [&] {
            auto hero = run.hero();
            if (hero && hero != first) ++deaths, first = hero;
            for (const auto& ball : scripts::menu::liveActorsOfType(SNOWBALL)) {
                const bool inLane = ball->alpha > 0 && ball->getY() + ball->getHeight() > TOP && ball->getX() < RIGHT &&
                                    ball->getX() + ball->getWidth() > LEFT;
                if (inLane) ++ballsInLane;
            }
            int out = 0;
            for (const auto& hole : scripts::menu::liveActorsOfType(349)) {
                const bool inLane = hole->getX() < RIGHT && hole->getX() + hole->getWidth() > LEFT;
                const bool spiking = hole->getAnimation() == "Out1" || hole->getAnimation() == "Out2";
                if (inLane && spiking) ++out;
                if (hole->getX() <= DROP_X && DROP_X < hole->getX() + hole->getWidth()) ++holeUnderDrop;
            }
            if (out > 1) ++holesTogether;
        };
        int taps = 0;
        while (run.scene() == 37 && run.frameNo < 40000) {
            const bool ready = run.until([&] {
                watch();
                return run.scene() != 37 || (run.lifted() && (readyToJump(run, MAIN_EYE) || readyToDodge(run) || readyToWaitOutTheHole(run)));
            }, 40000);
            if (!ready || run.scene() != 37) break;
            for (int i = steps(reaction); i > 0; --i) {
                run.frame();
                watch();
            }
            run.touch(SPRING_AT[0], SPRING_AT[1]);
            ++taps;
        }
        EXPECT_TRUE(run.until([&] { return run.scene() == PAGE; }, 3000)) << taps << " taps";
        EXPECT_EQ(deaths, 0);
        EXPECT_EQ(ballsInLane, 0) << "steps with a snowball in the hero's lane";
        EXPECT_EQ(holesTogether, 0) << "steps with two spikes out in the hero's lane";
        EXPECT_EQ(holeUnderDrop, 0);
        EXPECT_NE(levelrun::saveText().find("\"Level_Boss_02\":\"2,"), std::string::npos);
    }
}

namespace {

// The hero's stays on the spring: a stay begins when he stands in the region its tap throws from
// (walked onto it, or landed on it) and lasts while he is in that region and not on his way up.
struct SpringStays {
    int count = 0;  // stays begun
    int steps = 0;  // steps of the current stay, 0 off the spring
    void step(LevelRun& run)
    {
        if (!overSpring(run)) steps = 0;
        else if (steps > 0) ++steps;
        else if (run.heroValue("_OnGround").asBool()) ++count, steps = 1;
    }
};

} // namespace

// Through every avalanche, from the hit that starts it to its end, the hero thrown from the
// spring lives: nothing it sends (the upper cannons' snowballs, made at the height of the top of
// his throw, the lower ones' on the walls, the meteors from above) comes into the air over the
// spring, whenever he is in it, nor reaches him on the floor. Each case plays the whole fight,
// keeping him bouncing on the spring between the avalanches (clear of the lane hole) until a
// throw meets the eye; from each hit to the end of its avalanche it lets him pass the
// spring a number of times, then throws him at every stay on it (walked onto it, or landed back
// on it from the throw before), a set number of steps into the stay. So the cases' throws start
// all through each avalanche, each a flight or a walk to the wall and back after the last, and
// the cases' hits come at other moments of his walk.
TEST(LevelBossTwo, ThrowsFromTheSpringThroughEveryAvalancheLeaveTheHeroAlive)
{
    // The air over the spring that a throw carries him through, from the top of his flight down
    // to the floor, in scene pixels: he is 30 px wide, thrown from the spring's middle.
    constexpr double COLUMN_TOP = 400, FLOOR = 600, HALF_WIDTH = 15;
    struct Case {
        int staysLeft;  // stays on the spring after the hit that pass without a tap
        int delay;      // steps into a stay at which the spring is tapped
    };
    constexpr Case CASES[] = {{0, 0}, {0, 30}, {1, 0}, {1, 30}, {2, 0}, {2, 30}};
    // Steps into a stay at which the spring is tapped between the avalanches.
    constexpr int BOUNCE = 10;
    // The stages at which the hits of the avalanches gone through came: 1 before the side
    // avalanche, 2 before the front one, 3 before the second side avalanche.
    std::set<double> stagesHit;
    for (const Case& c : CASES) {
        SCOPED_TRACE(std::to_string(c.staysLeft) + " stays left, tap " + std::to_string(c.delay) + " steps into a stay");
        LevelRun run(37);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        run.frame();
        auto hero = run.hero();
        const double middle = run.engine().getActor(SPRING)->getXCenter();
        const double columnLeft = middle - HALF_WIDTH, columnRight = middle + HALF_WIDTH;
        int avalanches = 0, hit = -1, ballsOverSpring = 0, checkThrowAt = -1;
        double stage = 0;
        bool justHit = false, started = false;
        SpringStays stays;
        std::string throws;
        while (run.scene() == 37 && run.frameNo < 40000) {
            run.frame();
            if (run.scene() != 37) break;
            if (run.hero() != hero || run.heroValue("_Killed").asBool()) {
                const std::string when = hit < 0 ? "between the avalanches" : std::to_string((run.frameNo - hit) * 10) + " ms after a hit";
                ADD_FAILURE() << "killed " << when << ", thrown at" << throws << " ms after it";
                break;
            }
            const bool hitNow = eyeValue(run, MAIN_EYE, "_EyeJustHit").asBool();
            if (hitNow && !justHit) {
                stage = eyeValue(run, MAIN_EYE, "_BossStage").asDouble();
                // The hits before the last start avalanches.
                if (stage < 4) hit = run.frameNo, started = false, stays.count = 0, throws.clear();
            }
            justHit = hitNow;
            stays.step(run);
            if (hit < 0) {
                if (stays.steps == BOUNCE + 1 && run.lifted()) run.touch(SPRING_AT[0], SPRING_AT[1]);
                continue;
            }
            const bool active = eyeValue(run, MAIN_EYE, "_AvalancheIsActive").asBool();
            started = started || active;
            if (started && !active) {
                EXPECT_FALSE(throws.empty()) << "no throw in the avalanche after the hit at stage " << stage;
                ++avalanches, hit = -1;
                stagesHit.insert(stage);
                continue;
            }
            for (const auto& ball : scripts::menu::liveActorsOfType(SNOWBALL)) {
                const bool over = ball->getX() < columnRight && ball->getX() + ball->getWidth() > columnLeft &&
                                  ball->getY() + ball->getHeight() > COLUMN_TOP && ball->getY() < FLOOR;
                if (over) ++ballsOverSpring;
            }
            if (run.frameNo == checkThrowAt) {
                EXPECT_LT(hero->getYVelocity(), 0) << "the tap at" << throws << " ms threw nothing";
            }
            if (stays.count <= c.staysLeft || stays.steps != c.delay + 1 || !run.lifted()) continue;
            run.touch(SPRING_AT[0], SPRING_AT[1]);
            checkThrowAt = run.frameNo + 2;
            throws += " " + std::to_string((run.frameNo - hit) * 10);
        }
        EXPECT_GE(avalanches, 2);
        EXPECT_EQ(ballsOverSpring, 0) << "steps with a snowball in the air over the spring";
        EXPECT_TRUE(run.until([&] { return run.scene() == PAGE; }, 3000)) << "the fight is won";
    }
    EXPECT_EQ(stagesHit, (std::set<double>{1, 2, 3})) << "every kind of avalanche, in one case or another";
}

// A hero thrown up from the spring who comes down onto the eye scores a hit and stays on it as it
// shrinks away; the eye's body is left behind at the last size it had, and he comes to rest on
// that. Once the hit's second is over he still stands there, and scores nothing: the stage goes
// up by one, the hero's speed by one stage, and the one avalanche that follows is the kind of the
// new stage (neither of the side kinds drops meteors). The cases take the hit at the first stage
// and, the stage set ahead, at the third, the last one with an avalanche after it.
TEST(LevelBossTwo, AHeroLeftOnTheShrunkenEyeScoresNoSecondHit)
{
    constexpr int METEOR = 351;
    for (double stage : {1.0, 3.0}) {
        SCOPED_TRACE("hit at stage " + std::to_string(stage));
        LevelRun run(37);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        // The fight under way, the player throws him up as he first walks onto the spring; the
        // eye stops at the left end of its patrol meanwhile, clear of his way up.
        ASSERT_TRUE(run.until([&] { return eyeValue(run, MAIN_EYE, "_Moving").asBool() && run.lifted() && walkingOntoSpring(run); }, 1000));
        run.touch(SPRING_AT[0], SPRING_AT[1]);
        auto hero = run.hero();
        auto eye = run.engine().getActor(EYE);
        ASSERT_TRUE(hero && eye);
        eye->setValue(MAIN_EYE, "_Moving", Value(false));
        eye->setXVelocity(0);
        eye->setX(340);
        ASSERT_TRUE(run.until([&] { return hero->getYVelocity() < 0; }, 5)) << "the tap threw him";
        eye->setValue(MAIN_EYE, "_BossStage", Value(stage));
        const double speedBefore = run.heroValue("_CurrentSpeedStage").asDouble();
        // Coming down from the top of his throw, he finds the patrolling eye under him, a little
        // behind his middle, as it passes over the spring in play: landed on it beside the turn
        // wall, he turns and walks back over its middle as it shrinks.
        const double eyeTop = eye->getYCenter() - 40;
        ASSERT_TRUE(run.until([&] { return hero->getYVelocity() > 0 && hero->getY() + hero->getHeight() > eyeTop - 20; }, 300));
        eye->setXCenter(hero->getXCenter() - 16);
        ASSERT_TRUE(run.until([&] { return eyeValue(run, MAIN_EYE, "_EyeJustHit").asBool(); }, 30)) << "he lands on the eye";
        const int hitAt = run.frameNo;
        bool restedOnIt = false, active = false;
        int avalanches = 0, meteors = 0;
        std::set<double> stages;
        while (run.frameNo < hitAt + 500) {
            run.frame();
            const int since = run.frameNo - hitAt;
            // Past the hit's second and before the eye comes back: gone from the screen, it
            // holds him up where its middle was.
            if (since > 100 && since < 130 && eye->alpha == 0 && std::abs(hero->getY() + hero->getHeight() - eye->getYCenter()) < 4 &&
                std::abs(hero->getYVelocity()) < 1)
                restedOnIt = true;
            stages.insert(eyeValue(run, MAIN_EYE, "_BossStage").asDouble());
            const bool now = eyeValue(run, MAIN_EYE, "_AvalancheIsActive").asBool();
            if (now && !active) ++avalanches;
            active = now;
            meteors += static_cast<int>(scripts::menu::liveActorsOfType(METEOR).size());
        }
        EXPECT_TRUE(restedOnIt) << "the case no longer leaves him on the eye's last body";
        EXPECT_EQ(stages, (std::set<double>{stage, stage + 1}));
        EXPECT_EQ(run.heroValue("_CurrentSpeedStage").asDouble(), speedBefore + 1) << "one hit, one speed stage";
        EXPECT_EQ(avalanches, 1);
        EXPECT_EQ(meteors, 0) << "steps with meteors of a second avalanche falling";
    }
}

namespace {

// The hero's lane, between the left wall and the turn wall, as his left edge walks it: from the
// left wall to where he turns against the turn wall.
constexpr double LANE_FROM = 360, LANE_TO = 482;

// A stage past the last opens no spike hole: the lane hole's cycle waits at it until a case
// releases the stage's own.
constexpr double HELD = 5;

// Keeps the eye out of the way after every frame: held at the right end of its patrol, out of
// the spring's column, so that no throw meets it.
void holdTheEyeAway(LevelRun& run)
{
    run.afterFrame = [&run] {
        if (auto eye = run.engine().getActor(EYE)) {
            eye->setValue(MAIN_EYE, "_Moving", Value(false));
            eye->setX(560);
            eye->setXVelocity(0);
        }
    };
}

std::string holeLook(LevelRun& run) { return run.engine().getActor(LANE_HOLE)->getAnimation(); }

// Where he is when the lane hole begins to blink: on the floor at `x`, walking towards
// `direction`, or up in a throw from the spring `flight` steps after it threw him, tapped as he
// walked onto it from the left (`direction` "right") or back off it to the left ("left").
struct WarnedAt {
    double x = 0;
    std::string direction;
    int flight = -1;
    std::string name() const
    {
        return flight >= 0 ? "in the air, " + std::to_string(flight) + " steps after a throw walking " + direction
                           : "at x " + std::to_string(static_cast<int>(x)) + " walking " + direction;
    }
};

// The arena in one stage of the fight, his speed that stage's, with the eye held away and the
// lane hole's cycle held until a case releases it.
struct HoleArena {
    std::unique_ptr<LevelRun> run;
    double stage = 1;
    levelrun::ActorPtr hero; // as he came in

    explicit HoleArena(double s) : stage(s) { start(); }

    void start()
    {
        run.reset();
        run = std::make_unique<LevelRun>(37);
        if (!run->game) return;
        holdTheEyeAway(*run);
        run->engine().getActor(EYE)->setValue(MAIN_EYE, "_BossStage", Value(HELD));
        for (int i = 1; i < stage; ++i) run->hero()->say("PlayerBehavior", "_customEvent_NewSpeed", {});
        // In, and walking.
        run->until([&] { return settled(); }, 1000);
        hero = run->hero();
    }
    // On the floor, walking, the last throw and the last cycle over.
    bool settled()
    {
        auto hero = run->hero();
        return hero && holeLook(*run) == "Empty" && eyeValue(*run, MAIN_EYE, "_ReadyForNewSpikeHole").asBool() &&
               run->heroValue("_OnGround").asBool() && run->heroValue("_Moving").asBool() && !run->heroValue("_Stunned").asBool() &&
               std::abs(hero->getYVelocity()) < 1 && run->lifted();
    }
    // The stage's next activation opens the lane hole, now: the single hole 1, or the pair that
    // holds it.
    void release()
    {
        auto eye = run->engine().getActor(EYE);
        eye->setValue(MAIN_EYE, "_NextHole", Value(1.0));
        eye->setValue(MAIN_EYE, "_BStage2SpikeHoleStage", Value(true));
        eye->setValue(MAIN_EYE, "_BossStage", Value(stage));
        run->frame();
        // Begun: no later activation opens meanwhile.
        eye->setValue(MAIN_EYE, "_BossStage", Value(HELD));
    }
};

// Where the walk to the next case ended: at a case, at his death on the way, or nowhere within
// the limit.
struct NextPlace {
    std::optional<WarnedAt> found;
    bool died = false;
};

// Steps until he is where one of `cases` has him, the last cycle over, and returns that case,
// taken out of `cases`; a case in the air begins as he walks onto the spring from the left, or
// back off it to the left. No case when he died on the way or none came within the limit.
NextPlace nextPlace(HoleArena& arena, std::vector<WarnedAt>& cases)
{
    LevelRun& run = *arena.run;
    for (int i = 0; i < 3000; ++i) {
        auto hero = run.hero();
        if (hero != arena.hero) return {.found = std::nullopt, .died = true};
        if (arena.settled()) {
            // Within half a step of his walk, his place read in whole pixels.
            const double reach = std::abs(hero->getXVelocity()) * 0.05 + 0.5;
            const std::string direction = run.heroValue("_Direction").toString();
            const bool walksOff = direction == "left" && overSpring(run) && hero->getX() >= regionLeft(run) - 12 && hero->getX() <= regionLeft(run) - 7;
            for (auto it = cases.begin(); it != cases.end(); ++it) {
                const bool here = it->flight < 0 ? std::abs(hero->getX() - it->x) <= reach && direction == it->direction
                                                 : (it->direction == "right" ? walkingOntoSpring(run) : walksOff);
                if (!here) continue;
                const WarnedAt found = *it;
                cases.erase(it);
                return {.found = found};
            }
        }
        run.frame();
    }
    return {};
}

// A player keyed to the README's tip: from the moment the lane hole begins to blink, he taps the
// spring `react` steps after he first sees the hero standing on it (at once if he is on it
// then; else as he walks onto it or lands back on it); should that tap find him off it, he taps
// `react` steps after he next steps on.
struct HolePlayer {
    const char* name;
    int react;
};
constexpr HolePlayer HOLE_PLAYERS[] = {{"a tap 0.1 s after he is seen on the spring", 10},
                                       {"a tap 0.25 s after he is seen on the spring", 25},
                                       {"a tap 0.4 s after he is seen on the spring", 40}};

// What one blink came to: the spike came out, whether a tap threw him, the taps that found him
// off the spring, and whether he lived.
struct HoleOutcome {
    bool spiked = false, thrown = false, killed = false;
    int thrownAt = -1; // steps from the blinking's start
    int missed = 0;
};

// Plays `player` from the first step of the lane hole's blinking to the end of its cycle.
HoleOutcome playTheBlink(LevelRun& run, const HolePlayer& player)
{
    HoleOutcome out;
    auto hero = run.hero();
    const int warning = run.frameNo;
    int seenAt = -1, goneBack = -1;
    bool wasOn = false, waitForNextStepOn = false;
    for (int step = 0; step < 500; ++step) {
        if (run.hero() != hero || run.heroValue("_Killed").asBool()) {
            out.killed = true;
            return out;
        }
        // Over once the spike has gone back, and a touch in its last step has had the steps to
        // tell: nothing else of the cycle can harm him.
        const std::string shown = holeLook(run);
        if (out.spiked && shown != "Out2" && goneBack < 0) goneBack = run.frameNo;
        if (goneBack >= 0 && run.frameNo >= goneBack + 10) break;
        out.spiked = out.spiked || shown == "Out2";
        // Seen standing on it: over it, neither on his way up nor still falling onto it (his
        // landing's squash lifts him off the floor for a few steps, unseen).
        const bool on = overSpring(run) && hero->getYVelocity() < 6;
        if (!out.thrown && seenAt < 0 && on && !(waitForNextStepOn && wasOn)) seenAt = run.frameNo;
        wasOn = on;
        if (seenAt >= 0 && run.frameNo >= seenAt + player.react && run.lifted()) {
            const double y = hero->getY();
            run.touch(SPRING_AT[0], SPRING_AT[1]);
            run.frame();
            run.frame();
            seenAt = -1;
            if (hero->getYVelocity() < 0 && hero->getY() < y) {
                out.thrown = true;
                out.thrownAt = run.frameNo - 2 - warning;
            } else {
                ++out.missed;
                waitForNextStepOn = true;
                wasOn = true;
            }
            continue;
        }
        run.frame();
    }
    return out;
}

// Puts him where `when` says (thrown first for a case in the air), opens the lane hole and plays
// `player` through its blinking. False, with a failure, when the throw or the blinking never came.
bool warnHim(HoleArena& arena, const WarnedAt& when, const HolePlayer& player, HoleOutcome& out)
{
    LevelRun& run = *arena.run;
    if (when.flight >= 0) {
        auto hero = run.hero();
        const double y = hero->getY();
        run.touch(SPRING_AT[0], SPRING_AT[1]);
        if (!run.until([&] { return hero->getYVelocity() < 0 && hero->getY() < y; }, 5)) {
            ADD_FAILURE() << when.name() << ": the tap threw nothing";
            return false;
        }
        for (int i = 0; i < when.flight; ++i) run.frame();
    }
    arena.release();
    if (!run.until([&] { return holeLook(run) == "Empty_Warning"; }, 60)) {
        ADD_FAILURE() << when.name() << ": the hole never began to blink";
        return false;
    }
    out = playTheBlink(run, player);
    return true;
}

} // namespace

// The hole at the foot of the left wall lies in the hero's lane: every stage of the fight opens
// it, blinks it for a second and more, then puts its spike out for 0.3 s (from 1.5 s to 2.4 s
// after the blinking begins, as the stage's cycle has it), at his speed in that stage. Wherever
// he is when it begins to blink (anywhere in his lane, either way, or up in a throw from the
// spring, made as he walked onto it or off it to the left), the README's answer saves him,
// tapped 0.1, 0.25 or 0.4 s after the player first sees him on the spring: landed from a throw
// made before the blinking, even facing the hole, he is still on the spring for the tap; a throw
// either way carries him clear of the spike's whole time (landed, he walks past the hole only
// after the spike has gone back), and a tap that finds him gone off it to the left leaves him
// time to turn at the left wall and come back past the hole before the spike comes out. Left
// alone in the same places, he dies in some of them in every stage.
class LevelBossTwoLaneHole : public testing::TestWithParam<double> {};

TEST_P(LevelBossTwoLaneHole, AThrowWithinFourTenthsOfSeeingHimOnTheSpringSavesHimWhereverTheBlinkingFindsHim)
{
    const double stage = GetParam();
    std::vector<WarnedAt> cases;
    for (double x = LANE_FROM + 2; x <= LANE_TO - 2; x += 10)
        for (const char* direction : {"right", "left"}) cases.push_back({x, direction, -1});
    // Up in a throw: every 0.05 s of its flight, tapped as he walked onto the spring from the left
    // or back off it to the left (landed from that one, he faces the hole). A death comes within a
    // few steps of a landing, so coarser throws can all fall before or after it.
    for (int flight = 0; flight <= 200; flight += 5)
        for (const char* direction : {"right", "left"}) cases.push_back({0, direction, flight});
    // Plays `player` from each place in turn; a place the layout never brings him to, a throw or
    // a blinking that never came, or his death on the way from one case to the next, fails and
    // lets the other places play.
    auto play = [](HoleArena& arena, const HolePlayer& player, std::vector<WarnedAt> left, bool untilADeath) {
        int throws = 0, deaths = 0;
        std::string last = "none yet";
        while (!left.empty() && !(untilADeath && deaths > 0)) {
            const auto next = nextPlace(arena, left);
            if (next.died) {
                ++deaths;
                if (!untilADeath) ADD_FAILURE() << "he died on his way from one case to the next, after the case warned " << last;
                arena.start();
                continue;
            }
            const auto& when = next.found;
            if (!when) {
                std::string never;
                for (const WarnedAt& place : left) never += "; " + place.name();
                ADD_FAILURE() << "he never came to these places" << never;
                break;
            }
            last = when->name();
            HoleOutcome out;
            if (!warnHim(arena, *when, player, out)) {
                arena.start();
                continue;
            }
            throws += out.thrown;
            if (out.killed) {
                ++deaths;
                if (!untilADeath) {
                    ADD_FAILURE() << "killed, warned " << when->name() << ", thrown " << out.thrown << " at " << out.thrownAt << ", "
                                  << out.missed << " taps missed";
                }
                arena.start();
                continue;
            }
            EXPECT_TRUE(out.spiked) << when->name() << ": no spike came out";
        }
        return std::pair{throws, deaths};
    };
    for (const HolePlayer& player : HOLE_PLAYERS) {
        SCOPED_TRACE(player.name);
        HoleArena arena(stage);
        if (!arena.run->game) GTEST_SKIP() << "this build makes no sample pack";
        EXPECT_GT(play(arena, player, cases, false).first, 0);
    }
    // The hole is a danger there: a player who never taps loses him in some of these places.
    std::vector<WarnedAt> onTheFloor;
    for (const WarnedAt& when : cases)
        if (when.flight < 0) onTheFloor.push_back(when);
    HoleArena arena(stage);
    EXPECT_GT(play(arena, {"never", 100000}, onTheFloor, true).second, 0) << "left alone, he lived wherever the blinking found him";
}

INSTANTIATE_TEST_SUITE_P(EveryStage, LevelBossTwoLaneHole, testing::Values(1.0, 2.0, 3.0, 4.0),
                         [](const testing::TestParamInfo<double>& info) { return "Stage" + std::to_string(static_cast<int>(info.param)); });

// The fight's first blinking: with no hit yet, the lane hole begins to blink as he lands from his
// drop into the arena (within 0.3 s of it, either way), 2 s after the arena opens, and the README's
// answer to any blinking saves him there too, at each reaction time.
TEST(LevelBossTwo, TheFirstBlinkingComesAsHeLandsAndTheSameTapsSaveHim)
{
    {
        LevelRun run(37);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        int landed = -1, warned = -1;
        std::string first;
        ASSERT_TRUE(run.until([&] {
            if (landed < 0 && run.heroValue("_OnGround").asBool()) landed = run.frameNo;
            if (warned < 0 && holeLook(run) != "Empty") warned = run.frameNo, first = holeLook(run);
            return landed >= 0 && warned >= 0;
        }, 400)) << "landed at " << landed << ", the hole changed at " << warned;
        EXPECT_EQ(first, "Empty_Warning");
        EXPECT_NEAR(warned, 200, 2) << "2 s after the start";
        EXPECT_LE(std::abs(warned - landed), 30) << "landed at " << landed << ", began to blink at " << warned;
    }
    for (const HolePlayer& player : HOLE_PLAYERS) {
        SCOPED_TRACE(player.name);
        LevelRun run(37);
        holdTheEyeAway(run);
        ASSERT_TRUE(run.until([&] { return holeLook(run) == "Empty_Warning"; }, 400));
        const HoleOutcome out = playTheBlink(run, player);
        EXPECT_FALSE(out.killed) << "thrown " << out.thrown << " at " << out.thrownAt << ", " << out.missed << " taps missed";
        EXPECT_TRUE(out.spiked);
        EXPECT_TRUE(out.thrown);
    }
}

// A meteor of the front avalanche that falls onto him as the spring throws him (its middle column,
// x 451 to 475, lies beside the air over the spring, and his throw's squash widens him into it)
// bursts on him and leaves the throw as it was: he still rises to the top of his throw.
TEST(LevelBossTwo, AMeteorThatMeetsHimInAThrowBurstsWithoutStoppingIt)
{
    constexpr int METEOR = 351;
    LevelRun run(37);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    auto eye = run.engine().getActor(EYE);
    ASSERT_TRUE(eye);
    // No hole opens and the eye keeps out of the spring's column.
    eye->setValue(MAIN_EYE, "_BossStage", Value(HELD));
    holdTheEyeAway(run);
    ASSERT_TRUE(run.until([&] { return run.lifted() && walkingOntoSpring(run); }, 1000));
    auto hero = run.hero();
    const double floorY = hero->getY();
    run.touch(SPRING_AT[0], SPRING_AT[1]);
    ASSERT_TRUE(run.until([&] { return hero->getYVelocity() < 0; }, 5)) << "the tap threw him";
    // A meteor just over his head, falling.
    auto meteor = scripts::menu::createOnLayerOf(METEOR, *eye, hero->getXCenter() - 12, hero->getY() - 30);
    ASSERT_TRUE(meteor);
    meteor->setYVelocity(20);
    bool met = false;
    ASSERT_TRUE(run.until([&] {
        const bool over = meteor->getX() < hero->getX() + hero->getWidth() && meteor->getX() + meteor->getWidth() > hero->getX() &&
                          meteor->getY() + meteor->getHeight() >= hero->getY() - 1;
        met = met || (over && !meteor->recycled);
        return meteor->recycled;
    }, 30)) << "the meteor never burst";
    EXPECT_TRUE(met) << "it burst before it met him";
    EXPECT_LT(hero->getYVelocity(), 0) << "the meteor stopped his throw";
    double top = floorY;
    run.until([&] {
        top = std::min(top, hero->getY());
        return hero->getYVelocity() > 0;
    }, 300);
    // A throw rises 200 px; one the meteor stopped, some 35.
    EXPECT_LT(top, floorY - 150) << "he rose only to " << top;
    run.afterFrame = nullptr;
}

} // namespace level_boss_two_play_test
