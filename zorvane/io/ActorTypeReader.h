/*
 * Claims records whose type name is exactly "MbsActorType" and turns them into actor type models.
 */
#pragma once
#include "zorvane/io/AbstractReader.h"

namespace zorvane::io {

class ActorTypeReader : public AbstractReader {
public:
    bool accepts(std::string_view recordTypeName) const override { return recordTypeName == "MbsActorType"; }
    models::ResourcePtr read(::mbs::core::MbsObject& record) const override;
};

} // namespace zorvane::io
