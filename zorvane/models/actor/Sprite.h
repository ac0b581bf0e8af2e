#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "zorvane/models/Resource.h"
#include "zorvane/models/actor/Animation.h"

namespace zorvane::models::actor {

// The animations that the actors of one actor type show.
class Sprite : public Resource {
public:
    Sprite(int32_t ID, int32_t atlasID, std::string name, int32_t defaultAnimation, bool readableImages);

    int32_t defaultAnimation;
    std::map<int32_t, AnimationPtr> animations;
    bool readableImages;

    // The default animation's frame size; 0 when the sprite has no such animation.
    int32_t width() const;
    int32_t height() const;
    void loadGraphics() override;
    void unloadGraphics() override;
    // -1 reloads every animation; another id only that animation (nothing for an unknown one).
    // Live actors refresh their bitmaps through the engine.
    void reloadGraphics(int32_t animationID) override;
    // The actors in the engine's allActors that show this sprite take up the frames of the
    // animation given (-1: of every animation) as they are now; no other player is reached.
    void showFramesAgain(int32_t animationID) const;
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace zorvane::models::actor
