// The walk/run toggle on a small level with two heroes, one walking and one standing.
#include "scripts/SmallLevel.h"

namespace design_17_17_test {

namespace {

using zorvane::lang::Value;

constexpr const char* HERO = "PlayerBehavior";
constexpr const char* TOGGLE = "WalkRunToggle";

// The toggle's middle is at (30, 76).
constexpr const char* PLACED = "actor 5 Hero 40 200 layer=0\n"
                               "actor 6 Hero 200 300 layer=0\n"
                               "actor 7 WalkRunToggle 10 60 layer=4\n";

using WalkRunToggle = smalllevel::SmallLevel;

} // namespace

// The press only flips the toggle; its release writes the speed and walking animation into
// every hero. A hero on his way switches his animation at once and goes on from the same frame
// of his cycle; one standing still keeps what he shows.
TEST_F(WalkRunToggle, ActsAtTheReleaseOnEveryHeroKeepingAWalkersFrame)
{
    start(PLACED);
    auto walker = actor(5), stander = actor(6), toggle = actor(7);
    walker->setXVelocity(4);
    walker->setAnimation("Walking");
    stander->setAnimation("Box");
    steps(1);
    const struct {
        const char* state;
        double speed;
        const char* animation;
    } taps[] = {{"In", 13, "Running"}, {"Out", 8, "Walking"}};
    for (const auto& t : taps) {
        SCOPED_TRACE(t.state);
        const double before = walker->getValue(HERO, "_Speed").asDouble();
        down(30, 76);
        steps(1);
        EXPECT_EQ(toggle->getAnimation(), "Pressed");
        EXPECT_EQ(toggle->getValue(TOGGLE, "_NormalAnimation").toString(), t.state);
        EXPECT_EQ(walker->getValue(HERO, "_Speed").asDouble(), before) << "nothing is written at the press";
        walker->setCurrentFrame(5);
        up(30, 76);
        steps(1);
        EXPECT_EQ(toggle->getAnimation(), t.state);
        for (const auto& hero : {walker, stander}) {
            EXPECT_EQ(hero->getValue(HERO, "_Speed").asDouble(), t.speed);
            EXPECT_EQ(hero->getValue(HERO, "_MovingAnimation").toString(), t.animation);
        }
        EXPECT_EQ(walker->getAnimation(), t.animation);
        EXPECT_EQ(walker->getCurrentFrame(), 5);
        EXPECT_EQ(toggle->getValue(TOGGLE, "_CurrentPlayerFrame").asDouble(), 5);
        EXPECT_EQ(stander->getAnimation(), "Box");
        steps(3);
    }
}

} // namespace design_17_17_test
