/*
 * Checks the rule that views are moved and not made anew: a list hands out one element view, a
 * getter returns the same nested view, and a reference taken earlier shows whatever was asked for
 * last. Records are built with an MbsWriter, turned into bytes and read back through an MbsReader,
 * and addresses taken on the writer's side are used again on the reader's. The remaining tests
 * cover reading through a parent class, empty fields, and the errors raised when a view over a
 * reader is written to.
 */
#include <gtest/gtest.h>

#include "mbs/core/MbsError.h"
#include "mbs/io/MbsReader.h"
#include "mbs/io/MbsWriter.h"
#include "zorvane/io/mbs/AllViews.h"

namespace reuse_rule_test {

namespace {

using namespace zorvane::io::mbs;
using mbs::io::MbsReader;
using mbs::io::MbsWriter;

// A sprite with two animations that differ in every field, each with its own shapes.
class TwoAnimations : public ::testing::Test {
protected:
    void SetUp() override
    {
        MbsWriter writer(Typedefs::get());
        auto sprite = std::make_shared<actortype::MbsSprite>(writer);
        sprite->allocateNew();
        sprite->setId(5);
        auto& animations = sprite->createAnimations(2);
        for (int i = 0; i < 2; ++i) {
            // The writer's list also moves on with each call, so an element is filled completely,
            // nested lists included, before the next one is asked for.
            actortype::MbsAnimation& animation = animations.getNextObject();
            animation.setAcross(1 + i);
            animation.setDown(10 + i);
            animation.setHeight(20 + i);
            animation.setId(30 + i);
            animation.setLoop(i == 0);
            animation.setName(i == 0 ? "walk" : "jump");
            animation.setNumFrames(40 + i);
            animation.setOriginX(50 + i);
            animation.setOriginY(60 + i);
            animation.setSync(i == 1);
            animation.setVersion(70 + i);
            animation.setWidth(80 + i);
            auto& durations = animation.createDurations(1 + i);
            // The first animation gets the duration 100, the second gets 200 and 201. Shape ids
            // follow the same pattern with 1000, then 2000 and 2001, so both values and lengths
            // tell the two apart.
            for (int d = 0; d <= i; ++d) durations.writeInt(100 * (i + 1) + d);
            auto& shapes = animation.createShapes(1 + i);
            for (int s = 0; s <= i; ++s) shapes.getNextObject().setId(1000 * (i + 1) + s);
        }
        writer.setRoot(std::shared_ptr<mbs::core::MbsObject>(sprite));
        reader = std::make_unique<MbsReader>(Typedefs::get(), false, true);
        reader->readData(writer.toBytes());
        view = mbs::io::viewOf<actortype::MbsSprite>(reader->getRoot());
        // A fatal failure in SetUp keeps the test body from running, so the tests may use the view
        // without asking again.
        ASSERT_TRUE(view);
    }

