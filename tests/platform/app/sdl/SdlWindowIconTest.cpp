/*
 * Paints a small image with known colours, wraps it in an SDL surface and reads each pixel back
 * through the surface's own format, then checks that a disposed image gives no surface.
 */
#include "platform/app/sdl/SdlWindowIcon.h"

#include <gtest/gtest.h>

#include <cstring>

namespace sdl_window_icon_test {

using namespace platform;

// SDL reads the surface by its format: each pixel must come out with the image's own channels,
// half-transparent ones too, on every row of the pitch.
TEST(SdlWindowIcon, TheSurfaceShowsTheImagesChannelsPixelByPixel)
{
    // Written as alpha, red, green, blue: 0x80F2C14E has alpha 0x80 and red 0xF2. Unequal channels
    // make a swapped order show up.
    const uint32_t colours[2][3] = {{0xFF3A8FD8, 0x80F2C14E, 0x00000000}, {0xFF102030, 0x40FFFFFF, 0xC0C03030}};
    auto image = image::PixelImage::create(3, 2, true, 0);
    ASSERT_TRUE(image);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) image->setPixel32(x, y, colours[y][x]);

    SDL_Surface* surface = app::sdl::borrowedSurface(*image);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->w, 3);
    EXPECT_EQ(surface->h, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            Uint32 word = 0;
            // Rows start pitch bytes apart, which may be more than the 3 * 4 bytes of pixels.
            // Copying the word avoids reading it through a pointer of another type.
            std::memcpy(&word, static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4, 4);
            Uint8 r = 0, g = 0, b = 0, a = 0;
            SDL_GetRGBA(word, surface->format, &r, &g, &b, &a);
            const uint32_t expected = colours[y][x];
            EXPECT_EQ(a, expected >> 24);
            EXPECT_EQ(r, (expected >> 16) & 0xFF);
            EXPECT_EQ(g, (expected >> 8) & 0xFF);
            EXPECT_EQ(b, expected & 0xFF);
        }
    }
    // The surface goes before the image is disposed, so it is never left over pixels that are
    // gone.
    SDL_FreeSurface(surface);

    image->dispose();
    EXPECT_EQ(app::sdl::borrowedSurface(*image), nullptr);
}

} // namespace sdl_window_icon_test
