/*
 * Plays the transitions that work from pictures of the screen (crossfade, slide, pixelize) and
 * reads single pixels of the result. A test makes a transition, starts it, advances it in steps of
 * 10 ms, so that 0.1 seconds takes ten, and then compares pixels and the transition's own fields.
 * The stage is 32 by 48 unless a test asks for another size. Its scene starts out red, so in the
 * slide tests red marks the old picture and green the repainted scene.
 */
#include "platform/display/Bitmap.h"
#include "support/graphics/TransitionStage.h"
#include "zorvane/graphics/transitions/CrossfadeTransition.h"
#include "zorvane/graphics/transitions/FadeTransition.h"
#include "zorvane/graphics/transitions/PixelizeTransition.h"
#include "zorvane/graphics/transitions/SlideTransition.h"
#include "zorvane/lang/Trace.h"

#include <gtest/gtest.h>

namespace snapshot_transitions_test {

using namespace zorvane::graphics::transitions;
using SnapshotTransitions = testsupport::TransitionStage;

namespace {

// A picture whose every pixel differs: red counts columns, green rows.
std::shared_ptr<platform::display::Bitmap> gradient(int width, int height)
{
    auto image = platform::image::PixelImage::create(width, height, false);
    // A channel holds 8 bits, so red starts again at 0 in column 256. The pixels compared below
    // come from columns and rows under 256, where position and colour match one to one.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image->setPixel32(x, y, 0xFF000000u | uint32_t(x % 256) << 16 | uint32_t(y % 256) << 8);
    return std::make_shared<platform::display::Bitmap>(image);
}

} // namespace

TEST_F(SnapshotTransitions, ACrossfadeEnteringAfterAFadeOutFadesFromTheFadeColourToTheNewScene)
{
    auto leave = make<FadeOutTransition>(0.1);
    leave->start();
    step(*leave, 10);
    // The engine starts the enter transition before it cleans the leave transition up.
    auto enter = make<CrossfadeTransition>(root, 0.1);
    leave->deactivate();
    enter->start();
    leave->cleanup();
    paintScene(0x00FF00);
    // The scene is already green and the fade is cleaned up, so this black can only come from the
    // picture the crossfade holds.
    EXPECT_EQ(frame()->getPixel32(3, 3), 0xFF000000u);
    step(*enter, 5);
    uint32_t halfway = frame()->getPixel32(3, 3);
    EXPECT_NEAR(int(halfway >> 8 & 0xFF), 128, 2); // half green over the new scene
    step(*enter, 5);
    EXPECT_TRUE(enter->isComplete());
    EXPECT_EQ(frame()->getPixel32(3, 3), 0xFF00FF00u);
}

TEST_F(SnapshotTransitions, ASlideLeftHalfwayShowsTheNewSceneOnTheLeftAndTheOldOnTheRight)
{
    auto slide = make<SlideTransition>(master, colorLayer, 0.1, SlideTransition::SLIDE_LEFT);
    slide->start();
    paintScene(0x00FF00);
    step(*slide, 5);
    // Five of ten steps move the pictures half of the 32 pixel width: the old one to 16, the new
    // one to 16 - 32 = -16. Column 15 is therefore the last of the new scene and column 16 the
    // first of the old.
    EXPECT_EQ(slide->oldSceneMatrix.tx, 16);
    EXPECT_EQ(slide->newSceneMatrix.tx, -16);
    EXPECT_EQ(slide->newSceneMatrix.ty, 0);
    slide->draw(nullptr);
    auto screen = frame();
    EXPECT_EQ(screen->getPixel32(15, 20), 0xFF00FF00u);
    EXPECT_EQ(screen->getPixel32(16, 20), 0xFFFF0000u);
}

TEST_F(SnapshotTransitions, ASlidePhotographsTheLiveSceneOnAFreshPictureEveryFrame)
{
    auto slide = make<SlideTransition>(master, colorLayer, 0.1, SlideTransition::SLIDE_DOWN);
    slide->start();
    step(*slide, 5);
    slide->draw(nullptr);
    // The scene turns transparent: the lower half, the new scene, must not keep last frame's red.
    master->removeChildren();
    colorLayer->graphics.clear();
    slide->draw(nullptr);
    EXPECT_EQ(frame()->getPixel32(5, 40), 0xFFFFFFFFu);
    EXPECT_EQ(frame()->getPixel32(5, 5), 0xFFFF0000u); // the old picture leaves at the top
}

TEST_F(SnapshotTransitions, ASlideInAnUnknownDirectionIsTracedAndCompleteBeforeItStarts)
{
    // The capture must exist before the slide is made, because the message is traced during
    // construction.
    zorvane::lang::TraceCapture traces;
    auto slide = make<SlideTransition>(master, colorLayer, 0.1, "diagonal");
    EXPECT_TRUE(slide->isComplete());
    EXPECT_EQ(traces.lines(), std::vector<std::string>{"Invalid slide direction: diagonal"});
}

TEST_F(SnapshotTransitions, PixelizeFillsCentredBlocksWithThePixelAtTheirCentre)
{
    useScreen(320, 480);
    master->removeChildren();
    master->addChild(gradient(320, 480));
    auto pixelize = make<PixelizeTransition>(0.1, 7, 7);
    pixelize->start();
    pixelize->draw(nullptr);
    // 320 / 7 rounds up to 46 columns and 480 / 7 to 69 rows. They cover 322 by 483 pixels, 2 and
    // 3 too many, and half of that excess hangs over each edge.
    EXPECT_EQ(pixelize->c, 46);
    EXPECT_EQ(pixelize->r, 69);
    EXPECT_EQ(pixelize->xOverflow, 2);
    EXPECT_EQ(pixelize->yOverflow, 3);
    EXPECT_EQ(pixelize->halfSize, 3);
    const auto& shown = *pixelize->displayImg;
    // The first block runs from (-1, -1.5): its pixels take the source pixel at (2, 1).
    for (auto [x, y] : {std::pair{0, 0}, {5, 4}})
        EXPECT_EQ(shown.getPixel32(x, y), 0xFF020100u);
    // The second row of blocks starts at y = 5.5 and covers rows 5 to 11.
    EXPECT_EQ(shown.getPixel32(0, 5), 0xFF020800u);
    // The second column of blocks starts at x = 6, so its centre is 6 + 3 = 9, still in source row
    // 1.
    EXPECT_EQ(shown.getPixel32(6, 4), 0xFF090100u);
}

TEST_F(SnapshotTransitions, PixelizeAtSizeOneShowsTheSceneExactlyAndSizesBelowOneAreTakenAsOne)
{
    master->removeChildren();
    master->addChild(gradient(32, 48));
    zorvane::lang::TraceCapture traces;
    auto pixelize = make<PixelizeTransition>(0.1, 0, -3);
    // Both ends of the range are raised to 1, where each pixel is its own block and the picture
    // must equal the scene.
    EXPECT_EQ(pixelize->beginPixelSize, 1);
    EXPECT_EQ(pixelize->endPixelSize, 1);
    EXPECT_TRUE(traces.contains("Pixel size 0 is below 1"));
    pixelize->start();
    step(*pixelize, 10);
    pixelize->draw(nullptr);
    auto screen = frame();
    for (auto [x, y] : {std::pair{0, 0}, {31, 47}, {17, 9}})
        EXPECT_EQ(screen->getPixel32(x, y), 0xFF000000u | uint32_t(x) << 16 | uint32_t(y) << 8);
}

} // namespace snapshot_transitions_test
