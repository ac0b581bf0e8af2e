/*
 * Fills builder structs in memory, turns them into MBS bytes with functions such as gameFile,
 * resourceFile and sceneFile, and reads the bytes back through the engine's typed views. No file
 * on disk is needed, because openMbs works on the bytes directly. The views are read in sequence:
 * each getNextObject or readObject call moves on by one element, so the order of the calls in a
 * test is part of what it checks. The first test stands apart and compares the writer's raw output
 * with a fixed byte list.
 */
#include <gtest/gtest.h>

#include <limits>

#include "mbs/io/MbsReader.h"
#include "mbs/io/MbsWriter.h"
#include "tools/builder/DataFiles.h"
#include "zorvane/io/mbs/AllViews.h"
#include "zorvane/lang/ValueMap.h"
#include "support/MbsFiles.h"

namespace data_files_test {

namespace {

using namespace tools::builder;
namespace views = zorvane::io::mbs;

using testing_support::openMbs;
using testing_support::rootList;

TEST(DataFiles, WriteTheStringRootExampleByteForByte)
{
    mbs::io::MbsWriter writer(views::Typedefs::get());
    writer.setRoot(std::string("hi"));
    // The bytes are written out here instead of being read back, because a mistake shared by
    // writer and reader would cancel out in a round trip.
    const std::vector<uint8_t> expected = {0x00, 0x00, 0x00, 0x02, 0xAF, 0x92, 0x90, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00,
                                           0x00, 0x00, 0x18, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                           0x00, 0x01, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00, 0x02, 0x68, 0x69};
    EXPECT_EQ(writer.toBytes(), expected);
}

TEST(DataFiles, GameFileKeepsAtlasesGroupsAndNestedGameAttributes)
{
    Game game;
    game.atlases.push_back({.id = 4, .name = "World", .members = {1, 2}, .allScenes = true});
    game.groups.push_back({.id = 3, .name = "Players"});
    game.cgroups.push_back({.group1 = 3, .group2 = 4});
    game.shapes.push_back({.id = 0, .points = {{0, 0}, {32, 0}, {32, 32}}});
    auto inner = std::make_shared<zorvane::lang::ValueMap>();
    inner->set("deep", 2.5);
    // One list mixes an integer, a text and a bool, so each element has to carry its own type in
    // the file.
    auto list = std::make_shared<zorvane::lang::List>(zorvane::lang::List{Value(1), Value("two"), Value(true)});
    game.gameAttributes = {{"Score", Value(7)}, {"Names", Value(list)}, {"Nested", Value(inner)}};

    auto reader = openMbs(gameFile(game));
    auto root = mbs::io::viewOf<views::game::MbsGame>(reader->getRoot());
    ASSERT_TRUE(root);
    auto& atlases = root->getAtlases();
    ASSERT_EQ(atlases.length(), 1);
    auto& atlas = atlases.getNextObject();
    EXPECT_EQ(atlas.getName(), "World");
    EXPECT_TRUE(atlas.getAllScenes());
    EXPECT_EQ(atlas.getMembers().length(), 2);
    EXPECT_EQ(root->getGroups().getNextObject().getName(), "Players");
    EXPECT_EQ(root->getCgroups().getNextObject().getGroup2(), 4);
    EXPECT_EQ(root->getShapes().getNextObject().getPoints().length(), 3);

    // The attributes come back in the order they were given, so the three getNextObject calls
    // below meet Score, Names and Nested in turn.
    auto& attributes = root->getGameAttributes();
    ASSERT_EQ(attributes.length(), 3);
    auto& score = attributes.getNextObject();
    EXPECT_EQ(score.getKey(), "Score");
    EXPECT_EQ(std::get<int32_t>(score.getValue()), 7);
    auto names = mbs::io::viewOf<mbs::io::MbsDynamicList>(attributes.getNextObject().getValue());
    ASSERT_TRUE(names);
    ASSERT_EQ(names->length(), 3);
    // std::get throws when the variant holds another type, so these lines check the stored type as
    // well as the value.
    EXPECT_EQ(std::get<int32_t>(names->readObject()), 1);
    EXPECT_EQ(std::get<std::string>(names->readObject()), "two");
    EXPECT_EQ(std::get<bool>(names->readObject()), true);
    auto nested = mbs::io::viewOf<mbs::io::MbsList>(attributes.getNextObject().getValue());
    ASSERT_TRUE(nested);
    // A nested map is stored as a list of key and value records. The cast to a reference throws
    // std::bad_cast if the element is some other record.
    auto& deep = dynamic_cast<views::snippet::MbsMapElement&>(nested->getNextObject());
    EXPECT_EQ(deep.getKey(), "deep");
    EXPECT_DOUBLE_EQ(std::get<double>(deep.getValue()), 2.5);
}

TEST(DataFiles, ResourceFileListsEveryKindBehindDynamicSlots)
{
    // The structs are filled in a different order from the one expected at the end, and each has
    // its own id from 2 to 8, so a swapped record shows up.
    Game game;
    Sprite& sprite = game.sprites.emplace_back();
    sprite.id = 2;
    sprite.name = "Hero";
    sprite.animations.push_back({.id = 0, .name = "Walk", .width = 64, .height = 32, .across = 2, .numFrames = 2,
                                 .durations = {95, 100}, .shapes = {{.id = 1, .shape = Shape::circle(16, 16, 8)}}});
    ActorType& type = game.actorTypes.emplace_back();
    type.id = 1;
    type.name = "Hero";
    type.sprite = 2;
    type.snippets.push_back({.id = 5, .properties = {{.id = 0, .type = "number", .value = Value(3.5)}}});
    Tileset& tileset = game.tilesets.emplace_back();
    tileset.id = 3;
    tileset.tiles = {{.id = 0, .collision = 0}, {.id = 4, .durations = {100, 55}}};
    Sound& sound = game.sounds.emplace_back();
    sound.id = 6;
    Font& font = game.fonts.emplace_back();
    font.id = 7;
    Background& background = game.backgrounds.emplace_back();
    background.id = 8;
    background.yVelocity = 0.5;

    auto reader = openMbs(resourceFile(game));
    auto list = mbs::io::viewOf<mbs::io::MbsDynamicList>(reader->getRoot());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->length(), 6);
    std::vector<std::string> kinds;
    for (int i = 0; i < 6; ++i) {
        auto record = mbs::io::viewOf<views::MbsResource>(list->readObject());
        ASSERT_TRUE(record);
        // Type name and id are joined into one text, which lets a single comparison at the end
        // cover kind, id and order.
        kinds.push_back(record->getMbsType()->getName() + ":" + std::to_string(record->getId()));
        // The cast gives null for a record of another kind, so each of these blocks runs just for
        // the record it describes.
        if (auto s = std::dynamic_pointer_cast<views::actortype::MbsSprite>(record)) {
            EXPECT_EQ(s->getName(), "Hero");
            auto& animation = s->getAnimations().getNextObject();
            EXPECT_EQ(animation.getNumFrames(), 2);
            // Reads the first entry of the list, 95; the second, 100, is left unread.
            EXPECT_EQ(animation.getDurations().readInt(), 95);
            auto circle = mbs::io::viewOf<views::shape::MbsCircle>(animation.getShapes().getNextObject().getShape());
            ASSERT_TRUE(circle);
            EXPECT_DOUBLE_EQ(circle->getRadius(), 8);
        }
        if (auto a = std::dynamic_pointer_cast<views::actortype::MbsActorType>(record)) {
            EXPECT_EQ(a->getSprite(), 2);
            auto& placement = a->getSnippets().getNextObject();
            EXPECT_EQ(placement.getId(), 5);
            EXPECT_DOUBLE_EQ(std::get<double>(placement.getProperties().getNextObject().getValue()), 3.5);
        }
        if (auto t = std::dynamic_pointer_cast<views::scene::MbsTileset>(record)) {
            auto& tiles = t->getTiles();
            ASSERT_EQ(tiles.length(), 2);
            // The two calls step through the tiles: the first reads the collision of tile 0, the
            // second the two durations of tile 4.
            EXPECT_EQ(tiles.getNextObject().getCollision(), 0);
            EXPECT_EQ(tiles.getNextObject().getDurations().length(), 2);
        }
    }
    // With no resourceOrder set, records are grouped by kind: backgrounds, sounds, tilesets, actor
    // types, sprites, fonts. A sound is stored under the type name MbsMusic.
    EXPECT_EQ(kinds, (std::vector<std::string>{"MbsBackground:8", "MbsMusic:6", "MbsTileset:3", "MbsActorType:1",
                                               "MbsSprite:2", "MbsFont:7"}));
}

TEST(DataFiles, ResourceFileListsNamedResourcesFirstInTheGivenOrder)
{
    Game game;
    game.fonts.emplace_back().id = 1;
    game.actorTypes.emplace_back().id = 2;
    game.sprites.emplace_back().id = 3;
    game.actorTypes.emplace_back().id = 7;
    // The listed ids cross the grouping by kind, which would give 2, 7, 3, 1 for these resources.
    // Id 7 is left out of the list on purpose of the check: it must still be written, after the
    // named ones.
    game.resourceOrder = {1, 2, 3};

    auto reader = openMbs(resourceFile(game));
    auto list = mbs::io::viewOf<mbs::io::MbsDynamicList>(reader->getRoot());
    ASSERT_TRUE(list);
    std::vector<int32_t> ids;
    for (int i = 0; i < list->length(); ++i) ids.push_back(mbs::io::viewOf<views::MbsResource>(list->readObject())->getId());
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3, 7}));
}

