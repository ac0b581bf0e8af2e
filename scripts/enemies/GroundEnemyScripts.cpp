// The registry rows of the ground enemies: the moving spike, the evil twin and the spinner.
#include "scripts/ScriptClasses.h"
#include "scripts/enemies/Design_305_305_EvilTwinBehavior.h"
#include "scripts/enemies/Design_313_313_SpinnerBehavior.h"
#include "scripts/enemies/Design_35_35.h"

namespace scripts {

void registerGroundEnemyScripts()
{
    enemies::Design_35_35::registerClass();
    enemies::Design_305_305_EvilTwinBehavior::registerClass();
    enemies::Design_313_313_SpinnerBehavior::registerClass();
}

} // namespace scripts
