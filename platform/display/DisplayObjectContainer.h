#pragma once

#include "platform/display/DisplayObject.h"

#include <memory>
#include <string_view>
#include <vector>

namespace platform::display {

// A display object with children, drawn back (index 0) to front. Adding a child that has a
// parent moves it. An index out of range raises a TextError, as scripts expect; a child that
// is not here is answered with null / -1.
class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer() : DisplayObject(DisplayKind::Container) {}
    ~DisplayObjectContainer() override;

    bool mouseChildren = true;

    DisplayObjectPtr addChild(const DisplayObjectPtr& child);
    DisplayObjectPtr addChildAt(const DisplayObjectPtr& child, int index);
    // Null when `child` is not a child of this container.
    DisplayObjectPtr removeChild(const DisplayObjectPtr& child);
    DisplayObjectPtr removeChildAt(int index);
    void removeChildren();
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObjectPtr& child, int index);
    void swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b);
    void swapChildrenAt(int a, int b);
    int numChildren() const { return int(children.size()); }
    DisplayObjectPtr getChildAt(int index) const;
    DisplayObjectPtr getChildByName(std::string_view name) const;
    // True for this container itself and everything below it.
    bool contains(const DisplayObject* object) const;

    const std::vector<DisplayObjectPtr>& childList() const { return children; }

    std::optional<geom::Rectangle> contentBounds() const override;
    // The area of the container's own drawing only, children left out.
    std::optional<geom::Rectangle> ownContentBounds() const { return ownBounds(); }

protected:
    void attachStage(Stage* stage) override;
    // The container's own drawing, below the children (a sprite's graphics).
    virtual std::optional<geom::Rectangle> ownBounds() const { return std::nullopt; }

private:
    void checkIndex(int index, int size) const;
    void detach(DisplayObject& child);

    std::vector<DisplayObjectPtr> children;
};

using DisplayObjectContainerPtr = std::shared_ptr<DisplayObjectContainer>;

} // namespace platform::display
