#pragma once

#include "scripts/frontend/MenuSupport.h"

#include <string>

namespace scripts::winter {

inline constexpr const char* ICE_BEHAVIOR = "IceBlockBehavior";
inline constexpr const char* STAGE_FIELD = "_DestructionStage";
// The only stage a breaker writes: cracked. One more hit destroys ice in this stage.
inline constexpr const char* CRACKED_STAGE = "B";
inline constexpr int32_t ICE_BREAK_SOUND = 573;
inline constexpr int32_t ICE_CRACK_SOUND = 575;

enum class IceHit { Cracked, Destroyed };

// One hit on ice by the two-hit rule, with the cracked stage written at once. Ice whose stage
// reads exactly "B" is recycled (its killed listeners shatter it) with sound 573; any other
// ice shows `crackedLook` ("B_Normal" on a block, "Stage02" on a wall), plays 575 and has "B"
// written into its stage. An actor without the ice behaviour reads no stage, so it cracks at
// every hit and never breaks. Both shake the screen (0.01 for 0.1 s); sounds only while sound
// effects are on. Haptics and what happens to the breaker are the caller's.
IceHit hitIce(const menu::ActorRef& ice, const std::string& crackedLook);

} // namespace scripts::winter
