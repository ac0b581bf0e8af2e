/*
 * Checks the table of script classes against the class registry and against a list of names kept
 * here by hand. Names from the table are looked up in the registry under the prefix "scripts.",
 * then instances are made with the arguments their kind takes and examined through the registry's
 * member access. Tests that go through the registry register the engine's classes and then the
 * scripts' before anything else, so each can run alone. Those that make every script also need a
 * loaded game, and are skipped if no sample pack can be made.
 */
#include "scripts/ScriptClasses.h"

#include "support/EngineHarness.h"

#include "zorvane/EngineClasses.h"
#include "zorvane/behavior/ActorScript.h"
#include "zorvane/behavior/SceneScript.h"
#include "zorvane/lang/ClassRegistry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace script_classes_test {

namespace {

// Every class of the game's logic, written out here apart from the table that registers them.
std::vector<std::string> expectedClasses()
{
    std::vector<std::string> names = {
        "Design_4_4_PlayerBehavior", "Design_5_5_OnScreenButton", "Design_71_71", "Design_380_380_LockBlockBehavior",
        "Design_41_41_SmartCamera", "Design_95_95_LayerOrderBehavior", "Design_11_11_LevelBehavior",
        "Design_386_386_KeyBehavior", "Design_370_370_CheckpointBehavior", "Design_185_185_ExitHoleMovement",
        "Design_182_182_CoinBehavior", "Design_62_62_LevelSelectSceneBehavior", "Design_58_58", "Design_59_59",
        "Design_60_60", "Design_166_166", "Design_181_181", "Design_260_260", "Design_48_48", "Design_368_368",
        "Design_77_77", "Design_17_17", "Design_223_223", "Design_6_6", "Design_229_229", "Design_297_297",
        "Design_93_93", "Design_79_79", "Design_352_352", "Design_348_348", "Design_316_316", "Design_295_295",
        "Design_35_35", "Design_305_305_EvilTwinBehavior", "Design_329_329_BabyDevilBehavior", "Design_272_272",
        "Design_269_269_KamikazeBehavior", "Design_267_267_KamikazeHoleBehavior", "Design_313_313_SpinnerBehavior",
        "Design_205_205_IceBlockBehavior", "Design_213_213_IceCanonBehavior", "Design_214_214_SnowBallBehavior",
        "Design_116_116_BackandForthHorizontally", "Design_298_298_BackandForthVertically", "Design_188_188",
        "Design_216_216_DieOnLeavingScreen", "Design_105_105_FollowPath", "Design_117_117", "Design_106_106",
        "Design_110_110_BossBehaviorHead", "Design_114_114_BossBehaviorArm", "Design_239_239_Boss02EyeBehavior",
        "Design_361_361", "Design_262_262_Boss03Behavior", "Design_274_274",
    };
    // Scene scripts: every scene id from 1 to 58 but 18, 23 and 44.
    for (int scene = 1; scene <= 58; ++scene) {
        // 58 ids less 3 leaves 55 scene scripts.
        if (scene != 18 && scene != 23 && scene != 44) names.push_back("SceneEvents_" + std::to_string(scene));
    }
    const int actorEvents[] = {
        // with logic of their own
        35, 47, 49, 88, 104, 133, 263, 265, 306, 313, 325, 349, 351, 398, 450, 456, 137, 139,
        // pop-in on scrolling into view, and at creation
        4, 9, 11, 13, 15, 27, 29, 31, 110, 217, 219, 221, 235, 239, 241, 298, 300, 302, 304, 365, 367, 369, 422, 424,
        426, 428, 55, 65, 67, 90, 155,
        // flags only
        167, 267,
        // empty
        0, 2, 7, 19, 23, 25, 33, 37, 39, 51, 57, 59, 61, 63, 69, 71, 76, 80, 82, 84, 86, 92, 94, 96, 98, 102, 106, 108,
        112, 114, 116, 118, 120, 122, 124, 129, 131, 135, 141, 143, 145, 147, 149, 151, 153, 157, 159, 161, 163, 165,
        169, 171, 173, 175, 177, 179, 181, 183, 185, 187, 189, 191, 197, 199, 207, 209, 213, 215, 223, 225, 229, 231,
        233, 237, 243, 245, 247, 249, 251, 261, 269, 271, 273, 275, 279, 281, 283, 292, 294, 296, 308, 310, 315, 317,
        319, 321, 323, 327, 329, 333, 335, 337, 339, 341, 343, 345, 347, 353, 355, 357, 359, 361, 363, 371, 373, 375,
        377, 379, 384, 386, 388, 390, 392, 394, 396, 400, 404, 406, 408, 410, 412, 414, 416, 418, 420, 430, 432, 434,
        436, 438, 440, 442, 444, 446, 448, 452, 454, 458, 460, 462, 464, 466, 468, 472, 474, 476, 478, 480, 482, 484,
        488, 490, 492, 494, 496, 498, 500, 502, 504, 508, 510, 512, 514, 516, 518, 595, 652, 654, 656, 658, 668, 670,
        673, 675, 677, 679, 681, 683, 685, 688,
    };
    // The grouping by content above is for the reader only. Every id becomes a name in the same
    // way, and the order of the list plays no part in the checks.
    for (int type : actorEvents) names.push_back("ActorEvents_" + std::to_string(type));
    return names;
}

} // namespace

