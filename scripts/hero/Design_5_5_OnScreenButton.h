#pragma once

#include "scripts/frontend/LevelButton.h"

namespace scripts {

// The toggle block: a tappable block that is solid ("Out", holding up to six tiles of the
// "Collision" layer) or empty, and changes on every tap. A press always takes its tiles away;
// a release into "Out" puts them back 100 ms later. Blocks in the breakable group break after
// their first press; the pause menu's resume, restart and exit buttons are toggle blocks too.
// Other scripts name it "PushformBehavior".
class Design_5_5_OnScreenButton : public LevelButton {
public:
    Design_5_5_OnScreenButton(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    bool _SpikeBlock = false;

    void init() override;

    static void registerClass();

protected:
    void onPress() override;
    void onRelease() override;

private:
    // The cells the block holds: the centre cell of a spike block, else up to six columns from
    // its left edge in the row 10 pixels below its top.
    std::vector<std::pair<int, int>> cells() const;
    void menuAction();
};

} // namespace scripts
