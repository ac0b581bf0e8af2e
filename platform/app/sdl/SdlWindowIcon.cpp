#include "platform/app/sdl/SdlWindowIcon.h"

#include "platform/app/sdl/SdlWindow.h"
#include "zorvane/lang/Trace.h"

namespace platform::app::sdl {

SDL_Surface* borrowedSurface(const image::PixelImage& image)
{
    if (!image.readable()) return nullptr;
    // SDL only reads through the pointer; its surfaces have no const pixels.
    auto* pixels = const_cast<uint32_t*>(image.pixels().data());
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, image.width(), image.height(), 32, image.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) zorvane::lang::trace(std::string("No surface for the picture: ") + SDL_GetError());
    return surface;
}

void SdlWindow::setIcon(const image::PixelImage& icon)
{
    // SDL copies the picture into the window system's property before it returns.
    SDL_Surface* surface = borrowedSurface(icon);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

} // namespace platform::app::sdl
