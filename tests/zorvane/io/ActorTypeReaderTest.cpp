#include <gtest/gtest.h>

#include "support/data/GameFiles.h"
#include "zorvane/Data.h"
#include "zorvane/models/actor/ActorType.h"

namespace {

using namespace testdata;
using zorvane::Data;
using zorvane::models::actor::ActorType;

std::shared_ptr<ActorType> readType(const std::function<void(views::actortype::MbsActorType&)>& fill)
{
    AssetFolder folder;
    folder.writeEmptyGame();
    folder.write(Data::RESOURCES_FILE, resourceFile({actorTypeRecord(9, "Thing", 5, 2, fill)}));
    return std::dynamic_pointer_cast<ActorType>(Data::get().resources.get(9));
}

TEST(ActorTypeReader, BodyTypesFollowTheDataWithAnythingElseDynamic)
{
    struct Case {
        int32_t bodyType;
        b2BodyType expected;
    };
    const Case cases[] = {{0, b2_staticBody}, {1, b2_kinematicBody}, {2, b2_dynamicBody},
                          {3, b2_dynamicBody}, {-1, b2_dynamicBody}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bodyType);
        auto type = readType([&](views::actortype::MbsActorType& r) { r.setBodyType(c.bodyType); });
        ASSERT_TRUE(type);
        EXPECT_EQ(type->bodyDef.type, c.expected);
    }
}

TEST(ActorTypeReader, StaticAndKinematicTypesIgnoreGravityWhileTheirBodyDefinitionDoesNot)
{
    auto type = readType([](views::actortype::MbsActorType& r) {
        r.setBodyType(1);
        r.setIgnoreGravity(false);
        r.setContinuous(true);
    });
    ASSERT_TRUE(type);
    EXPECT_TRUE(type->ignoreGravity);
    EXPECT_FALSE(type->bodyDef.ignoreGravity);
    EXPECT_FALSE(type->bodyDef.allowSleep);
    EXPECT_TRUE(type->bodyDef.awake);
    EXPECT_TRUE(type->bodyDef.bullet);
    EXPECT_EQ(type->groupID, 5);
    EXPECT_EQ(type->spriteID, 2);
    EXPECT_EQ(type->bodyDef.groupID, 3);
}

TEST(ActorTypeReader, TheEventScriptReplacesAnAttachedBehaviourOfTheSameId)
{
    auto type = readType([](views::actortype::MbsActorType& r) {
        auto& snippets = r.createSnippets(3);
        for (int id : {0, 4, 6}) {
            auto& snippet = snippets.getNextObject();
            snippet.setId(id);
            snippet.setEnabled(id != 6);
            auto& properties = snippet.createProperties(1);
            auto& property = properties.getNextObject();
            property.setId(1);
            property.setType("int");
            property.setValue(mbs::io::MbsDynamic(int32_t{42}));
        }
        r.setEventSnippetID(4);
    });
    ASSERT_TRUE(type);
    ASSERT_EQ(type->behaviorValues.size(), 2u);
    EXPECT_EQ(type->behaviorValues["0"]->values->get("1"), zorvane::lang::Value(42));
    EXPECT_TRUE(type->behaviorValues["4"]->values->empty());
    EXPECT_EQ(type->behaviorValues.count("6"), 0u);

    auto none = readType([](views::actortype::MbsActorType& r) { r.setEventSnippetID(-1); });
    EXPECT_TRUE(none->behaviorValues.empty());
    auto zero = readType([](views::actortype::MbsActorType& r) { r.setEventSnippetID(0); });
    EXPECT_EQ(zero->behaviorValues.count("0"), 1u);
}

} // namespace
