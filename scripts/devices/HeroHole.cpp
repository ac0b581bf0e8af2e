/*
 * Ties together a device, the region around it and the hero, for the device scripts derived from
 * it. `startHole` has to run first, since it creates the region and finds the hero on which the
 * other methods work. After that a moving device calls `followRegion` to keep the region around
 * it.
 */
#include "scripts/devices/HeroHole.h"

#include "scripts/level/LevelSupport.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/models/Region.h"

namespace scripts {

namespace {

constexpr double HELD_BELOW_TOP = 12; // pixels from a device's top to the hero's while it holds him

} // namespace

HeroHole::HeroHole(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine)
    : LevelButton(placeholder, actor, engine)
{
    nameLevelButton(*this, "Button Name", "Frame");
    nameMap["PushRegion"] = "_PushRegion";
    nameMap["Player"] = "_Player";
    nameMap["PlayerInsideHole"] = "_PlayerInsideHole";
    nameMap["MovingTeleport"] = "_MovingTeleport";
}

void HeroHole::startHole(double margin)
{
    auto a = self();
    if (!a) return;
    startTemplate(std::nullopt);
    // With a margin of 5, a 40 x 30 device at (100, 200) gets a 50 x 40 region at (95, 195).
    createBoxRegion(a->getX() - margin, a->getY() - margin, a->getWidth() + 2 * margin, a->getHeight() + 2 * margin);
    _PushRegion = getLastCreatedRegion();
    const auto heroes = level::liveHeroes();
    if (!heroes.empty()) _Player = heroes.back();
    a->moveToBottom();
}

void HeroHole::followRegion(double margin)
{
    auto a = self();
    // Only the position is renewed and the size stays as created, so `margin` must be the one
    // given to `startHole`; another would leave the region off centre.
    if (_MovingTeleport && a && _PushRegion) _PushRegion->setLocation(a->getX() - margin, a->getY() - margin);
}

bool HeroHole::heroInRegion() const { return level::live(_Player) && _PushRegion && isInRegion(_Player, _PushRegion); }

bool HeroHole::heroReady() const
{
    return level::live(_Player) && _Player->getValue(level::PLAYER_BEHAVIOR, "_ReadyForPushHole").asBool();
}

void HeroHole::placeHeroOn(const zorvane::models::Actor& device) const
{
    if (!level::live(_Player)) return;
    _Player->setXCenter(device.getXCenter());
    _Player->setY(device.getY() + HELD_BELOW_TOP);
}

double HeroHole::face()
{
    // Without a live hero the device faces right.
    const bool right = !level::live(_Player) || _Player->getValue(level::PLAYER_BEHAVIOR, "_Direction").toString() == "right";
    const double sign = right ? 1 : -1;
    if (auto a = self()) zorvane::behavior::ScaleUtils::scale("width", 100 * sign, *a);
    return sign;
}

void HeroHole::facingPulse()
{
    const double sign = face();
    // The return scale carries the sign too: facing left, the pulse goes to -1.1 and back to -1,
    // so the device stays mirrored.
    menu::pressPulse(self(), {.x = 1.1 * sign, .backX = sign});
}

} // namespace scripts