    // Declared before the view, so it is destroyed after it and outlives what reads through it.
    std::unique_ptr<MbsReader> reader;
    std::shared_ptr<actortype::MbsSprite> view;
};

TEST_F(TwoAnimations, ElementViewIsReusedAndShowsTheLatestElement)
{
    auto& list = view->getAnimations();
    ASSERT_EQ(list.length(), 2);
    actortype::MbsAnimation& first = list.getNextObject();
    // The values of the first element have to be read here, since the next getNextObject moves
    // this same view on.
    EXPECT_EQ(first.getName(), "walk");
    EXPECT_EQ(first.getDurations().readInt(), 100);
    actortype::MbsAnimation& second = list.getNextObject();
    EXPECT_EQ(&first, &second);
    struct Field {
        const char* name;
        int32_t value;
        int32_t expected;
    };
    // Everything is read through first, yet the second element's values are expected: across is 1
    // + 1 = 2, and loop and sync arrive as 0 and 1.
    const Field fields[] = {
        {"across", first.getAcross(), 2},       {"down", first.getDown(), 11},
        {"height", first.getHeight(), 21},      {"id", first.getId(), 31},
        {"loop", first.getLoop(), 0},           {"numFrames", first.getNumFrames(), 41},
        {"originX", first.getOriginX(), 51},    {"originY", first.getOriginY(), 61},
        {"sync", first.getSync(), 1},           {"version", first.getVersion(), 71},
        {"width", first.getWidth(), 81},        {"durations", first.getDurations().length(), 2},
        {"shapes", first.getShapes().length(), 2},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.value, f.expected);
    }
    EXPECT_EQ(first.getName(), "jump");
}

TEST_F(TwoAnimations, ListGetterReturnsTheSameListRewound)
{
    auto& once = view->getAnimations();
    once.getNextObject();
    once.getNextObject();
    auto& again = view->getAnimations();
    EXPECT_EQ(&once, &again);
    // Two elements were already taken, so id 30 shows that asking for the list starts it again
    // from the beginning. Two loops over the same list must not be nested.
    EXPECT_EQ(again.getNextObject().getId(), 30);
}

TEST_F(TwoAnimations, NestedListsFollowTheElementWhenAskedAgain)
{
    auto& list = view->getAnimations();
    auto& firstShapes = list.getNextObject().getShapes();
    EXPECT_EQ(firstShapes.getNextObject().getId(), 1000);
    actortype::MbsAnimation& second = list.getNextObject();
    // The nested list has to be asked for again after the element moves. It is the same object as
    // before, now set to the second animation's shapes and rewound, so it starts at 2000.
    auto& secondShapes = second.getShapes();
    EXPECT_EQ(&firstShapes, &secondShapes) << "one list view per element view";
    EXPECT_EQ(secondShapes.getNextObject().getId(), 2000);
    EXPECT_EQ(secondShapes.getNextObject().getId(), 2001);
}

TEST(RecordView, ReadsInheritedFieldsThroughAParentView)
{
    MbsWriter writer(Typedefs::get());
    MbsBackground background(writer);
    background.allocateNew();
    background.setAtlasID(3);
    background.setId(44);
    background.setName("sky");
    MbsReader reader(Typedefs::get(), false, true);
    reader.readData(writer.toBytes());

    MbsResource resource(reader);
    // The address from the writer is valid in the reader too, because the bytes keep their
    // positions. The parent view can read the record since inherited fields have the same offsets
    // in both classes.
    resource.setAddress(background.getAddress());
    EXPECT_EQ(resource.getId(), 44);
    EXPECT_EQ(resource.getAtlasID(), 3);
    EXPECT_EQ(resource.getName(), "sky");
    EXPECT_EQ(resource.getMbsType(), MbsResource::MBS_RESOURCE) << "a view reports its own class";
}

TEST(RecordView, InlinePointGetterReturnsOneViewRepointed)
{
    MbsWriter writer(Typedefs::get());
    shape::MbsCircle a(writer);
    a.allocateNew();
    a.getPosition().setX(1.5);
    shape::MbsCircle b(writer);
    b.allocateNew();
    b.getPosition().setX(-4.0);
    MbsReader reader(Typedefs::get(), false, true);
    reader.readData(writer.toBytes());

    shape::MbsCircle view(reader);
    view.setAddress(a.getAddress());
    shape::MbsPoint& point = view.getPosition();
    EXPECT_DOUBLE_EQ(point.getX(), 1.5);
    view.setAddress(b.getAddress());
    // Asking again moves the one point view to b, so the reference taken from a now reads -4.0.
    // Code that needs both positions has to copy the numbers out first.
    EXPECT_EQ(&view.getPosition(), &point);
    EXPECT_DOUBLE_EQ(point.getX(), -4.0);
}

TEST(RecordView, ListFieldsHoldingZeroAreEmptyButDynamicListsAreNull)
{
    MbsWriter writer(Typedefs::get());
    scene::physics::MbsRegion region(writer);
    region.allocateNew();
    // The field's address is an offset within the record, so it is added to the region's own
    // address to reach the slot.
    mbs::io::MbsDynamicHelper::writeListSlot(writer, region.getAddress() + scene::physics::MbsRegion::shape->getAddress(), 0);
    scene::MbsScene scene(writer);
    scene.allocateNew();
    MbsReader reader(Typedefs::get(), false, true);
    reader.readData(writer.toBytes());

    scene::MbsScene sceneView(reader);
    sceneView.setAddress(scene.getAddress());
    // A list field that holds 0 still gives a list that can be asked for its length, whereas a
    // dynamic field has to be tested with isNull before it is used.
    EXPECT_EQ(sceneView.getLayers().length(), 0);
    EXPECT_EQ(sceneView.getActorInstances().length(), 0);
    scene::physics::MbsRegion regionView(reader);
    regionView.setAddress(region.getAddress());
    EXPECT_TRUE(mbs::io::isNull(regionView.getShape()));
}

TEST(RecordView, EveryWriterSideOperationFailsOverAReader)
{
    MbsWriter writer(Typedefs::get());
    MbsReader reader(Typedefs::get(), false, true);
    reader.readData(writer.toBytes());
    snippet::MbsSnippet view(reader);
    struct Case {
        const char* message;
        std::function<void()> action;
    };
    const Case cases[] = {
        {"Can't write on an MBS reader", [&] { view.setId(3); }},
        {"Can't write on an MBS reader", [&] { view.setEnabled(true); }},
        {"Can't allocate new objects when reading", [&] { view.createProperties(2); }},
        {"Can't allocate on an MBS reader", [&] { view.allocateNew(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The error is caught by hand because its text is compared as well. An action that raises
        // nothing reaches ADD_FAILURE, and the remaining cases still run.
        try {
            c.action();
            ADD_FAILURE() << "no error";
        } catch (const mbs::core::MbsError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // Setting a dynamic value is refused as well; here only the type of the error is checked.
    snippet::MbsAttribute attribute(reader);
    EXPECT_THROW(attribute.setValue(int32_t{1}), mbs::core::MbsError);
}

} // namespace

} // namespace reuse_rule_test
