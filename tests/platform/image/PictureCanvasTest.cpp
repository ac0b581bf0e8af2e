#include "platform/image/PictureCanvas.h"
#include "support/platform/PictureCanvasPrint.h"

#include <gtest/gtest.h>

#include <string>

namespace picture_canvas_test {

using namespace platform::image;

// A picture drawn smoothed fades into the see-through rest of its canvas only where it has a
// see-through pixel beyond its drawn edge: one is added on each side that lacks it, except where
// the picture meets the canvas's own edge, and the offset follows.
TEST(PictureCanvas, APictureGetsASeeThroughPixelBeyondEachDrawnEdgeInsideItsCanvas)
{
    const struct {
        const char* what;
        PictureCanvas canvas;
        bool clearEdges;
        PictureCanvas edged;
        int width, height;
    } cases[] = {
        {"inside the canvas", {{5, 6}, 20, 20}, false, {{4, 5}, 20, 20}, 6, 5},
        {"in its top-left corner", {{0, 0}, 20, 20}, false, {{0, 0}, 20, 20}, 5, 4},
        {"in its bottom-right corner", {{16, 17}, 20, 20}, false, {{15, 16}, 20, 20}, 5, 4},
        {"filling it", {{0, 0}, 4, 3}, false, {{0, 0}, 4, 3}, 4, 3},
        {"with see-through edges already", {{5, 6}, 20, 20}, true, {{5, 6}, 20, 20}, 4, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto picture = PixelImage::create(4, 3, true, c.clearEdges ? 0 : 0xFF102030);
        picture->setPixel32(1, 1, 0xFF405060);
        PictureCanvas canvas = c.canvas;
        auto edged = withSeeThroughEdges(picture, canvas);
        ASSERT_TRUE(edged);
        EXPECT_EQ(canvas, c.edged);
        EXPECT_EQ(edged->width(), c.width);
        EXPECT_EQ(edged->height(), c.height);
        EXPECT_EQ(edged == picture, c.width == 4 && c.height == 3) << "a picture that needs none is kept as it is";
        // Every pixel of the picture where it was in the canvas, see-through around it.
        for (int y = -1; y <= 3; ++y) {
            for (int x = -1; x <= 4; ++x) {
                const int ex = c.canvas.offset.x - canvas.offset.x + x, ey = c.canvas.offset.y - canvas.offset.y + y;
                if (ex < 0 || ey < 0 || ex >= edged->width() || ey >= edged->height()) continue;
                EXPECT_EQ(edged->getPixel32(ex, ey), picture->getPixel32(x, y)) << x << "," << y;
            }
        }
    }
}

} // namespace picture_canvas_test
