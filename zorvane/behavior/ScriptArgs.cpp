/*
 * Turns script arguments, picked by position, into C++ values through the lang conversion helpers.
 * An index past the end reads as an empty value, so the readers never index outside the list.
 */
#include "zorvane/behavior/ScriptArgs.h"

#include "zorvane/Engine.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Arguments.h"
#include "zorvane/lang/Trace.h"

namespace zorvane::behavior::args {

// The cast gives null both when no engine is set and when the one set is of another class.
Engine* engine() { return dynamic_cast<Engine*>(Script::engine.get()); }

double number(const lang::Args& a, std::size_t i) { return lang::finiteArgument(at(a, i), i); }

double numberOr(const lang::Args& a, std::size_t i, double fallback) { return given(a, i) ? number(a, i) : fallback; }

int32_t integer(const lang::Args& a, std::size_t i) { return lang::integerArgument(at(a, i), i); }

std::string text(const lang::Args& a, std::size_t i) { return lang::textArgument(at(a, i)); }

} // namespace zorvane::behavior::args

namespace zorvane::behavior::args {

bool refuse(std::string_view operation, std::string_view what)
{
    lang::traceWarning(std::string(operation) + ": no " + std::string(what));
    return false;
}

} // namespace zorvane::behavior::args