TEST(DataFiles, SceneFileKeepsLayersActorsJointsRegionsAndTheTileLayerCount)
{
    Scene scene;
    scene.id = 28;
    scene.name = "Start";
    scene.background = SceneColour{.color1 = 0xFF336699};
    scene.layers.push_back({.id = 1, .name = "Main", .order = 0});
    scene.layers.push_back({.kind = Layer::Kind::ImageBackground, .id = 2, .name = "Sky", .resourceID = 8});
    scene.actors.push_back({.aid = 3, .type = 1, .x = 40, .y = 50, .layer = 1});
    scene.joints.push_back({.kind = Joint::Kind::Hinge, .id = 0, .actor1 = 3, .actor2 = 4, .torque = 2});
    scene.regions.push_back({.id = 0, .name = "Goal", .shape = Shape::box(0, 0, 30, 20)});
    // The inner braces fill the region part of the struct, and the 2 after them is the group id
    // read back at the end of the test.
    scene.terrainRegions.push_back({{.id = 1, .shape = Shape::circle(5, 5, 5)}, 2});
    scene.tileLayers.push_back({.layerID = 1});

    auto reader = openMbs(sceneFile(scene));
    auto root = mbs::io::viewOf<views::scene::MbsScene>(reader->getRoot());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getId(), 28);
    // The depth is 1 because the scene has one tile layer, although three layers are listed below.
    EXPECT_EQ(root->getDepth(), 1);
    EXPECT_EQ(root->getExtendedWidth(), 320);
    auto& layers = root->getLayers();
    // The scene's background colour is written as a layer of its own in front of the two given
    // ones, which makes three.
    ASSERT_EQ(layers.length(), 3);
    auto colour = mbs::io::viewOf<views::scene::layers::MbsColorBackground>(layers.readObject());
    ASSERT_TRUE(colour);
    // The view returns a signed integer, and 0xFF336699 is above the signed range, so the cast
    // back to unsigned is needed for the comparison.
    EXPECT_EQ(static_cast<uint32_t>(colour->getColor()), 0xFF336699u);
    auto main = mbs::io::viewOf<views::scene::layers::MbsInteractiveLayer>(layers.readObject());
    ASSERT_TRUE(main);
    EXPECT_EQ(main->getName(), "Main");
    auto sky = mbs::io::viewOf<views::scene::layers::MbsImageBackground>(layers.readObject());
    ASSERT_TRUE(sky);
    EXPECT_EQ(sky->getResourceID(), 8);
    auto& actor = root->getActorInstances().getNextObject();
    EXPECT_EQ(actor.getAid(), 3);
    EXPECT_EQ(actor.getZ(), 1);
    auto hinge = mbs::io::viewOf<views::scene::physics::MbsHingeJoint>(root->getJoints().readObject());
    ASSERT_TRUE(hinge);
    EXPECT_DOUBLE_EQ(hinge->getTorque(), 2);
    // A box is stored as a polygon region, whose width of 30 comes from the third argument of
    // Shape::box.
    auto region = mbs::io::viewOf<views::shape::MbsPolyRegion>(root->getRegions().getNextObject().getShape());
    ASSERT_TRUE(region);
    EXPECT_EQ(region->getWidth(), 30);
    EXPECT_EQ(root->getTerrainRegions().getNextObject().getGroupID(), 2);
}

