/*
 * Drives on-screen joysticks with simulated fingers and checks the pressed state, distance and
 * direction that their static functions report. The fixture writes square ring and knob pictures
 * into a temporary folder and points the asset loader there, so the radii are known numbers. A
 * test then adds a joystick by id, sends finger events in stage pixels and reads the joystick back
 * by the same id. The joysticks, the asset root and the screen fit are static state, so a change
 * made in one step holds for the steps after it.
 */
#include "support/InputHarness.h"
#include "support/TemporaryFolder.h"

#include "platform/image/ImageCodec.h"
#include "platform/image/PixelImage.h"
#include "zorvane/io/Assets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace joystick_test {

using namespace zorvane;
using models::Joystick;

// Joysticks over a ring 100 px wide and a knob 40 px wide: outer radius 50, inner 30, travel 20.
class Joysticks : public testsupport::InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        const auto data = folder.path() / "assets" / "data";
        std::filesystem::create_directories(data);
        // The @2x files have the same pixel size as the plain ones, so the travel stays 20 root
        // pixels when a test sets SCALE to 2.
        for (const auto& [name, width] : {std::pair{"outer-joystick", 100}, std::pair{"inner-joystick", 40}})
            for (const char* suffix : {".png", "@2x.png"})
                platform::image::savePngFile(*platform::image::PixelImage::create(width, width), (data / (std::string(name) + suffix)).string());
        // The root is the folder that holds "assets", not the data folder itself.
        io::Assets::setRoot(folder.path().string());
        // With a scale of 1 the finger positions in most tests can be written straight in the
        // joystick's own coordinates.
        Engine::screenScaleX = Engine::screenScaleY = 1;
    }
    void TearDown() override
    {
        // The folder member outlives TearDown, so the root is reset while the files it names are
        // still there.
        io::Assets::resetStatics();
        InputFixture::TearDown();
    }

    testsupport::TemporaryFolder folder;
};

