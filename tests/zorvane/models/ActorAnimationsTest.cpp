/*
 * Switches animations on live actors and checks what follows the switch: the Box2D fixtures, the
 * frame counter, the display list, the collision mask and the origin. The crate has a physics body
 * whose fixtures are rebuilt when the new animation's shape differs. The ball uses the simple
 * mode, where a mask serves as both shape and hitbox. Each test gets its own engine with the same
 * scene loaded.
 */
#include "support/ActorGame.h"
#include "zorvane/graphics/BitmapAnimation.h"
#include "zorvane/models/collision/Masklist.h"

#include <gtest/gtest.h>

namespace actor_animations_test {

namespace {

using zorvane::Engine;
using zorvane::models::ActorPtr;
using zorvane::testsupport::EngineHarness;
namespace ag = zorvane::testsupport::actorgame;

class ActorAnimations : public testing::Test {
protected:
    // Must be declared before the engine reference, since members are initialised in declaration
    // order and the reference is taken from the harness.
    EngineHarness game{ag::game(), {.sceneID = ag::SCENE}};
    Engine& engine = game.engine();
};

TEST_F(ActorAnimations, AnIdenticalSingleShapeKeepsTheFixtureAndAnyOtherShapeRebuildsIt)
{
    ActorPtr crate = ag::make(game, ag::CRATE, 40, 60);
    // The fixture's address is the evidence here: finding the same pointer after the switch means
    // the fixture was kept.
    b2Fixture* first = crate->body->GetFixtureList();
    ASSERT_NE(first, nullptr);
    crate->setAnimation("same");
    EXPECT_EQ(crate->body->GetFixtureList(), first);
    crate->setAnimation("wide");
    b2Fixture* wide = crate->body->GetFixtureList();
    ASSERT_NE(wide, nullptr);
    b2AABB box = wide->GetAABB(0);
    // One Box2D unit is 10 pixels. A polygon's box includes a skin of 0.01 units on each side, so
    // 64 pixels measure 6.42 units, or 64.2 pixels.
    EXPECT_NEAR((box.upperBound.x - box.lowerBound.x) * 10, 64 + 0.2, 1e-3);
    EXPECT_NEAR((box.upperBound.y - box.lowerBound.y) * 10, 16 + 0.2, 1e-3);
    EXPECT_EQ(crate->cacheWidth, 64);
    EXPECT_EQ(crate->cacheHeight, 16);
    // Two shapes always rebuild, even to the same list.
    crate->setAnimation("pair");
    const b2Fixture* pair = crate->body->GetFixtureList();
    crate->switchAnimation("pair", true);
    int fixtures = 0;
    // Two fixtures after two switches to "pair" show that the old ones were removed; otherwise the
    // list would have grown.
    for (b2Fixture* f = crate->body->GetFixtureList(); f != nullptr; f = f->GetNext()) ++fixtures;
    EXPECT_EQ(fixtures, 2);
    EXPECT_EQ(crate->bodyScale, (platform::geom::Point{1, 1}));
    (void)pair;
}

TEST_F(ActorAnimations, ASwitchRestartsTheNewAnimationAndTheSameNameKeepsTheFrame)
{
    ActorPtr crate = ag::make(game, ag::CRATE, 40, 60);
    crate->setAnimation("walk");
    crate->setCurrentFrame(2);
    crate->setAnimation("walk");
    EXPECT_EQ(crate->getCurrentFrame(), 2);
    // The second argument forces a restart even though the name has not changed.
    crate->switchAnimation("walk", true);
    EXPECT_EQ(crate->getCurrentFrame(), 0);
    crate->setCurrentFrame(3);
    crate->setAnimation("idle");
    crate->setAnimation("walk");
    EXPECT_EQ(crate->getCurrentFrame(), 0);
    EXPECT_EQ(crate->getNumFrames(), 4);
    // An unknown name changes nothing.
    crate->setAnimation("missing");
    EXPECT_EQ(crate->getAnimation(), "walk");
    // Only the current player is on the display list.
    int players = 0;
    for (const auto& child : crate->childList()) {
        // The cast picks out the animation players among the actor's children; a second one would
        // mean that an earlier animation was still attached.
        if (std::dynamic_pointer_cast<zorvane::graphics::BitmapAnimation>(child)) ++players;
    }
    EXPECT_EQ(players, 1);
}

TEST_F(ActorAnimations, TheSimpleModeTakesTheAnimationsMasksAsShapeAndHitbox)
{
    ActorPtr ball = ag::make(game, ag::BALL, 0, 0);
    ASSERT_TRUE(ball->getShape());
    auto idle = ball->getShape();
    EXPECT_EQ(ball->HITBOX, idle);
    ASSERT_NE(dynamic_cast<zorvane::models::collision::Masklist*>(idle.get()), nullptr);
    ball->setAnimation("wide");
    EXPECT_NE(ball->getShape(), idle);
    EXPECT_EQ(ball->HITBOX, ball->getShape());
    // The mask must point back to its actor after a switch as well.
    EXPECT_EQ(ball->getShape()->parent, ball.get());
}

TEST_F(ActorAnimations, TheDefaultShapeDiffersOnlyWhenTheOriginMovedTheBodysShape)
{
    ActorPtr crate = ag::make(game, ag::CRATE, 40, 60);
    EXPECT_FALSE(crate->defaultShapeChanged());
    crate->setAnimation("wide");
    EXPECT_TRUE(crate->defaultShapeChanged());
    ActorPtr ball = ag::make(game, ag::BALL, 0, 0);
    EXPECT_TRUE(ball->defaultShapeChanged());
}

// Moving the origin keeps the box where it is: the position point moves with it.
TEST_F(ActorAnimations, MovingTheOriginKeepsTheBoxInPlace)
{
    ActorPtr ball = ag::make(game, ag::BALL, 40, 60);
    EXPECT_EQ(ball->getX(), 40);
    // The ball is 32 pixels wide with its origin in the centre, so a corner at 40 means realX is
    // 56. Moving the origin to the corner shifts the offset by -16 and realX to 40, and the corner
    // stays at 40.
    ball->setOriginPoint(0, 0);
    EXPECT_EQ(ball->currOffset, (platform::geom::Point{-16, -16}));
    EXPECT_EQ(ball->getX(), 40);
    EXPECT_EQ(ball->getY(), 60);
    EXPECT_DOUBLE_EQ(ball->realX, 40);
    EXPECT_DOUBLE_EQ(ball->realY, 60);
}

TEST_F(ActorAnimations, ReloadedSpriteImagesReachTheLiveActorsShowingThem)
{
    ActorPtr crate = ag::make(game, ag::CRATE, 40, 60);
    // The player is held across the reload, so the test shows that the same object receives the
    // new image, without an animation switch.
    auto player = crate->currAnimation;
    const auto before = player->bitmapData;
    ASSERT_TRUE(before);
    crate->sprite->reloadGraphics(-1);
    EXPECT_EQ(player->bitmapData, player->model->frames.front());
    EXPECT_NE(player->bitmapData, before);
}

} // namespace

} // namespace actor_animations_test
