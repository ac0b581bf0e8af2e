// The image operations of the script API that show images: attaching them to an actor, the
// HUD or a layer, their order, position, tweens and filters.
#include "zorvane/behavior/Script.h"

#include "zorvane/Config.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/ApiArguments.h"
#include "zorvane/graphics/BitmapTweenProperties.h"
#include "zorvane/graphics/BitmapWrapper.h"
#include "zorvane/lang/Numbers.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/scene/Layer.h"
#include "zorvane/utils/ColorMatrix.h"

#include <algorithm>

namespace zorvane::behavior {

using lang::Value;
using platform::display::DisplayObjectContainer;

namespace {

// The position argument that puts an image behind the other children of its parent. Any other
// value, including the 1 that registerImageApi falls back to, puts it in front.
constexpr int32_t BEHIND = 2;

// Scripts give durations in seconds while the tweens take milliseconds, so each tween below passes
// its duration through here.
int32_t tweenMs(double seconds) { return lang::durationMilliseconds(seconds); }

// Position and smoothing, after the image has joined its parent.
void place(const Script::ShownImageRef& image, double x, double y)
{
    image->set_imgX(x);
    image->set_imgY(y);
    image->set_smoothing(Config::antialias);
}

// Removes every entry equal to the item and does nothing when there is none. It is a template
// because actors and layers keep their images in lists of different pointer types.
template <class List, class Item>
void forget(List& list, const Item& item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Takes the image off whatever holds it; true when it hung somewhere.
bool detach(const Script::ShownImageRef& image)
{
    DisplayObjectContainer* parent = image->parent();
    if (!parent) return false;
    // Actors and layers keep a list of attached images beside their children. Both must lose the
    // image together, or the list would go on holding an image that is no longer shown there.
    if (auto* actor = dynamic_cast<models::Actor*>(parent)) forget(actor->attachedImages, image);
    if (auto* layer = dynamic_cast<models::scene::Layer*>(parent)) {
        // The layer's list holds base class pointers, so the image is converted before it is
        // compared.
        forget(layer->attachedImages, std::static_pointer_cast<platform::display::DisplayObject>(image));
    }
    // Without this reset, an image moved from an actor to a layer or the HUD would stay tied to
    // the old actor's anchor.
    image->setParentAnchor({});
    parent->removeChild(image);
    return true;
}

// An index outside the children is ignored, not clamped: with 3 children, -1 and 3 change nothing.
// The ordering methods below rely on this at both ends.
void moveTo(const Script::ShownImageRef& image, int32_t index)
{
    if (!image || !image->parent()) return;
    DisplayObjectContainer& parent = *image->parent();
    if (index >= 0 && index < parent.numChildren()) parent.setChildIndex(image, index);
}

// Gives -1 for a null image and for one that has no parent.
int32_t indexOf(const Script::ShownImageRef& image)
{
    if (!image || !image->parent()) return -1;
    return image->parent()->getChildIndex(image.get());
}

} // namespace

void Script::attachImageToActor(const ShownImageRef& image, const ActorRef& actor, double x, double y, int32_t position)
{
    if (!image) return;
    // Checked before detach, so a call without an actor leaves the image where it was.
    if (!actor) {
        lang::trace("attachImageToActor: no actor to attach the image to");
        return;
    }
    // An image has one parent at a time. Leaving the old one through detach also clears the old
    // list entry and anchor, which adding it to the new parent alone would not be sure to do.
    detach(image);
    actor->addChild(image);
    // The image has just been added as a child, so it is moved from there to index 0, beneath the
    // actor's other children.
    if (position == BEHIND) actor->setChildIndex(image, 0);
    // Aliases the actor: the anchor reads as (0, 0) once the actor is gone.
    image->setParentAnchor(std::shared_ptr<const platform::geom::Point>(actor, &actor->cacheAnchor));
    place(image, x, y);
    actor->attachedImages.push_back(image);
}

void Script::attachImageToHUD(const ShownImageRef& image, double x, double y)
{
    Engine* engine = api::runningEngine();
    // All three conditions are tested before the image is detached, so a call that cannot succeed
    // leaves it in place. Unlike the actor and layer versions, this one leaves no trace message.
    if (!image || !engine || !engine->hudLayer) return;
    detach(image);
    engine->hudLayer->addChild(image);
    engine->hudLayer->attachedImages.push_back(image);
    place(image, x, y);
}

void Script::attachImageToLayer(const ShownImageRef& image, const std::shared_ptr<models::scene::Layer>& layer, double x,
                                double y, int32_t position)
{
    if (!image) return;
    if (!layer) {
        lang::trace("attachImageToLayer: no layer to attach the image to");
        return;
    }
    detach(image);
    if (position == BEHIND) {
        layer->addChildAt(image, 0);
    } else {
        layer->addChild(image);
    }
    auto& listed = layer->attachedImages;
    // Adds the image only when the list does not hold it yet, so it is listed once.
    if (std::find(listed.begin(), listed.end(), image) == listed.end()) listed.push_back(image);
    place(image, x, y);
}

void Script::removeImage(const ShownImageRef& image)
{
    if (!image) return;
    // The removal itself happens inside this condition; the message is for an image that had no
    // parent.
    if (!detach(image)) lang::trace("removeImage: the image is not attached to anything");
}

void Script::setOrderForImage(const ShownImageRef& image, int32_t order) { moveTo(image, order); }

int32_t Script::getOrderForImage(const ShownImageRef& image) { return indexOf(image); }

void Script::bringImageBack(const ShownImageRef& image)
{
    const int32_t index = indexOf(image);
    // At index 0 the image is already at the back, and -1 means it is not attached; both are left
    // alone.
    if (index > 0) moveTo(image, index - 1);
}

void Script::bringImageForward(const ShownImageRef& image)
{
    const int32_t index = indexOf(image);
    // For the front image the new index equals the number of children, which moveTo rejects, so it
    // stays in front.
    if (index >= 0) moveTo(image, index + 1);
}

void Script::bringImageToBack(const ShownImageRef& image) { moveTo(image, 0); }

void Script::bringImageToFront(const ShownImageRef& image)
{
    // The parent is checked here because its child count is needed before moveTo can do its own
    // check.
    if (image && image->parent()) moveTo(image, image->parent()->numChildren() - 1);
}

void Script::setXForImage(const ShownImageRef& image, double x)
{
    if (image) image->set_imgX(x);
}

void Script::setYForImage(const ShownImageRef& image, double y)
{
    if (image) image->set_imgY(y);
}

void Script::setOriginForImage(const ShownImageRef& image, double x, double y)
{
    if (image) image->setOrigin(x, y);
}

void Script::fadeImageTo(const ShownImageRef& image, double alpha, double duration, const EasingRef& easing)
{
    if (!image) return;
    // Starts from the alpha the image has now, so a fade begun in the middle of another continues
    // from the current value without a jump. The grow, spin and move tweens also start from
    // current values.
    image->get_tweenProps()->alpha->tween(image->alpha, alpha, easing, tweenMs(duration));
}

void Script::growImageTo(const ShownImageRef& image, double scaleX, double scaleY, double duration, const EasingRef& easing)
{
    if (!image) return;
    image->get_tweenProps()->scaleXY->tween(image->scaleX, scaleX, image->scaleY, scaleY, easing, tweenMs(duration));
}

void Script::spinImageTo(const ShownImageRef& image, double angle, double duration, const EasingRef& easing)
{
    if (!image) return;
    image->get_tweenProps()->angle->tween(image->rotation, angle, easing, tweenMs(duration));
}

void Script::spinImageBy(const ShownImageRef& image, double angle, double duration, const EasingRef& easing)
{
    if (!image) return;
    // The angle is added to the current rotation: from 90, a value of 45 aims at 135, whereas
    // spinImageTo would aim at 45.
    image->get_tweenProps()->angle->tween(image->rotation, image->rotation + angle, easing, tweenMs(duration));
}

void Script::moveImageTo(const ShownImageRef& image, double x, double y, double duration, const EasingRef& easing)
{
    if (!image) return;
    image->get_tweenProps()->xy->tween(image->get_imgX(), x, image->get_imgY(), y, easing, tweenMs(duration));
}

void Script::moveImageBy(const ShownImageRef& image, double x, double y, double duration, const EasingRef& easing)
{
    if (!image) return;
    const double fromX = image->get_imgX();
    const double fromY = image->get_imgY();
    // The target is fixed from the position at the time of the call. If a move from 100 by 50 is
    // interrupted at 120 by another move by 50, the new target is 170, not 200.
    image->get_tweenProps()->xy->tween(fromX, fromX + x, fromY, fromY + y, easing, tweenMs(duration));
}

void Script::setFilterForImage(const ShownImageRef& image, const FilterRef& filter)
{
    // Filters accumulate: each call appends one, and passing the same filter twice adds it twice.
    // A null filter leaves the list as it is; clearFiltersForImage is the way to empty it.
    if (image && filter) image->filters.push_back(filter->current());
}

void Script::clearFiltersForImage(const ShownImageRef& image)
{
    if (image) image->filters.clear();
}

// Registers the operations that make images together with those that show them. Those with
// optional arguments go through addStaticWith, whose adapters hold the fallbacks; the C++ methods
// themselves take every argument.
void Script::registerImageApi(lang::ClassBuilder<Script>& b)
{
    using api::addStatic;
    using api::addStaticWith;
    using api::ApiArgs;
    using graphics::BitmapWrapper;
    using Easing = utils::motion::EasingFunction;
    addStatic(b, "newImage", &Script::newImage);
    addStatic(b, "captureScreenshot", &Script::captureScreenshot);
    addStatic(b, "getImageForActor", &Script::getImageForActor);
    addStatic(b, "getExternalImage", &Script::getExternalImage);
    addStatic(b, "loadImageFromURL", &Script::loadImageFromURL);
    addStatic(b, "getSubImage", &Script::getSubImage);
    // Without a position the fallback is 1, which is not BEHIND, so the image goes in front.
    addStaticWith(b, "attachImageToActor", +[](const ApiArgs& a) {
        attachImageToActor(a.object<BitmapWrapper>(0), a.object<models::Actor>(1), a.number(2), a.number(3),
                           a.integer(4, 1));
        return Value();
    });
    addStatic(b, "attachImageToHUD", &Script::attachImageToHUD);
    addStaticWith(b, "attachImageToLayer", +[](const ApiArgs& a) {
        attachImageToLayer(a.object<BitmapWrapper>(0), a.object<models::scene::Layer>(1), a.number(2), a.number(3),
                           a.integer(4, 1));
        return Value();
    });
    addStatic(b, "removeImage", &Script::removeImage);
    addStatic(b, "setOrderForImage", &Script::setOrderForImage);
    addStatic(b, "getOrderForImage", &Script::getOrderForImage);
    addStatic(b, "bringImageBack", &Script::bringImageBack);
    addStatic(b, "bringImageForward", &Script::bringImageForward);
    addStatic(b, "bringImageToBack", &Script::bringImageToBack);
    addStatic(b, "bringImageToFront", &Script::bringImageToFront);
    addStatic(b, "setXForImage", &Script::setXForImage);
    addStatic(b, "setYForImage", &Script::setYForImage);
    addStatic(b, "setOriginForImage", &Script::setOriginForImage);
    // The duration falls back to 1 second, as in the other tween adapters below; the target alpha
    // has no explicit fallback.
    addStaticWith(b, "fadeImageTo", +[](const ApiArgs& a) {
        fadeImageTo(a.object<BitmapWrapper>(0), a.number(1), a.number(2, 1), a.object<Easing>(3));
        return Value();
    });
    addStaticWith(b, "growImageTo", +[](const ApiArgs& a) {
        // Both scales fall back to 1, so leaving them out tweens the image back to its unscaled
        // size.
        growImageTo(a.object<BitmapWrapper>(0), a.number(1, 1), a.number(2, 1), a.number(3, 1), a.object<Easing>(4));
        return Value();
    });
    addStaticWith(b, "spinImageTo", +[](const ApiArgs& a) {
        spinImageTo(a.object<BitmapWrapper>(0), a.number(1), a.number(2, 1), a.object<Easing>(3));
        return Value();
    });
    addStaticWith(b, "spinImageBy", +[](const ApiArgs& a) {
        spinImageBy(a.object<BitmapWrapper>(0), a.number(1), a.number(2, 1), a.object<Easing>(3));
        return Value();
    });
    addStaticWith(b, "moveImageTo", +[](const ApiArgs& a) {
        moveImageTo(a.object<BitmapWrapper>(0), a.number(1), a.number(2), a.number(3, 1), a.object<Easing>(4));
        return Value();
    });
    addStaticWith(b, "moveImageBy", +[](const ApiArgs& a) {
        moveImageBy(a.object<BitmapWrapper>(0), a.number(1), a.number(2), a.number(3, 1), a.object<Easing>(4));
        return Value();
    });
    addStatic(b, "setFilterForImage", &Script::setFilterForImage);
    addStatic(b, "clearFiltersForImage", &Script::clearFiltersForImage);
}

} // namespace zorvane::behavior
