#include "zorvane/graphics/G.h"

#include "zorvane/Engine.h"
#include "zorvane/models/Font.h"

namespace zorvane::graphics {

G::G()
    : defaultFont(std::make_shared<models::Font>(-1, 0, "", true)), scaleX(Engine::SCALE), scaleY(Engine::SCALE),
      font(defaultFont)
{
}

void G::resetGraphicsSettings()
{
    alpha = 1;
    strokeSize = 0;
    fillColor = 0;
    strokeColor = 0;
    font = defaultFont;
}

void G::visitStringCache() {}

void G::resetStatics() {}

} // namespace zorvane::graphics
