// What each play scene's gravity does to the running hero. He counts as falling from a downward
// speed of 6 m/s and stops his run only then, so under a weak gravity he runs on over a gap; under
// a strong one his landing squash, which lifts his feet off the ground for a moment, drops him
// into a second landing. The table holds every play scene of the sample pack.
#include "scripts/level/LevelRun.h"

#include "physics/BodyExtras.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ground_goes_test {

using levelrun::ActorPtr;
using levelrun::LevelRun;
using levelrun::PlayScene;
using levelrun::walking;

// Collides with nothing in the sample (the group a hidden hero is put in).
constexpr int NO_CONTACT_GROUP = 2;
// In 10 ms steps from the ground going: his falling pose and speed lines show within 0.15 s, and
// his run stops within 0.2 s, the most his 100 ms ground refresh can take to see that the ground
// has gone.
constexpr int SEEN_FALLING = 15;
constexpr int RUN_STOPPED = 20;
constexpr double FALL_SPEED = 6;

// The ground goes: every solid fixture in a band under his feet, from well behind him to well
// ahead, stops colliding with anything (its contacts with him end at the next world step), so
// that nothing catches him while he is watched.
int openGroundUnder(const ActorPtr& hero)
{
    b2Body* body = hero->getBody();
    if (!body) return 0;
    using zorvane::Engine;
    b2AABB band;
    band.lowerBound.Set(static_cast<float>(Engine::toPhysicalUnits(hero->getX() - 100)),
                        static_cast<float>(Engine::toPhysicalUnits(hero->getY() + hero->getHeight() - 2)));
    band.upperBound.Set(static_cast<float>(Engine::toPhysicalUnits(hero->getX() + hero->getWidth() + 100)),
                        static_cast<float>(Engine::toPhysicalUnits(hero->getY() + hero->getHeight() + 60)));
    struct Ground : b2QueryCallback {
        b2Body* hero = nullptr;
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override
        {
            if (f->GetBody() != hero && !f->IsSensor()) found.push_back(f);
            return true;
        }
    } ground;
    ground.hero = body;
    body->GetWorld()->QueryAABB(&ground, band);
    for (b2Fixture* f : ground.found) {
        physics::setFixtureGroup(f, NO_CONTACT_GROUP);
        f->Refilter();
    }
    return static_cast<int>(ground.found.size());
}

// Steps from the ground going until he is seen falling, and until his run stops; -1: not within
// 0.4 s. He has dropped in, landed and walked for 30 + `after` steps of the level, restarted, when
// it goes.
struct Drop {
    int falling = -1;
    int stopped = -1;
};

Drop dropAfter(LevelRun& run, int after)
{
    Drop drop;
    run.restart();
    int steady = 0;
    if (!run.until([&] { return (steady = walking(run) ? steady + 1 : 0) >= 30 + after; }, 1500)) return drop;
    if (openGroundUnder(run.hero()) == 0) return drop;
    for (int step = 1; step <= 40 && drop.stopped < 0; ++step) {
        run.frame();
        if (drop.falling < 0 && run.heroValue("_Falling").asBool()) drop.falling = step;
        if (!run.heroValue("_Moving").asBool() && run.hero()->getXVelocity() == 0) drop.stopped = step;
    }
    return drop;
}

class GroundGoes : public testing::TestWithParam<PlayScene> {};

// Ten runs of the level let the ground go at each of the ten steps of his ground refresh.
TEST_P(GroundGoes, TheRunningHeroIsSeenToFallAtOnceAndStopsHisRun)
{
    LevelRun run(GetParam().scene);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    for (int after = 0; after < 10; ++after) {
        SCOPED_TRACE("the ground goes after " + std::to_string(30 + after) + " steps of walking");
        const Drop drop = dropAfter(run, after);
        EXPECT_GT(drop.falling, 0);
        EXPECT_LE(drop.falling, SEEN_FALLING);
        EXPECT_GT(drop.stopped, 0);
        EXPECT_LE(drop.stopped, RUN_STOPPED);
    }
}

// After his first landing on the ground (in from the black ball; in level 35 after the spike he
// drops onto and smashes), until he walks on, he never comes down fast enough to count as
// falling again: one landing, one squash, one thud.
TEST_P(GroundGoes, HisLandingSquashLeavesHimOnTheGround)
{
    LevelRun run(GetParam().scene);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    bool wasFalling = false;
    ASSERT_TRUE(run.until([&] {
        const bool falling = run.heroValue("_Falling").asBool();
        const bool landed = wasFalling && !falling && !run.heroValue("_Smashing").asBool();
        wasFalling = falling;
        return landed;
    }, 1500));
    double fastest = 0;
    for (int step = 0; step < 50; ++step) {
        run.frame();
        EXPECT_FALSE(run.heroValue("_Falling").asBool()) << "a second landing " << step << " steps after the first";
        if (auto h = run.hero()) fastest = std::max(fastest, h->getYVelocity());
    }
    EXPECT_LT(fastest, FALL_SPEED);
}

INSTANTIATE_TEST_SUITE_P(Sample, GroundGoes, testing::ValuesIn(levelrun::PLAY_SCENES),
                         [](const testing::TestParamInfo<PlayScene>& info) { return std::string(info.param.name); });

} // namespace ground_goes_test
