#pragma once
#include <box2d/box2d.h>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "physics/BodyExtras.h"
#include "platform/image/PictureCanvas.h"
#include "platform/image/PixelImage.h"
#include "zorvane/models/collision/Hitbox.h"

namespace zorvane::models::actor {

class Sprite;

// A fixture definition together with the shape it points at.
struct AnimationFixture {
    physics::FixtureDef def;        // def.shape points into `shape`, or is null for no shape
    std::shared_ptr<b2Shape> shape;
};

// Where one frame lies in its strip, in image pixels at the asset scale.
struct FrameRect {
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool operator==(const FrameRect&) const = default;
};

// One strip of frames of a sprite, with durations, flags, origin and collision shapes.
// Looping animations of several frames share one clock, advanced once per logic step.
class Animation : public std::enable_shared_from_this<Animation> {
public:
    // Makes the animation and, with a parent, loads it when the parent's atlas is on and
    // registers its shared clock. `parent` is not owned: the sprite owns its animations.
    static std::shared_ptr<Animation> create(int32_t animID, std::string animName, Sprite* parent,
                                             std::map<int32_t, std::shared_ptr<collision::Hitbox>> simpleShapes,
                                             std::map<int32_t, AnimationFixture> physicsShapes, bool looping, bool sync,
                                             int32_t imgWidth, int32_t imgHeight, double originX, double originY,
                                             std::vector<int32_t> durations, int32_t frameCount, int32_t framesAcross,
                                             int32_t framesDown);

    int32_t animID;
    std::string animName;
    Sprite* parent = nullptr;
    std::map<int32_t, std::shared_ptr<collision::Hitbox>> simpleShapes;
    std::map<int32_t, AnimationFixture> physicsShapes;
    bool looping;
    bool sync;
    std::vector<int32_t> durations;
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    double originX;
    double originY;
    double sharedTimer = 0.0;
    int32_t sharedFrameIndex = 0;
    int32_t imgWidth;
    int32_t imgHeight;
    int32_t frameCount;
    int32_t framesAcross;
    int32_t framesDown;
    bool graphicsLoaded = false;
    // One image per frame at the asset scale; UNLOADED() in every slot while unloaded.
    std::vector<platform::image::PixelImagePtr> frames;
    // Set while frame 0 holds only the drawn part of a one-frame animation's frame, its file
    // keeping that part alone and saying where it lies in the whole frame: players draw the
    // part at its place, so the see-through rest costs no memory. Whoever reads the frame
    // itself gets the whole frame (wholeFrame, makeFramesWhole).
    std::optional<platform::image::PictureCanvas> pictureCanvas;

    // The 1 x 1 image shared by every unloaded frame.
    static const platform::image::PixelImagePtr& UNLOADED();

    std::string imagePath() const;
    void loadGraphics();
    void unloadGraphics();
    // Frame `index` as a whole frame: frame 0's part laid at its place in a new see-through
    // image while pictureCanvas is set (the animation keeps the part), else the frame itself;
    // null for no such frame.
    platform::image::PixelImagePtr wholeFrame(int32_t index) const;
    // Frame 0 becomes its whole frame for good, so that what is read and changed in it is what
    // every player shows. Only the actors in the engine's allActors that show the animation take
    // it up at once (Sprite::showFramesAgain); any other player keeps drawing the part at its
    // place, and so misses a change made to the whole frame, until its picture is next refreshed
    // (a reset, a change of frame or of filters).
    void makeFramesWhole();
    // True when the first frame's pixels can be read; otherwise traces why not.
    bool checkImageReadable() const;
    // The rectangle of a frame in the strip at the current asset scale.
    FrameRect frameRect(int32_t frame) const;
    void update(double elapsed);

    static void updateAll(double elapsed);
    static void resetStatics();
    static size_t sharedClockCount();

private:
    Animation() = default;
    static inline std::vector<std::weak_ptr<Animation>> allAnimations;
};

using AnimationPtr = std::shared_ptr<Animation>;

} // namespace zorvane::models::actor
