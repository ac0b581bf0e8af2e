#pragma once

// The final boss fight's long tables: the placed scenery of the intro, the six holes, the
// fight's states and colours, the collider steps that follow the creature, its tail and its leap,
// the blood, the ending's seasons and drifts, and the seasonal decor. Ids are the game data's
// placed actor, actor type and sound ids; times are milliseconds, positions scene pixels
// (top-left corners), durations of tweens seconds.

#include "scripts/GameIds.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace scripts::finalboss {

inline constexpr int BOSS_ID = 222;
inline constexpr int PLAYER_ID = 41;
inline constexpr int TAIL_ID = 145;
inline constexpr int TAIL_COLLIDER_ID = 146;
inline constexpr int LEAP_COLLIDER_ID = 200;
inline constexpr int COLOR_CIRCLE_ID = 199;
inline constexpr int BACKGROUND_DISC_ID = 219;
inline constexpr int LAYER_ORDER_PIECE_ID = 144;

inline constexpr int PUPILS_TYPE = 462;
inline constexpr int BOSS_COLLIDER_TYPE = 464;
inline constexpr int SEASON_DISC_TYPE = 474;
inline constexpr int BLOOD_TYPE = 476;
inline constexpr int FLYING_HERO_TYPE = 478;
inline constexpr int END_TEXT_TYPE = 482;
inline constexpr int SWEPT_GROUP = 10;

// The row threshold: a hero whose top is above it is "in the upper row".
inline constexpr double UPPER_ROW_BELOW_Y = 588;

// ---- Intro ----

// A scenery piece that flies into place: its start coordinates (a coordinate not given keeps its
// placed value), its flight and when it starts. Listed in the order the pieces are set up.
struct FlyIn {
    int id;
    double startX; // NO_START: keep the placed value
    double startY;
    int atMs;
    double toX, toY;
    double seconds;
};
inline constexpr double NO_START = -1e9;
// The first piece has its start set by its own 100 ms timer and is not made always simulated.
inline constexpr FlyIn LAYER_ORDER_FLY_IN{144, NO_START, 579, 100, 360, 560, 1.0};
inline constexpr std::array<FlyIn, 12> FLY_IN{{
    {140, 287, NO_START, 500, 321, 535, 0.9},
    {138, 638, NO_START, 1000, 599, 535, 0.9},
    {150, NO_START, 226, 700, 406, 290, 1.2},
    {139, 639, NO_START, 2000, 601, 736, 0.9},
    {141, 287, NO_START, 1500, 320, 736, 0.9},
    {155, 217, 858, 2000, 262, 798, 1.3},
    {154, 661, NO_START, 1000, 586, 594, 1.3},
    {152, NO_START, 857, 2500, 405, 797, 1.2},
    {156, 607, 864, 2700, 548, 798, 1.1},
    {148, 174, NO_START, 200, 226, 379, 1.1},
    {151, 659, NO_START, 3000, 583, 379, 1.1},
    {153, 127, NO_START, 2200, 223, 593, 1.1},
}};

// The pieces that fade in, in the order they are hidden at set-up.
inline constexpr std::array<int, 20> FADE_IN_HIDDEN{175, 173, 169, 162, 178, 194, 192, 189, 176, 177,
                                                    160, 193, 170, 171, 172, 180, 179, 191, 157, 190};
struct FadeIn {
    int atMs;
    int id;
    double seconds;
};
inline constexpr std::array<FadeIn, 20> FADE_IN{{
    {500, 192, 0.6},  {1000, 175, 0.45}, {1000, 162, 0.5}, {1200, 176, 0.5}, {1200, 191, 0.6},
    {1500, 169, 1.0}, {1600, 180, 0.6},  {1700, 177, 0.5}, {2000, 173, 0.6}, {2500, 178, 0.6},
    {2500, 160, 0.6}, {3000, 194, 0.41}, {3300, 171, 0.7}, {3500, 189, 0.6}, {3500, 157, 1.0},
    {3700, 170, 0.5}, {3700, 190, 0.8},  {3800, 172, 0.6}, {4000, 193, 0.55}, {4100, 179, 0.6},
}};

// ---- Holes ----

