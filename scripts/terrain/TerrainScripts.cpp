// The registry rows of the tappable terrain devices and the breakable, shaking and sinking blocks.
#include "scripts/ScriptClasses.h"
#include "scripts/terrain/ActorEvents_104.h"
#include "scripts/terrain/BreakableBlock.h"
#include "scripts/terrain/Design_295_295.h"
#include "scripts/terrain/Design_316_316.h"
#include "scripts/terrain/Design_348_348.h"
#include "scripts/terrain/Design_352_352.h"
#include "scripts/terrain/Design_79_79.h"
#include "scripts/terrain/EyeArenaBurst.h"
#include "scripts/terrain/IceBreakable.h"
#include "scripts/terrain/Projectile.h"
#include "scripts/terrain/SinkingBlocks.h"

namespace scripts {

// Scripts with a class of their own are registered through registerClass, table-driven ones
// through a function for the whole family. The sinking blocks and the projectiles add one
// "ActorEvents_" class for each row, for example ActorEvents_450 and ActorEvents_456, so a new row
// in those tables needs no line here, while a new single script does.
void registerTerrainScripts()
{
    terrain::Design_79_79::registerClass();
    terrain::Design_352_352::registerClass();
    terrain::Design_348_348::registerClass();
    terrain::Design_316_316::registerClass();
    terrain::Design_295_295::registerClass();
    terrain::registerBreakableBlocks();
    terrain::registerIceBreakables();
    terrain::ActorEvents_104::registerClass();
    terrain::registerSinkingBlocks();
    terrain::registerProjectiles();
    terrain::ActorEvents_349::registerClass();
    terrain::ActorEvents_351::registerClass();
}

} // namespace scripts
