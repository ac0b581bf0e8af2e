// The registry rows of the devices that act on the hero: push holes, teleport pads, mole holes
// and jump springs.
#include "scripts/devices/Design_223_223.h"
#include "scripts/devices/Design_229_229.h"
#include "scripts/devices/Design_297_297.h"
#include "scripts/devices/Design_93_93.h"
#include "scripts/ScriptClasses.h"

namespace scripts {

void registerHeroDeviceScripts()
{
    Design_223_223::registerClass();
    Design_229_229::registerClass();
    Design_297_297::registerClass();
    Design_93_93::registerClass();
}

} // namespace scripts
