/*
 * Takes an enemy through hanging, winding up, diving and striking. The start chains delayed steps,
 * each scheduling the next, and gravity stays off until the dive. The first collision taken while
 * the behaviour is enabled sets a flag and runs the impact, and the flag keeps later contacts from
 * repeating it. On screen the impact halts the body, scatters pieces, squashes the blocks beneath
 * and finally recycles the enemy; off screen it recycles it at once.
 */
#include "scripts/enemies/Design_269_269_KamikazeBehavior.h"

#include "scripts/enemies/EnemySupport.h"
#include "scripts/level/LevelSupport.h"
#include "zorvane/Engine.h"
#include "zorvane/lang/Function.h"
#include "zorvane/utils/motion/Easing.h"

#include <algorithm>
#include <array>

namespace scripts::enemies {

using zorvane::lang::Value;
using zorvane::models::Actor;
using zorvane::utils::motion::Easing;

namespace {

constexpr double HANG_MS = 1000;
constexpr double WIND_UP_MS = 600;
constexpr double STRETCH_BACK_MS = 300;
constexpr double SQUASH_MS = 300;
constexpr double SQUASH_BACK_MS = 250;
constexpr int32_t DIVE_SOUND = 606;
constexpr int32_t IMPACT_SOUND = 605;
constexpr int32_t KAMIKAZE_FRAGMENT_TYPE = 243;
constexpr int KAMIKAZE_PIECES = 12;
constexpr int DUST = 6;
constexpr terrain::PieceLook IMPACT_DUST = {
    .type = DUST_TYPE, .grow = 2.5, .elastic = true, .fade = true, .bounceFirst = true};
// The pressable ground blocks, and the kamikaze's own: its squash also takes group 19.
constexpr std::array<int32_t, 8> SQUASHED_GROUPS = {17, 4, 7, 16, 11, 19, 13, 14};
// Pixels of the kamikaze's box that must lie over a block before it is squashed.
constexpr double REACH = 30;

// A block showing one of these three does not count as ground and is left unsquashed. Every other
// animation name counts as ground, including ones added later.
bool shownAsGround(const std::string& animation)
{
    return animation != "Pressed" && animation != "In" && animation != "Empty";
}

} // namespace

Design_269_269_KamikazeBehavior::Design_269_269_KamikazeBehavior(int placeholder,
                                                                 const zorvane::behavior::ScriptActorPtr& actor,
                                                                 const Value& engine)
    : GameActorScript(placeholder, actor, engine)
{
    nameMap["Actor"] = "actor";
    nameMap["FragmentType"] = "_FragmentType";
    // The names of the shared burst attributes are added here and their fields in `registerClass`.
    terrain::BurstAttributes::name(nameMap);
    nameMap["FrameScaleWidth"] = "_FrameScaleWidth";
    nameMap["Frame"] = "_Frame";
    nameMap["FrameScaleHeight"] = "_FrameScaleHeight";
    nameMap["HasHitGround"] = "_HasHitGround";
}

void Design_269_269_KamikazeBehavior::init()
{
    auto a = ownActor();
    if (!a) return;
    // Without this the kamikaze would start to fall as soon as it appears instead of hanging for
    // its first second.
    a->setIgnoreGravity(true);
    using Me = Design_269_269_KamikazeBehavior;
    laterOn(*this, HANG_MS, [](Me& me, Actor& k) {
        k.setAnimation("Transition");
        // The stretch takes 0.9 s: the 600 ms wind-up and the first 300 ms of the dive. The way
        // back to normal size is scheduled for 1900 ms after the start, just as the stretch ends.
        k.growTo(1.5, 1.2, 0.9, Easing::quadInOut);
        laterOn(me, WIND_UP_MS, [](Me& diver, Actor& d) {
            if (d.isOnScreen() && menu::effectsOn()) menu::playEffect(DIVE_SOUND);
            // Gravity alone drives the dive; no speed is set here.
            d.setIgnoreGravity(false);
            d.setAnimation("Diving");
            laterOn(diver, STRETCH_BACK_MS, [](Me&, Actor& s) { s.growTo(1.0, 1.0, 0.4, Easing::quadIn); });
        });
    });
    // Listening begins at once and not with the dive, so a contact during the hang counts as the
    // impact too.
    addListener(a->whenCollided, zorvane::lang::getMember(shared_from_this(), "_event_SelfAny"));
}

void Design_269_269_KamikazeBehavior::_event_SelfAny(const Value&)
{
    // A contact while the behaviour is disabled does not set the flag, so a later one can still
    // cause the impact.
    if (!behaviorEnabled() || _HasHitGround) return;
    // Set before the effect runs, so a further contact reported during it or after it finds the
    // impact already taken.
    _HasHitGround = true;
    _customEvent_HitGroundEffect();
}

void Design_269_269_KamikazeBehavior::_customEvent_HitGroundEffect()
{
    auto a = ownActor();
    if (!a) return;
    if (!a->isOnScreen()) {
        // Nobody sees it: without this it would fly on unseen, reacting to nothing, for the
        // rest of the level.
        recycleActor(a);
        return;
    }
    menu::playEffectIfOn(IMPACT_SOUND);
    a->fadeTo(0, 0.7, Easing::quadIn);
    // With gravity off and both speeds at zero the body stays at the point of impact while it
    // fades; otherwise it would go on falling until it is recycled.
    a->setIgnoreGravity(true);
    a->setXVelocity(0);
    a->setYVelocity(0);
    a->setAnimation("HitGround");
    sayToScene(level::LEVEL_BEHAVIOR, "_customEvent_FrameScaling");
    burst(*a);
    for (const auto& block : blocksUnder(*a)) {
        // Raised only when there is a block to squash, so that the kamikaze is drawn above it.
        a->moveToTop();
        block->growTo(1.3, 1.2, 0.3, Easing::elasticOut);
        std::weak_ptr<Actor> weak = block;
        // The blocks spring back after 300 ms. The recycle follows 250 ms later, at 550 ms, which
        // is the length of the 0.25 s growth started here. The weak reference covers a block
        // destroyed in between.
        laterOn(*this, SQUASH_MS, [weak](Design_269_269_KamikazeBehavior&, Actor&) {
            if (auto b = weak.lock()) b->growTo(1.0, 1.0, 0.25, Easing::elasticOut);
        });
    }
    // Recycled on the squash's clock whether or not a block lay under it: a faded kamikaze left
    // standing would stay an invisible body in the level. Several blocks start several of these
    // chains; the first recycle ends the others.
    laterOn(*this, SQUASH_MS, [](Design_269_269_KamikazeBehavior& me, Actor&) {
        laterOn(me, SQUASH_BACK_MS, [](Design_269_269_KamikazeBehavior&, Actor& k) { recycleActor(k.self()); });
    });
}

void Design_269_269_KamikazeBehavior::burst(const Actor& k)
{
    // `this->` is required: the new variable hides the method of the same name within its own
    // initialiser. Both bursts use this one set of speeds.
    auto speeds = this->speeds();
    terrain::burst(k, k.getXCenter(), k.getYCenter(), terrain::fragment(KAMIKAZE_FRAGMENT_TYPE), KAMIKAZE_PIECES, speeds, true);
    terrain::burst(k, k.getXCenter(), k.getYCenter(), IMPACT_DUST, DUST, speeds);
}

std::vector<menu::ActorRef> Design_269_269_KamikazeBehavior::blocksUnder(const Actor& k) const
{
    std::vector<menu::ActorRef> blocks;
    auto* engine = zorvane::Engine::engine.get();
    // Without an engine there are no blocks to find, and the impact goes on without a squash.
    if (!engine) return blocks;
    const double kx = k.getX(), ky = k.getY(), kw = k.getWidth(), kh = k.getHeight();
    engine->allActors.forEach([&](int32_t, const menu::ActorRef& b) {
        // Passes over empty entries, actors already dead or recycled, and those last known to be
        // off screen.
        if (!b || b->dead || b->recycled || !b->isOnScreenCache) return;
        const int32_t group = b->getGroupID();
        if (std::find(SQUASHED_GROUPS.begin(), SQUASHED_GROUPS.end(), group) == SQUASHED_GROUPS.end()) return;
        const double bx = b->getX(), by = b->getY();
        // The block's middle must lie more than 30 pixels below the kamikaze's top, its top edge
        // above the kamikaze's bottom, and the two must overlap sideways by more than 30 pixels
        // from either side. For a 60 x 60 kamikaze at (100, 200), a 40 x 40 block at (110, 250)
        // passes: 230 < 270, 250 < 260, 130 < 150 and 110 < 130. The same block at x 130 fails the
        // last test.
        const bool under = ky + REACH < by + b->getHeight() * 0.5 && by < ky + kh && kx + REACH < bx + b->getWidth() &&
                           bx < kx + kw - REACH;
        if (under && shownAsGround(b->getAnimation())) blocks.push_back(b);
    });
    return blocks;
}

void Design_269_269_KamikazeBehavior::registerClass()
{
    using T = Design_269_269_KamikazeBehavior;
    auto b = actorClass<T>("Design_269_269_KamikazeBehavior");
    b ZV_FIELD(T, _FragmentType);
    terrain::registerBurstAttributes(b);
    // `_event_SelfAny` has to be registered under this name, by which `init` binds it to
    // collisions.
    b ZV_FIELD(T, _FrameScaleWidth) ZV_FIELD(T, _Frame) ZV_FIELD(T, _FrameScaleHeight) ZV_FIELD(T, _HasHitGround)
        ZV_METHOD(T, _event_SelfAny) ZV_METHOD(T, _customEvent_HitGroundEffect);
    finishClass(b);
}

} // namespace scripts::enemies
