#pragma once

#include "platform/display/EventDispatcher.h"
#include "platform/geom/BlendMode.h"
#include "platform/geom/ColorMatrixFilter.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::display {

class DisplayObjectContainer;
class Stage;

// What a renderer finds at a node of the display tree.
enum class DisplayKind { Container, Shape, Bitmap, Tilemap, TextField, Custom };

// A node of the display tree. Position in pixels, rotation in degrees (clockwise), alpha 0..1.
// The local transform is scale, then rotation, then translation by (x, y).
class DisplayObject : public EventDispatcher {
public:
    explicit DisplayObject(DisplayKind kind) : kind(kind) {}

    const DisplayKind kind;

    double x = 0.0;
    double y = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    double rotation = 0.0;
    double alpha = 1.0;
    bool visible = true;
    std::string name;
    geom::BlendMode blendMode = geom::BlendMode::Normal;
    // Applied in order to the object drawn as a whole.
    std::vector<geom::ColorMatrixFilter> filters;
    // Multiplies with alpha; offsets apply on top.
    geom::ColorTransform colorTransform;
    // Shows only this rectangle of the object's own coordinates, moved to its origin.
    std::optional<geom::Rectangle> scrollRect;
    bool mouseEnabled = true;
    // A hint that the object rarely changes. Both renderers redraw every frame, which shows
    // the same pixels, so it changes nothing on screen.
    bool cacheAsBitmap = false;

    // Sets the blend mode from its code; an unknown code (or none) gives Normal.
    void setBlendModeCode(std::optional<int> code);

    // The container holding this object, or null. Owned by whoever holds that container.
    DisplayObjectContainer* parent() const { return parentNode; }
    // The stage this object is shown on, or null.
    Stage* stage() const { return stageNode; }

    // Scale, rotation, position, and the scroll rectangle's shift.
    geom::Matrix localMatrix() const;
    // The transform from this object's coordinates to the stage's.
    geom::Matrix concatenatedMatrix() const;
    // A stage point in this object's coordinates, and back. An object scaled to nothing
    // cannot map stage points into its coordinates; it gets the point unchanged.
    geom::Point globalToLocal(geom::Point stagePoint) const;
    geom::Point localToGlobal(geom::Point localPoint) const { return concatenatedMatrix().transformPoint(localPoint); }
    // The colour transform with alpha folded in.
    geom::ColorTransform localColorTransform() const;

    // The area the object's own content covers in its coordinates (children included),
    // or nothing when it draws nothing.
    virtual std::optional<geom::Rectangle> contentBounds() const { return std::nullopt; }

protected:
    friend class DisplayObjectContainer;
    friend class Stage;
    // Called as the object joins (stage non-null) or leaves a stage, for the whole subtree.
    virtual void attachStage(Stage* stage);

private:
    DisplayObjectContainer* parentNode = nullptr; // the parent owns this object through its child list
    Stage* stageNode = nullptr;                   // the stage outlives the objects attached to it
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

} // namespace platform::display