// Holes by number 1..6: upper row left to right, then lower row left to right.
struct Hole {
    int id;
    bool upper;
    double bossX, bossY;
    double tailX, tailY;
};
inline constexpr std::array<Hole, 6> HOLES{{
    {114, true, 308, 420, 336, 432},
    {142, true, 387, 420, 415, 432},
    {115, true, 467, 420, 494, 432},
    {112, false, 308, 627, 336, 637},
    {143, false, 387, 627, 414, 637},
    {113, false, 467, 627, 494, 637},
}};
// The hole number a draw of 1..3 gives in each row (the lower row's middle is its third draw).
inline constexpr std::array<int, 3> UPPER_DRAW_HOLES{1, 2, 3};
inline constexpr std::array<int, 3> LOWER_DRAW_HOLES{4, 6, 5};
// The baby devil's upper holes come out 40 pixels higher.
inline constexpr double BABY_DEVIL_BOSS_Y = 380;

// The tail's draw by the boss's next hole (index 0 = hole 1): a fixed m, or randomInt(low, high)
// where `twoIsThree` turns a drawn 2 into 3. m picks the tail's hole in the other row: 1 left,
// 2 middle, 3 right.
struct TailDraw {
    int low, high;
    bool twoIsThree;
};
inline constexpr std::array<TailDraw, 6> TAIL_DRAWS{{
    {3, 3, false}, {1, 2, true}, {1, 1, false}, {2, 3, false}, {1, 2, true}, {1, 2, false},
}};

// ---- Colliders ----

// The boss collider following the sinking boss: at `atMs` of a pull-back, while the boss shows
// "PullingBack" at a frame no later than `maxFrame`, its y becomes boss y + `dy`.
struct FollowStep {
    int atMs;
    int maxFrame;
    double dy;
};
inline constexpr std::array<FollowStep, 6> PULL_BACK_FOLLOW{{
    {100, 1, 100}, {200, 2, 106}, {300, 3, 100}, {400, 4, 80}, {500, 5, 55}, {600, 6, 44},
}};
// The tail collider while the tail pulls back, from the tail step at 100 ms.
struct TailStep {
    int afterMs;
    int maxFrame;
    double dx, dy;
};
inline constexpr std::array<TailStep, 2> TAIL_PULL_BACK{{{200, 2, 48, 78}, {300, 3, 51, 60}}};
inline constexpr int TAIL_PULL_BACK_OFF_MS = 400;

// The boss collider as the boss comes out with bared teeth: y = boss y + dy at E + atMs. The
// steps up to 500 ms are started at E; from 600 ms on each starts the next.
inline constexpr std::array<std::pair<int, double>, 5> EMERGENCE_FIRST{{{100, 44}, {200, 55}, {300, 87}, {400, 104}, {500, 114}}};
inline constexpr std::array<double, 4> EMERGENCE_CHAIN{120, 113, 100, 82};

// The tail collider as the tail comes out, from the tail's emergence: (tail x + dx, tail y + dy).
struct TailOutStep {
    int afterMs;
    double dx, dy;
};
inline constexpr std::array<TailOutStep, 4> TAIL_EMERGENCE{{{720, 52, 44}, {880, 40, 76}, {1200, 46, 84}, {1600, 52, 96}}};
inline constexpr int TAIL_OUT_MS = 1860;

// ---- Hole jump ----

struct LeapColumn {
    double bossX;
    int upperHole, lowerHole; // hole numbers
};
inline constexpr std::array<LeapColumn, 3> LEAP_COLUMNS{{{323, 1, 4}, {402, 2, 5}, {482, 3, 6}}};
inline constexpr double LEAP_BOSS_Y = 391;

// One action of the leap collider: switched on and placed (x = boss x + 56, y = boss y + value),
// its y set to boss y + value, stretched to a y scale, or switched off.
enum class LeapOp : std::uint8_t { None, On, Y, Scale, Off };
struct LeapAction {
    LeapOp op = LeapOp::None;
    double value = 0;
};
struct LeapRow {
    int atMs; // after take-off
    std::array<LeapAction, 2> down;
    std::array<LeapAction, 2> up;
};
inline constexpr double LEAP_COLLIDER_DX = 56;
inline constexpr std::array<LeapRow, 12> LEAP_COLLIDER{{
    {300, {{{LeapOp::On, 84}, {}}}, {{{LeapOp::On, 215}, {}}}},
    {400, {{{LeapOp::Scale, 1.5}, {}}}, {{{LeapOp::Y, 182}, {LeapOp::Scale, 1.5}}}},
    {500, {{{LeapOp::Scale, 2.0}, {}}}, {{{LeapOp::Y, 164}, {LeapOp::Scale, 2.0}}}},
    {600, {{{LeapOp::Scale, 2.5}, {}}}, {{{LeapOp::Scale, 3.0}, {LeapOp::Y, 136}}}},
    {700, {{{LeapOp::Scale, 3.0}, {}}}, {{{LeapOp::Scale, 4.0}, {LeapOp::Y, 107}}}},
    {800, {{{LeapOp::Scale, 3.75}, {}}}, {{{LeapOp::Scale, 5.0}, {LeapOp::Y, 80}}}},
    {900, {{{LeapOp::Scale, 4.75}, {}}}, {}},
    {1700, {{{LeapOp::Scale, 4.25}, {LeapOp::Y, 104}}}, {}},
    {1800, {{{LeapOp::Scale, 3.0}, {LeapOp::Y, 157}}}, {{{LeapOp::Y, 57}, {LeapOp::Scale, 4.25}}}},
    {1900, {{{LeapOp::Scale, 2.0}, {LeapOp::Y, 200}}}, {{{LeapOp::Scale, 3.0}, {}}}},
    {2000, {{{LeapOp::Scale, 1.0}, {LeapOp::Y, 240}}}, {{{LeapOp::Scale, 2.0}, {}}}},
    {2100, {{{LeapOp::Off, 0}, {}}}, {{{LeapOp::Scale, 1.0}, {LeapOp::Off, 0}}}},
}};

