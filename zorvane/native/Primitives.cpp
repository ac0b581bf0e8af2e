#include "zorvane/native/Primitives.h"

#include "zorvane/lang/TextError.h"

#include <cstdio>
#include <map>

namespace zorvane::native {

namespace {

// Filled by the native libraries' registration at start-up, read afterwards.
std::map<std::string, PrimitiveBody>& table()
{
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
    table()[primitiveKey(name, argc)] = std::move(body);
}

void clearPrimitives() { table().clear(); }

Primitive Primitive::load(const std::string&, const std::string& name, int argc)
{
    Primitive primitive;
    const std::string key = primitiveKey(name, argc);
    const auto found = table().find(key);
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
