#pragma once

#include <memory>
#include <string>

namespace zorvane::lang {

class ClassInfo;

// The base of everything a Value can hold as an object handle (actors, scripts, resources,
// layers, tweens, images ...). Objects live in shared_ptrs; their class and members are
// found through the class registry by their dynamic type.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;

    // The registered class of this object's dynamic type, or null when it has none. Objects of a
    // C++ type that several registered classes share answer the class they were made as.
    virtual const ClassInfo* classInfo() const;
    // What a value holding this object shows as text: "[object <full class name>]" unless the
    // class says otherwise.
    virtual std::string textForm() const;
};

} // namespace zorvane::lang
