#pragma once

#include "scripts/devices/HeroHole.h"

namespace scripts {

// A teleport pad, one of a pair pointing at each other through "OtherTeleport". A tap while
// the hero walks through the pad (and is ready) hides him (`TeleportEvent`), glides him to the
// partner from 150 ms on, hands him over at 550 ms (`TeleportArrival` on the partner), and the
// partner lets him out 600 ms after that. A tap without him, or on a pad without a live
// partner, only clicks. A pad busy with a teleport (`_Teleporting`) takes no edges. A pad that
// dies while it holds the hero lets him out, so he is never left hidden. Other scripts name it
// "TeleportBehavior".
class Design_229_229 : public HeroHole {
public:
    Design_229_229(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    std::string _ControlButton;
    // Weak: the two pads of a pair name each other, and neither may keep the other alive.
    std::weak_ptr<zorvane::models::Actor> _OtherTeleport;
    bool _Teleporting = false;

    void init() override;
    void _customEvent_TeleportArrival();
    void _event_Killed();

    static void registerClass();

protected:
    void update() override;
    bool edgesOpen() const override { return !_Teleporting; }
    void onPress() override;
    void onRelease() override;

private:
    // What this pad does with the hero now: nothing, carrying him away, or letting him out.
    enum class Holding { None, Departing, Arriving };
    Holding holding = Holding::None;
    bool partnerBusied = false; // this pad's departure made the partner busy
    bool aborted = false;       // the partner went before this pad's departure could hand over

    std::weak_ptr<Design_229_229> weakSelf();
    // The partner when it is a live pad; none otherwise.
    menu::ActorRef partner() const;
    void depart(const menu::ActorRef& to);
    void glide(const std::weak_ptr<zorvane::models::Actor>& to);
    void handOver(const std::weak_ptr<zorvane::models::Actor>& to);
    void letOut();
    // The partner is gone: the hero comes out here and the pad is idle again.
    void abortDeparture();
};

} // namespace scripts
