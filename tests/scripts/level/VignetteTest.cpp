// The film look's vignette on the title, the pages and in a level, read from the black image it
// shows.
#include "scripts/level/LevelRun.h"

#include "platform/image/PixelImage.h"
#include "zorvane/graphics/BitmapWrapper.h"

#include <gtest/gtest.h>

namespace vignette_test {

using levelrun::LevelRun;
using zorvane::behavior::Script;

namespace {

// The black image's alpha under a point of the view (scene pixels): the image hangs at
// (-20, -20) and is shown 2.4 times its size about its centre.
uint32_t alphaUnder(const platform::image::PixelImage& base, double x, double y)
{
    const double cx = base.width() / 2.0, cy = base.height() / 2.0;
    const int bx = static_cast<int>(cx + (x - (cx - 20)) / 2.4);
    const int by = static_cast<int>(cy + (y - (cy - 20)) / 2.4);
    return base.getPixel32(bx, by) >> 24;
}

} // namespace

TEST(Vignette, DarkensTheCornersOfTheViewAndLeavesItsMiddleClear)
{
    const struct {
        int scene;
        const char* behaviour;
        double alpha;
    } cases[] = {{17, "LevelSelectSceneBehavior", 0.6}, {1, "LevelBehavior", 0.75}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        LevelRun run(c.scene);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        run.frame();
        auto shown = Script::getValueForScene(c.behaviour, "_BaseInstance").as<zorvane::graphics::BitmapWrapper>();
        auto base = Script::getValueForScene(c.behaviour, "_BaseImage").as<platform::image::PixelImage>();
        ASSERT_TRUE(shown && base);
        EXPECT_DOUBLE_EQ(shown->alpha, c.alpha);
        EXPECT_DOUBLE_EQ(shown->scaleX, 2.4);
        EXPECT_EQ(shown->blendMode, platform::geom::BlendMode::Multiply);
        const double w = Script::getScreenWidth(), h = Script::getScreenHeight();
        EXPECT_EQ(alphaUnder(*base, w / 2, h / 2), 0u);
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {w - 1, 0.0}, {0.0, h - 1}, {w - 1, h - 1}}) {
            EXPECT_GT(alphaUnder(*base, x, y), 200u) << x << ", " << y;
        }
    }
}

// The pages' music and sound toggles stand where the vignette leaves the view at least half lit,
// not in its dark corners.
TEST(Vignette, LeavesThePagesTogglesInTheLight)
{
    for (const int page : {16, 34}) {
        SCOPED_TRACE(page);
        LevelRun run(page);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        run.frame();
        auto base = Script::getValueForScene("LevelSelectSceneBehavior", "_BaseImage").as<platform::image::PixelImage>();
        ASSERT_TRUE(base);
        for (const int toggle : {102, 104}) {
            SCOPED_TRACE(toggle);
            auto a = run.engine().getActor(toggle);
            ASSERT_TRUE(a);
            EXPECT_LT(alphaUnder(*base, a->getXCenter() - Script::getScreenX(), a->getYCenter() - Script::getScreenY()), 0x80u);
        }
    }
}

} // namespace vignette_test