TEST(DataFiles, SceneFileCapsARegionSizeAtTheLargestWholePixelCount)
{
    // The raw writer takes any description (checkGame refuses this one before a folder is written),
    // so the conversion to whole pixels must stay defined.
    Scene scene;
    // A width of 3e9 is above 2147483647, and C++ leaves the conversion of such a double to
    // int32_t undefined, so it has to be capped first. The height of 20 is in range and must come
    // through unchanged.
    scene.regions.push_back({.id = 0, .shape = Shape::box(0, 0, 3e9, 20)});
    auto reader = openMbs(sceneFile(scene));
    auto root = mbs::io::viewOf<views::scene::MbsScene>(reader->getRoot());
    ASSERT_TRUE(root);
    auto region = mbs::io::viewOf<views::shape::MbsPolyRegion>(root->getRegions().getNextObject().getShape());
    ASSERT_TRUE(region);
    EXPECT_EQ(region->getWidth(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(region->getHeight(), 20);
}

TEST(DataFiles, SceneListAndBehaviourFilesHoldOneRecordPerEntry)
{
    Game game;
    game.scenes.push_back({.id = 28, .name = "Start"});
    game.scenes.push_back({.id = 29, .name = "Next"});
    // No type is set here, yet the record is expected to say "actor" below. The class name is
    // given in full, with its "scripts." prefix, and is written as it stands.
    game.behaviors.push_back({.id = 12, .name = "Spin", .classname = "scripts.Spin",
                              .attributes = {{.id = 0, .name = "speed", .type = "number", .defaultValue = Value(3)}}});

    auto scenes = openMbs(sceneListFile(game));
    auto headers = rootList<views::scene::MbsSceneHeader>(*scenes);
    ASSERT_EQ(headers->length(), 2);
    // The two calls read different records: the id comes from the first scene, the name from the
    // second.
    EXPECT_EQ(headers->getNextObject().getId(), 28);
    EXPECT_EQ(headers->getNextObject().getName(), "Next");

    auto behaviors = openMbs(behaviorFile(game));
    auto defs = rootList<views::snippet::MbsSnippetDef>(*behaviors);
    auto& def = defs->getNextObject();
    EXPECT_EQ(def.getClassname(), "scripts.Spin");
    EXPECT_EQ(def.getType(), "actor");
    auto& attribute = def.getAttributes().getNextObject();
    EXPECT_EQ(attribute.getName(), "speed");
    // The default was given as the integer 3 and stays an integer although the field's type is
    // "number", so the file writer stores the value's own type and does not convert it to match
    // the field.
    EXPECT_EQ(std::get<int32_t>(attribute.getDefaultValue()), 3);
}

} // namespace

} // namespace data_files_test