// ---- States and colours ----

struct StateRow {
    double secondsToNextHole;
    double secondsConfused;
    const char* movingAnimation;
    enum class Move : std::uint8_t { ChangeHole, BabyDevil, HoleJump } move;
    const char* frameAnimation;
    const char* circleAnimation;
    int background;
    int music;
};
// States 1..4.
inline constexpr std::array<StateRow, 4> STATES{{
    {1.5, 1.0, "Running", StateRow::Move::ChangeHole, "Pink", "Blue", 0x5E988D, 630},
    {1.3, 1.0, "Running_2", StateRow::Move::BabyDevil, "Green", "Yellow", 0xF5DB65, 631},
    {1.2, 0.8, "Running_3", StateRow::Move::HoleJump, "Orange", "DarkPurple", 0xA7828C, 632},
    {1.0, 0.5, "Running_3", StateRow::Move::HoleJump, "Blue", "Red", 0xDA6E56, 633},
}};
// The hero's running animation a hit in states 1..3 gives.
inline constexpr std::array<const char*, 3> HIT_RUNNING{"Running", "Running_2", "Running_3"};

// The colour circle's colours in wheel order: each steps to the next, the last to the first.
struct Colour {
    std::string_view animation;
    int background;
};
inline constexpr std::array<Colour, 5> COLOUR_WHEEL{{
    {"Red", 0xDA6E56}, {"Blue", 0x5E988D}, {"Yellow", 0xF5DB65}, {"DarkPurple", 0xA7828C}, {"Green", 0xA5C578},
}};

// ---- Defeat and ending ----

struct Blood {
    int hole; // 1..6, also the attribute's number
    double x, y;
    int atMs;
};
// In the order they are made.
inline constexpr std::array<Blood, 6> BLOOD{{
    {1, 363, 428, 0}, {6, 522, 633, 50}, {4, 362, 633, 200}, {2, 441, 428, 400}, {5, 442, 633, 700}, {3, 522, 428, 1000},
}};
inline constexpr int BLOOD_OUT_AFTER_MS = 3960;
inline constexpr int BLOOD_REORDER_MS = 1010;
inline constexpr std::array<int, 4> BLOOD_COVER_PIECES{194, 193, 175, 160};

// The types the ending's world sweep leaves where they are; the leaves among them are sped up.
inline constexpr std::array<int, 9> SWEEP_SPARED{2, 55, 237, 243, 245, 416, 281, 474, 478};
inline constexpr std::array<int, 4> LEAF_TYPES{237, 243, 245, 416};

struct Season {
    const char* name;
    bool discA; // `_ColorCircleA`, else `_ColorCircleB`
    double percent;
    double seconds;
    int background; // -1: none
};
inline constexpr std::array<Season, 5> SEASONS{{
    {"Spring", true, 700, 7.0, -1},
    {"Winter", false, 700, 8.0, 0xE0E6B5},
    {"Fall", true, 700, 8.0, 0xC2D5D1},
    {"Summer", false, 700, 10.0, 0xD7C283},
    {"White", true, 750, 8.0, 0xC5DD9B},
}};
inline constexpr double SEASON_DISC_X = 425;
inline constexpr double SEASON_DISC_Y = 611;

// ---- Seasonal spawns ----

