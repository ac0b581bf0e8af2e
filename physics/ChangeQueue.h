#pragma once

#include <box2d/box2d.h>

#include <deque>
#include <functional>

namespace physics {

// Destroying a body or fixture, disabling or pooling a body and changing its type end its
// touching contacts, and the library calls the owners' end handlers while it walks the contact
// lists it is taking apart. A second such change from inside a handler would free what that
// walk reaches next, so the World opens a Scope around each of them; a change asked for while
// a scope is open waits here and is made, in the order asked, when the outermost scope closes.
class ChangeQueue {
public:
    class Scope {
    public:
        // body: the body this change works on; null for the step's window pass.
        Scope(ChangeQueue& queue, b2Body* body);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ChangeQueue& queue;
        b2Body* previous;
    };

    bool busy() const { return depth > 0; }
    // Whether a change in progress works on this body: it takes no new fixture or joint then.
    bool isChanging(const b2Body* body) const { return body != nullptr && body == changing; }

    // Keeps the change for later when a scope is open and says so; otherwise returns false and
    // the caller makes the change now. `body` is the body the change acts on (a fixture's body
    // for a fixture), `object` the body or fixture itself.
    bool deferWhileBusy(const b2Body* body, const void* object, std::function<void()> change);
    // The body or fixture has just been destroyed: its waiting changes, and for a body those of
    // its fixtures, are dropped. Compares addresses only.
    void forget(const void* object);

private:
    struct Pending {
        const b2Body* body;
        const void* object;
        std::function<void()> change;
    };
    std::deque<Pending> pending;
    int depth = 0;
    bool draining = false;
    b2Body* changing = nullptr; // owned by the library's world; only while its change runs

    void drain();
};

} // namespace physics
