#pragma once

#include "scripts/ScriptFrame.h"

#include <string>

namespace scripts {

// A coloured key. When the level controller tells it that the hero took it (`KeyHIT`), it
// hands the key, once, to every live lock block of its colour; the lock opens on its next tap.
class Design_386_386_KeyBehavior : public GameActorScript {
public:
    Design_386_386_KeyBehavior(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine)
        : GameActorScript(placeholder, actor, engine)
    {
        nameMap["HitPlayer"] = "_HitPlayer";
        nameMap["ColorOfSelf"] = "_ColorOfSelf";
    }

    bool _HitPlayer = false;
    std::string _ColorOfSelf;

    void init() override {}
    void _customEvent_KeyHIT();

    static void registerClass();
};

} // namespace scripts
