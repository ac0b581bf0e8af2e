#pragma once
#include <string>
#include <vector>

#include "tools/builder/GameDescription.h"
#include "tools/builder/Pictures.h"

// The program's icon, drawn from the game's own art: the first frame of one sprite animation
// standing on a rounded square plate, drawn afresh at each size (not one picture scaled), so its
// outlines stay one pixel wide and it reads at a menu's 48 pixels.
namespace tools::builder {

// The sizes written, in pixels a side: the freedesktop icon theme's usual application sizes,
// each of which cmake/Install.cmake puts into the theme (a change goes there too).
const std::vector<int>& iconSizes();
// The sizes a home screen asks of a web app's manifest, written beside them for the page.
const std::vector<int>& homeScreenIconSizes();
// Where the icon of that size lies in the asset folder: "icons/48x48.png".
std::string iconFile(int size);

// The animation the game's icon shows; null when the game has no icon or names a sprite or an
// animation it does not have.
const Animation* iconAnimation(const Game& game);

// The icon `size` pixels a side: the plate in `icon.colour`, rimmed in a darker shade and with
// see-through corners, the frame filling about seven tenths of it, centred. Null when the
// animation has no pixels at that size or its label's font cannot be read.
ImagePtr iconImage(const Animation& animation, const GameIcon& icon, int size);

} // namespace tools::builder
