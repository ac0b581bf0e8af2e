/*
 * Checks how an actor type record in the game data becomes an ActorType with its Box2D body
 * definition and behaviour values. Each test changes a few fields of a standard record, has it
 * written to a temporary asset folder and read back through Data, and looks at the resulting
 * model.
 */
#include <gtest/gtest.h>

#include "support/data/AssetFolder.h"
#include "tools/builder/GameDescription.h"
#include "zorvane/Data.h"
#include "zorvane/models/actor/ActorType.h"

namespace actor_type_reader_test {

namespace {

using namespace testdata;
namespace builder = tools::builder;
using zorvane::Data;
using zorvane::models::actor::ActorType;

// Standard values are set before fill runs, so a test can override any of them. The result is null
// if resource 9 is absent or is not an actor type.
std::shared_ptr<ActorType> readType(const std::function<void(builder::ActorType&)>& fill)
{
    AssetFolder folder;
    builder::Game game;
    builder::ActorType& type = game.actorTypes.emplace_back(unatlasedResource<builder::ActorType>(9, "Thing"));
    type.groupID = 5;
    type.sprite = 2;
    type.bodyType = 2;
    fill(type);
    folder.writeData(game);
    return std::dynamic_pointer_cast<ActorType>(Data::get().resources.get(9));
}

TEST(ActorTypeReader, BodyTypesFollowTheDataWithAnythingElseDynamic)
{
    struct Case {
        int32_t bodyType;
        b2BodyType expected;
    };
    // 0, 1 and 2 have their own body types. Numbers on either side of that range, 3 and -1, must
    // fall back to dynamic.
    const Case cases[] = {{0, b2_staticBody}, {1, b2_kinematicBody}, {2, b2_dynamicBody},
                          {3, b2_dynamicBody}, {-1, b2_dynamicBody}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bodyType);
        auto type = readType([&](builder::ActorType& r) { r.bodyType = c.bodyType; });
        ASSERT_TRUE(type);
        EXPECT_EQ(type->bodyDef.type, c.expected);
    }
}

TEST(ActorTypeReader, StaticAndKinematicTypesIgnoreGravityWhileTheirBodyDefinitionDoesNot)
{
    auto type = readType([](builder::ActorType& r) {
        r.bodyType = 1;
        r.ignoreGravity = false;
        r.continuous = true;
    });
    ASSERT_TRUE(type);
    // The record says false, but a kinematic type reports true. Only the body definition keeps the
    // value that was written.
    EXPECT_TRUE(type->ignoreGravity);
    EXPECT_FALSE(type->bodyDef.ignoreGravity);
    EXPECT_FALSE(type->bodyDef.allowSleep);
    EXPECT_TRUE(type->bodyDef.awake);
    EXPECT_TRUE(type->bodyDef.bullet);
    EXPECT_EQ(type->groupID, 5);
    EXPECT_EQ(type->spriteID, 2);
    // The body definition has a group number of its own, 3, apart from the 5 written for the type.
    EXPECT_EQ(type->bodyDef.groupID, 3);
}

TEST(ActorTypeReader, TheEventScriptReplacesAnAttachedBehaviourOfTheSameId)
{
    auto type = readType([](builder::ActorType& r) {
        for (int id : {0, 4, 6})
            r.snippets.push_back({.id = id, .enabled = id != 6, .properties = {{.id = 1, .type = "int", .value = zorvane::lang::Value(42)}}});
        r.eventSnippetID = 4;
    });
    ASSERT_TRUE(type);
    // Three behaviours go in: 6 is dropped because it is disabled, and the event script takes the
    // place of 4, which leaves 0 and 4.
    ASSERT_EQ(type->behaviorValues.size(), 2u);
    EXPECT_EQ(type->behaviorValues["0"]->values->get("1"), zorvane::lang::Value(42));
    // The attached behaviour 4 had the value 42 as well. Its empty map shows that the event
    // script's entry replaced it and was not merged with it.
    EXPECT_TRUE(type->behaviorValues["4"]->values->empty());
    EXPECT_EQ(type->behaviorValues.count("6"), 0u);

    auto none = readType([](builder::ActorType& r) { r.eventSnippetID = -1; });
    EXPECT_TRUE(none->behaviorValues.empty());
    // 0 is a real behaviour id, so only -1 may be taken as having no event script.
    auto zero = readType([](builder::ActorType& r) { r.eventSnippetID = 0; });
    EXPECT_EQ(zero->behaviorValues.count("0"), 1u);
}

} // namespace

} // namespace actor_type_reader_test
