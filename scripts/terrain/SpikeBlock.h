#pragma once

#include "scripts/frontend/LevelButton.h"
#include "scripts/terrain/Burst.h"

#include <cstdint>
#include <string>

namespace scripts::terrain {

// What the spike toggle and the rotating spike block share: a tappable block whose spikes point
// up or down (`_SpikesUP`), shown by its normal and pressed animations. It waits in its pressed
// animation until its pop-in, a finger may slide onto it, a press plays its own click with a
// selection haptic, a 1 % frame pulse and a quick pulse (0.05 s each way), and while it turns
// (`_Spinning`) it takes no press or release. Its press bubble (type 151) sits on its centre.
class SpikeBlock : public LevelButton, public BurstAttributes {
public:
    SpikeBlock(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine,
               int32_t pressSound);

    std::string _HoverAnimation;
    bool _Spinning = false;
    bool _SpikesUP = true;

protected:
    // The names and registry, the pressed animation, the references to the registry.
    void setUp();
    // The press bubble centred on the block, transparent; turned a quarter turn when asked.
    void makeBubble(bool turned);
    void onPress() override;
    // The timers of a turn, bound to the block's actor; each runs only while the script exists.
    template <class T, class F>
    void later(double ms, F step)
    {
        std::weak_ptr<T> weak = std::static_pointer_cast<T>(shared_from_this());
        menu::after(ms, actor.lock(), [weak, step] {
            if (auto self = weak.lock()) step(*self);
        });
    }

private:
    int32_t pressSound;
};

template <class T>
void registerSpikeBlock(zorvane::lang::ClassBuilder<T>& builder)
{
    registerLevelButton(builder, "_ButtonName", "_frame");
    builder ZV_FIELD(T, _HoverAnimation) ZV_FIELD(T, _Spinning) ZV_FIELD(T, _SpikesUP);
    registerBurstAttributes(builder);
}

} // namespace scripts::terrain
