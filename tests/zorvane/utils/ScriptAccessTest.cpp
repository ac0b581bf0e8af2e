/*
 * Exercises utility classes the way scripts reach them: instances are created from a class name,
 * and members are looked up by string and called with untyped arguments. Registration has to
 * happen before the first lookup by name, so the fixture does it once for the suite. Tweens share
 * one static manager that the tests advance by hand, so it is reset around each test.
 */
#include "zorvane/utils/ARGB.h"
#include "zorvane/utils/ColorMatrix.h"
#include "zorvane/utils/Point.h"
#include "zorvane/utils/RGB.h"
#include "zorvane/utils/Utils.h"
#include "zorvane/utils/UtilsClasses.h"
#include "zorvane/utils/motion/Easing.h"
#include "zorvane/utils/motion/TweenFloat.h"
#include "zorvane/utils/motion/TweenManager.h"

#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/lang/Function.h"

#include <gtest/gtest.h>

namespace script_access_test {

using namespace zorvane;
using lang::Value;

class ScriptAccess : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        utils::registerUtilsClasses();
    }
    // Resetting both before and after keeps a tween left by one test from advancing in the next,
    // or in another suite.
    void SetUp() override { utils::motion::TweenManager::resetStatics(); }
    void TearDown() override { utils::motion::TweenManager::resetStatics(); }

    static Value call(const lang::ObjectPtr& object, const char* member, const lang::Args& args = {})
    {
        return lang::getMember(object, member).call(args);
    }
};

TEST_F(ScriptAccess, ScriptsChainColourMatrixAdjustmentsByName)
{
    const lang::ObjectPtr matrix = lang::createInstance("com.zorvane.utils.ColorMatrix", {});
    ASSERT_NE(matrix, nullptr);
    const Value chained = call(matrix, "adjustSaturation", {0.5});
    // The call hands back the very object it was made on, which is what lets a script chain
    // adjustments.
    EXPECT_EQ(chained.object(), matrix);
    EXPECT_NEAR(lang::getMember(matrix, "m11").asDouble(), 0.6063355, 1e-12);
    call(matrix, "threshold", {128});
    const auto in = std::make_shared<utils::ARGB>(255, 10, 20, 30);
    const auto out = std::make_shared<utils::ARGB>();
    call(matrix, "applyMatrix", {Value(in), Value(out)});
    EXPECT_EQ(out->a, 255.0);
}

TEST_F(ScriptAccess, ScriptsStartTweensWithASharedCurveAndACallback)
{
    const lang::ObjectPtr tween = lang::createInstance("com.zorvane.utils.motion.TweenFloat", {});
    ASSERT_NE(tween, nullptr);
    int completions = 0;
    const auto done = lang::Function::closure([&](const lang::Args&) {
        ++completions;
        return Value();
    });
    call(tween, "tween", {0, 10, Value(utils::motion::Easing::quadIn), 20});
    call(tween, "doOnComplete", {Value(done)});
    // Halfway through a duration of 20, the quadratic curve gives 0.5 * 0.5 = 0.25, and a quarter
    // of the way from 0 to 10 is 2.5. The second update reaches the end and fires the callback
    // once.
    utils::motion::TweenManager::update(10);
    EXPECT_EQ(lang::getMember(tween, "value"), Value(2.5));
    utils::motion::TweenManager::update(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(lang::getMember(utils::motion::Easing::elasticOut, "apply").call({1.0}), Value(1.0));
    EXPECT_NE(lang::ClassRegistry::get().find("com.zorvane.utils.motion.ElasticOut"), nullptr);
}

TEST_F(ScriptAccess, GeometryHelpersMoveRegisteredPoints)
{
    const auto p = std::make_shared<utils::Point>(0, 0);
    utils::Utils::stepTowards(Value(p), 10, 0, 4);
    EXPECT_EQ(p->x, 4.0);
    const lang::ObjectPtr rgb = lang::createInstance("com.zorvane.utils.RGB", {0.5, 1.2, -0.3});
    // Channels are not limited to 0..1 here: the negative blue makes the whole packed integer
    // negative instead of being raised to zero.
    EXPECT_EQ(call(rgb, "get24"), Value(-77));
}

} // namespace script_access_test
