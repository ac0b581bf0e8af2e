#pragma once

#include "zorvane/lang/Value.h"

#include <functional>
#include <memory>
#include <string>

namespace zorvane::lang {

// A callable value: a closure, or an object's member operation bound to that object.
// A bound member does not keep its object alive (listener lists would otherwise keep dead
// actors and scripts in a cycle); calling it after the object is gone does nothing.
class Function {
public:
    using Body = std::function<Value(const Args&)>;

    static FunctionPtr closure(Body body);
    static FunctionPtr bound(const ObjectPtr& target, std::string member, std::function<Value(Object&, const Args&)> invoke);

    Value call(const Args& args = {}) const;

    bool isBound() const { return bindsMember; }
    // The bound object, or null for closures and for objects that are gone.
    ObjectPtr target() const { return boundTarget.lock(); }
    const std::string& member() const { return memberName; }

    // Two bound members are the same when they bind the same member of the same object.
    bool sameAs(const Function& other) const;

private:
    Body body;
    std::function<Value(Object&, const Args&)> invoke;
    std::weak_ptr<Object> boundTarget;
    const Object* boundIdentity = nullptr; // identity only; never dereferenced
    std::string memberName;
    bool bindsMember = false;
};

} // namespace zorvane::lang
