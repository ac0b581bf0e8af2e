/*
 * Checks the static side of the Engine class without starting a game: which members a reset puts
 * back, and how lengths are converted between pixels and metres. Statics are shared by all tests
 * in the process, so the fixture resets them before and after each test.
 */
#include "zorvane/Engine.h"

#include <gtest/gtest.h>

namespace engine_test {

using zorvane::Engine;

class EngineStatics : public testing::Test {
protected:
    void SetUp() override { Engine::resetStatics(); }
    void TearDown() override
    {
        // The reset leaves the notch flags, the camera limit and the focus alone, so they are put
        // back by hand. Otherwise the values set in one test would leak into the next.
        Engine::resetStatics();
        Engine::isIPhoneX = Engine::isIPhoneXMax = Engine::isIPhoneXR = false;
        Engine::limitCameraToScene = Engine::inFocus = true;
    }
};

TEST_F(EngineStatics, ResetPutsBackTheStartValuesButKeepsTheNotchFlagsCameraLimitAndFocus)
{
    Engine::STEP_SIZE = 40;
    Engine::physicsScale = 32;
    Engine::SCALE = 3;
    Engine::IMG_BASE = "3x";
    Engine::isIPhone6 = Engine::isTabletIOS = true;
    Engine::isIPhoneX = Engine::isIPhoneXMax = Engine::isIPhoneXR = true;
    Engine::limitCameraToScene = false;
    Engine::inFocus = false;
    Engine::screenScaleX = 1.17;
    Engine::screenOffsetY = 12;
    Engine::cameraX = 50;

    Engine::resetStatics();

    EXPECT_EQ(Engine::STEP_SIZE, 10);
    EXPECT_EQ(Engine::physicsScale, 10);
    EXPECT_EQ(Engine::SCALE, 1);
    EXPECT_EQ(Engine::IMG_BASE, "");
    EXPECT_FALSE(Engine::isIPhone6);
    EXPECT_FALSE(Engine::isTabletIOS);
    EXPECT_EQ(Engine::screenScaleX, 0);
    EXPECT_EQ(Engine::screenOffsetY, 0);
    EXPECT_EQ(Engine::cameraX, 0);
    EXPECT_TRUE(Engine::isIPhoneX && Engine::isIPhoneXMax && Engine::isIPhoneXR);
    EXPECT_FALSE(Engine::limitCameraToScene);
    EXPECT_FALSE(Engine::inFocus);
    EXPECT_EQ(Engine::INTERNAL_SHIFT, "iSHIFT");
}

TEST_F(EngineStatics, ConvertsBetweenPixelsAndMetresAtTenPixelsPerMetre)
{
    EXPECT_DOUBLE_EQ(Engine::toPixelUnits(1.5), 15);
    EXPECT_DOUBLE_EQ(Engine::toPhysicalUnits(15), 1.5);
    b2Vec2 v(3, -2);
    // The vector is converted in place and returned by reference: (3, -2) becomes (30, -20), and
    // the call further down turns the same object back.
    b2Vec2& same = Engine::vToPixelUnits(v);
    EXPECT_EQ(&same, &v);
    EXPECT_FLOAT_EQ(v.x, 30);
    EXPECT_FLOAT_EQ(v.y, -20);
    EXPECT_EQ(&Engine::vToPhysicalUnits(v), &v);
    EXPECT_FLOAT_EQ(v.x, 3);
}

} // namespace engine_test
