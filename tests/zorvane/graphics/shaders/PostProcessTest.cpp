/*
 * Drives full-screen passes through their uniforms, tweens, clock, capture texture and build.
 * Setting a uniform stores its value and queues it; the next draw sends the queue to the program
 * in order and empties it, so the tests read a pixel to see what arrived. Tweens move the stored
 * value as the tween manager is advanced by hand. Names that a built program does not declare are
 * dropped and read as -1.
 */
#include "zorvane/graphics/shaders/PostProcess.h"

#include "platform/display/Shape.h"
#include "support/graphics/PassStage.h"
#include "zorvane/Engine.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/utils/motion/TweenManager.h"

#include <gtest/gtest.h>

namespace post_process_test {

using namespace zorvane::graphics::shaders;
using zorvane::Engine;
using zorvane::utils::motion::TweenManager;
using PostProcessTest = testsupport::PassStage;

namespace {

// Shows `amount` in red and the three values of `values` in the other channels.
const std::string PROBE = R"(precision mediump float;
varying vec2 vTexCoord;
uniform sampler2D uImage0;
uniform float amount;
uniform float values[3];
void main() { gl_FragColor = vec4(amount, values[1], values[2], 1.0); }
)";

// Shows the captured picture as it is.
const std::string SHOW = R"(precision mediump float;
varying vec2 vTexCoord;
uniform sampler2D uImage0;
void main() { gl_FragColor = texture2D(uImage0, vTexCoord); }
)";

// The final true marks the string as program text; without it the pass would take the string for a
// file path.
std::shared_ptr<PostProcess> probe() { return std::make_shared<PostProcess>(nullptr, PROBE, true); }

int red(uint32_t argb) { return int(argb >> 16 & 0xFF); }

} // namespace

TEST_F(PostProcessTest, KeepsAValuePerDeclaredNameAndAnswersMinusOneForTheRest)
{
    auto pass = probe();
    pass->setUniform("amount", 0.5);
    pass->setUniform("missing", 3);
    EXPECT_EQ(pass->getUniform("amount"), 0.5);
    EXPECT_EQ(pass->getUniform("missing"), -1);
    EXPECT_EQ(pass->getUniform("values"), -1); // declared, never set
    pass->tweenUniform("missing", 1);
    EXPECT_TRUE(TweenManager::activeObjects.empty());
    EXPECT_NEAR(red(pixelAfter(pass, 5, 5)), 128, 1);
}

TEST_F(PostProcessTest, SendsQueuedValuesAtTheNextDrawArraysWholeAndKeepsAValueForAnEmptyList)
{
    auto pass = probe();
    pass->setUniform("values", zorvane::lang::makeList({0.0, 0.25, 0.75}));
    pass->setUniform("amount", 1.0);
    // Both writes stay queued and go out in order, so the last one wins and red ends at 0.
    pass->setUniform("amount", 0.0);
    EXPECT_EQ(pass->changedUniforms.size(), 3u); // one record twice
    uint32_t shown = pixelAfter(pass, 5, 5);
    EXPECT_EQ(red(shown), 0);
    EXPECT_NEAR(int(shown >> 8 & 0xFF), 64, 1);
    EXPECT_NEAR(int(shown & 0xFF), 191, 1);
    EXPECT_TRUE(pass->changedUniforms.empty());
    // An empty list has nothing to upload, so the program keeps the earlier array and blue stays
    // at 0.75 x 255 = 191.
    pass->setUniform("values", zorvane::lang::makeList({}));
    EXPECT_NEAR(int(pixelAfter(pass, 5, 5) & 0xFF), 191, 1);
}

TEST_F(PostProcessTest, AQueueThatIsNotDrawnStopsGrowingButStillSendsTheLastValue)
{
    auto pass = probe();
    pass->setUniform("amount", 0.0);
    pass->setUniform("values", zorvane::lang::makeList({0.0, 0.0, 0.0}));
    for (int i = 0; i < 10000; ++i)
        pass->setUniform("amount", i / 10000.0);
    // The queue has stopped growing by now, yet a write to either name must still reach the draw:
    // green is 255 only if this list arrives.
    pass->setUniform("values", zorvane::lang::makeList({0.0, 1.0, 0.0}));
    pass->setUniform("amount", 1.0);
    EXPECT_LE(pass->changedUniforms.size(), PostProcess::MAX_QUEUED_CHANGES + 2);
    uint32_t shown = pixelAfter(pass, 5, 5);
    EXPECT_EQ(red(shown), 255);
    EXPECT_EQ(int(shown >> 8 & 0xFF), 255);
}

TEST_F(PostProcessTest, TweensAUniformOverWholeMillisecondsFromWhereItIs)
{
    auto pass = probe();
    pass->setUniform("amount", 0.0);
    pass->tweenUniform("amount", 1); // 1000 ms, linear
    TweenManager::update(250);
    EXPECT_DOUBLE_EQ(pass->getUniform("amount"), 0.25);
    // 0.0105 s is 10.5 ms, cut to 10. After 5 ms the value is half of 0.25, exactly 0.125; over
    // 10.5 ms it would be about 0.131.
    pass->tweenUniform("amount", 0, 0.0105); // restarts the same tween from 0.25, 10 ms
    EXPECT_EQ(pass->uniformTweens.size(), 1u);
    TweenManager::update(5);
    EXPECT_DOUBLE_EQ(pass->getUniform("amount"), 0.125);
    TweenManager::update(5);
    EXPECT_EQ(pass->getUniform("amount"), 0);
    pass->tweenUniform("amount", 0.5, 0);
    EXPECT_EQ(pass->getUniform("amount"), 0.5);
}

