// The registry rows of the winter enemies: the ice blocks' stage, the ice cannon and its snowball.
#include "scripts/ScriptClasses.h"
#include "scripts/winter/Design_205_205_IceBlockBehavior.h"
#include "scripts/winter/Design_213_213_IceCanonBehavior.h"
#include "scripts/winter/Design_214_214_SnowBallBehavior.h"

namespace scripts {

void registerWinterEnemyScripts()
{
    winter::Design_205_205_IceBlockBehavior::registerClass();
    winter::Design_213_213_IceCanonBehavior::registerClass();
    winter::Design_214_214_SnowBallBehavior::registerClass();
}

} // namespace scripts
