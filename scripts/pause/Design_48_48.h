#pragma once

#include "scripts/pause/PauseToggle.h"

namespace scripts {

// The fixed pause button of every level, and the whole pause screen. A tap toggles its face
// between "Out" (closed) and "In" (open) at the press and opens or closes the screen at the
// release; the custom events `PauseScreen` and `UnPausing` do the same for the floating button
// and the Resume button. Opening dims the view on the layer "Top01", silences the music, loops
// the pause sound, brings in Resume, Restart and Exit, and then pauses the engine; closing
// slides the menu away and, 300 ms later, brings the sound back, recycles the menu and
// unpauses. Nothing answers during the first 500 ms. Once Restart or Exit has acted the screen
// stays open until the level goes, so the cover they slide down never hangs over a running
// game. On the desktop a window out of focus opens the screen too (see `_event_FocusChanged`),
// and so do the keys P and Escape (see `_event_KeyPressed`).
// Other scripts name it "PauseButtonBehavior".
class Design_48_48 : public PauseToggle {
public:
    Design_48_48(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    menu::ActorRef _Player;

    void init() override;
    void _customEvent_PauseScreen();
    void _customEvent_UnPausing();
    // Said by Restart and Exit when they act: the level is being left.
    void _customEvent_LevelLeaving();
    // The dimming, on the button's drawing list: (drawing context, x, y).
    void _event_Drawing(const zorvane::lang::Value& g, double x, double y);
    // The window's focus notice, with the lost flag.
    void _event_FocusChanged(bool lost);
    // A key pressed on the desktop's keyboard (its KeyboardEvent).
    void _event_KeyPressed(const zorvane::lang::Value& event);

    static void registerClass();

protected:
    bool updateGate() const override;
    void onPress() override;
    void onRelease() override;
    void afterStep() override;

private:
    bool leaving = false;
    // The window is away and the screen has not opened for it yet.
    bool awayPause = false;

    std::weak_ptr<Design_48_48> weakSelf();
    void open();
    void close();
    void closingStep();
    void showMenu();
    // Opens the screen for a window that is away once the button and the level allow it.
    void pauseWhileAway();
    // The level's cover is over the view (its start, a death), or the hero is dying.
    static bool levelHidden();
    // The frost overlays of a winter level, centred on the view.
    static void centreFrost();
    // The snow layer of a winter level scrolling at (0, ySpeed).
    static void snowSpeed(double ySpeed);
};

} // namespace scripts
