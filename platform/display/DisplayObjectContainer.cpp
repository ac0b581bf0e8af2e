/*
 * Keeps an ordered child list and each child's parent pointer in step, and passes stage changes
 * down the tree. Adding a child takes it out of its old parent, inserts it, sets the pointer and
 * only then attaches the stage, so listeners see a finished tree; removal likewise updates the
 * list and pointer before its event. Reordering touches the list alone and sends nothing.
 */
#include "platform/display/DisplayObjectContainer.h"

#include "zorvane/lang/TextError.h"

#include <algorithm>
#include <utility>

namespace platform::display {

namespace {

std::optional<geom::Rectangle> unite(std::optional<geom::Rectangle> a, const geom::Rectangle& b)
{
    if (!a)
        return b;
    double l = std::min(a->x, b.x), t = std::min(a->y, b.y);
    double r = std::max(a->right(), b.right()), bt = std::max(a->bottom(), b.bottom());
    return geom::Rectangle{l, t, r - l, bt - t};
}

} // namespace

DisplayObjectContainer::~DisplayObjectContainer()
{
    // Children outliving their container must not point back at it.
    for (auto& child : children)
        child->parentNode = nullptr;
}

// `size` itself is allowed: insertion passes the child count, access to an existing child the
// count less one. For an empty container that is -1, which rejects every index.
void DisplayObjectContainer::checkIndex(int index, int size) const
{
    if (index < 0 || index > size)
        throw zorvane::lang::TextError("The supplied index is out of bounds.");
}

void DisplayObjectContainer::detach(DisplayObject& child)
{
    child.parentNode = nullptr;
    if (child.stage())
        child.attachStage(nullptr);
}

DisplayObjectPtr DisplayObjectContainer::addChild(const DisplayObjectPtr& child)
{
    if (!child)
        return nullptr;
    int end = numChildren();
    // A child already here leaves its slot before it is put back, so with three children the last
    // place is 2, not 3.
    if (child->parentNode == this)
        --end;
    return addChildAt(child, end);
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(const DisplayObjectPtr& child, int index)
{
    if (!child)
        return nullptr;
    // A cycle would make the parent walks, such as concatenatedMatrix(), run forever. The cast
    // relies on the kind tag, so only a DisplayObjectContainer may carry DisplayKind::Container.
    if (child.get() == this || (child->kind == DisplayKind::Container &&
                                static_cast<const DisplayObjectContainer&>(*child).contains(this)))
        throw zorvane::lang::TextError("An object cannot be added as a child of itself or one of its children.");
    if (child->parentNode == this) {
        checkIndex(index, numChildren() - 1);
        setChildIndex(child, index);
        return child;
    }
    // Checked before the old parent lets go, so a bad index throws with the child still in its
    // former place.
    checkIndex(index, numChildren());
    DisplayObjectPtr keep = child; // the old parent drops its reference first
    if (child->parentNode)
        child->parentNode->removeChild(child);
    children.insert(children.begin() + index, keep);
    keep->parentNode = this;
    if (stage())
        keep->attachStage(stage());
    return keep;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObjectPtr& child)
{
    int index = getChildIndex(child.get());
    if (index < 0)
        return nullptr;
    return removeChildAt(index);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index)
{
    checkIndex(index, numChildren() - 1);
    DisplayObjectPtr child = children[size_t(index)];
    children.erase(children.begin() + index);
    detach(*child);
    return child;
}

void DisplayObjectContainer::removeChildren()
{
    while (!children.empty())
        removeChildAt(numChildren() - 1);
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const
{
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i].get() == child)
            return int(i);
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObjectPtr& child, int index)
{
    int from = getChildIndex(child.get());
    if (from < 0)
        return;
    checkIndex(index, numChildren() - 1);
    // The index counts places after the removal: moving A to 2 in A, B, C leaves B, C, then gives
    // B, C, A.
    DisplayObjectPtr keep = children[size_t(from)];
    children.erase(children.begin() + from);
    children.insert(children.begin() + index, keep);
}

void DisplayObjectContainer::swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b)
{
    int ia = getChildIndex(a.get());
    int ib = getChildIndex(b.get());
    if (ia < 0 || ib < 0)
        return;
    std::swap(children[size_t(ia)], children[size_t(ib)]);
}

void DisplayObjectContainer::swapChildrenAt(int a, int b)
{
    checkIndex(a, numChildren() - 1);
    checkIndex(b, numChildren() - 1);
    std::swap(children[size_t(a)], children[size_t(b)]);
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const
{
    checkIndex(index, numChildren() - 1);
    return children[size_t(index)];
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(std::string_view childName) const
{
    for (const auto& child : children)
        if (child->name == childName)
            return child;
    return nullptr;
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const
{
    for (const DisplayObject* p = object; p; p = p->parent())
        if (p == this)
            return true;
    return false;
}

// Each child's area is carried into this container's coordinates by the child's local matrix;
// invisible children count too.
std::optional<geom::Rectangle> DisplayObjectContainer::contentBounds() const
{
    std::optional<geom::Rectangle> bounds = ownBounds();
    for (const auto& child : children) {
        if (auto inner = child->contentBounds())
            bounds = unite(bounds, child->localMatrix().transformRect(*inner));
    }
    return bounds;
}

void DisplayObjectContainer::attachStage(Stage* stage)
{
    DisplayObject::attachStage(stage);
    // A listener may have changed the children; walk a copy.
    std::vector<DisplayObjectPtr> snapshot = children;
    // The parent is tested again because a listener may have moved a later child elsewhere;
    // attaching it here could then give it the wrong stage.
    for (auto& child : snapshot)
        if (child->parentNode == this)
            child->attachStage(stage);
}

} // namespace platform::display
