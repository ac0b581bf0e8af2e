#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "mbs/core/MbsObject.h"

namespace mbs::io {

// A dynamic slot's value: null, a boolean, an int32, a float (widened to double), a text, or a
// view (a record view or a list view) made for this value and shared with whoever keeps it.
using MbsDynamic = std::variant<std::monostate, bool, int32_t, double, std::string, std::shared_ptr<core::MbsObject>>;

inline bool isNull(const MbsDynamic& value) { return std::holds_alternative<std::monostate>(value); }

// The view inside a dynamic value as the given view class, or null when it holds something else.
template <class View>
std::shared_ptr<View> viewOf(const MbsDynamic& value)
{
    const auto* object = std::get_if<std::shared_ptr<core::MbsObject>>(&value);
    return object ? std::dynamic_pointer_cast<View>(*object) : nullptr;
}

} // namespace mbs::io
