/*
 * Shatters two kinds of projectile with one script, steered by a constant row. A contact, or for
 * the shot also a custom event, leads to shatter, which sets `_Hit`, plays the sound, calls spray
 * for the debris and starts the recycling timer. The row decides the order of these steps, the
 * ranges of the random directions and how many puffs and pieces fly. The handlers test `_Hit`
 * before they call shatter, which does not test it itself. For a shot that ends at a contact,
 * `shapesToRemove` carries the removal of its fixtures over to the next update.
 */
#include "scripts/terrain/Projectile.h"

#include "scripts/level/LevelSupport.h"
#include "scripts/terrain/RowScript.h"
#include "physics/World.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/lang/Function.h"
#include "zorvane/models/actor/Collision.h"
#include "zorvane/utils/motion/Easing.h"

#include <array>
#include <cmath>

namespace scripts::terrain {

using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

// The ranges of the directions drawn for the pieces of one spray, in the order drawn.
struct DrawRange {
    int low;
    int high;
};

// `count` says how many entries of both arrays are used, so it must not exceed 6. The shot fills
// three of each; its other three stay {0, 0} and are not reached with a count of 3.
struct ProjectileRow {
    int32_t type = 0;
    bool shot = false; // the cannon shot's order and draws; otherwise the shard's
    std::array<DrawRange, 6> dust{};
    std::array<DrawRange, 6> pieces{};
    int count = 0;
};

namespace {

constexpr int32_t SHATTER_SOUND = 627;
constexpr int32_t PIECE_TYPE = 452;
constexpr int32_t WALLS_GROUP = 4;
constexpr double FIRST_Y = 10;  // pixels below the top edge
constexpr double Y_STEP = 5;
constexpr double RECYCLE_MS = 310;
constexpr DrawRange ROUND = {0, 360};

constexpr ProjectileRow PROJECTILE_ROWS[] = {
    // the spinner's shard
    {.type = 450, .shot = false, .dust = {ROUND, ROUND, ROUND, ROUND, ROUND, ROUND},
     .pieces = {ROUND, ROUND, ROUND, ROUND, ROUND, ROUND}, .count = 6},
    // the tap cannon's shot
    {.type = 456, .shot = true, .dust = {{{0, 90}, {90, 180}, {180, 300}}}, .pieces = {{{0, 90}, {120, 180}, {200, 300}}},
     .count = 3},
};

constexpr PieceLook SHARD_PIECE = {.type = PIECE_TYPE, .grow = 2.0, .elastic = true, .fade = true};

} // namespace

Projectile::Projectile(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine,
                       const ProjectileRow& row)
    : GameActorScript(placeholder, actor, engine), row(row)
{
    BurstAttributes::name(nameMap);
    nameMap["YNumber"] = "_YNumber";
    nameMap["Left"] = "_Left";
    nameMap["Hit?"] = "_Hit";
}

void Projectile::init()
{
    auto a = ownActor();
    if (!a) return;
    addListener(a->whenCollided, zorvane::lang::getMember(shared_from_this(), "_event_ActorAny"));
    // Only the row with `shot` set registers `_event_Updating` by name (see registerProjectiles),
    // so the listener is added under the same condition.
    if (row.shot) addListener(a->whenUpdated, zorvane::lang::getMember(shared_from_this(), "_event_Updating"));
}

void Projectile::_event_ActorAny(const Value& event)
{
    auto c = event.as<zorvane::models::actor::Collision>();
    if (!behaviorEnabled() || !c) return;
    auto other = level::actorOf(c->otherActor);
    if (row.shot) {
        // Shattering comes first and only once, while the squash below runs for each contact of
        // the shot.
        if (!_Hit) shatter(nullptr, true);
        if (other) squash(*other);
        return;
    }
    // A contact without an actor passes null, and shatter then squashes nothing.
    if (!_Hit) shatter(other.get());
}

void Projectile::_event_Updating(double)
{
    auto a = ownActor();
    // The flag is cleared before the removal, so one shattering removes the shapes once and later
    // updates stop here.
    if (!shapesToRemove || !a) return;
    shapesToRemove = false;
    removeShapes(*a);
}

void Projectile::_customEvent_WasHitEvent()
{
    if (!_Hit) shatter(nullptr);
}

void Projectile::shatter(zorvane::models::Actor* squashed, bool shapesAfterContacts)
{
    auto a = ownActor();
    if (!a) return;
    // Set only after the actor is known to exist, so a call without one leaves the projectile
    // unshattered.
    _Hit = true;
    if (row.shot) {
        a->alpha = 0;
        // A shot ended by `_customEvent_WasHitEvent` takes the other branch and loses its shapes
        // at once, as no contact has to be waited for.
        if (shapesAfterContacts) shapesToRemove = true;
        else removeShapes(*a);
        menu::playEffectIfOn(SHATTER_SOUND);
        spray(*a);
    } else {
        menu::playEffectIfOn(SHATTER_SOUND);
        if (squashed) squash(*squashed);
        spray(*a);
        removeShapes(*a);
        a->alpha = 0;
    }
    // The timer holds the actor weakly, so it does not keep it alive; if the actor is gone after
    // 310 ms, nothing is recycled.
    std::weak_ptr<zorvane::models::Actor> weak = a;
    menu::after(RECYCLE_MS, a, [weak] {
        if (auto p = weak.lock()) recycleActor(p);
    });
}

void Projectile::spray(zorvane::models::Actor& a)
{
    const double xSign = _Left ? -1 : 1;
    for (int i = 0; i < row.count; ++i) {
        // A failed puff ends only this loop; the pieces below are still tried.
        auto puff = makePiece(DUST_TYPE, a);
        if (!puff) break;
        // The shard draws its puff's direction before placing it; the shot places each puff
        // along the direction held before its own draw.
        if (!row.shot) _Direction = randomInt(row.dust[i].low, row.dust[i].high);
        // The offset follows the cosine of the direction: 0 degrees puts the puff `_Offset` to the
        // right of the centre, 90 on it and 180 the same distance to the left. The shot's second
        // puff is therefore placed by the first one's draw from 0 to 90.
        puff->setX(a.getXCenter() - puff->getWidth() / 2 + _Offset * std::cos(radians(_Direction)));
        puff->setY(a.getY() + _YNumber);
        _YNumber += Y_STEP;
        if (row.shot) _Direction = randomInt(row.dust[i].low, row.dust[i].high);
        fling(*puff, _Direction, _MinimumSpeed + randomFloat() * _MaximumSpeed, DUST);
    }
    // Brings the pieces back to the top: six puffs start at 10, 15 and so on to 35 and leave
    // `_YNumber` at 40. It also covers a puff loop that broke off early.
    _YNumber = FIRST_Y;
    for (int i = 0; i < row.count; ++i) {
        auto piece = makePiece(PIECE_TYPE, a);
        if (!piece) break;
        if (_Left) zorvane::behavior::ScaleUtils::scale("width", -100, *piece);
        piece->setX(a.getXCenter() - piece->getWidth() / 2);
        piece->setY(a.getY() + _YNumber);
        _YNumber += Y_STEP;
        _Direction = randomInt(row.pieces[i].low, row.pieces[i].high);
        fling(*piece, _Direction, _MinimumSpeed + randomFloat() * _MaximumSpeed, SHARD_PIECE, xSign);
    }
}

void Projectile::removeShapes(zorvane::models::Actor& a)
{
    auto* world = a.physicsWorld();
    // Without normal physics, a body or a world there are no fixtures to destroy.
    if (a.physicsMode != zorvane::models::NORMAL_PHYSICS || !a.getBody() || !world) return;
    // The next fixture is taken before this one goes.
    for (b2Fixture* f = a.getBody()->GetFixtureList(); f;) {
        b2Fixture* next = f->GetNext();
        world->destroyFixture(f);
        f = next;
    }
}

void Projectile::squash(zorvane::models::Actor& other)
{
    if (level::groupOf(other.self()) != WALLS_GROUP) return;
    other.growTo(0.9, 1.1, 0.2, Easing::elasticOut);
    std::weak_ptr<zorvane::models::Actor> weak = other.self();
    // The return to full size is timed to the end of the 0.2 s stretch. The timer is given the
    // projectile's actor, and for the contact that shattered it 200 ms falls before the recycling
    // at 310 ms.
    menu::after(200, actor.lock(), [weak] {
        if (auto o = weak.lock()) o->growTo(1.0, 1.0, 0.1, Easing::linear);
    });
}

void registerProjectiles()
{
    registerEventRows<Projectile, PROJECTILE_ROWS>([]<class T>(zorvane::lang::ClassBuilder<T>& b, const ProjectileRow& row) {
        registerBurstAttributes(b);
        b ZV_FIELD(T, _YNumber) ZV_FIELD(T, _Left) ZV_FIELD(T, _Hit) ZV_METHOD(T, _event_ActorAny);
        if (row.shot) b ZV_METHOD(T, _event_Updating) ZV_METHOD(T, _customEvent_WasHitEvent);
    });
}

} // namespace scripts::terrain
