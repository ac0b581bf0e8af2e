#pragma once

#include "zorvane/lang/Value.h"

#include <memory>

namespace zorvane::utils {

// Registry operations shared by the value classes that scripts reach by name.

// A const member function without arguments (the class builder's method() takes
// non-const members only).
template <class T, class R>
auto constReader(R (T::*read)() const)
{
    return [read](T& self, const lang::Args&) { return lang::Value((self.*read)()); };
}

// copy(target): copies this object into target and answers target; a missing target or
// one of another class answers null.
template <class T>
auto copyOperation()
{
    return [](T& self, const lang::Args& args) {
        const std::shared_ptr<T> target = args.empty() ? nullptr : args[0].as<T>();
        if (!target) return lang::Value();
        self.copy(*target);
        return lang::Value(target);
    };
}

} // namespace zorvane::utils
