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
