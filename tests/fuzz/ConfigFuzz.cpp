// The configuration reader over arbitrary text: it either applies a record or raises an
// error, and never crashes, whatever the nesting, types or sections; the key bindings it
// names load or are traced.
#include "zorvane/Config.h"
#include "zorvane/Input.h"
#include "zorvane/lang/Trace.h"

#include <cstdint>
#include <exception>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        zorvane::lang::setTraceFunction(zorvane::lang::silentTraceFunction());
        return true;
    }();
    (void)quiet;
    try {
        zorvane::Config::loadFromString(std::string_view(reinterpret_cast<const char*>(data), size));
        // The "keys" section binds the input controls.
        zorvane::Input::loadInputConfig();
        zorvane::Input::resetStatics();
    } catch (const std::exception&) {
        // Refusing the text is the expected answer to most inputs.
    }
    return 0;
}
