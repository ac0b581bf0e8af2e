#pragma once

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/LoaderInfo.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform::display {

// The root of what is shown. Objects added below it receive "addedToStage", objects taken
// away "removedFromStage"; enterFrame() sends "enterFrame" once per frame to every object on
// the stage, the stage first, then the tree front to back in depth-first order.
class Stage : public DisplayObjectContainer {
public:
    static std::shared_ptr<Stage> create(int width, int height, double frameRate = 60.0, uint32_t color = 0xFFFFFF);

    int stageWidth;
    int stageHeight;
    double frameRate;
    // The background, 0xRRGGBB.
    uint32_t color;
    // How the stage's own content sits in the window: "TL" is top-left, and "noScale" leaves all
    // scaling to the content (the game's root sprite fits itself).
    std::string align = "";
    std::string scaleMode = "showAll";

    // Loading progress and the errors that escape the display list's event handlers.
    const std::shared_ptr<LoaderInfo> loaderInfo = std::make_shared<LoaderInfo>();
    // The object that has the keyboard focus, if any.
    std::weak_ptr<DisplayObject> focus;

    // Where the mouse was last seen, stage pixels.
    double mouseX = 0;
    double mouseY = 0;

    void enterFrame();

    // The front-most visible, mouse-enabled object whose drawn area holds the stage point
    // (the stage itself when there is none): where a touch or click there lands.
    std::shared_ptr<DisplayObject> objectUnder(double stageX, double stageY);
    // Sends the event to its target and, when it bubbles, on to each ancestor of the target.
    // A target that is gone receives nothing.
    static void dispatchAlongPath(const std::shared_ptr<class Event>& event);

    Stage(int width, int height, double frameRate, uint32_t color); // use create()
    ~Stage() override;
};

using StagePtr = std::shared_ptr<Stage>;

} // namespace platform::display