TEST_F(PostProcessTest, TimeAdvancesByTheFrameTimesTheTimeScaleWhenThePassDraws)
{
    auto pass = probe();
    for (double ms : {16.0, 17.0, 200.0}) {
        // The frame time is added unclamped: 16 + 17 + 200 = 233. It stays at 200 after the loop,
        // so a scale of 0 adds nothing and a scale of -2 takes off 400, giving -167.
        Engine::elapsedTime = ms;
        draw({pass});
    }
    EXPECT_EQ(pass->time, 233);
    pass->timeScale = 0;
    draw({pass});
    EXPECT_EQ(pass->time, 233);
    pass->timeScale = -2;
    draw({pass});
    EXPECT_EQ(pass->time, -167);
}

TEST_F(PostProcessTest, HandsTheProgramTheFrameInDevicePixelsAndInLogicalPixels)
{
    Engine::SCALE = 2;
    Engine::screenScaleX = 1.171875;
    Engine::screenScaleY = 0.5;
    // Dividing by 255 in the program puts each whole number straight into a channel: 32 reads back
    // as 0x20 and 13 as 0x0D. Rounding 13.65 would give 14, so the scale chosen shows that it is
    // cut.
    auto pass = std::make_shared<PostProcess>(nullptr, R"(precision mediump float;
uniform vec2 uResolution;
uniform vec2 uResolutionUs;
void main() { gl_FragColor = vec4(uResolution.x, uResolutionUs.x, uResolutionUs.y, 255.0) / 255.0; }
)", true);
    // 32 / (2 x 1.171875) = 13.65 and 32 / (2 x 0.5) = 32, each cut to a whole number.
    EXPECT_EQ(pixelAfter(pass, 5, 5), 0xFF200D20u);
}

TEST_F(PostProcessTest, WhatIsDrawnAfterThePassesLandsOnTheScreenUnchanged)
{
    auto after = std::make_shared<platform::display::Shape>();
    after->graphics.beginFill(0x00FF00);
    after->graphics.drawRect(0, 0, 4, 4);
    after->graphics.endFill();
    auto pass = probe();
    pass->setUniform("amount", 1.0);
    // The probe never samples the captured picture, so green at (1, 1) can come only from the
    // shape drawn after the pass.
    auto frame = draw({pass}, after);
    EXPECT_EQ(frame->getPixel32(1, 1), 0xFF00FF00u);
    EXPECT_EQ(frame->getPixel32(10, 10), 0xFFFF0000u);
}

TEST_F(PostProcessTest, ASmallerCaptureTextureStretchesTheFrameUntilARebuildFitsItToTheFrame)
{
    auto pass = std::make_shared<PostProcess>(nullptr, SHOW, true);
    pass->createTexture(8, 8);
    // The texture holds the bottom-left 8 x 8 pixels, drawn over the whole frame.
    EXPECT_EQ(pixelAfter(pass, 31, 5), content->getPixel32(7, 25));
    pass->rebuild();
    EXPECT_EQ(pixelAfter(pass, 31, 5), content->getPixel32(31, 5));
}

TEST_F(PostProcessTest, GivesANewListOfTheQuadOnEveryRead)
{
    std::vector<double> quad = PostProcess::vertices();
    ASSERT_EQ(quad.size(), 24u);
    EXPECT_EQ((std::vector<double>(quad.begin(), quad.begin() + 4)), (std::vector<double>{-1, -1, 0, 0}));
    // Writing to one list must not show in the next one read.
    quad[0] = 7;
    EXPECT_EQ(PostProcess::vertices()[0], -1);
}

TEST_F(PostProcessTest, AProgramThatDoesNotBuildIsTracedAndLeavesThePictureAsItIs)
{
    zorvane::lang::TraceCapture traces;
    auto pass = std::make_shared<PostProcess>(nullptr, "void main() { this is not a program }", true);
    EXPECT_FALSE(pass->usable());
    ASSERT_GE(traces.lines().size(), 2u);
    EXPECT_EQ(traces.lines()[1], "From source:\nvoid main() { this is not a program }");
    pass->setUniform("amount", 1.0);
    EXPECT_EQ(pass->getUniform("amount"), -1);
    auto frame = draw({pass});
    EXPECT_EQ(frame->getPixel32(20, 8), content->getPixel32(20, 8));
}

TEST_F(PostProcessTest, APassMadeWithoutGlBuildsAtItsFirstDrawAndKeepsOnlyWhatItsProgramDeclares)
{
    // With no context current the program cannot be compiled, so any name is kept for now. The
    // first draw builds it, drops the names it does not declare and sends the rest.
    SDL_GL_MakeCurrent(context->window(), nullptr);
    auto pass = probe();
    pass->setUniform("amount", 1.0);
    pass->setUniform("missing", 1.0);
    EXPECT_EQ(pass->getUniform("missing"), 1); // nothing to ask yet
    context->makeCurrent();
    EXPECT_EQ(red(pixelAfter(pass, 5, 5)), 255);
    EXPECT_EQ(pass->getUniform("missing"), -1);
    EXPECT_EQ(pass->getUniform("amount"), 1);
}

} // namespace post_process_test
