#pragma once
#include <map>
#include <memory>

#include "zorvane/io/AbstractReader.h"
#include "zorvane/io/mbs/actortype/MbsAnimation.h"
#include "zorvane/models/actor/Animation.h"
#include "zorvane/models/actor/Sprite.h"

namespace zorvane::io {

class SpriteReader : public AbstractReader {
public:
    // More frames than this in one strip are refused (a frame list is made per frame).
    static constexpr int32_t MAX_FRAMES = 4096;

    bool accepts(std::string_view recordTypeName) const override { return recordTypeName == "MbsSprite"; }
    models::ResourcePtr read(::mbs::core::MbsObject& record) const override;
    // Null, with a trace, for a strip without frames, rows or columns.
    static models::actor::AnimationPtr readAnimation(mbs::actortype::MbsAnimation& record, models::actor::Sprite& sprite);
    static std::map<int32_t, std::shared_ptr<models::collision::Hitbox>> readSimpleShapes(
        mbs::actortype::MbsAnimation& record);
    static std::map<int32_t, models::actor::AnimationFixture> readShapes(mbs::actortype::MbsAnimation& record,
                                                                        int32_t frameWidth, int32_t frameHeight);
};

} // namespace zorvane::io
