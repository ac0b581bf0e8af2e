#pragma once

#include "scripts/frontend/LevelButton.h"

namespace scripts {

// A connected push block: "Out" (raised, holding up to six tiles) or "In" (pushed in). A tap
// toggles it and flips every other live block of its actor group whose button name differs,
// each to the opposite of its own state. Going in flips the partners when the finger comes
// down; coming out flips them when it lifts. Other scripts name it "ConnectedBehavior".
class Design_71_71 : public LevelButton {
public:
    Design_71_71(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    std::string _ControlButton;
    std::string _HoverAnimation;

    void init() override;
    void _customEvent_PushedOutAnimation();

    static void registerClass();

protected:
    void onPress() override;
    void onRelease() override;

private:
    // The footprint of a block at (x, y) with `width` tiles: row of y + 10, columns from x + 6.
    static std::vector<std::pair<int, int>> footprint(const zorvane::models::Actor& block, double width);
    void flipPartners(bool pressForm);
};

} // namespace scripts