TEST(ScriptClasses, EveryClassOfTheGameIsRegisteredByItsFullNameAndMakesItsKindOfScript)
{
    zorvane::registerEngineClasses();
    scripts::registerScriptClasses();
    const auto expected = expectedClasses();
    // 55 Design classes, 55 scene scripts and 241 actor event scripts make 351. Counting through a
    // set means that a name entered twice above leaves the count short instead of hiding a missing
    // one.
    EXPECT_EQ(std::set<std::string>(expected.begin(), expected.end()).size(), 351u);

    std::set<std::string> tabled;
    for (const auto& row : scripts::scriptClassNames()) tabled.insert(row.className);
    for (const std::string& name : expected) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(tabled.contains(name));
        const zorvane::lang::ClassInfo* info = zorvane::lang::ClassRegistry::get().find("scripts." + name);
        // A name that is not registered gives a null here, so the test has to stop before the
        // member checks use it.
        ASSERT_TRUE(info);
        EXPECT_TRUE(info->canCreate());
        EXPECT_TRUE(info->findMember("init"));
        EXPECT_TRUE(info->findMember("forwardMessage"));
    }
    // The loop shows that each expected name is in the table. Equal sizes then rule out extra
    // names in the table, so the two sets are the same.
    EXPECT_EQ(tabled.size(), expected.size());
}

// The engine makes an actor script with (0, actor, null) and a scene script with (0, null); what
// it gets must be a script of the kind the table says, or the behaviour stands in for nothing.
// Scripts look up the game's resources as they are made, so a game is loaded (the playground).
TEST(ScriptClasses, EachClassMakesAScriptOfTheKindItsRowSays)
{
    zorvane::registerEngineClasses();
    scripts::registerScriptClasses();
    // Held to the end of the test although nothing below uses it by name, because the scripts made
    // in the loop look up resources of the loaded game.
    auto game = zorvane::testsupport::EngineHarness::samplePack({.sceneID = 23});
    if (!game) GTEST_SKIP() << "this build makes no sample pack";
    for (const auto& row : scripts::scriptClassNames()) {
        SCOPED_TRACE(row.className);
        const zorvane::lang::ClassInfo* info = zorvane::lang::ClassRegistry::get().find("scripts." + row.className);
        ASSERT_TRUE(info);
        zorvane::lang::ObjectPtr made;
        // The assignment sits inside the check so that a constructor that throws is reported under
        // its class name. The pointer then stays null and the next line ends the test before the
        // casts.
        EXPECT_NO_THROW(made = row.scene ? info->create({0, zorvane::lang::Value()})
                                         : info->create({0, zorvane::lang::Value(), zorvane::lang::Value()}));
        ASSERT_TRUE(made);
        // Both casts are tried for each script, so one that is of neither kind, or of the wrong
        // kind, fails.
        const bool actorScript = std::dynamic_pointer_cast<zorvane::behavior::ActorScript>(made) != nullptr;
        const bool sceneScript = std::dynamic_pointer_cast<zorvane::behavior::SceneScript>(made) != nullptr;
        EXPECT_EQ(actorScript, !row.scene);
        EXPECT_EQ(sceneScript, row.scene);
        // The casts above look at the C++ type, while this asks for the base class recorded in the
        // registry. The two are declared separately and have to agree.
        EXPECT_TRUE(info->isSubclassOf(row.scene ? "com.zorvane.behavior.SceneScript" : "com.zorvane.behavior.ActorScript"));
    }
}

