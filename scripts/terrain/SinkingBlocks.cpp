/*
 * Makes ground blocks sink under a presser and rise when it leaves. Each update that passes the
 * spike's checks calls pressGround, which first releases and then presses, using a list the caller
 * keeps between steps. Nothing stores a block's original height: being in the list is the record
 * that it was pressed, so each sinking of 2 px has to be matched by one rise. The hero's own list
 * is consulted before each move, so that a block both stand on is moved by only one of them.
 */
#include "scripts/terrain/SinkingBlocks.h"

#include "scripts/level/LevelSupport.h"
#include "scripts/terrain/RowScript.h"
#include "zorvane/Engine.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/Value.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/utils/motion/Easing.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace scripts::terrain {

using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

constexpr double SINK = 2;          // pixels
constexpr double TOP_INSET = 30;    // pixels off the top of the spike's box
constexpr double SIDE_INSET = 11;   // pixels off each side

// The spike of type 88 counts the kamikaze's squash ground too.
constexpr int32_t SPIKE_88_GROUNDS[] = {17, 4, 7, 16, 11, 19, 13, 14};

constexpr SinkingRow SINKING_ROWS[] = {
    {.type = 47, .groundGroups = GROUND_GROUPS},
    {.type = 263, .groundGroups = GROUND_GROUPS},
    {.type = 88, .groundGroups = SPIKE_88_GROUNDS, .onlyOnScreen = true},
};

bool holds(const zorvane::lang::List& list, const menu::ActorRef& block)
{
    return std::any_of(list.begin(), list.end(), [&](const Value& v) { return menu::actorOf(v) == block; });
}

} // namespace

SinkingBlocks::SinkingBlocks(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine,
                             const SinkingRow& row)
    : GameActorScript(placeholder, actor, engine), row(row)
{
    nameMap["CurrentlySteppingOn"] = "_CurrentlySteppingOn";
    nameMap["OnGround?"] = "_OnGround";
    nameMap["Player"] = "_Player";
}

void SinkingBlocks::init()
{
    auto a = ownActor();
    if (!a) return;
    const auto heroes = level::liveHeroes();
    if (!heroes.empty()) {
        // The last of the live heroes is used. With none alive, a `_Player` that is already set is
        // kept.
        _Player = heroes.back();
    } else if (!_Player) {
        // Nothing to read then: every block the spike presses or lets go moves.
        zorvane::lang::trace("ActorEvents_" + std::to_string(row.type) + ": no hero in the scene; the blocks it sinks are its own");
    }
    // A fresh list at each start, so blocks from an earlier use are not carried over.
    _CurrentlySteppingOn = zorvane::lang::makeList();
    std::weak_ptr<zorvane::models::Actor> weak = a;
    // Two chained timers: the spike stretches to 1.1 of its height at 400 ms and starts back to
    // normal at 700 ms.
    menu::after(400, a, [weak] {
        auto spike = weak.lock();
        if (!spike) return;
        spike->growTo(1.0, 1.1, 0.3, Easing::elasticOut);
        menu::after(300, spike, [weak] {
            if (auto s = weak.lock()) s->growTo(1.0, 1.0, 0.2, Easing::elasticOut);
        });
    });
    addListener(a->whenUpdated, zorvane::lang::getMember(shared_from_this(), "_event_Updating"));
}

void SinkingBlocks::_event_Updating(double)
{
    auto a = ownActor();
    if (!behaviorEnabled() || !a || !_CurrentlySteppingOn) return;
    // This test stands before both passes, so while the spike is off the ground its listed blocks
    // stay down as well.
    if (!a->getValue("MovingSpikeBehavior", "_OnGround").asBool()) return;
    if (row.onlyOnScreen && !a->isOnScreen()) return;
    pressGround(*a, *_CurrentlySteppingOn, _Player, row.groundGroups);
}

namespace {

bool standsOn(const zorvane::models::Actor& s, const zorvane::models::Actor& b)
{
    // The comparisons are strict, so boxes that merely touch do not count. A spike at y 100 with
    // height 60 is tested from 130 to 160: a block whose top is at 159 overlaps it, one at 160
    // does not.
    const double sx = s.getX(), sy = s.getY(), bx = b.getX(), by = b.getY();
    return sy + TOP_INSET < by + b.getHeight() && by < sy + s.getHeight() && sx + SIDE_INSET < bx + b.getWidth() &&
           bx < sx + s.getWidth() - SIDE_INSET;
}

// A hero without his behaviour reads as holding nothing (with the engine's warning).
bool heroHolds(const menu::ActorRef& hero, const menu::ActorRef& block)
{
    if (!hero) return false;
    const auto list = hero->getValue(level::PLAYER_BEHAVIOR, "_CurrentlySteppingOn").list();
    return list && holds(*list, block);
}

void releasePass(const zorvane::models::Actor& presser, zorvane::lang::List& list, const menu::ActorRef& hero)
{
    // The size is tested once, before the walk. With A, B and C listed and none still under the
    // presser, A goes at index 0, C at index 1, and B stays down as the single entry left.
    if (list.size() < 2) return;
    // After a removal the walk goes on at the next index: the entry that moved into the freed
    // place waits for the next step.
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto block = menu::actorOf(list[i]);
        if (block && standsOn(presser, *block)) continue;
        // A block the hero also holds is dropped without rising, since his list still counts it as
        // pressed. An entry that is no longer an actor is just dropped.
        if (block && !heroHolds(hero, block)) block->setY(block->getY() - SINK);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void pressPass(const zorvane::models::Actor& presser, zorvane::lang::List& list, const menu::ActorRef& hero,
               std::span<const int32_t> groups)
{
    auto* engine = zorvane::Engine::engine.get();
    if (!engine) return;
    std::vector<menu::ActorRef> pressed;
    engine->allActors.forEach([&](int32_t, const menu::ActorRef& b) {
        if (!level::live(b) || !b->isOnScreenCache) return;
        if (std::find(groups.begin(), groups.end(), level::groupOf(b)) == groups.end()) return;
        // Skipping blocks already listed keeps a block from sinking another 2 px in every step.
        if (!standsOn(presser, *b) || holds(list, b)) return;
        const std::string shown = b->getAnimation();
        if (shown == "Pressed" || shown == "In") return;
        pressed.push_back(b);
    });
    // Moved after the walk, so the table is not changed under its own iteration.
    for (const auto& b : pressed) {
        list.push_back(Value(b));
        if (!heroHolds(hero, b)) b->setY(b->getY() + SINK);
    }
}

} // namespace

void pressGround(const zorvane::models::Actor& presser, zorvane::lang::List& list, const menu::ActorRef& hero,
                 std::span<const int32_t> groups)
{
    // Releasing first means a block pressed in this step counts only from the next one. Stepping
    // from A to B, the release pass sees just A and returns, the press pass makes the list A and
    // B, and A rises one step later.
    releasePass(presser, list, hero);
    pressPass(presser, list, hero, groups);
}

void registerSinkingBlocks()
{
    registerEventRows<SinkingBlocks, SINKING_ROWS>([]<class T>(zorvane::lang::ClassBuilder<T>& b, const SinkingRow&) {
        b ZV_FIELD(T, _CurrentlySteppingOn) ZV_FIELD(T, _OnGround) ZV_FIELD(T, _Player) ZV_METHOD(T, _event_Updating);
    });
}

} // namespace scripts::terrain
