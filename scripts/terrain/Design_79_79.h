#pragma once

#include "scripts/frontend/LevelButton.h"
#include "scripts/terrain/CollisionStamp.h"

#include <string>

namespace scripts::terrain {

// A pushform block: one place of a ring of places, each naming the next in "NextPlaceToArrive".
// The solid ("Active") block holds up to six collision tiles under its top-left corner. A press
// on it while it shows its normal animation takes its tiles away at once (the hero loses that
// ground), empties it 200 ms later, and "TimeToNextPlace" seconds after that makes the next
// place solid with as many tiles as this block's "TileWidth" gives; the next place shows
// "Pressed", then "Out" with the arrival sounds. An optional move line shows "On" while the
// block is on its way. There is no release and no pop-in. Other scripts name it
// "MovePushformBehavior".
class Design_79_79 : public LevelButton {
public:
    Design_79_79(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    std::string _ControlButton;
    double _ScreenWidth = 0;
    double _ScreenHeight = 0;
    // "NextPlaceToArrive", held weakly: the places of a ring name each other.
    std::weak_ptr<zorvane::models::Actor> nextPlace;
    double _TimeToNextPlace = 1.0;
    menu::ActorRef _MoveLine;

    void init() override;
    void _customEvent_PushedInAnimation();
    void _customEvent_PushedOutAnimation();

    // The cells a block at (x, y), its top-left corner, holds with "TileWidth" `tileWidth`.
    static Footprint footprint(double x, double y, double tileWidth);

    static void registerClass();

protected:
    void update() override;
    void onPress() override;
    void onRelease() override {}
    // Tested against the view's size as `init` found it, not the live one.
    bool onScreen(double x, double y) const override;

private:
    void arrive(const menu::ActorRef& next);
};

} // namespace scripts::terrain
