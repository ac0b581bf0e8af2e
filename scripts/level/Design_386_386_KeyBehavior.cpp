/*
 * Finds the lock type for the key's colour in a small table and sets `_HaveKey` on the blocks of
 * that type that are alive at that moment; a block created afterwards gets nothing from this key.
 */
#include "scripts/level/Design_386_386_KeyBehavior.h"

#include "scripts/frontend/MenuSupport.h"

namespace scripts {

using zorvane::lang::Value;

void Design_386_386_KeyBehavior::_customEvent_KeyHIT()
{
    if (_HitPlayer) return;
    // Set before the lookup, so a key whose colour is not in the table is spent as well.
    _HitPlayer = true;
    struct Lock {
        const char* colour;
        int type;
    };
    constexpr Lock locks[] = {{"Green", 675}, {"Yellow", 683}, {"Red", 685}};
    for (const Lock& lock : locks) {
        if (_ColorOfSelf != lock.colour) continue;
        for (const auto& block : menu::liveActorsOfType(lock.type)) block->setValue("LockBlockBehavior", "_HaveKey", Value(true));
        return;
    }
}

void Design_386_386_KeyBehavior::registerClass()
{
    using T = Design_386_386_KeyBehavior;
    auto b = actorClass<T>("Design_386_386_KeyBehavior");
    b ZV_FIELD(T, _HitPlayer) ZV_FIELD(T, _ColorOfSelf) ZV_METHOD(T, _customEvent_KeyHIT);
    finishClass(b);
}

} // namespace scripts
