#pragma once

#include "platform/image/PixelImage.h"

#include <SDL.h>

namespace platform::app::sdl {

// The image as an SDL surface of SDL's ARGB8888, the image's own straight 0xAARRGGBB words: the
// surface borrows the pixels, so it is freed (SDL_FreeSurface) before the image changes or goes.
// Null for a disposed image, or with SDL's reason traced when SDL makes none.
SDL_Surface* borrowedSurface(const image::PixelImage& image);

} // namespace platform::app::sdl