// Every flag of every event script, with or without logic, takes a value written by name by its
// truth: a fraction is cut toward zero, a text counts by the number it starts with, and an object
// that is no number is false.
TEST(ScriptClasses, EveryEventScriptsFlagWrittenByNameTakesTheTruthOfTheValue)
{
    using zorvane::lang::Value;
    zorvane::registerEngineClasses();
    scripts::registerScriptClasses();
    auto game = zorvane::testsupport::EngineHarness::samplePack({.sceneID = 23});
    if (!game) GTEST_SKIP() << "this build makes no sample pack";
    const auto object = std::make_shared<zorvane::lang::Object>();
    struct Case {
        Value written;
        bool flag;
    };
    // 0.5 is cut to 0 and so is false, while -1.5 is cut to -1 and is true. " -7x" starts with -7
    // after the space, so it is true; "true" and "yes" start with no number and are false.
    const Case cases[] = {{0.5, false},   {-1.5, true},     {2, true},        {"1", true},         {"true", false},
                          {"yes", false}, {" -7x", true},   {Value(), false}, {Value(object), false}};
    // Collects the classes that had at least one flag tested. Without it, a registry that listed
    // no members would let the loops pass with nothing checked.
    std::set<std::string> flagged;
    for (const auto& row : scripts::scriptClassNames()) {
        if (!row.className.starts_with("ActorEvents_")) continue;
        const zorvane::lang::ClassInfo* info = zorvane::lang::ClassRegistry::get().find("scripts." + row.className);
        ASSERT_TRUE(info) << row.className;
        const auto script = info->create({0, Value(), Value()});
        ASSERT_TRUE(script) << row.className;
        for (const std::string& name : info->memberNames()) {
            const zorvane::lang::MemberInfo* member = info->findMember(name);
            // Leaves out members that come from the base class, so only flags the event script
            // declares itself are tested. The first half covers a class without a base.
            const bool inherited = info->base() && info->base()->findMember(name);
            if (inherited || member->kind != zorvane::lang::MemberInfo::Kind::Data ||
                member->declaredType != Value::Kind::Bool) {
                continue;
            }
            flagged.insert(row.className);
            for (const Case& c : cases) {
                SCOPED_TRACE(row.className + "." + name + " = " + c.written.toString());
                // The opposite value goes in first, so a write that does nothing cannot pass. For
                // 0.5 the flag is set to true and must then read false.
                zorvane::lang::setMember(*script, name, !c.flag);
                zorvane::lang::setMember(*script, name, c.written);
                EXPECT_EQ(zorvane::lang::getMember(script, name), Value(c.flag));
            }
        }
    }
    // The coin flags, the pop-ins, the shard and the shot, the sinking blocks, the arm shuttles and
    // the breakable blocks are all among them.
    for (const char* className : {"ActorEvents_167", "ActorEvents_267", "ActorEvents_4", "ActorEvents_65", "ActorEvents_450",
                                  "ActorEvents_456", "ActorEvents_47", "ActorEvents_263", "ActorEvents_88",
                                  "ActorEvents_137", "ActorEvents_139", "ActorEvents_35", "ActorEvents_306"}) {
        EXPECT_TRUE(flagged.contains(className)) << className;
    }
}

TEST(ScriptClasses, AnEventScriptShowsAsItsClass)
{
    zorvane::registerEngineClasses();
    scripts::registerScriptClasses();
    const auto coin = zorvane::lang::createInstance("scripts.ActorEvents_167", {0, zorvane::lang::Value(), zorvane::lang::Value()});
    ASSERT_TRUE(coin);
    // The class is created by its full registered name but shows without the "scripts." prefix.
    EXPECT_EQ(zorvane::lang::Value(coin).toString(), "ActorEvents_167");
}

TEST(ScriptClasses, TheBehaviourNamesAreThoseOtherScriptsAddress)
{
    struct Case {
        const char* className;
        const char* behaviorName;
    };
    // A behaviour name cannot be worked out from its class name: Design_58_58 answers to
    // "LevelButtonBehavior", and the Boss02 eye has an underscore that its class lacks. The event
    // scripts listed here go by their class name.
    const Case cases[] = {
        {"Design_62_62_LevelSelectSceneBehavior", "LevelSelectSceneBehavior"}, {"Design_58_58", "LevelButtonBehavior"},
        {"Design_59_59", "PlayButtonBehavior"}, {"Design_60_60", "SceneSwitchBehavior"},
        {"Design_166_166", "CoinBoxBehavior"}, {"Design_181_181", "CoinPushButtonBehavior"},
        {"Design_260_260", "AudioToggleButton"}, {"Design_11_11_LevelBehavior", "LevelBehavior"},
        {"Design_239_239_Boss02EyeBehavior", "Boss02_EyeBehavior"}, {"ActorEvents_456", "ActorEvents_456"},
        {"Design_305_305_EvilTwinBehavior", "EvilTwinBehavior"}, {"SceneEvents_17", "SceneEvents_17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        // The comparison runs only for a matching row, so without this flag a class missing from
        // the table would pass unnoticed.
        bool found = false;
        for (const auto& row : scripts::scriptClassNames()) {
            if (row.className != c.className) continue;
            found = true;
            EXPECT_EQ(row.behaviorName, c.behaviorName);
        }
        EXPECT_TRUE(found);
    }
}

} // namespace script_classes_test
