#pragma once

#include "zorvane/models/collision/Rect.h"

namespace zorvane::models::collision {

// What masks read of the actor they hang on, in scene pixels: its collision box (left and top
// edge, width and height), its group and the offset of its current animation's origin. The
// engine's actors implement it; a mask never owns its parent.
class MaskOwner {
public:
    virtual ~MaskOwner() = default;
    virtual float maskX() const = 0;
    virtual float maskY() const = 0;
    virtual float maskWidth() const = 0;
    virtual float maskHeight() const = 0;
    virtual int maskGroupID() const = 0;
    virtual Point maskOffset() const { return {}; }
};

} // namespace zorvane::models::collision
