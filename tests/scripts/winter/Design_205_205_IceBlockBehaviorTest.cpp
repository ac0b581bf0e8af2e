// The ice blocks' destruction stage on a small level: the look it gives at creation, the two-hit
// rule every breaker follows, and the stage starting again from the data.
#include "scripts/winter/WinterGame.h"

#include "scripts/winter/IceProtocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace design_205_205_ice_block_behavior_test {

using scripts::winter::hitIce;
using scripts::winter::IceHit;
using wintertest::ActorPtr;
using wintertest::Script;
using wintertest::WinterGame;

namespace {

// Hits until the ice is gone (at most `most`), what each hit did.
std::vector<IceHit> hitUntilGone(WinterGame& game, const ActorPtr& ice, int most)
{
    std::vector<IceHit> hits;
    while (ice->isAlive() && static_cast<int>(hits.size()) < most) {
        hits.push_back(hitIce(ice, "B_Normal"));
        game.steps(1);
    }
    return hits;
}

} // namespace

// Exactly "A" shows whole and any other stage cracked; yet only exactly "B" breaks at the first
// hit: "a", "C" and an empty stage crack first and break at the second. Each crack plays 575 and
// each destruction 573, with a screen shake. Ice without the behaviour cracks at every hit.
TEST(IceBlock, ShowsItsStageAndBreaksAtTheSecondHitUnlessCrackedAlready)
{
    struct Case {
        const char* stage;
        const char* look;
        std::vector<IceHit> hits;
    };
    const std::vector<IceHit> two = {IceHit::Cracked, IceHit::Destroyed};
    const Case cases[] = {{"A", "A_Normal", two}, {"B", "B_Normal", {IceHit::Destroyed}}, {"a", "B_Normal", two},
                          {"C", "B_Normal", two}, {"\"\"", "B_Normal", two}};
    std::vector<std::string> scenes;
    for (const Case& c : cases)
        scenes.push_back(std::string("actor 1 IceBlock 100 100 layer=0\nattach 1 Design_205_205_IceBlockBehavior _DestructionStage=") +
                         c.stage + "\n");
    scenes.push_back("actor 1 IceWithoutStage 100 100 layer=0\n");
    WinterGame game(scenes);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.stage);
        game.enter(static_cast<int>(i) + 1);
        auto ice = game.actor(1);
        EXPECT_EQ(ice->getAnimation(), c.look);
        EXPECT_EQ(hitUntilGone(game, ice, 5), c.hits);
        EXPECT_EQ(game.playing(575), static_cast<int>(c.hits.size()) - 1);
        EXPECT_EQ(game.playing(573), 1);
        EXPECT_TRUE(game.engine().isShaking);
    }
    SCOPED_TRACE("without the behaviour");
    game.enter(static_cast<int>(std::size(cases)) + 1);
    auto ice = game.actor(1);
    EXPECT_EQ(hitUntilGone(game, ice, 5), std::vector<IceHit>(5, IceHit::Cracked));
    EXPECT_EQ(ice->getAnimation(), "B_Normal");
    EXPECT_EQ(game.playing(575), 5);
}

// A cracked block taken again from the pool starts from the data's stage and look. One marked
// always active is kept simulated outside the view.
TEST(IceBlock, StartsAgainFromTheDataWhenTakenFromThePool)
{
    WinterGame game("actor 1 IceBlock 100 100 layer=0\nactor 2 IceBlock 400 100 layer=0\n"
                    "attach 2 Design_205_205_IceBlockBehavior _AlwaysActive=true\n");
    auto ice = game.actor(1);
    EXPECT_EQ(hitIce(ice, "B_Normal"), IceHit::Cracked);
    Script::recycleActor(ice);
    auto again = game.create(721, 100, 100);
    ASSERT_EQ(again, ice);
    EXPECT_EQ(again->getAnimation(), "A_Normal");
    EXPECT_EQ(again->getValue("IceBlockBehavior", "_DestructionStage").toString(), "A");
    EXPECT_FALSE(again->alwaysSimulates());
    EXPECT_TRUE(game.actor(2)->alwaysSimulates());
}

} // namespace design_205_205_ice_block_behavior_test
