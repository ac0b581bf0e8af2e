#pragma once

#include "zorvane/lang/Value.h"

#include <functional>
#include <string>

namespace zorvane::native {

using PrimitiveBody = std::function<lang::Value(const lang::Args&)>;

// The key a primitive is registered under: its name, "__" and its argument count, or "__MULT"
// for more than five arguments ("impact__1").
std::string primitiveKey(const std::string& name, int argc);

// Adds a primitive of a native library to the one table of the process. Native libraries call
// this from their registration entry points, which the program entry calls before any lookup.
void registerPrimitive(const std::string& library, const std::string& name, int argc, PrimitiveBody body);
// Empties the table (tests).
void clearPrimitives();

// The i-th argument as a text; "" when the caller gave fewer.
std::string textArgument(const lang::Args& args, std::size_t i);
// A primitive body that runs `action` and answers nothing.
PrimitiveBody answeringNothing(std::function<void(const lang::Args&)> action);
// A script function that hands its first argument (none when called without) to `notify`: the
// event handles that native libraries call with their payloads.
lang::Value eventHandle(std::function<void(const lang::Value&)> notify);

// A primitive as the script side keeps it: looked up once, then called. An empty one raises the
// TextError "Null Function Pointer" when called.
class Primitive {
public:
    Primitive() = default;

    // The registered primitive; when there is none, prints "Primitive not found : <key>" and a
    // line end and gives an empty one. The library name says where the script side looks; keys
    // carry no library prefix.
    static Primitive load(const std::string& library, const std::string& name, int argc);

    explicit operator bool() const { return static_cast<bool>(body); }
    lang::Value operator()(const lang::Args& args = {}) const;

private:
    PrimitiveBody body;
};

} // namespace zorvane::native
