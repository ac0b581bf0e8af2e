// The registry rows of the flying and falling enemies: the baby devil, the push enemy, the
// kamikaze and its hole.
#include "scripts/ScriptClasses.h"
#include "scripts/enemies/Design_267_267_KamikazeHoleBehavior.h"
#include "scripts/enemies/Design_269_269_KamikazeBehavior.h"
#include "scripts/enemies/Design_272_272.h"
#include "scripts/enemies/Design_329_329_BabyDevilBehavior.h"

namespace scripts {

void registerFlyingEnemyScripts()
{
    enemies::Design_329_329_BabyDevilBehavior::registerClass();
    enemies::Design_272_272::registerClass();
    enemies::Design_269_269_KamikazeBehavior::registerClass();
    enemies::Design_267_267_KamikazeHoleBehavior::registerClass();
}

} // namespace scripts
