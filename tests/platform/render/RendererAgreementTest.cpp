/*
 * Draws one display tree on the CPU and again through GL, then compares the two captured frames.
 * Each test builds a tree and hands it to expectAgreement, which gives both renderers the same
 * frame setup, so a difference comes from the drawing itself. One tree is the shared fixed scene,
 * the other a grid of blended squares above a text field.
 */
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/render/software/SoftwareRenderer.h"
#include "support/platform/FixedScene.h"
#include "support/platform/GlFixture.h"

#include <gtest/gtest.h>

namespace renderer_agreement_test {

using namespace platform;

class RendererAgreement : public testsupport::GlFixture {
protected:
    // Both renderers draw `root`; every channel of every pixel must agree within 2/255.
    void expectAgreement(const display::DisplayObject& root)
    {
        render::software::SoftwareRenderer software;
        software.render(root, testsupport::fixedSceneFrame());
        renderer->render(root, testsupport::fixedSceneFrame());
        auto onCpu = software.capture();
        auto onGpu = renderer->capture();
        // The captures are dereferenced next, so an empty one ends the check here.
        ASSERT_TRUE(onCpu && onGpu);
        EXPECT_LE(testsupport::largestChannelDifference(*onCpu, *onGpu), 2);
    }
};

TEST_F(RendererAgreement, BothRenderersDrawTheFixedSceneAlike)
{
    expectAgreement(*testsupport::makeFixedScene());
}

TEST_F(RendererAgreement, BothRenderersDrawEveryBlendModeAndTextAlike)
{
    auto root = std::make_shared<display::Sprite>();
    root->graphics.beginFill(0x3080C0, 0.9);
    root->graphics.drawRect(0, 0, 128, 128);
    for (int code = 0; code <= 14; ++code) {
        auto group = std::make_shared<display::Sprite>();
        // Squares 20 wide stand 24 apart, so neighbours do not overlap: code 7 lands at (50, 26),
        // and the last row ends at y 70, above the text at 80.
        group->x = (code % 5) * 24 + 2;
        group->y = (code / 5) * 24 + 2;
        group->graphics.beginFill(0xE0A020, 0.75);
        group->graphics.drawRect(0, 0, 20, 20);
        group->setBlendModeCode(code);
        root->addChild(group);
    }
    auto text = std::make_shared<display::TextField>();
    text->setWidth(120);
    text->setHeight(40);
    text->setMultiline(true);
    text->setHtmlText("<font color='#ffff00'>FPS: 60</font><br><font color='#00ffff'>MEM: 12</font>");
    text->y = 80;
    root->addChild(text);
    expectAgreement(*root);
}

} // namespace renderer_agreement_test
