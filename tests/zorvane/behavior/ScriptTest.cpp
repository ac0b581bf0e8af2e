/*
 * Covers the parts of the script base that need no running game: name translation, the state of a
 * new script and the reset of the shared statics. Fake engine, actor and region objects stand in
 * for the real ones. The statics are shared by every script, so resetStatics is what keeps one
 * game's values from reaching the next.
 */
#include "zorvane/behavior/ActorScript.h"
#include "zorvane/behavior/SceneScript.h"
#include "zorvane/behavior/Script.h"

#include "support/ScriptDoubles.h"

#include <gtest/gtest.h>

namespace script_test {

using namespace zorvane;
using namespace zorvane::behavior;

TEST(Script, TranslatesDisplayNamesAndLeavesOtherNamesAlone)
{
    SceneScript script;
    script.nameMap["Minimum Speed"] = "_MinimumSpeed";
    EXPECT_EQ(script.toInternalName("Minimum Speed"), "_MinimumSpeed");
    EXPECT_EQ(script.toInternalName("_MinimumSpeed"), "_MinimumSpeed");
    EXPECT_EQ(script.toInternalName("Other"), "Other");
}

TEST(Script, StartsUnwatchedAndUninitialised)
{
    // The temporary pointer is the actor's only strong owner, so the actor is gone once this
    // statement ends.
    ActorScript script(std::make_shared<doubles::FakeActor>());
    EXPECT_FALSE(script.checkProperties);
    EXPECT_FALSE(script.scriptInit);
    EXPECT_TRUE(script.actor.expired()) << "the script does not keep its actor alive";
}

TEST(Script, ResetStaticsPutsBackTheStartValues)
{
    // Every static checked after the reset first gets a value other than its start value;
    // otherwise a reset that skipped one would go unnoticed.
    Script::engine = std::make_shared<doubles::FakeEngine>();
    Script::lastCreatedActor = std::make_shared<doubles::FakeActor>();
    Script::lastCreatedRegion = std::make_shared<doubles::FakeRegion>();
    Script::lastCreatedJoint = 1;
    Script::lastCreatedTerrainRegion = 1;
    Script::mpx = Script::mpy = Script::mrx = Script::mry = 5;
    Script::imageApiAutoscale = false;

    Script::resetStatics();
    EXPECT_FALSE(Script::engine);
    EXPECT_FALSE(Script::lastCreatedActor);
    EXPECT_FALSE(Script::lastCreatedRegion);
    EXPECT_TRUE(Script::lastCreatedJoint.isNull());
    EXPECT_TRUE(Script::lastCreatedTerrainRegion.isNull());
    EXPECT_EQ(Script::mpx + Script::mpy + Script::mrx + Script::mry, 0);
    EXPECT_TRUE(Script::imageApiAutoscale);
    EXPECT_EQ(Script::CHANNELS, 32);
}

} // namespace script_test
