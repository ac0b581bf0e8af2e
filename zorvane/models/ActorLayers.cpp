/*
 * Changes where an actor is drawn and how. Layer calls are passed to the engine and, apart from
 * anchoring and unanchoring, do nothing for a HUD actor, while the move and Z-index calls reorder
 * the actor inside its parent container. The drawing calls act on the current animation, and the
 * visibility flag and filter list are also stored on the actor, so they are kept when no animation
 * is set.
 */
#include "zorvane/models/Actor.h"

#include "zorvane/Config.h"
#include "zorvane/Engine.h"
#include "zorvane/graphics/BitmapAnimation.h"
#include "zorvane/models/scene/Layer.h"

#include <algorithm>

namespace zorvane::models {

// The layer is held weakly: with no layer, or one already freed, the ID and order read -1 and the
// name is empty.
int32_t Actor::getLayerID() const
{
    auto current = layer.lock();
    return current ? current->ID : -1;
}

std::string Actor::getLayerName() const
{
    auto current = layer.lock();
    return current ? current->layerName : std::string();
}

int32_t Actor::getLayerOrder() const
{
    auto current = layer.lock();
    return current ? current->order : -1;
}

void Actor::moveToLayer(const std::shared_ptr<scene::Layer>& target)
{
    if (isHUD || !target) return;
    if (auto game = engine.lock()) game->moveActorToLayer(self(), target);
}

// Acts on two orders: the engine's own, then the child index in the parent container. The
// container step runs even when the engine is gone.
void Actor::bringToFront()
{
    if (isHUD) return;
    if (auto game = engine.lock()) game->bringToFront(self());
    moveToTop();
}

void Actor::sendToBack()
{
    if (isHUD) return;
    if (auto game = engine.lock()) game->sendToBack(self());
    moveToBottom();
}

void Actor::bringForward()
{
    if (isHUD) return;
    if (auto game = engine.lock()) game->bringForward(self());
}

void Actor::sendBackward()
{
    if (isHUD) return;
    if (auto game = engine.lock()) game->sendBackward(self());
}

void Actor::anchorToScreen()
{
    if (isHUD) return;
    if (auto game = engine.lock()) game->moveActorToLayer(self(), game->hudLayer);
}

void Actor::unanchorFromScreen()
{
    if (!isHUD) return;
    // The way back is cachedLayer, because the current layer of an anchored actor is the HUD one.
    if (auto game = engine.lock()) game->moveActorToLayer(self(), cachedLayer.lock());
}

// The display order inside the layer: an actor in no container has none to change.
void Actor::moveToTop()
{
    // The last child index is the topmost one, and index 0 is the bottom.
    if (auto* container = parent()) container->setChildIndex(self(), container->numChildren() - 1);
}

void Actor::moveToBottom()
{
    if (auto* container = parent()) container->setChildIndex(self(), 0);
}

void Actor::moveUp()
{
    auto* container = parent();
    if (container == nullptr) return;
    const int index = container->getChildIndex(this);
    // An actor already on top stays put; going one further would pass an index outside the
    // container.
    if (index < container->numChildren() - 1) container->setChildIndex(self(), index + 1);
}

void Actor::moveDown()
{
    auto* container = parent();
    if (container == nullptr) return;
    const int index = container->getChildIndex(this);
    if (index > 0) container->setChildIndex(self(), index - 1);
}

int32_t Actor::getZIndex() const
{
    auto* container = parent();
    return container ? container->getChildIndex(this) : -1;
}

void Actor::setZIndex(int32_t index)
{
    auto* container = parent();
    if (container == nullptr) return;
    // Clamps to the valid range: with 5 children, 9 becomes 4 and -3 becomes 0. Taking the maximum
    // last means the result is never negative.
    index = std::max(std::min(index, container->numChildren() - 1), 0);
    container->setChildIndex(self(), index);
}

void Actor::enableActorDrawing()
{
    drawActor = true;
    if (currAnimation) currAnimation->visible = true;
}

void Actor::disableActorDrawing()
{
    drawActor = false;
    if (currAnimation) currAnimation->visible = false;
}

platform::image::PixelImagePtr Actor::getCurrentImage()
{
    return currAnimation ? currAnimation->getCurrentImage() : nullptr;
}

void Actor::drawImage(graphics::G& g)
{
    if (!currAnimation) return;
    double ox = 0;
    double oy = 0;
    // A turned frame is drawn through the offset between the display transform and the box
    // turned about its centre, whichever way it turns.
    if (realAngle != 0) {
        const double scale = Engine::SCALE;
        // The steps must keep this order: scaling and rotation act on the half-size offset, and
        // only then is the actor's position added, so it is not turned as well. Just the
        // translation part of the result is used.
        drawMatrix = platform::geom::Matrix::identity();
        drawMatrix.translate(cacheWidth * 0.5 * scale, cacheHeight * 0.5 * scale);
        drawMatrix.scale(realScaleX, realScaleY);
        drawMatrix.rotate(realAngle * 0.01745329251994278);
        drawMatrix.translate(colX * scale, colY * scale);
        ox = transformMatrix.tx - drawMatrix.tx;
        oy = transformMatrix.ty - drawMatrix.ty;
    }
    // The angle is stored in degrees and drawn in radians. An unturned actor passes zero offsets.
    currAnimation->draw(g, ox, oy, realAngle * 0.01745329251994278, alpha);
}

void Actor::setFilter(const std::vector<platform::geom::ColorMatrixFilter>& filters)
{
    // Filters add up instead of replacing each other: setting one filter and then two more leaves
    // three, in call order. Only clearFilters() empties the list here.
    std::vector<platform::geom::ColorMatrixFilter> combined = bitmapFilters.value_or(std::vector<platform::geom::ColorMatrixFilter>{});
    combined.insert(combined.end(), filters.begin(), filters.end());
    bitmapFilters = std::move(combined);
    if (currAnimation) currAnimation->setFilter(bitmapFilters);
}

void Actor::clearFilters()
{
    bitmapFilters.reset();
    if (currAnimation) currAnimation->setFilter(std::nullopt);
}

} // namespace zorvane::models
