/*
 * Picks the starting picture of an ice block from its destruction stage, once, in init.
 */
#include "scripts/winter/Design_205_205_IceBlockBehavior.h"

#include "zorvane/models/Actor.h"

namespace scripts::winter {

Design_205_205_IceBlockBehavior::Design_205_205_IceBlockBehavior(int placeholder, const zorvane::behavior::ScriptActorPtr& actor,
                                                                 const zorvane::lang::Value& engine)
    : GameActorScript(placeholder, actor, engine)
{
    nameMap["Actor"] = "actor";
    nameMap["DestructionStage"] = "_DestructionStage";
    nameMap["AlwaysActive"] = "_AlwaysActive";
}

void Design_205_205_IceBlockBehavior::init()
{
    auto a = ownActor();
    if (!a) return;
    if (_AlwaysActive) a->makeAlwaysSimulate(true);
    // Nothing here watches the field afterwards: a script that changes the stage later has to set
    // the matching animation too.
    a->setAnimation(_DestructionStage == "A" ? "A_Normal" : "B_Normal");
}

void Design_205_205_IceBlockBehavior::registerClass()
{
    using T = Design_205_205_IceBlockBehavior;
    // The two fields are listed so that they can be reached by name.
    auto b = actorClass<T>("Design_205_205_IceBlockBehavior");
    b ZV_FIELD(T, _DestructionStage) ZV_FIELD(T, _AlwaysActive);
    finishClass(b);
}

} // namespace scripts::winter
