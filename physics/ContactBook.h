#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace physics {

// Turns the library's contact reports into bookkeeping on the owners: every contact that
// starts touching gets a fresh key and is filed in both owners' tables; a contact between a
// region and an actor makes the actor enter or leave the region instead. Nothing reaches
// scripts from here: records are built and dispatched later, outside the step.
class ContactBook : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    // The key the contact got when it began touching; -1 for a contact that is not touching.
    int keyOf(const b2Contact* contact) const;

    // A body the camera window enables again has no contacts in the step that enables it: the
    // library would make them at once, so each of them is switched off for that step and
    // begins in the next one. Called before each step with that step's bodies (not owned;
    // the list lives until the next call).
    void holdBackContactsOf(const std::vector<b2Body*>& reactivated);
    void stepEnded();

    // The next key. Never reset, also not between scenes; wraps around after 2^32 contacts.
    static uint32_t KEY_LOCK;

private:
    // The library reuses contact memory, so the pointer is only a key while the contact
    // touches: the entry is made at its begin and dropped at its end.
    std::unordered_map<const b2Contact*, int> keys;
    const std::vector<b2Body*>* fresh = nullptr;
    // Contacts whose begin waits; true once the step that held them is over.
    std::unordered_map<b2Contact*, bool> heldBack;

    bool touchesFresh(const b2Contact* contact) const;
    void begin(b2Contact* contact);
};

} // namespace physics