enum class SpawnKind : std::uint8_t {
    Decor,        // falling decor of `type` at (view left + dx, view top + dy) on layer `layer`
    Drop,         // drops placed actor `type`, marked to die when `marked`
    TurnAndDrop,  // turns placed actor `type` half a turn, then drops it
    Butterflies,  // the spring butterflies
};
struct Spawn {
    int atMs;
    SpawnKind kind;
    int type;
    double dx, dy;
    int layer;
    bool marked = true;
};
inline constexpr int DECOR_NOT_MARKED_TYPE = 35;
inline constexpr double DECOR_SPEED = 13;
inline constexpr double DROP_SPEED = 18;
inline constexpr double DROP_ABOVE = 350;

inline constexpr std::array<Spawn, 11> SPRING_SPAWN{{
    {3000, SpawnKind::Butterflies, 0, 0, 0, 0},
    {3100, SpawnKind::Decor, 357, 40, -90, 4},
    {3500, SpawnKind::Decor, 359, 200, -90, 4},
    {4000, SpawnKind::Decor, 363, 100, -90, 4},
    {4500, SpawnKind::Decor, 361, 250, -90, 4},
    {5200, SpawnKind::Decor, 357, 20, -90, 4},
    {5700, SpawnKind::Decor, 359, 250, -90, 4},
    {6100, SpawnKind::Decor, 361, 100, -90, 4},
    {6800, SpawnKind::Decor, 363, 30, -90, 4},
    {7200, SpawnKind::Decor, 357, 260, -90, 4},
    {7300, SpawnKind::Decor, 359, 140, -90, 4},
}};
inline constexpr std::array<Spawn, 6> WINTER_SPAWN{{
    {3000, SpawnKind::Decor, 292, 40, -140, 4},
    {3500, SpawnKind::Decor, 302, 220, -140, 0},
    {4700, SpawnKind::Decor, 302, 30, -140, 0},
    {5000, SpawnKind::Decor, 294, 190, -140, 4},
    {5300, SpawnKind::Decor, 300, 200, -140, 0},
    {5900, SpawnKind::Decor, 304, 40, -140, 0},
}};
inline constexpr std::array<Spawn, 10> FALL_SPAWN{{
    {1500, SpawnKind::Decor, 249, 50, -50, 4},
    {2000, SpawnKind::Decor, 209, 200, -50, 4},
    {2000, SpawnKind::Drop, 220, 0, 0, 0, true},
    {3400, SpawnKind::Decor, 13, 220, -140, 0},
    {3400, SpawnKind::Decor, 249, 30, -50, 4},
    {4300, SpawnKind::Decor, 209, 140, -50, 4},
    {4800, SpawnKind::Decor, 15, 190, -140, 0},
    {5600, SpawnKind::Decor, 35, 30, -140, 0, false},
    {5600, SpawnKind::Decor, 247, 60, -50, 4},
    {6700, SpawnKind::Decor, 207, 220, -50, 4},
}};
inline constexpr std::array<Spawn, 17> SUMMER_SPAWN{{
    {1000, SpawnKind::Decor, 207, 60, -50, 4},
    {1000, SpawnKind::Drop, 221, 0, 0, 0, false},
    {1500, SpawnKind::Decor, 209, 180, -50, 4},
    {2000, SpawnKind::Decor, 219, 220, -140, 0},
    {2500, SpawnKind::Decor, 207, 30, -50, 4},
    {3000, SpawnKind::Decor, 217, 30, -140, 0},
    {3500, SpawnKind::Decor, 209, 140, -50, 4},
    {4500, SpawnKind::Decor, 209, 60, -50, 4},
    {4500, SpawnKind::Decor, 207, 100, -50, 4},
    {5600, SpawnKind::Decor, 35, 190, -140, 0, false},
    {6100, SpawnKind::Decor, 217, 20, -140, 0},
    {6700, SpawnKind::Decor, 207, 220, -50, 4},
    {7000, SpawnKind::TurnAndDrop, 221, 0, 0, 0, true},
    {7500, SpawnKind::Decor, 219, 200, -140, 0},
    {8000, SpawnKind::Decor, 209, 40, -50, 4},
    {9000, SpawnKind::Decor, 35, 45, -140, 0, false},
    {10000, SpawnKind::Decor, 207, 160, -50, 4},
}};

// The spring butterflies after the first, from the first's timer: start side and height above
// the view's top.
struct ButterflyStart {
    int afterMs;
    bool right;
    double dy;
};
inline constexpr ButterflyStart FIRST_BUTTERFLY{0, true, 40};
inline constexpr std::array<ButterflyStart, 3> MORE_BUTTERFLIES{{{2000, false, 430}, {3500, true, 150}, {5000, false, 420}}};

} // namespace scripts::finalboss
