/*
 * Makes and calls two kinds of callable value: a closure runs its body, a bound member runs invoke
 * on an object it holds only weakly. The bindsMember flag, set by bound, picks the path in call
 * and keeps sameAs from matching two separate closures.
 */
#include "zorvane/lang/Function.h"

#include "zorvane/lang/Object.h"

namespace zorvane::lang {

FunctionPtr Function::closure(Body body)
{
    auto f = std::make_shared<Function>();
    f->body = std::move(body);
    return f;
}

FunctionPtr Function::bound(const ObjectPtr& target, std::string member, std::function<Value(Object&, const Args&)> invoke)
{
    auto f = std::make_shared<Function>();
    f->invoke = std::move(invoke);
    f->boundTarget = target;
    f->boundIdentity = target.get();
    f->memberName = std::move(member);
    f->bindsMember = true;
    return f;
}

Value Function::call(const Args& args) const
{
    if (bindsMember) {
        // Keep the object alive for the duration of the call, which may drop the last owner.
        ObjectPtr target = boundTarget.lock();
        if (!target || !invoke) return Value();
        return invoke(*target, args);
    }
    // A closure made from an empty body answers null instead of raising std::bad_function_call.
    return body ? body(args) : Value();
}

bool Function::sameAs(const Function& other) const
{
    if (this == &other) return true;
    // A new object may get the address of one that is gone, so equal identities count only while
    // both targets are alive.
    return bindsMember && other.bindsMember && boundIdentity == other.boundIdentity && memberName == other.memberName &&
           !boundTarget.expired() && !other.boundTarget.expired();
}

} // namespace zorvane::lang
