#include "platform/display/Stage.h"

#include "platform/display/Event.h"

namespace platform::display {

namespace {

void collect(const DisplayObjectPtr& object, std::vector<DisplayObjectPtr>& out)
{
    out.push_back(object);
    if (object->kind == DisplayKind::Container)
        for (const auto& child : static_cast<const DisplayObjectContainer&>(*object).childList())
            collect(child, out);
}

// The deepest object under the point below `object`, the object itself when its own drawing
// holds the point, or null.
DisplayObjectPtr hit(const DisplayObjectPtr& object, geom::Point stagePoint)
{
    if (!object->visible)
        return nullptr;
    if (object->kind == DisplayKind::Container) {
        // A container that keeps its children from the mouse takes their hits itself.
        const auto& container = static_cast<const DisplayObjectContainer&>(*object);
        const auto& children = container.childList();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            if (auto found = hit(*child, stagePoint))
                return container.mouseChildren ? found : (container.mouseEnabled ? object : nullptr);
    }
    if (!object->mouseEnabled)
        return nullptr;
    const auto bounds = object->kind == DisplayKind::Container
                            ? static_cast<const DisplayObjectContainer&>(*object).ownContentBounds()
                            : object->contentBounds();
    if (!bounds)
        return nullptr;
    const geom::Point local = object->globalToLocal(stagePoint);
    const bool inside = local.x >= bounds->x && local.x < bounds->x + bounds->width && local.y >= bounds->y &&
                        local.y < bounds->y + bounds->height;
    return inside ? object : nullptr;
}

} // namespace

Stage::Stage(int width, int height, double frameRate, uint32_t color)
    : stageWidth(width), stageHeight(height), frameRate(frameRate), color(color)
{
}

std::shared_ptr<Stage> Stage::create(int width, int height, double frameRate, uint32_t color)
{
    auto stage = std::make_shared<Stage>(width, height, frameRate, color);
    stage->attachStage(stage.get());
    return stage;
}

Stage::~Stage()
{
    // Children kept alive elsewhere must not keep a dangling stage.
    removeChildren();
}

DisplayObjectPtr Stage::objectUnder(double stageX, double stageY)
{
    const auto& children = childList();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if (auto found = hit(*child, {stageX, stageY}))
            return found;
    return std::dynamic_pointer_cast<DisplayObject>(shared_from_this());
}

void Stage::dispatchAlongPath(const std::shared_ptr<Event>& event)
{
    auto target = std::dynamic_pointer_cast<DisplayObject>(event->target.lock());
    if (!target)
        return;
    // The path is fixed before the first listener runs: a listener may move or drop objects.
    std::vector<DisplayObjectPtr> path{target};
    if (event->bubbles)
        for (DisplayObjectContainer* p = target->parent(); p; p = p->parent())
            path.push_back(std::dynamic_pointer_cast<DisplayObject>(p->shared_from_this()));
    for (const auto& object : path)
        object->dispatchEvent(event);
}

void Stage::enterFrame()
{
    // A snapshot: listeners may add and remove objects while the frame runs.
    std::vector<DisplayObjectPtr> objects;
    for (const auto& child : childList())
        collect(child, objects);
    dispatchEvent(ENTER_FRAME);
    for (const auto& object : objects)
        if (object->stage() == this)
            object->dispatchEvent(ENTER_FRAME);
}

} // namespace platform::display
