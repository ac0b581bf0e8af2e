#pragma once

// What the row of marks of a boss arena says, as the player reads it from its picture.

#include "scripts/bosses/BossHitMarks.h"
#include "scripts/frontend/MenuSupport.h"
#include "support/SampleSources.h"

#include <gtest/gtest.h>

namespace levelrun {

// How many of the arena's marks show put out; -1 when no row shows. Each row holds `hits`
// marks, one a hit its boss takes.
inline int marksPutOut(int hits = 5)
{
    auto row = scripts::menu::lastLiveActorOfType(scripts::bosses::BOSS_HIT_MARKS_TYPE);
    const auto* look = row && row->alpha > 0 ? zorvane::testsupport::shownAnimation(*row) : nullptr;
    if (!look || !look->marks) return -1;
    EXPECT_EQ(look->marks->count, hits) << "one mark a hit";
    return look->marks->spent;
}

} // namespace levelrun