TEST_F(Joysticks, AFixedCentreGivesDistanceAndDirectionFromTheKnobsTravel)
{
    Joystick::addJoystick(1, 100, 100);
    EXPECT_EQ(Joystick::getJoystickRadius(1, false), 50);
    EXPECT_EQ(Joystick::getJoystickRadius(1, true), 30);
    struct Case {
        double dx, dy;
        bool taken;
        double distance, direction;
    };
    // Distance is the finger's offset divided by the travel of 20 and capped at 1: (-10, 0) gives
    // 10 / 20 = 0.5, and (30, 40) is 50 away and gives 1. Angles are in degrees and grow clockwise
    // on screen, because y points down; straight right reads 360, not 0. The ring's edge at 50
    // still takes the finger, 60 does not.
    const Case cases[] = {{10, 0, true, 0.5, 360},  {0, 45, true, 1, 90},  {-10, 0, true, 0.5, 180},
                          {0, -20, true, 1, 270},   {30, 40, true, 1, 53.13}, {50, 0, true, 1, 360},
                          {60, 0, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        fingerDown(1, 100 + c.dx, 100 + c.dy);
        EXPECT_EQ(Joystick::isJoystickPressed(1), c.taken);
        EXPECT_NEAR(Joystick::getJoystickDisDir(1, true), c.distance, 1e-9);
        if (c.taken) {
            // Both sides are taken modulo 360 so that 0 and 360 count as the same direction. The
            // tolerance is wide because 53.13 is a rounded value.
            EXPECT_NEAR(std::fmod(Joystick::getJoystickDisDir(1, false), 360), std::fmod(c.direction, 360), 1e-2);
        }
        // The finger lifts at (0, 0), far outside the ring, and the joystick must let go all the
        // same.
        fingerUp(1, 0, 0);
        EXPECT_EQ(Joystick::getJoystickDisDir(1, true), 0);
        EXPECT_EQ(Joystick::getJoystickDisDir(1, false), 0);
    }
}

TEST_F(Joysticks, TouchesAreTestedInTheRootsCoordinatesWhateverTheScreenFit)
{
    Engine::screenOffsetX = 20;
    Engine::screenOffsetY = 6;
    Engine::screenScaleX = Engine::screenScaleY = 2;
    Engine::SCALE = 2;
    Joystick::addJoystick(1, 50, 50); // root (100, 100), stage (220, 206); @2x images
    // Stage position is offset + scale * root position, so this finger is at root (110, 100), 10
    // right of the centre: 10 / 20 = 0.5.
    fingerDown(1, 20 + 2 * 110, 6 + 2 * 100);
    EXPECT_TRUE(Joystick::isJoystickPressed(1));
    EXPECT_NEAR(Joystick::getJoystickDisDir(1), 0.5, 1e-9);
    // Root (100, 140) is 40 below the centre, past the travel, so the distance is capped at 1.
    fingerMove(1, 20 + 2 * 100, 6 + 2 * 140);
    EXPECT_NEAR(Joystick::getJoystickDisDir(1), 1, 1e-9);
    EXPECT_NEAR(Joystick::getJoystickDisDir(1, false), 90, 1e-6);
    // The centre is given back in the units addJoystick took, 50, and not as the root's 100.
    EXPECT_EQ(Joystick::getJoystickCenter(1, true), 50);
}

TEST_F(Joysticks, OneFingerAtATimeAndTheSecondIsIgnored)
{
    Joystick::addJoystick(1, 100, 100);
    fingerDown(1, 110, 100);
    fingerDown(2, 100, 110);
    fingerUp(2, 100, 110);
    EXPECT_TRUE(Joystick::isJoystickPressed(1));
    // Had the second finger taken over at (100, 110), the direction would be 90.
    EXPECT_NEAR(Joystick::getJoystickDisDir(1, false), 360, 1e-6);
    fingerMove(2, 0, 0);
    EXPECT_NEAR(Joystick::getJoystickDisDir(1), 0.5, 1e-9);
}

TEST_F(Joysticks, RemovingOneLeavesTheOthersWorking)
{
    const int rootChildren = root->numChildren();
    Joystick::addJoystick(1, 100, 100);
    Joystick::addJoystick(2, 200, 300);
    Joystick::addJoystick(2, 200, 300); // the same id again: replaced, fresh images
    // A joystick puts two images on the root, ring and knob. Three adds leave four images and not
    // six, because the replaced joystick takes its own pair away.
    EXPECT_EQ(root->numChildren(), rootChildren + 4);
    Joystick::removeJoystick(1);
    EXPECT_EQ(root->numChildren(), rootChildren + 2);
    EXPECT_EQ(Joystick::joystickMap->size(), 1u);

    fingerDown(1, 210, 300);
    EXPECT_TRUE(Joystick::isJoystickPressed(2));
    EXPECT_NEAR(Joystick::getJoystickDisDir(2), 0.5, 1e-9);
    EXPECT_EQ(Joystick::getJoystickDisDir(1), 0);
}

TEST_F(Joysticks, ARestartUnregistersEveryJoystickFromTheStageAndTheRoot)
{
    const int rootChildren = root->numChildren();
    Joystick::addJoystick(1, 100, 100);
    Joystick::addJoystick(2, 200, 300, Joystick::showWherePressed, 0, 200, 320, 280);
    // A weak pointer does not keep the joystick alive, so its expiry shows that no listener or
    // display list still owns it.
    std::weak_ptr<Joystick> first = Joystick::joystickMap->at(1);
    Joystick::resetStatics();
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(root->numChildren(), rootChildren);
    // The reset drops the map itself, which is a different state from an empty map.
    EXPECT_FALSE(Joystick::joystickMap.has_value());
    // The stage's touches reach nothing of the old game.
    fingerDown(1, 110, 100);
    fingerDown(2, 100, 300);
    fingerUp(1, 110, 100);
    EXPECT_EQ(Joystick::getJoystickDisDir(1), 0);
    EXPECT_FALSE(Joystick::isJoystickPressed(2));
}

TEST_F(Joysticks, AShowWherePressedJoystickAppearsInItsRegionOnly)
{
    // The region runs from x 0 to 160 and from y 240 to 480. The centre (0, 0) given here is
    // replaced by the place of the press.
    Joystick::addJoystick(3, 0, 0, Joystick::showWherePressed, 0, 240, 160, 240, true);
    auto joystick = Joystick::joystickMap->at(3);
    EXPECT_FALSE(joystick->outerImage->visible);
    fingerDown(1, 200, 300); // right of the region
    EXPECT_FALSE(Joystick::isJoystickPressed(3));
    fingerUp(1, 200, 300);
    fingerDown(2, 160, 480); // the corner counts as inside
    EXPECT_TRUE(Joystick::isJoystickPressed(3));
    EXPECT_TRUE(joystick->outerImage->visible);
    EXPECT_EQ(Joystick::getJoystickCenter(3, false), 480);
    fingerUp(2, 160, 480);
    EXPECT_FALSE(joystick->outerImage->visible);

    for (double scale : {1.0, 2.0}) {
        Engine::SCALE = scale;
        // Set and read under the same SCALE, the region must come back unchanged. Properties 1 to
        // 4 follow the order of the setter's arguments.
        Joystick::setTouchRegionForRJ(3, 10, 20, 100, 50);
        EXPECT_EQ((std::vector<double>{Joystick::getTouchRegionPropertyForRJ(3, 1), Joystick::getTouchRegionPropertyForRJ(3, 2),
                                       Joystick::getTouchRegionPropertyForRJ(3, 3), Joystick::getTouchRegionPropertyForRJ(3, 4)}),
                  (std::vector<double>{10, 20, 100, 50}));
    }
}

TEST_F(Joysticks, UnknownIdsAnswerZeroAndChangeNothing)
{
    EXPECT_EQ(Joystick::getJoystickDisDir(9), 0);
    EXPECT_FALSE(Joystick::isJoystickPressed(9));
    Joystick::setJoystickCenter(9, 1, 2);
    Joystick::removeJoystick(9);
    // The map is made by the first addJoystick, so neither the readers nor the setters may create
    // it for an unknown id.
    EXPECT_FALSE(Joystick::joystickMap.has_value());
}

TEST_F(Joysticks, MissingPicturesLeaveAJoystickWithoutTravel)
{
    io::Assets::setRoot((folder.path() / "nowhere").string());
    Joystick::addJoystick(1, 100, 100);
    // The finger is exactly on the centre: a distance worked out as 0 / 0 would be NaN, which
    // compares unequal to 0 and would fail the check.
    fingerDown(1, 100, 100);
    EXPECT_EQ(Joystick::getJoystickDisDir(1), 0);
    fingerMove(1, 100, 100);
    EXPECT_EQ(Joystick::getJoystickDisDir(1), 0); // no travel: no division by it
}

TEST_F(Joysticks, AHeldFingerIsReadInEachStepUntilItMovesOrLifts)
{
    Joystick::addJoystick(1, 100, 100);
    struct Case {
        const char* what;
        // The finger's next place (stage pixels); no finger after a lift.
        double x, y;
        bool lift;
        bool pressed;
        double distance, direction;
    };
    // The rows are one continuous gesture and depend on their order. In the third the offset is
    // (-12, -9), 15 long, so the distance is 15 / 20 = 0.75 and the angle 180 + 36.87 degrees.
    const Case cases[] = {
        {"down right of the centre", 110, 100, false, true, 0.5, 360},
        {"moved below, past the travel", 100, 150, false, true, 1, 90},
        {"moved up and left, inside the travel", 88, 91, false, true, 0.75, 180 + std::atan2(9, 12) * 180 / M_PI},
        {"moved back to the centre", 100, 100, false, true, 0, 0},
        {"lifted", 100, 100, true, false, 0, 0},
    };
    bool down = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.lift) {
            fingerUp(1, c.x, c.y);
        } else if (!down) {
            fingerDown(1, c.x, c.y);
            down = true;
        } else {
            fingerMove(1, c.x, c.y);
        }
        // Read as a script reads it: in the scene's update, in two steps running.
        for (int i = 0; i < 2; ++i) {
            // No finger event comes between the two steps, so the second one shows that the
            // reading lasts and is not used up by the first.
            step([&] {
                EXPECT_EQ(Joystick::isJoystickPressed(1), c.pressed);
                EXPECT_NEAR(Joystick::getJoystickDisDir(1, true), c.distance, 1e-9);
                // At the centre there is no direction to compare.
                if (c.distance > 0) {
                    EXPECT_NEAR(Joystick::getJoystickDisDir(1, false), c.direction, 1e-6);
                }
            });
        }
    }
}

} // namespace joystick_test
