/*
 * Checks that loading or unloading the graphics of an actor type reaches the sprite it names, and
 * that a type naming another kind of resource traces an error instead. The test writes a small
 * game and one image to a folder, lets Data read the game back, and then loads and unloads each
 * type in turn while watching the sprite animation's loaded flag.
 */
#include <gtest/gtest.h>

#include "platform/image/ImageCodec.h"
#include "support/data/AssetFolder.h"
#include "tools/builder/GameDescription.h"
#include "zorvane/Data.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/actor/ActorType.h"
#include "zorvane/models/actor/Sprite.h"

namespace actor_type_test {

namespace {

using namespace testdata;
namespace builder = tools::builder;
using zorvane::Data;
using zorvane::models::actor::ActorType;
using zorvane::models::actor::Sprite;

TEST(ActorType, PassesImageLoadsOnlyToTheSpriteItNamesAndIgnoresAnyOtherResource)
{
    AssetFolder folder;
    builder::Game game;
    builder::Sprite& hero = game.sprites.emplace_back(unatlasedResource<builder::Sprite>(1, "Hero"));
    hero.animations.push_back({.id = 0, .name = "Idle", .durations = {100}});
    // Types naming a sprite, themselves, each other, and nothing.
    const std::pair<int32_t, int32_t> typeSprites[] = {{2, 1}, {3, 3}, {4, 5}, {5, 4}, {6, 77}};
    for (auto [id, sprite] : typeSprites) {
        auto& type = game.actorTypes.emplace_back(unatlasedResource<builder::ActorType>(id, "Type" + std::to_string(id)));
        type.sprite = sprite;
    }
    folder.writeData(game);
    folder.write("assets/graphics/1x/sprite-1-0.png",
                 *platform::image::encodePng(*platform::image::PixelImage::create(32, 32)));

    auto sprite = std::dynamic_pointer_cast<Sprite>(Data::get().resources.get(1));
    ASSERT_TRUE(sprite);
    for (auto [id, spriteID] : typeSprites) {
        SCOPED_TRACE(id);
        auto type = std::dynamic_pointer_cast<ActorType>(Data::get().resources.get(id));
        ASSERT_TRUE(type);
        zorvane::lang::TraceCapture trace;
        // Type 3 names itself and types 4 and 5 name each other; passing the load on to any
        // resource would send it round these without end.
        type->loadGraphics();
        EXPECT_EQ(sprite->animations.at(0)->graphicsLoaded, spriteID == 1);
        type->unloadGraphics();
        EXPECT_FALSE(sprite->animations.at(0)->graphicsLoaded);
        // Type 6 is left out because no resource has id 77, so there is none to name in the
        // message.
        if (spriteID != 1 && spriteID != 77) {
            EXPECT_TRUE(trace.contains("Error: actor type " + type->sID + " names resource " + std::to_string(spriteID) +
                                       ",Type" + std::to_string(spriteID) + " as its sprite, which is no sprite; it is ignored."));
        }
    }
}

} // namespace

} // namespace actor_type_test
