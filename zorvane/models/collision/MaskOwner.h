#pragma once

#include "zorvane/models/collision/Rect.h"

namespace zorvane::models::collision {

// What masks read of the actor they hang on, in scene pixels: its collision box (left and top
// edge, width and height), its group and the offset of its current animation's origin. The
// engine's actors implement it; a mask never owns its parent.
class MaskOwner {
public:
    virtual ~MaskOwner() = default;
    virtual float colX() const = 0;
    virtual float colY() const = 0;
    virtual float cacheWidth() const = 0;
    virtual float cacheHeight() const = 0;
    virtual int groupID() const = 0;
    virtual Point currOffset() const { return {}; }
};

} // namespace zorvane::models::collision
