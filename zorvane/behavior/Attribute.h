#pragma once

#include "zorvane/lang/Object.h"
#include "zorvane/lang/Value.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zorvane::behavior {

// One typed value of a behaviour. `fullName` is the display name ("Minimum Speed"),
// `fieldName` the script field that receives it ("_MinimumSpeed"); `type` selects how the
// stored value is converted before it is written.
class Attribute : public lang::Object {
public:
    Attribute(int32_t ID, std::string fieldName, std::string fullName, lang::Value value, std::string type, bool hidden);

    int32_t ID;
    std::string fieldName;
    std::string fullName;
    std::string type;
    lang::Value defaultValue; // not consulted
    lang::Value value;
    lang::Value realValue;    // the kept conversion; null until one succeeded
    bool hidden;              // never written into the script

    // The converted value. Resources and scenes come from the running engine; without one
    // they read as none. A result of none is not kept, so it is tried again next time.
    lang::Value getRealValue();

    // A copy for a live behaviour holding another value (the placement's).
    std::shared_ptr<Attribute> withValue(lang::Value newValue) const;

    static void registerClass();
};

using AttributePtr = std::shared_ptr<Attribute>;

} // namespace zorvane::behavior
