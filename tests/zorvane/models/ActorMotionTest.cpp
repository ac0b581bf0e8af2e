/*
 * Checks the numbers behind an actor's movement: corner position, angles, speeds, mass and
 * pausing. Two sources of truth are compared. Simple actors keep their position and speed in their
 * own fields, while physics actors take them from a Box2D body and copy them back during a step.
 * Where an actor has no body, setters must leave it alone and getters return 0.
 */
#include "support/ActorGame.h"
#include "zorvane/models/Terrain.h"

#include <gtest/gtest.h>

namespace actor_motion_test {

namespace {

using zorvane::Engine;
using zorvane::models::Actor;
using zorvane::models::ActorPtr;
using zorvane::testsupport::EngineHarness;
namespace ag = zorvane::testsupport::actorgame;

class ActorMotion : public testing::Test {
protected:
    EngineHarness game{ag::game(), {.sceneID = ag::SCENE}};
    Engine& engine = game.engine();

    ActorPtr simple(double width = 32, double height = 32)
    {
        Actor::Setup setup;
        setup.physicsMode = zorvane::models::SIMPLE_PHYSICS;
        setup.width = width;
        setup.height = height;
        setup.mask = std::make_shared<zorvane::models::collision::Mask>();
        return Actor::create(game.enginePtr(), setup);
    }
};

// Halves go towards the larger number, so -2.5 becomes -2, where std::round would give -3.
TEST_F(ActorMotion, TheTopLeftCornerRoundsHalvesUpwards)
{
    ActorPtr ball = ag::make(game, ag::BALL, 0, 0);
    struct Case {
        double realX;
        double exact;
        double rounded;
    };
    // 32 pixels wide with the origin in the centre: the corner is realX - 16.
    for (const Case& c : {Case{26.5, 10.5, 11}, Case{13.5, -2.5, -2}, Case{16, 0, 0}, Case{26.4, 10.4, 10}}) {
        ball->realX = c.realX;
        EXPECT_DOUBLE_EQ(ball->getX(false), c.exact) << c.realX;
        EXPECT_EQ(ball->getX(), c.rounded) << c.realX;
    }
}

TEST_F(ActorMotion, SetXYPlacesTheCornerInEveryMode)
{
    ActorPtr ball = ag::make(game, ag::BALL, 0, 0);
    ActorPtr dot = ag::make(game, ag::DOT, 0, 0);
    ActorPtr crate = ag::make(game, ag::CRATE, 0, 0);
    for (const ActorPtr& actor : {ball, dot, crate}) {
        actor->setXY(70, 90);
        // The step makes the physics actor copy its body's position into the fields read below.
        game.steps(1);
        EXPECT_EQ(actor->getX(), 70) << actor->name;
        EXPECT_EQ(actor->getY(), 90) << actor->name;
        // The physics mode reads back the body's position, in single precision.
        EXPECT_NEAR(actor->colX, 70, 1e-4) << actor->name;
        // The reference point is the centre of a 32 pixel box: 70 + 16 = 86.
        EXPECT_NEAR(actor->realX, 86, 1e-4) << actor->name;
    }
    // With the origin on the corner, the reference point is the corner itself.
    ball->setAnimation("offset");
    ball->setXY(10, 20);
    EXPECT_DOUBLE_EQ(ball->realX, 10);
    EXPECT_DOUBLE_EQ(ball->realY, 20);
    // The centre belongs to the box and not to the origin: corner 10 plus half of 32 is 26.
    EXPECT_EQ(ball->getXCenter(), 26);
}

TEST_F(ActorMotion, AnglesUseTheEnginesOwnConversionFactors)
{
    ActorPtr ball = ag::make(game, ag::BALL, 0, 0);
    ball->setVelocity(90, 5);
    // This factor differs from pi / 180 in its last digits. Near 90 degrees the cosine is so small
    // that the difference shows, so the literal has to match the engine's.
    EXPECT_DOUBLE_EQ(ball->getXVelocity(), std::cos(90 * 0.01745329251994278) * 5);
    EXPECT_NE(ball->getXVelocity(), 0);
    EXPECT_DOUBLE_EQ(ball->getYVelocity(), 5);
    ball->rotate(90, false);
    EXPECT_EQ(ball->realAngle, 90);
    ball->setAngularVelocity(1);
    // The speed is given in radians and stored in degrees, again with a factor slightly off 180 /
    // pi; the getter turns it back to 1.
    EXPECT_EQ(ball->rSpeed, 57.29577951308402);
    EXPECT_DOUBLE_EQ(ball->getAngularVelocity(), 1);

    ActorPtr crate = ag::make(game, ag::CRATE, 0, 0);
    crate->setAngle(90, false);
    // The body keeps its angle in single precision, so the expected value is narrowed too.
    EXPECT_FLOAT_EQ(crate->getAngle(), static_cast<float>(90 * 0.01745329251994278));
}

TEST_F(ActorMotion, PushesAndImpulsesChangeTheSimpleSpeedsByTheUnitDirection)
{
    ActorPtr ball = ag::make(game, ag::BALL, 0, 0);
    // A zero direction has no unit vector, and dividing by its length would give NaN; the speed
    // must stay 0.
    ball->push(0, 0, 100);
    EXPECT_EQ(ball->xSpeed, 0);
    ball->push(3, 4, 10);
    // (3, 4) has length 5, so its unit vector is (0.6, 0.8). A push of 10 adds a hundredth of 6
    // and 8, whereas the impulse below adds them in full.
    EXPECT_DOUBLE_EQ(ball->xSpeed, 0.06);
    EXPECT_DOUBLE_EQ(ball->ySpeed, 0.08);
    ball->xSpeed = ball->ySpeed = 0;
    ball->applyImpulse(3, 4, 10);
    EXPECT_NEAR(ball->xSpeed, 6, 1e-6);
    EXPECT_NEAR(ball->ySpeed, 8, 1e-6);
    ball->applyTorque(5);
    // The simple mode subtracts the torque: 0 - 5 = -5.
    EXPECT_EQ(ball->rSpeed, -5);
    ball->disableRotation();
    ball->applyTorque(5);
    EXPECT_EQ(ball->rSpeed, -5);
}

TEST_F(ActorMotion, MassIsTheRecordOfThePhysicsModeAndZeroElsewhere)
{
    ActorPtr crate = ag::make(game, ag::CRATE, 0, 0);
    ActorPtr ball = ag::make(game, ag::BALL, 0, 0);
    crate->setMass(2);
    ball->setMass(2);
    EXPECT_EQ(crate->getMass(), 2);
    EXPECT_EQ(ball->getMass(), 0);
    // Box2D recomputes a body's mass from its fixtures when fixed rotation is switched, so the
    // mass set by hand has to survive that.
    crate->enableRotation();
    EXPECT_EQ(crate->getMass(), 2);
    EXPECT_EQ(ball->getFriction(), 0);
}

// The camera, terrain and regions have no type and no mass record: pausing the game passes
// them by, and their mass reads as 0.
TEST_F(ActorMotion, PausingTheGameLeavesTypelessAndBodylessActorsAlone)
{
    auto box = Actor::createBox(100, 20);
    auto terrain = zorvane::models::Terrain::create(game.enginePtr(), 0, 0, {box}, 1);
    ActorPtr ghost = ag::make(game, ag::GHOST, 0, 0);
    ActorPtr crate = ag::make(game, ag::CRATE, 0, 0);
    // Stops the test here if there is no camera, because it is dereferenced below.
    ASSERT_TRUE(engine.camera);
    engine.pause();
    EXPECT_TRUE(crate->isPaused());
    EXPECT_FALSE(ghost->isPaused());
    EXPECT_FALSE(engine.camera->isPaused());
    EXPECT_FALSE(terrain->isPaused());
    EXPECT_EQ(engine.camera->getMass(), 0);
    EXPECT_EQ(terrain->getMass(), 0);
    terrain->setMass(3);
    EXPECT_EQ(terrain->getMass(), 0);
    engine.unpause();
    EXPECT_FALSE(crate->isPaused());
}

TEST_F(ActorMotion, ASimpleActorMovesATenthOfItsSpeedPerStepWhateverTheStepLength)
{
    ActorPtr dot = ag::make(game, ag::DOT, 0, 0);
    dot->xSpeed = 10;
    const double start = dot->realX;
    dot->internalUpdate(10, false);
    // A speed of 10 moves the actor 1 pixel per update. The second update, with a step of 40, adds
    // 1 again and not 4.
    EXPECT_DOUBLE_EQ(dot->realX - start, 1);
    Engine::STEP_SIZE = 40;
    dot->internalUpdate(40, false);
    // The step size is static and shared by all engines, so it is put back before anything else
    // runs.
    Engine::STEP_SIZE = 10;
    EXPECT_DOUBLE_EQ(dot->realX - start, 2);
    dot->fixedRotation = true;
    dot->rSpeed = 30;
    dot->realAngle = 10;
    dot->internalUpdate(10, false);
    // Fixed rotation does more than stop the turning: the angle of 10 and the speed of 30 are both
    // reset to 0.
    EXPECT_EQ(dot->realAngle, 0);
    EXPECT_EQ(dot->rSpeed, 0);
}

TEST_F(ActorMotion, PhysicsOperationsWithoutABodyAreTracedAndDoNothing)
{
    ActorPtr crate = ag::make(game, ag::CRATE, 0, 0);
    // Removal takes the body away, but the test's own pointer keeps the actor alive, as a script
    // holding on to it would.
    engine.removeActor(crate);
    ASSERT_EQ(crate->body, nullptr);
    crate->setXVelocity(3);
    crate->setX(40);
    crate->rotate(1);
    crate->setAngularVelocity(1);
    EXPECT_TRUE(game.traces.contains("setXVelocity: [Actor " + std::to_string(crate->ID) + ",Crate] has no body."));
    EXPECT_TRUE(game.traces.contains("setX: "));
    EXPECT_EQ(crate->getXVelocity(), 0);
    EXPECT_EQ(crate->getMass(), 0);
    // Further calls on the removed actor must be harmless: with no animation to show, setting
    // frame 2 leaves the frame at 0.
    crate->die();
    crate->switchToDefaultAnimation();
    crate->setCurrentFrame(2);
    EXPECT_EQ(crate->getCurrentFrame(), 0);
}

} // namespace

} // namespace actor_motion_test
