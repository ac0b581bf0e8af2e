#include "scripts/bosses/BossHitMarks.h"

#include "scripts/frontend/MenuSupport.h"

#include "zorvane/models/Actor.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace scripts::bosses {

void showHitsTaken(double taken)
{
    auto row = menu::lastLiveActorOfType(BOSS_HIT_MARKS_TYPE);
    if (!row) return;
    // A boss's count comes from its attributes, which the game data may set: a count that is no
    // whole number in reach names no form, and the row keeps what it shows.
    constexpr double MOST = 16;
    if (!std::isfinite(taken) || taken > MOST) return;
    row->setAnimation("Hits" + std::to_string(static_cast<int>(std::max(0.0, std::floor(taken)))));
}

} // namespace scripts::bosses
