#pragma once

#include "scripts/frontend/LevelButton.h"

#include "zorvane/models/Region.h"

namespace scripts {

// The jump spring. A fixed jump region over the spring tells what stands on it: the hero, a
// snowball (winter levels only), an evil twin or a baby devil. Between taps the spring shows
// "SteppedOn" while something stands there and "Out" otherwise; a tap throws the first of them
// in that order straight up (the hero with dust, a squash, a 500 ms stun and a shake), recycles
// a thrown twin 50 ms later, or nudges a devil up and tells it to explode. One target per press.
// Other scripts name it "JumpSpringBehavior".
class Design_93_93 : public LevelButton {
public:
    Design_93_93(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    bool _BabyDevilInRegion = false;
    menu::ActorRef _BabyDevilActorInRegion;
    std::string _HoverAnimation;
    std::shared_ptr<zorvane::models::Region> _JumpRegion;
    menu::ActorRef _Player;
    bool _InsideRegion = false;
    double _JumpForce = 40;
    bool _SnowballInRegion = false;
    menu::ActorRef _SnowballActorInRegion;
    bool _EvilTwinInRegion = false;
    menu::ActorRef _EvilTwinActorInRegion;

    void init() override;

    static void registerClass();

protected:
    void update() override;
    bool showsNormal(const std::string& animation) const override
    {
        return animation == "Out" || animation == "SteppedOn";
    }
    void onPress() override;
    void onRelease() override;

private:
    bool inRegion(const menu::ActorRef& candidate) const;
    // The last live member of `members` standing in the jump region, if any.
    bool scanFor(const std::vector<menu::ActorRef>& members, menu::ActorRef& found) const;
    void scan();
    void stepOnLook();
    void throwHero();
    // An actor other than the hero thrown straight up with `impulse`.
    void throwUp(const menu::ActorRef& target, double impulse, bool centred);
};

} // namespace scripts
