#pragma once

#include "scripts/frontend/MenuSupport.h"

#include "zorvane/lang/ValueMap.h"
#include "zorvane/models/Actor.h"

#include <memory>

namespace scripts::winter {

// One life of an actor: from its creation, or its return from the pool, to its death or its
// recycling. The pool hands out the same actor object again, so a plain reference cannot tell
// the snowball or puff a script made from the one the pool made of it for someone else since.
// The engine gives an actor a fresh registry of its own values at each start, so the registry
// held at the start names the life.
class ActorLife {
public:
    ActorLife() = default;
    explicit ActorLife(const menu::ActorRef& actor) : actor(actor), registry(actor ? actor->registry : nullptr) {}

    // The actor while this life lasts; null once it is dead, dying or recycled, and after it
    // has come back from the pool as another.
    menu::ActorRef get() const
    {
        auto a = actor.lock();
        if (!a || !a->isAlive() || !a->registry || a->registry != registry.lock()) return nullptr;
        return a;
    }

private:
    std::weak_ptr<zorvane::models::Actor> actor;
    std::weak_ptr<zorvane::lang::ValueMap> registry;
};

} // namespace scripts::winter
