/*
 * Works out where a node lands on the stage and how its colours are tinted, and sends the events
 * for joining and leaving a stage. A node stores only its own placement; stage transforms are
 * rebuilt from the parent chain on every request, so changing a field needs no invalidation.
 */
#include "platform/display/DisplayObject.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"

#include <numbers>

namespace platform::display {

void DisplayObject::setBlendModeCode(std::optional<int> code)
{
    blendMode = code ? geom::blendModeFromCode(*code).value_or(geom::BlendMode::Normal) : geom::BlendMode::Normal;
}

geom::Matrix DisplayObject::localMatrix() const
{
    geom::Matrix m;
    // Shifted before scaling, since the rectangle is in unscaled coordinates: x 10 with scaleX 2
    // moves the content 20 pixels left.
    if (scrollRect)
        m.translate(-scrollRect->x, -scrollRect->y);
    m.scale(scaleX, scaleY);
    if (rotation != 0.0) {
        // Quarter turns are set exactly so that pixel-aligned content stays aligned.
        double turns = rotation / 90.0;
        if (turns == static_cast<double>(static_cast<long>(turns))) {
            static constexpr double COS[] = {1, 0, -1, 0};
            static constexpr double SIN[] = {0, 1, 0, -1};
            // % keeps the dividend's sign, hence the second wrap: -90 degrees gives -1, then 3, so
            // cosine 0 and sine -1.
            long q = ((static_cast<long>(turns) % 4) + 4) % 4;
            m.concat({COS[q], SIN[q], -SIN[q], COS[q], 0.0, 0.0});
        } else {
            m.rotate(rotation * std::numbers::pi / 180.0);
        }
    }
    m.translate(x, y);
    return m;
}

geom::Matrix DisplayObject::concatenatedMatrix() const
{
    geom::Matrix m = localMatrix();
    for (const DisplayObject* p = parentNode; p; p = p->parentNode)
        m.concat(p->localMatrix());
    return m;
}

geom::Point DisplayObject::globalToLocal(geom::Point stagePoint) const
{
    geom::Matrix m = concatenatedMatrix();
    if (!m.invert())
        return stagePoint;
    return m.transformPoint(stagePoint);
}

geom::ColorTransform DisplayObject::localColorTransform() const
{
    geom::ColorTransform ct = colorTransform;
    ct.alphaMultiplier *= alpha;
    return ct;
}

void DisplayObject::attachStage(Stage* stage)
{
    if (stageNode == stage)
        return;
    if (stageNode) {
        // Cleared before the event, so its listeners already find stage() null.
        stageNode = nullptr;
        dispatchEvent(REMOVED_FROM_STAGE);
    }
    stageNode = stage;
    if (stage)
        dispatchEvent(ADDED_TO_STAGE);
}

} // namespace platform::display
