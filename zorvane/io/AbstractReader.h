#pragma once
#include <string_view>

#include "mbs/core/MbsObject.h"
#include "zorvane/models/Resource.h"

namespace zorvane::io {

// Turns one record of the resource file into a model. Readers keep no state; the view is a
// pooled one that the next decode moves, so everything is read out before returning.
class AbstractReader {
public:
    virtual ~AbstractReader() = default;
    virtual bool accepts(std::string_view recordTypeName) const = 0;
    virtual models::ResourcePtr read(::mbs::core::MbsObject& record) const = 0;
};

} // namespace zorvane::io
