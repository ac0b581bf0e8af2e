#pragma once

#include <cstdint>

// Data ids that scripts of several families name: actor types, sounds, groups, channels and
// scenes of the game data. A family's own ids stay in its files.
namespace scripts {

// Actor types.
inline constexpr int32_t DUST_TYPE = 33;
inline constexpr int32_t EXIT_HOLE_TYPE = 25;
inline constexpr int32_t PAUSE_BUTTON_TYPE = 55;
inline constexpr int32_t RESUME_TYPE = 57;
inline constexpr int32_t RESTART_TYPE = 59;
inline constexpr int32_t EXIT_TYPE = 61;
inline constexpr int32_t DECOR_PIECE_TYPE = 143;
inline constexpr int32_t BLOCK_BUBBLE_TYPE = 151;
inline constexpr int32_t SPOTLIGHT_TYPE = 281;
inline constexpr int32_t FROST_TYPE = 283;
inline constexpr int32_t SPEED_LABEL_TYPE = 310;
inline constexpr int32_t ICE_WALL_TYPE = 313;
inline constexpr int32_t ICE_PIECE_TYPE = 319;
inline constexpr int32_t SPIKE_HOLE_TYPE = 349;
inline constexpr int32_t PUSH_ENEMY_TYPE = 394;
inline constexpr int32_t BABY_DEVIL_TYPE = 472;

// Collision groups.
inline constexpr int32_t LEVEL_BUTTON_GROUP = 9;
inline constexpr int32_t SNOWBALL_GROUP = 18;

// Sounds.
inline constexpr int32_t PRESS_CLICK_SOUND = 531;
inline constexpr int32_t BREAK_SOUND = 560;
inline constexpr int32_t STING_SOUND = 572;

// Sound channels.
inline constexpr int32_t PAUSE_LOOP_CHANNEL = 22;

// Scenes.
inline constexpr int32_t TITLE_SCENE = 17;

// The music's volume while a boss fight plays.
inline constexpr double BOSS_MUSIC_VOLUME = 0.75;

} // namespace scripts
