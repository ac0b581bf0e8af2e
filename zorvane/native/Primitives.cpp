/*
 * Keeps one process-wide map from a key of name and argument count to a callable. Registration
 * fills the map, a lookup copies the callable out, and a call runs that copy. An entry registered
 * after a lookup therefore doesn't reach a Primitive that is already loaded.
 */
#include "zorvane/native/Primitives.h"

#include "zorvane/lang/Function.h"
#include "zorvane/lang/TextError.h"

#include <cstdio>
#include <map>

namespace zorvane::native {

namespace {

// Filled by the native libraries' registration at start-up, read afterwards.
std::map<std::string, PrimitiveBody>& table()
{
    // Created on first use, so a registration finds the map ready however early it runs.
    static std::map<std::string, PrimitiveBody> primitives;
    return primitives;
}

} // namespace

std::string primitiveKey(const std::string& name, int argc)
{
    return name + "__" + (argc > 5 ? std::string("MULT") : std::to_string(argc));
}

void registerPrimitive(const std::string&, const std::string& name, int argc, PrimitiveBody body)
{
    // A second registration under the same key replaces the first, whichever library it comes
    // from.
    table()[primitiveKey(name, argc)] = std::move(body);
}

void clearPrimitives() { table().clear(); }

std::string textArgument(const lang::Args& args, std::size_t i) { return i < args.size() ? args[i].toString() : ""; }

PrimitiveBody answeringNothing(std::function<void(const lang::Args&)> action)
{
    return [action = std::move(action)](const lang::Args& args) {
        action(args);
        return lang::Value();
    };
}

lang::Value eventHandle(std::function<void(const lang::Value&)> notify)
{
    return lang::Value(lang::Function::closure([notify = std::move(notify)](const lang::Args& args) {
        notify(args.empty() ? lang::Value() : args[0]);
        return lang::Value();
    }));
}

Primitive Primitive::load(const std::string&, const std::string& name, int argc)
{
    Primitive primitive;
    const std::string key = primitiveKey(name, argc);
    const auto found = table().find(key);
    // A miss isn't fatal here; the empty primitive raises its error only when it is called.
    if (found == table().end()) {
        std::printf("Primitive not found : %s\n", key.c_str());
        std::fflush(stdout);
        return primitive;
    }
    primitive.body = found->second;
    return primitive;
}

lang::Value Primitive::operator()(const lang::Args& args) const
{
    if (!body) throw lang::TextError("Null Function Pointer");
    return body(args);
}

} // namespace zorvane::native
