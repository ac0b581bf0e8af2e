#pragma once

#include "zorvane/lang/Value.h"

namespace zorvane::utils {

// A registry operation for a const member function without arguments (the class
// builder's method() takes non-const members only).
template <class T, class R>
auto constReader(R (T::*read)() const)
{
    return [read](T& self, const lang::Args&) { return lang::Value((self.*read)()); };
}

} // namespace zorvane::utils
