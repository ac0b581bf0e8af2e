// The film look's vignette on the title, the pages and in a level, read from the black image it
// shows.
#include "scripts/level/DrawnOnStage.h"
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
uint32_t vignetteAlphaUnder(const platform::image::PixelImage& base, double x, double y)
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
        EXPECT_EQ(vignetteAlphaUnder(*base, w / 2, h / 2), 0u);
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {w - 1, 0.0}, {0.0, h - 1}, {w - 1, h - 1}}) {
            EXPECT_GT(vignetteAlphaUnder(*base, x, y), 200u) << x << ", " << y;
        }
    }
}

// What a player reads stands where the vignette leaves the view at least half lit, not in its
// dark corners: the pages' music and sound toggles, and a level's speed badge, which is drawn in
// the middle of its frame.
TEST(Vignette, LeavesWhatAPlayerReadsInTheLight)
{
    struct Shown {
        int scene;
        const char* behaviour; // the scene behaviour that holds the vignette
        int actor;             // a placed actor, or 0 for `field` of the behaviour
        const char* field;
    };
    constexpr Shown SHOWN[] = {
        {16, "LevelSelectSceneBehavior", 102, ""}, {16, "LevelSelectSceneBehavior", 104, ""}, {34, "LevelSelectSceneBehavior", 102, ""},
        {34, "LevelSelectSceneBehavior", 104, ""}, {1, "LevelBehavior", 0, "_SpeedText"},
    };
    for (const Shown& shown : SHOWN) {
        SCOPED_TRACE(std::to_string(shown.scene) + " " + std::to_string(shown.actor) + shown.field);
        LevelRun run(shown.scene);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        // The level puts its badge in place 100 ms after the start.
        for (int i = 0; i < 20; ++i) run.frame();
        auto base = Script::getValueForScene(shown.behaviour, "_BaseImage").as<platform::image::PixelImage>();
        auto a = shown.actor ? run.engine().getActor(shown.actor)
                             : Script::getValueForScene(shown.behaviour, shown.field).as<zorvane::models::Actor>();
        ASSERT_TRUE(base && a);
        const levelrun::Box drawn = levelrun::drawnOnStage(*a);
        ASSERT_FALSE(drawn.empty());
        const double x = (drawn.left + drawn.right) / 2 - Script::getScreenX(), y = (drawn.top + drawn.bottom) / 2 - Script::getScreenY();
        EXPECT_LT(vignetteAlphaUnder(*base, x, y), 0x80u) << "at " << x << ", " << y;
    }
}

} // namespace vignette_test
