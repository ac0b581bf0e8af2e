// The registry rows of the back-and-forth movers, the path followers and the screen-exit recycler.
#include "scripts/ScriptClasses.h"
#include "scripts/movers/BackAndForth.h"
#include "scripts/movers/Design_216_216_DieOnLeavingScreen.h"
#include "scripts/movers/FollowPath.h"

namespace scripts {

void registerMoverScripts()
{
    movers::registerBackAndForthMovers();
    movers::Design_216_216_DieOnLeavingScreen::registerClass();
    movers::registerFollowPaths();
}

} // namespace scripts
