/*
 * Switches the players between walking and running in two stages: the press flips the stored
 * state, and the release reads it and applies it to the group. Nothing reaches the heroes until
 * the release.
 */
#include "scripts/pause/Design_17_17.h"

#include "scripts/level/LevelSupport.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/models/actor/Group.h"

namespace scripts {

using zorvane::lang::Value;

Design_17_17::Design_17_17(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : HudButton(placeholder, actor, engine)
{
    nameMap["CurrentPlayerFrame"] = "_CurrentPlayerFrame";
}

void Design_17_17::onPress()
{
    framePulse(1, level::LEVEL_BEHAVIOR);
    // From "Out" a press gives "In", so the release then writes 13 and "Running". The flip comes
    // first, while the button shows its pressed face.
    _NormalAnimation = _NormalAnimation == "Out" ? "In" : "Out";
    self()->setAnimation(_PressedAnimation);
}

void Design_17_17::onRelease()
{
    self()->setAnimation(_NormalAnimation);
    const bool walking = _NormalAnimation == "Out";
    const Value speed(walking ? 8 : 13);
    const Value animation(walking ? "Walking" : "Running");
    auto players = getActorGroup(level::PLAYERS_GROUP);
    if (!players) return;
    const auto members = players->list; // a copy: switching an animation may not change the group, but the walk stays safe
    for (const auto& hero : members) {
        if (!level::live(hero)) continue;
        hero->setValue(level::PLAYER_BEHAVIOR, "_Speed", speed);
        hero->setValue(level::PLAYER_BEHAVIOR, "_MovingAnimation", animation);
        // A hero without horizontal speed only has the values stored; his current animation is
        // left alone.
        if (hero->getXVelocity() == 0) continue;
        // A walking hero goes on from the same frame of his cycle in the new animation.
        _CurrentPlayerFrame = hero->getCurrentFrame();
        const Value shown = hero->getValue(level::PLAYER_BEHAVIOR, "_MovingAnimation");
        if (shown.isString()) hero->setAnimation(shown.string());
        // The frame is read before the switch and set after it, so the new animation resumes
        // there.
        hero->setCurrentFrame(static_cast<int>(_CurrentPlayerFrame));
    }
}

void Design_17_17::registerClass()
{
    using T = Design_17_17;
    auto builder = actorClass<T>("Design_17_17");
    registerHudButton(builder);
    builder ZV_FIELD(T, _CurrentPlayerFrame);
    finishClass(builder);
}

} // namespace scripts
