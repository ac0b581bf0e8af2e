#pragma once

namespace zorvane::models {

// The shared operations of the scene's background kinds. Drawing belongs to the display list
// and is added by its backend; the models keep what it needs.
class Background {
public:
    virtual ~Background() = default;
    virtual void update() {}
};

} // namespace zorvane::models
