#pragma once

#include <memory>

#include "zorvane/lang/Object.h"
#include "zorvane/lang/Value.h"
#include "zorvane/models/collision/Hitbox.h"

namespace zorvane::models::collision {

// What a pixel mask needs of an image: its size in pixels. The engine's images implement it.
class MaskImage : public lang::Object {
public:
    virtual int width() const = 0;
    virtual int height() const = 0;
};

// A mask shaped by an image. Without a pixel hit test in the display framework it records the
// positions it would compare and never reports an overlap.
class Pixelmask : public Hitbox {
public:
    // Raises the text error "Invalid Pixelmask source image." unless the source is an image.
    explicit Pixelmask(const lang::Value& source, int x = 0, int y = 0);

    int threshold = 1; // not read here

    const std::shared_ptr<MaskImage>& data() const { return _data; }
    // Resizes the mask to the image and updates the holding list.
    const std::shared_ptr<MaskImage>& setData(std::shared_ptr<MaskImage> image);

    bool collideMask(Mask& other) override;
    bool collideHitbox(Hitbox& other) override;
    bool collidePixelmask(Pixelmask& other);

    // What the last test compared: this mask's corner, the other box, the other pixel mask's
    // corner (scene pixels).
    Point _point;
    Rect _rect;
    Point _point2;

private:
    std::shared_ptr<MaskImage> _data;

    void placeCorner();
};

} // namespace zorvane::models::collision
