/*
 * Sorts hero contacts into spike and body touches, kills or stuns the hero through his own
 * behaviour, and throws the boss's bursts. The head's collision handler calls heroContact() first
 * and hands the hero it returns to killHero() or stunHero(). The fragment type kept here may be
 * null, so code that bursts with it has to test it first.
 */
#include "scripts/bosses/ArmBossPart.h"

#include "scripts/level/LevelSupport.h"

#include "zorvane/behavior/Script.h"
#include "zorvane/models/actor/Collision.h"
#include "zorvane/models/actor/Group.h"

#include <cmath>

namespace scripts::bosses {

using zorvane::behavior::Script;
using zorvane::lang::Value;

void bossBurst(const zorvane::models::Actor& source, double x, double y, bool centred, const terrain::PieceLook& look,
               int count, const terrain::BurstSpeeds& speeds)
{
    for (int i = 0; i < count; ++i) {
        auto piece = terrain::makePiece(look.type, source);
        // A piece that cannot be made ends the burst; those already flung stay.
        if (!piece) return;
        speeds.direction = Script::randomInt(0, 360);
        // One angle serves both placement and flight, so pieces move outward. With an offset of
        // 20, an angle of 0 starts a piece 20 pixels to the right and 90 starts it 20 pixels down.
        const double angle = terrain::radians(speeds.direction);
        piece->setX(x - (centred ? piece->getWidth() / 2 : 0) + speeds.offset * std::cos(angle));
        piece->setY(y + speeds.offset * std::sin(angle));
        terrain::fling(*piece, speeds.direction, speeds.minimum + Script::randomFloat() * speeds.maximum, look);
    }
}

double facingSign(const ActorRef& hero)
{
    return hero->getValue(level::PLAYER_BEHAVIOR, "_Direction").toString() == "right" ? 1.0 : -1.0;
}

HeroContact heroContact(Script& part, const Value& collision)
{
    auto c = collision.as<zorvane::models::actor::Collision>();
    if (!c) return {};
    auto hero = level::actorOf(c->otherActor);
    if (level::groupOf(hero) != level::PLAYERS_GROUP) return {};
    auto self = level::actorOf(c->thisActor);
    // The group is that of the part's own touched shape, not the hero's. When it cannot be found,
    // the contact counts as a body touch.
    auto group = self ? part.internalGetGroup(self, c->thisShape, c.get()) : nullptr;
    return {group && group->ID == SPIKE_GROUP ? HeroTouch::Spike : HeroTouch::Body, hero};
}

ArmBossPart::ArmBossPart(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine,
                         int32_t fragmentType)
    : GameActorScript(placeholder, actor, engine)
{
    terrain::BurstAttributes::name(nameMap);
    nameMap["PlayerKilled"] = "_PlayerKilled";
    nameMap["Frame"] = "_Frame";
    nameMap["FrameScaleWidth"] = "_FrameScaleWidth";
    nameMap["FrameScaleHeight"] = "_FrameScaleHeight";
    nameMap["FragmentType"] = "_FragmentType";
    setFragmentType(fragmentType);
}

void ArmBossPart::killHero(const ActorRef& hero)
{
    _PlayerKilled = true;
    if (hero) hero->say(level::PLAYER_BEHAVIOR, "_customEvent_KilledByMovSpike", {});
}

void ArmBossPart::stunHero(const ActorRef& hero)
{
    hero->setValue(level::PLAYER_BEHAVIOR, "_Moving", Value(false));
    hero->setValue(level::PLAYER_BEHAVIOR, "_Stunned", Value(true));
    // Held weakly, so the wait does not keep a removed hero alive.
    std::weak_ptr<zorvane::models::Actor> weak = hero;
    // The release runs through this part, which therefore has to outlive the 500 ms.
    later<ArmBossPart>(500, [weak](ArmBossPart&) {
        if (auto h = weak.lock()) h->setValue(level::PLAYER_BEHAVIOR, "_Stunned", Value(false));
    });
}

void ArmBossPart::pulseFrame()
{
    // While the level controller reports a scaling frame, no second pulse starts and the recorded
    // sizes stay as they were.
    if (Script::getValueForScene(level::LEVEL_BEHAVIOR, "_FrameIsScaling").asBool()) return;
    _Frame = menu::lastLiveActorOfType(menu::FRAME_TYPE);
    if (auto grown = menu::framePulse(level::LEVEL_BEHAVIOR, _Frame, 2)) {
        _FrameScaleWidth = grown->first;
        _FrameScaleHeight = grown->second;
    }
}

void ArmBossPart::setFragmentType(int32_t typeID) { _FragmentType = Script::getActorType(typeID); }

// -1 stands for no type, so callers can compare ids without a null test.
int32_t ArmBossPart::fragmentTypeID() const { return _FragmentType ? _FragmentType->ID : -1; }

} // namespace scripts::bosses
