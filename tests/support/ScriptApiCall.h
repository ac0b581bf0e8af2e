#pragma once

#include "zorvane/behavior/BehaviorClasses.h"
#include "zorvane/behavior/SceneScript.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/Value.h"

#include <memory>
#include <string>

namespace zorvane::testsupport {

// Calls a member of the script API by name, as a game script does: through the class registry
// on a script instance, with the arguments as script values.
inline lang::Value callApi(const std::string& name, const lang::Args& args = {})
{
    static const bool registered = (behavior::registerBehaviorClasses(), true);
    (void)registered;
    auto script = std::make_shared<behavior::SceneScript>();
    lang::Value member = lang::getMember(script, name);
    if (!member.isFunction()) throw std::logic_error("the script API has no member " + name);
    return member.call(args);
}

// A callback that keeps the arguments of every call.
struct Recorder {
    std::vector<lang::Args> calls;
    lang::Value callback()
    {
        return lang::Function::closure([this](const lang::Args& args) {
            calls.push_back(args);
            return lang::Value();
        });
    }
};

} // namespace zorvane::testsupport
