#pragma once

#include "zorvane/lang/Value.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zorvane {
class Engine;
}

namespace zorvane::behavior::args {

// How the script API reads the arguments that scripts pass by name: every argument may be of
// any kind, and may be missing.

// The running engine, or null while no game runs.
Engine* engine();

inline bool given(const lang::Args& a, std::size_t i) { return i < a.size(); }
inline const lang::Value& at(const lang::Args& a, std::size_t i)
{
    static const lang::Value none;
    return given(a, i) ? a[i] : none;
}

// The one reading of script arguments, shared with ApiArgs (ApiArguments.h):
// A number: missing, null and non-numbers count as 0, booleans as 1 and 0, a text as its
// leading number. A number that is not finite (NaN, an infinity, a text that reads as no
// number) is refused: the by-name call traces it and does nothing (lang::RefusedArgument).
double number(const lang::Args& a, std::size_t i);
// A number given, or `fallback` when the argument is absent (a null given counts as 0).
double numberOr(const lang::Args& a, std::size_t i, double fallback);
// Truncated toward zero; beyond the 32-bit range it wraps; not finite: refused.
int32_t integer(const lang::Args& a, std::size_t i);
// The text form; null gives the empty text, so a null name matches no name of the game.
std::string text(const lang::Args& a, std::size_t i);
// An object of the wanted class, or null for anything else.
template <class T>
std::shared_ptr<T> object(const lang::Args& a, std::size_t i)
{
    return at(a, i).as<T>();
}

} // namespace zorvane::behavior::args

namespace zorvane::behavior::args {

// Traces that `operation` was handed no usable `what` (missing, dead or of another kind), with
// the call-stack hint; the caller then does nothing. Always false, for `return refuse(...)`.
bool refuse(std::string_view operation, std::string_view what);

} // namespace zorvane::behavior::args
