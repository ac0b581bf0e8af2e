#pragma once

#include "scripts/ScriptFrame.h"
#include "scripts/terrain/Burst.h"

#include "zorvane/lang/Value.h"

#include <cstdint>

namespace scripts::terrain {

struct ProjectileRow;

// The end of the game's two projectiles, the spinner's shard (actor type 450) and the tap
// cannon's shot (456): at its first contact with anything, an actor, a tile or terrain, it
// shatters (`_Hit`): it turns invisible, loses its shapes so nothing meets it any more, plays
// 627, sprays dust puffs and pieces (452, mirrored when it flew left, `_Left`) from points 5 px
// apart down from 10 px below its top, and is recycled 310 ms later. An actor of the walls'
// group 4 that it touches is squashed for a moment. The shot also shatters on `WasHitEvent`
// (sent by the evil twin it kills), and squashes with every contact, also after it has
// shattered; the shard only with the contact that shattered it.
class Projectile : public GameActorScript, public BurstAttributes {
public:
    Projectile(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine,
               const ProjectileRow& row);

    double _YNumber = 10;
    bool _Left = false;
    bool _Hit = false;

    void init() override;
    void _event_ActorAny(const zorvane::lang::Value& collision);
    void _event_Updating(double elapsed);
    void _customEvent_WasHitEvent();

private:
    // `squashed`: the shard squashes the actor of the contact that shattered it. The shot that
    // shatters at a contact keeps its shapes until its update of the same step: removing them
    // ends its other contacts of the step, whose records then never reach it to squash.
    void shatter(zorvane::models::Actor* squashed, bool shapesAfterContacts = false);
    void spray(zorvane::models::Actor& a);
    void removeShapes(zorvane::models::Actor& a);
    void squash(zorvane::models::Actor& other);

    const ProjectileRow& row; // an entry of the constant table
    bool shapesToRemove = false;
};

void registerProjectiles();

} // namespace scripts::terrain
