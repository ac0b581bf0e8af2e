/*
 * Checks the text format for behaviours, from source text to the values the engine holds after
 * loading. loadScene parses the GAME and SCENE texts, writes them as data files and has the engine
 * load them; the two tests after it look up templates and attached values by behaviour and field
 * id. The refusal test goes no further than the parser: firstError adds a few lines to GAME and
 * returns the first message, which must match in text, file name and line number. The last test
 * reads a whole folder of sources, because a scene value can name a scene from another file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "support/TemporaryFolder.h"
#include "support/data/AssetFolder.h"
#include "tools/builder/SampleSource.h"
#include "zorvane/Data.h"
#include "zorvane/io/DataView.h"
#include "zorvane/lang/ValueMap.h"
#include "zorvane/models/GameModel.h"
#include "zorvane/models/Scene.h"
#include "zorvane/models/actor/ActorType.h"

namespace behavior_source_test {

namespace {

using namespace tools::builder;
using zorvane::lang::Value;

// A behaviour with a field of every kind the engine converts, on a type and in a scene.
constexpr const char* GAME = R"(
group 5 Goals
sprite 2 Hero
animation 2 0 Walking frame=16x16
actortype 3 Hero sprite=2
sound 9 Jump tone=660
font 8 Score
behavior 4 Design_4_4_PlayerBehavior name=PlayerBehavior
field Design_4_4_PlayerBehavior _Speed number 8
field Design_4_4_PlayerBehavior _Lives int 3 label="Lives left" hidden=true
field Design_4_4_PlayerBehavior _Active bool
field Design_4_4_PlayerBehavior _MovingAnimation animation
field Design_4_4_PlayerBehavior "Main Menu?" boolean false
field Design_4_4_PlayerBehavior _Path list
field Design_4_4_PlayerBehavior _Table map
field Design_4_4_PlayerBehavior _Tint color
field Design_4_4_PlayerBehavior _Group actorgroup
field Design_4_4_PlayerBehavior _Sound sound
field Design_4_4_PlayerBehavior _Type actortype
field Design_4_4_PlayerBehavior _Font font
field Design_4_4_PlayerBehavior _Scene scene
field Design_4_4_PlayerBehavior _Other actor
field Design_4_4_PlayerBehavior _Area region
field Design_4_4_PlayerBehavior _Points list
behavior 96 ActorEvents_96 event=true
behavior 11 Design_11_11_LevelBehavior name=LevelBehavior kind=scene
field Design_11_11_LevelBehavior _Winter bool false
behavior 28 SceneEvents_28 kind=scene
attach 3 Design_4_4_PlayerBehavior _Speed=8 _MovingAnimation=Walking "Main Menu?"=true
attach 3 Design_4_4_PlayerBehavior _Path=[1, 2.5, "a b", [x, y], texts[007]]
attach 3 ActorEvents_96
)";

// Actor 7 refers to region 0 before the line that declares it, so region references can only be
// settled once the whole scene text is read. The _Table value also shows that an open bracket
// carries a value over several lines.
constexpr const char* SCENE = R"(
scene 1 Level size=96x64
layer 0 Main
actor 7 Hero 10 20
actor 8 Hero 40 20
attach scene Design_11_11_LevelBehavior _Winter=true
attach scene SceneEvents_28
attach 7 Design_4_4_PlayerBehavior _Speed=12 _Table={
    Level_001: "1,0",
    nested: {deep: floats[0.5, 2]},
    list: [true, ints[1, 2]]
  }
attach 7 Design_4_4_PlayerBehavior _Tint=#80ff0000 _Group=Goals _Sound=Jump _Type=3 _Font=Score _Scene=1 _Other=8 _Area=0
region 0 Goal 0 0 32x32
)";

// The game and scene texts written as data files into `folder`, the scene loaded by the engine.
zorvane::models::Scene& loadScene(testdata::AssetFolder& folder)
{
    Game game;
    std::string error;
    // EXPECT is used because the ASSERT macros return without a value, which a function that
    // returns a reference cannot do. A parse error is therefore reported here and the test carries
    // on.
    EXPECT_TRUE(readGameSource(game, GAME, "game.txt", error)) << error;
    EXPECT_TRUE(readSceneSource(game, SCENE, "scene-1.txt", error)) << error;
    folder.writeData(game);
    folder.writeScene(game.scenes.at(0));
    // The files must be written before loadScenes and load read them. The returned reference
    // points into the engine's shared GameModel, not into the folder object or the local game.
    auto& model = zorvane::models::GameModel::get();
    model.loadScenes();
    auto& scene = *model.scenes.at(1);
    scene.load();
    return scene;
}

// Looks a value up by ids, which the engine keys as decimal text. A field's id is its place among
// the behaviour's field lines in GAME, counted from 0: _Speed is 0, "Main Menu?" is 4 and _Area is
// 14. A behaviour that is absent gives a descriptive text instead of a crash, so the failed
// comparison names it.
Value valueOf(const zorvane::io::BehaviorValues& values, int behaviour, int attribute)
{
    auto found = values.find(std::to_string(behaviour));
    if (found == values.end()) return Value("no behaviour " + std::to_string(behaviour));
    return found->second->values->get(std::to_string(attribute));
}

TEST(BehaviorSource, DefinitionsReadBackAsTemplatesWithTypedDefaults)
{
    testdata::AssetFolder folder;
    loadScene(folder);
    auto player = zorvane::Data::get().behaviors.get(4);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->name, "PlayerBehavior");
    // The source gives the bare class name; the "scripts." prefix is added on the way to the
    // engine.
    EXPECT_EQ(player->classname, "scripts.Design_4_4_PlayerBehavior");
    EXPECT_EQ(player->type, "actor");
    EXPECT_EQ(player->attributes.at("0")->fieldName, "_Speed");
    // A "number" field holds a double even when its default is written as the whole number 8,
    // while the "int" field below keeps 3 as an integer.
    EXPECT_TRUE(player->attributes.at("0")->value.isDouble());
    EXPECT_EQ(player->attributes.at("0")->value, Value(8.0));
    EXPECT_EQ(player->attributes.at("1")->value, Value(3));
    EXPECT_EQ(player->attributes.at("1")->fullName, "Lives left");
    EXPECT_TRUE(player->attributes.at("1")->hidden);
    EXPECT_TRUE(player->attributes.at("2")->value.isNull()); // no default given
    EXPECT_EQ(player->attributes.at("4")->fieldName, "Main Menu?");
    EXPECT_EQ(player->attributes.at("4")->type, "boolean");
    auto events = zorvane::Data::get().behaviors.get(96);
    ASSERT_TRUE(events);
    EXPECT_TRUE(events->isEvent);
    EXPECT_EQ(zorvane::Data::get().behaviors.get(11)->type, "scene");
}

TEST(BehaviorSource, AttachedValuesOfEveryKindReadBackThroughTheEngine)
{
    testdata::AssetFolder folder;
    auto& scene = loadScene(folder);
    auto type = std::dynamic_pointer_cast<zorvane::models::actor::ActorType>(zorvane::Data::get().resources.get(3));
    ASSERT_TRUE(type);
    const auto& typeValues = type->behaviorValues;
    // GAME attaches behaviour 4 to this type on two lines, and their values end up in one set:
    // _Speed comes from the first line and _Path from the second.
    EXPECT_EQ(valueOf(typeValues, 4, 0), Value(8.0));
    EXPECT_EQ(valueOf(typeValues, 4, 3), Value("Walking"));
    EXPECT_EQ(valueOf(typeValues, 4, 4), Value(true));
    EXPECT_EQ(typeValues.count("96"), 1u); // the event script, through the type's event id
    const Value path = valueOf(typeValues, 4, 5);
    ASSERT_TRUE(path.isList());
    ASSERT_EQ(path.list()->size(), 5u);
    EXPECT_EQ(path.list()->at(0), Value(1));
    // Numbers in an untyped list take their type from how they are written: 1 stays an integer and
    // 2.5 becomes a double.
    EXPECT_EQ(path.list()->at(1), Value(2.5));
    EXPECT_EQ(path.list()->at(2), Value("a b"));
    // Lists inside the list stay the file's lists, not arrays.
    const auto inner = path.list()->at(3).as<zorvane::io::DataList>();
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->get(1), Value("y"));
    const auto texts = path.list()->at(4).as<zorvane::io::DataList>();
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->type, "MbsStringList");
    // Inside texts[...] an item stays text, so 007 keeps its zeros instead of turning into the
    // number 7.
    EXPECT_EQ(texts->get(0), Value("007"));

    // Actor 7 has values of its own laid over a copy of its type's; actor 8 has none.
    const auto& placed = scene.actors.at(7);
    ASSERT_TRUE(placed.isCustomized && placed.behaviorValues);
    const auto& own = *placed.behaviorValues;
    // The scene's 12 replaces the type's 8 for _Speed, while _MovingAnimation, which the scene
    // does not mention, still has the type's value.
    EXPECT_EQ(valueOf(own, 4, 0), Value(12.0));
    EXPECT_EQ(valueOf(own, 4, 3), Value("Walking"));
    EXPECT_EQ(own.count("96"), 1u);
    const Value table = valueOf(own, 4, 6);
    ASSERT_TRUE(table.isMap());
    // The quotes keep "1,0" as one text; without them the comma would end the entry.
    EXPECT_EQ(table.map()->get("Level_001"), Value("1,0"));
    const auto deep = table.map()->get("nested").map()->get("deep").as<zorvane::io::DataList>();
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->type, "MbsFloatList");
    // The 2 is written without a fraction but reads back as a double, because the floats[...]
    // prefix sets the type for the whole list.
    EXPECT_EQ(deep->get(1), Value(2.0));
    const Value list = table.map()->get("list");
    ASSERT_TRUE(list.isList());
    const auto second = list.list()->at(1).as<zorvane::io::DataList>();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->get(0), Value(1));
    // The colour 0x80FF0000 is above the largest int32_t, so it is stored as the negative number
    // with the same bits, and the expected value needs the cast.
    EXPECT_EQ(valueOf(own, 4, 7), Value(static_cast<int32_t>(0x80FF0000u)));
    // References given by name are stored as ids: Goals becomes 5, Jump becomes 9 and Score
    // becomes 8. An animation differs, since _MovingAnimation above keeps its name as text.
    EXPECT_EQ(valueOf(own, 4, 8), Value(5));
    EXPECT_EQ(valueOf(own, 4, 9), Value(9));
    EXPECT_EQ(valueOf(own, 4, 10), Value(3));
    EXPECT_EQ(valueOf(own, 4, 11), Value(8));
    EXPECT_EQ(valueOf(own, 4, 12), Value(1));
    EXPECT_EQ(valueOf(own, 4, 13), Value(8));
    EXPECT_EQ(valueOf(own, 4, 14), Value(0));
    EXPECT_FALSE(scene.actors.at(8).isCustomized);

    EXPECT_EQ(valueOf(scene.behaviorValues, 11, 0), Value(true));
    std::vector<std::string> order;
    for (const auto& [key, instance] : scene.behaviorValues) order.push_back(key);
    EXPECT_EQ(order, (std::vector<std::string>{"11", "28"})); // the order they were listed in
}

// The game text above, then `scene` as "scene-1.txt": the first error, or "".
std::string firstError(const std::string& game, const std::string& scene)
{
    // The extra game lines are joined to GAME in one text, so they see its definitions and their
    // line numbers carry on from it. An empty scene text skips the scene parser altogether.
    Game g;
    std::string error;
    if (!readGameSource(g, std::string(GAME) + game, "game.txt", error)) return error;
    if (!scene.empty() && !readSceneSource(g, scene, "scene-1.txt", error)) return error;
    return "";
}

TEST(BehaviorSource, RefusesValuesThatDoNotFitTheirFieldOrPlace)
{
    const int END = static_cast<int>(std::count(GAME, GAME + std::strlen(GAME), '\n')) + 1; // the first line after GAME
    auto at = [END](int line, const std::string& message) { return "game.txt:" + std::to_string(END + line) + ": " + message; };
    struct Case {
        std::string game;
        std::string scene;
        std::string message;
    };
    const std::string header = "scene 1 L\nlayer 0 Main\nactor 7 Hero 0 0\n";
    // The cases start from what GAME already attached to type 3, which is why a lone _Speed=9
    // counts as given twice and why ActorEvents_96 cannot be attached again. Ids are ordered as
    // text, so Late with id 6 would come before 96 because "6" sorts before "9". An unclosed
    // bracket is reported on the line where the value starts, not where the text runs out.
    const Case cases[] = {
        {"attach 3 Design_4_4_PlayerBehavior _Lives=fast\n", "", at(0, "bad value for _Lives \"fast\"")},
        {"attach 3 Design_4_4_PlayerBehavior _Lives=nan\n", "", at(0, "bad value for _Lives \"nan\"")},
        {"attach 3 Design_4_4_PlayerBehavior _Active=yes\n", "", at(0, "bad value for _Active \"yes\" (true or false)")},
        {"attach 3 Design_4_4_PlayerBehavior _Points=3\n", "", at(0, "_Points is a list: write [ ... ]")},
        {"attach 3 Design_4_4_PlayerBehavior _Table=[1]\n", "", at(0, "_Table is a map: write { ... }")},
        {"attach 3 Design_4_4_PlayerBehavior _Table={a: 1, a: 2}\n", "", at(0, "bad value for _Table: the key \"a\" is given twice")},
        {"attach 3 Design_4_4_PlayerBehavior _Points=[1, inf]\n", "", at(0, "bad value for _Points \"inf\" (numbers are finite)")},
        {"attach 3 Design_4_4_PlayerBehavior _Points=[ints[1, 2.5]]\n", "", at(0, "bad value for _Points: \"2.5\" does not fit a list of ints")},
        {"attach 3 Design_4_4_PlayerBehavior _Sound=Boom\n", "", at(0, "no sound named \"Boom\"")},
        {"attach 3 Design_4_4_PlayerBehavior _Type=9\n", "", at(0, "no actor type 9")},
        {"attach 3 Design_4_4_PlayerBehavior _Group=Nobody\n", "", at(0, "no group named \"Nobody\"")},
        {"attach 3 Design_4_4_PlayerBehavior _Jump=1\n", "", at(0, "Design_4_4_PlayerBehavior has no field \"_Jump\"")},
        {"attach 3 Design_4_4_PlayerBehavior _Speed=9\n", "", at(0, "the value of _Speed is given twice")},
        {"attach 3 Design_9\n", "", at(0, "unknown behaviour \"Design_9\"")},
        {"attach 3 Design_11_11_LevelBehavior\n", "", at(0, "Design_11_11_LevelBehavior is a scene behaviour")},
        {"attach 3 ActorEvents_96\n", "", at(0, "actor type 3 already has the event script ActorEvents_96")},
        {"behavior 97 ActorEvents_97 event=true\nattach 3 ActorEvents_97 _x=1\n", "", at(1, "an event script takes no values")},
        {"behavior 4 Again\n", "", at(0, "duplicate behaviour 4")},
        {"behavior 5 ActorEvents_96\n", "", at(0, "duplicate behaviour class \"ActorEvents_96\"")},
        {"field Design_4_4_PlayerBehavior _Speed int\n", "", at(0, "duplicate field \"_Speed\"")},
        {"field Design_4_4_PlayerBehavior _Odd vector\n", "", at(0, "unknown attribute type \"vector\"")},
        {"behavior 6 Late\nattach 3 Late\n", "", at(1, "Late (id 6) would start before ActorEvents_96 (id 96): behaviours start in the text order of their ids")},
        {"field Design_4_4_PlayerBehavior _Deep list [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]\n", "",
         at(0, "bad value for _Deep: lists and maps nest at most 32 deep")},
        {"attach 3 Design_4_4_PlayerBehavior _Points=[1,\n 2\n", "", at(0, "a bracket is not closed")},
        {"attach 3 Design_4_4_PlayerBehavior _MovingAnimation=\"Walk\n", "", at(0, "a quoted text is not closed on its line")},
        {"", header + "attach 7 Design_4_4_PlayerBehavior _Other=12\n", "scene-1.txt:4: no actor 12 in this scene"},
        {"", header + "attach 7 Design_4_4_PlayerBehavior _Area=1\n", "scene-1.txt:4: no region 1 in this scene"},
        {"", header + "attach 9 Design_4_4_PlayerBehavior _Speed=1\n", "scene-1.txt:4: no actor 9 placed above"},
        {"", header + "attach 7 ActorEvents_96\n", "scene-1.txt:4: an event script belongs to an actor type or a scene, not to actor 7"},
        {"", header + "attach scene SceneEvents_28\nattach scene Design_11_11_LevelBehavior\n",
         "scene-1.txt:5: Design_11_11_LevelBehavior (id 11) would start before SceneEvents_28 (id 28): behaviours start in the text order of their ids"},
        {"", header + "attach scene Design_4_4_PlayerBehavior\n", "scene-1.txt:4: Design_4_4_PlayerBehavior is an actor behaviour"},
    };
    for (const Case& c : cases) {
        // The trace prints the added lines, since many cases differ in a single value and the
        // expected message alone may not tell which one failed.
        SCOPED_TRACE(c.game + c.scene);
        EXPECT_EQ(firstError(c.game, c.scene), c.message);
    }
}

TEST(BehaviorSource, ASceneValueMustNameASceneOfTheSources)
{
    zorvane::testsupport::TemporaryFolder sources;
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the sources are read. Opening it again empties the file, which lets the second write
    // replace the first.
    auto write = [&](const char* name, const std::string& text) { std::ofstream(sources.path() / name) << text; };
    write("game.txt", GAME);
    write("scene-1.txt", SCENE);
    write("scene-2.txt", "scene 2 Other\nlayer 0 Main\nactor 1 Hero 0 0\nattach 1 Design_4_4_PlayerBehavior _Scene=99\n");
    std::string error;
    EXPECT_FALSE(readSampleSources(sources.path(), error));
    EXPECT_EQ(error, (sources.path() / "scene-2.txt").string() + ":4: no scene 99");

    // Scene 1 is defined in the other file, so this passes only if a scene value is checked
    // against the scenes of the whole folder.
    write("scene-2.txt", "scene 2 Other\nlayer 0 Main\nactor 1 Hero 0 0\nattach 1 Design_4_4_PlayerBehavior _Scene=1\n");
    EXPECT_TRUE(readSampleSources(sources.path(), error)) << error;
}

} // namespace

} // namespace behavior_source_test
