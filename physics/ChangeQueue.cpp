#include "physics/ChangeQueue.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace physics {

ChangeQueue::Scope::Scope(ChangeQueue& queue, b2Body* body) : queue(queue), previous(queue.changing) {
    queue.depth += 1;
    queue.changing = body;
}

ChangeQueue::Scope::~Scope() {
    assert(queue.depth > 0);
    queue.depth -= 1;
    queue.changing = previous;
    if (queue.depth == 0) queue.drain();
}

bool ChangeQueue::deferWhileBusy(const b2Body* body, const void* object, std::function<void()> change) {
    if (!busy()) return false;
    pending.push_back({body, object, std::move(change)});
    return true;
}

void ChangeQueue::forget(const void* object) {
    std::erase_if(pending, [object](const Pending& p) { return p.body == object || p.object == object; });
}

// Each change opens its own scope, so what its handlers ask for joins the end of the queue;
// the loop (not a nested drain) makes it, keeping the stack flat however long the chain.
void ChangeQueue::drain() {
    if (draining) return;
    draining = true;
    while (!pending.empty()) {
        Pending next = std::move(pending.front());
        pending.pop_front();
        next.change();
    }
    draining = false;
}

} // namespace physics
