/*
 * Copies an actor type record into a physics body definition, a set of behaviours and the
 * ActorType that receives them.
 */
#include "zorvane/io/ActorTypeReader.h"

#include "zorvane/io/mbs/actortype/MbsActorType.h"
#include "zorvane/models/actor/ActorType.h"

namespace zorvane::io {

models::ResourcePtr ActorTypeReader::read(::mbs::core::MbsObject& record) const
{
    // The cast is unchecked, so the record must be one whose type name accepts() has approved.
    auto& r = static_cast<mbs::actortype::MbsActorType&>(record);
    physics::BodyDef def;
    def.groupID = physics::ACTOR_ID;
    def.fixedRotation = r.getFixedRotation();
    const int32_t bodyType = r.getBodyType();
    // 0 is static, 1 is kinematic, and any other value, 2 or 7 alike, becomes dynamic.
    def.type = bodyType == 0 ? b2_staticBody : bodyType == 1 ? b2_kinematicBody : b2_dynamicBody;
    def.linearDamping = static_cast<float>(r.getLinearDamping());
    def.angularDamping = static_cast<float>(r.getAngularDamping());
    def.friction = r.getFriction();
    def.bounciness = r.getRestitution();
    def.mass = r.getMass();
    def.aMass = r.getInertia();
    def.allowSleep = false;
    def.awake = true;
    def.enabled = true;
    def.ignoreGravity = r.getIgnoreGravity();
    def.bullet = r.getContinuous();

    // Static and kinematic bodies count as ignoring gravity whatever the record says; def keeps
    // the record's own flag.
    const bool ignoreGravity = def.ignoreGravity || def.type != b2_dynamicBody;
    BehaviorValues behaviors = AttributeValues::readBehaviors(r.getSnippets());
    // A negative ID means no event snippet. An entry already stored under the same key is
    // replaced.
    if (int32_t event = r.getEventSnippetID(); event >= 0)
        behaviors[std::to_string(event)] = std::make_shared<behavior::BehaviorInstance>(event, lang::makeMap());

    return std::make_shared<models::actor::ActorType>(r.getId(), r.getAtlasID(), r.getName(), r.getGroupID(),
                                                      r.getSprite(), std::move(behaviors), def, r.getPhysicsMode(),
                                                      r.getAutoScale(), r.getPausable(), ignoreGravity);
}

} // namespace zorvane::io
