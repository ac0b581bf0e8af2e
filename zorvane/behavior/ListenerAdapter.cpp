/*
 * Builds closures that stand between an event list and a script callback, forcing the event's
 * arguments into the number and kinds the callback expects. The closure owns the callback and the
 * kinds, so it stays usable after registration returns.
 */
#include "zorvane/behavior/ListenerAdapter.h"

#include "zorvane/behavior/ScriptActor.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/TextError.h"

namespace zorvane::behavior {

namespace {

lang::Value convertArg(const lang::Value& v, ArgKind kind)
{
    switch (kind) {
    case ArgKind::Number: return v.isNumber() ? lang::Value(v.asDouble()) : lang::Value(0.0);
    case ArgKind::Integer: return v.isNumber() ? lang::Value(v.asInt()) : lang::Value(0);
    case ArgKind::Bool: return v.isBool() ? v : lang::Value(false);
    case ArgKind::Text: return v.isNull() ? v : lang::Value(v.toString());
    case ArgKind::Actor: return v.as<ScriptActor>() ? v : lang::Value();
    case ArgKind::Object: return v.isObject() ? v : lang::Value();
    }
    return lang::Value();
}

} // namespace

lang::Value makeListenerAdapter(lang::Value callback, std::vector<ArgKind> kinds)
{
    return lang::Function::closure([callback = std::move(callback), kinds = std::move(kinds)](const lang::Args& args) {
        // Tested when the event fires, so a bad callback does not fail at registration.
        if (!callback.isFunction()) throw lang::TextError("Null Function Pointer");
        lang::Args converted;
        converted.reserve(kinds.size() + 1);
        // Missing arguments are converted from none and surplus ones are dropped: kinds {Number,
        // Bool} with the single argument 3 give 3.0 and false.
        for (std::size_t i = 0; i < kinds.size(); ++i) converted.push_back(convertArg(i < args.size() ? args[i] : lang::Value(), kinds[i]));
        converted.push_back(lang::Value());
        return callback.call(converted);
    });
}

} // namespace zorvane::behavior
