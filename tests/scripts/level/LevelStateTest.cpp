// The texts the level state writers make from an entry.
#include "scripts/level/LevelState.h"

#include <gtest/gtest.h>

namespace level_state_test {

TEST(LevelStateText, AStateWriteKeepsTheCommaAndCoinDigitAndCutsTheRest)
{
    struct Case {
        const char* before;
        char state;
        const char* after;
    };
    // At most three characters come back: the new state replaces the first, and the comma and one
    // coin digit stay if present, so "1,23" gives "2,2". Short entries are not padded; an empty
    // one becomes the state alone.
    const Case cases[] = {{"1,2", '2', "2,2"}, {"0,0", '2', "2,0"}, {"1,23", '2', "2,2"}, {"1", '2', "2"},
                          {"", '1', "1"},      {"0,1", '1', "1,1"}, {"0,", '1', "1,"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        EXPECT_EQ(scripts::levelstate::withState(c.before, c.state), c.after);
    }
}

TEST(LevelStateText, ACoinWriteKeepsTheStateDigitAndComma)
{
    EXPECT_EQ(scripts::levelstate::withCoins("2,0", 3), "2,3");
    // Everything after the comma is replaced, so no second digit is left over from 25.
    EXPECT_EQ(scripts::levelstate::withCoins("1,25", 5), "1,5");
}

} // namespace level_state_test
