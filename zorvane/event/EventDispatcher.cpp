#include "zorvane/event/EventDispatcher.h"

#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"

namespace zorvane::event {

void callListener(const lang::Value& listener, const lang::Args& args, Firer firer)
{
    try {
        if (!listener.isFunction()) throw lang::TextError("Null Function Pointer");
        listener.call(args);
    } catch (...) {
        // Whatever the listener threw: traced at the firer's place, and the caller goes on.
        const lang::SourcePosition position{DISPATCH_FILE, DISPATCH_LINE, firer.className, firer.operation};
        lang::traceException(lang::currentErrorText(), &position);
    }
}

void dispatch(Event& list, const lang::Args& args, Firer firer)
{
    if (list.length < 1) return;
    // Null for a list held outside a shared_ptr; such a list's owner keeps it for the call.
    std::shared_ptr<lang::Object> keepList = list.weak_from_this().lock();
    list._dispatchIndex = 0;
    while (list._dispatchIndex >= 0 && list._dispatchIndex < list.length &&
           static_cast<std::size_t>(list._dispatchIndex) < list.listeners.size()) {
        // A copy: the call may erase the entry, and with it the last owner of the function.
        const lang::Value listener = list.listeners[static_cast<std::size_t>(list._dispatchIndex)];
        callListener(listener, args, firer);
        ++list._dispatchIndex;
    }
}

} // namespace zorvane::event
