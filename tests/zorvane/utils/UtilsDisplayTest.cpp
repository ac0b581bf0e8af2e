/*
 * Runs the display tree helpers on a small nested tree and checks visiting order, emptying, mouse
 * flags and anchor points. The tree helpers work on containers in place, so each of those tests
 * builds its own tree.
 */
#include "zorvane/utils/Utils.h"

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tilemap.h"

#include <gtest/gtest.h>

#include <vector>

namespace utils_display_test {

using namespace platform::display;
using zorvane::utils::Utils;

namespace {

// The root holds inner and empty, in that order; inner holds leaf and tiles. This gives a nested
// container, a container without children, and a tilemap whose three tiles are not display
// children.
struct Tree {
    SpritePtr root = std::make_shared<Sprite>();
    SpritePtr inner = std::make_shared<Sprite>();
    ShapePtr leaf = std::make_shared<Shape>();
    TilemapPtr tiles = std::make_shared<Tilemap>(10, 10);
    SpritePtr empty = std::make_shared<Sprite>();

    Tree()
    {
        inner->addChild(leaf);
        inner->addChild(tiles);
        root->addChild(inner);
        root->addChild(empty);
        tiles->tiles.resize(3);
    }
};

} // namespace

TEST(UtilsDisplay, VisitsChildrenBeforeTheirContainer)
{
    Tree tree;
    std::vector<DisplayObject*> visited;
    Utils::applyToAllChildren(*tree.root, [&](const DisplayObjectPtr& child) { visited.push_back(child.get()); });
    EXPECT_EQ(visited, (std::vector<DisplayObject*>{tree.leaf.get(), tree.tiles.get(), tree.inner.get(), tree.empty.get()}));

    int calls = 0;
    Utils::applyToAllChildren(*tree.root, [&](const DisplayObjectPtr& child) {
        ++calls;
        // The leaf is visited first, so the root loses its children while the walk is still below
        // it. A walk over a copied child list would make four calls; three show that the root's
        // list is read again as the walk goes on.
        if (child == tree.leaf) tree.root->removeChildren();
    });
    EXPECT_EQ(calls, 3);
}

TEST(UtilsDisplay, EmptiesTheWholeTreeDeepestFirst)
{
    Tree tree;
    Utils::removeAllChildren(*tree.root);
    EXPECT_EQ(tree.root->numChildren(), 0);
    EXPECT_EQ(tree.inner->numChildren(), 0);
    // Tiles live in the tilemap's own vector, so removing display children alone would leave them
    // behind.
    EXPECT_TRUE(tree.tiles->tiles.empty());
}

TEST(UtilsDisplay, SwitchesMouseHandlingOffForContainersWithChildren)
{
    Tree tree;
    Utils::demouse(*tree.root);
    EXPECT_FALSE(tree.root->mouseEnabled);
    EXPECT_FALSE(tree.root->mouseChildren);
    EXPECT_FALSE(tree.inner->mouseChildren);
    EXPECT_TRUE(tree.leaf->mouseEnabled);
    // A container without children keeps both flags, unlike root and inner.
    EXPECT_TRUE(tree.empty->mouseEnabled);
    EXPECT_TRUE(tree.empty->mouseChildren);
}

TEST(UtilsDisplay, AnchorsAnObjectAtItsNegatedTopLeftCorner)
{
    auto shape = std::make_shared<Shape>();
    shape->graphics.beginFill(0xFF0000, 1.0);
    shape->graphics.drawRect(-5, 7, 10, 10);
    shape->graphics.endFill();
    shape->x = 100; // its own coordinates count, not its place in a parent
    // The drawn rectangle starts at (-5, 7), so negating that corner gives (5, -7); the shape's x
    // of 100 plays no part.
    auto anchor = Utils::getAnchorPoint(*shape);
    EXPECT_EQ(anchor->x, 5.0);
    EXPECT_EQ(anchor->y, -7.0);
    EXPECT_NE(Utils::getAnchorPoint(*shape), anchor); // a new point each time

    auto blank = Utils::getAnchorPoint(Sprite());
    EXPECT_EQ(blank->x, 0.0);
    EXPECT_EQ(blank->y, 0.0);
}

} // namespace utils_display_test
