#pragma once

#include "scripts/frontend/MenuButton.h"

#include <utility>
#include <vector>

namespace scripts {

// The in-level form of the multi-touch button: it takes no press or release until its pop-in,
// which starts 400 ms after its top first lies above the bottom edge of the view (a button
// already above the view pops in as well), and its frame pulse is guarded by the level
// controller.
class LevelButton : public MenuButton {
public:
    using MenuButton::MenuButton;

    bool _Active = false;
    bool _Activating = false;

    void _customEvent_FrameScaling();

protected:
    void update() override;
    // The x factor of every scale the button gives itself: -1 keeps a mirrored button mirrored.
    virtual double facing() const { return 1.0; }
    // Whether the pop-in shows the normal animation when the button becomes active; a button
    // that says no keeps the animation it has.
    virtual bool popInShowsNormal() const { return true; }

    // Tile 0 of tileset 6 on the "Collision" layer at each cell (row, column).
    static void putTiles(const std::vector<std::pair<int, int>>& cells);
    static void removeTiles(const std::vector<std::pair<int, int>>& cells);
    std::weak_ptr<LevelButton> weakSelf() { return std::static_pointer_cast<LevelButton>(shared_from_this()); }

private:
    void popIn();
};

// The display names of the template attributes and of "Active" and "Activating".
void nameLevelButton(MenuButton& button, const char* nameDisplay, const char* frameDisplay);

template <class T>
void registerLevelButton(zorvane::lang::ClassBuilder<T>& builder, const char* nameField, const char* frameField)
{
    registerTouchModel(builder, nameField, frameField);
    builder ZV_FIELD(T, _Active) ZV_FIELD(T, _Activating) ZV_METHOD(T, _customEvent_FrameScaling);
}

} // namespace scripts
