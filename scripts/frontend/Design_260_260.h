#pragma once

#include "scripts/frontend/MenuButton.h"

namespace scripts {

// AudioToggleButton: an on/off switch for the music (an actor of type 384, "MusicON") or the
// sound effects (any other type, "SoundEffectsON"). It shows "In" while its setting is on and
// "Out" while it is off; a press flips what it will show, the release shows it, writes the
// setting (without saving: the next page start saves) and, for the music, fades channel 20 out
// or back in. It takes touches once it has popped in, 400 ms after its top came into view.
class Design_260_260 : public MenuButton {
public:
    Design_260_260(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    bool _Active = false;
    bool _Activating = false;

    void init() override;
    void _customEvent_FrameScaling();

    static void registerClass();

protected:
    void update() override;
    void onPress() override;
    void onRelease() override;

private:
    bool isMusicToggle() const;
    const char* setting() const { return isMusicToggle() ? "MusicON" : "SoundEffectsON"; }
};

} // namespace scripts
