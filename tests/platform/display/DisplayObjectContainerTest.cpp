/*
 * Checks how a container orders, moves and gives up its children, and how a display object
 * combines its transform and bounds with those of its relatives. The container tests start from
 * the same small family and read the order back as a string of names. The later ones compare
 * matrices and rectangles worked out by hand.
 */
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

#include "zorvane/lang/TextError.h"

#include <gtest/gtest.h>

namespace display_object_container_test {

using namespace platform::display;

namespace {

// Each test builds its own, so changes to the order do not carry over to another test.
struct Family {
    std::shared_ptr<Sprite> parent = std::make_shared<Sprite>();
    std::shared_ptr<Shape> a = std::make_shared<Shape>();
    std::shared_ptr<Shape> b = std::make_shared<Shape>();
    std::shared_ptr<Shape> c = std::make_shared<Shape>();

    Family()
    {
        a->name = "a";
        b->name = "b";
        c->name = "c";
        parent->addChild(a);
        parent->addChild(b);
        parent->addChild(c);
    }

    std::string order() const
    {
        std::string names;
        for (const auto& child : parent->childList())
            names += child->name;
        return names;
    }
};

} // namespace

TEST(DisplayObjectContainer, KeepsChildrenInTheOrderAsked)
{
    Family f;
    EXPECT_EQ(f.order(), "abc");
    // The index counts after the child is taken out: without a the list is "bc", and place 2 is
    // its end.
    f.parent->setChildIndex(f.a, 2);
    EXPECT_EQ(f.order(), "bca");
    // Only the two named children trade places: in "bca" a and b swap and c stays in the middle.
    f.parent->swapChildren(f.a, f.b);
    EXPECT_EQ(f.order(), "acb");
    f.parent->swapChildrenAt(0, 1);
    EXPECT_EQ(f.order(), "cab");
    f.parent->addChild(f.c); // re-adding moves to the front
    EXPECT_EQ(f.order(), "abc");
    EXPECT_EQ(f.parent->getChildIndex(f.b.get()), 1);
    EXPECT_EQ(f.parent->getChildByName("c"), f.c);
    EXPECT_EQ(f.parent->removeChildAt(0), f.a);
    EXPECT_EQ(f.a->parent(), nullptr);
    EXPECT_EQ(f.order(), "bc");
    EXPECT_EQ(f.parent->getChildIndex(f.a.get()), -1);
    // Removing an object that is no child gives null, unlike a bad index, which throws.
    EXPECT_EQ(f.parent->removeChild(f.a), nullptr);
}

TEST(DisplayObjectContainer, MovesAChildFromItsOldParent)
{
    Family f;
    auto other = std::make_shared<Sprite>();
    // Adding to a new parent is enough; the old one must drop the child by itself, so that no
    // object is in two lists.
    other->addChildAt(f.b, 0);
    EXPECT_EQ(f.order(), "ac");
    EXPECT_EQ(f.b->parent(), other.get());
}

TEST(DisplayObjectContainer, RefusesBadIndexesAndCycles)
{
    Family f;
    // With three children, 0 to 3 are valid places to add at, 3 being the end, but only 0 to 2 can
    // be read.
    EXPECT_THROW(f.parent->addChildAt(std::make_shared<Shape>(), 4), zorvane::lang::TextError);
    EXPECT_THROW(f.parent->getChildAt(3), zorvane::lang::TextError);
    EXPECT_THROW(f.parent->removeChildAt(-1), zorvane::lang::TextError);
    auto inner = std::make_shared<Sprite>();
    f.parent->addChild(inner);
    // The parent already holds inner, so this would close a loop, and walks up or down the tree
    // would not end.
    EXPECT_THROW(inner->addChild(f.parent), zorvane::lang::TextError);
    // The refused calls changed nothing: there are a, b, c and inner.
    EXPECT_EQ(f.parent->numChildren(), 4);
}

TEST(DisplayObjectContainer, ChildrenOutlivingTheirParentForgetIt)
{
    auto child = std::make_shared<Shape>();
    {
        auto parent = std::make_shared<Sprite>();
        parent->addChild(child);
    }
    // The block held the last reference to the parent. The child has to be told when it dies, or
    // parent() would return a dangling pointer.
    EXPECT_EQ(child->parent(), nullptr);
}

TEST(DisplayObject, ComposesItsTransformFromThePropertiesAndItsParents)
{
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Shape>();
    parent->addChild(child);
    parent->x = 100;
    parent->rotation = 90;
    child->x = 10;
    child->scaleX = 2;
    platform::geom::Point p = child->concatenatedMatrix().transformPoint({1, 0});
    // child: (1, 0) -> (2, 0) -> (12, 0); parent: quarter turn -> (0, 12) -> (100, 12)
    EXPECT_DOUBLE_EQ(p.x, 100);
    EXPECT_DOUBLE_EQ(p.y, 12);

    child->setBlendModeCode(9);
    EXPECT_EQ(child->blendMode, platform::geom::BlendMode::Multiply);
    // No code at all means the normal mode, so the Multiply set before must not linger.
    child->setBlendModeCode(std::nullopt);
    EXPECT_EQ(child->blendMode, platform::geom::BlendMode::Normal);
}

TEST(DisplayObject, ContentBoundsCoverChildrenThroughTheirTransforms)
{
    auto sprite = std::make_shared<Sprite>();
    auto shape = std::make_shared<Shape>();
    shape->graphics.beginFill(0xFF0000);
    shape->graphics.drawRect(0, 0, 10, 20);
    shape->x = 5;
    shape->scaleY = 2;
    sprite->addChild(shape);
    sprite->graphics.beginFill(0);
    sprite->graphics.drawCircle(0, 0, 4);
    auto bounds = sprite->contentBounds();
    ASSERT_TRUE(bounds);
    // The shape covers x 5 to 15 and, doubled in height, y 0 to 40; the circle covers -4 to 4 both
    // ways. Together they reach from -4 to 15 and from -4 to 40, which is 19 wide and 44 high.
    EXPECT_EQ(*bounds, (platform::geom::Rectangle{-4, -4, 19, 44}));
}

} // namespace display_object_container_test
