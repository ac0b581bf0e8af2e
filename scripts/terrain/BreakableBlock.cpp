/*
 * Runs a family of breakable blocks from one table, where each row decides the stamp, the
 * listeners and the remains of its actor type. init stamps the solid tiles and attaches only the
 * handlers the row needs. Updates first wait for the block to come into view, then, once PopIn has
 * called beforeEndAnimation, drive the shaking. The kill handler clears the tiles, sparing those
 * of other live blocks, and then leaves the coin and the pieces.
 */
#include "scripts/terrain/BreakableBlock.h"

#include "scripts/GameIds.h"
#include "scripts/terrain/RowScript.h"
#include "scripts/terrain/ShakingState.h"
#include "zorvane/lang/Function.h"


namespace scripts::terrain {

using zorvane::lang::Value;

namespace {

constexpr int32_t COIN_TYPE = 167;
constexpr int32_t BLOCK_FRAGMENT = 82;
constexpr int32_t BOX_FRAGMENT = 80;
constexpr int32_t PLATFORM_FRAGMENT = 37;

// A row that shakes must also pop in: the shaking is driven by _event_Updating, which init
// attaches only when popsIn is set.
constexpr BreakableRow BREAKABLE_ROWS[] = {
    // the one-tile shaking block
    {.type = 35, .centreAnchor = true, .width = 1, .tile = BREAKABLE_TILE, .shakes = true, .breakSound = BREAK_SOUND,
     .fragmentType = BLOCK_FRAGMENT},
    // the wide shaking platform
    {.type = 49, .width = 6, .tile = BREAKABLE_TILE, .shakes = true, .breakSound = BREAK_SOUND,
     .fragmentType = BLOCK_FRAGMENT, .wideBurst = true},
    // the double shaking platform: stamped from its top edge, cleared from 10 px below it
    {.type = 133, .width = 2, .clearDy = 10, .shakes = true, .breakSound = BREAK_SOUND, .fragmentType = BLOCK_FRAGMENT},
    // the coin box
    {.type = 265, .centreAnchor = true, .width = 1, .tile = BREAKABLE_TILE, .shakes = true, .breakSound = BREAK_SOUND,
     .coinType = COIN_TYPE, .fragmentType = BOX_FRAGMENT},
    // the wide breakable platform: no shaking, a silent break
    {.type = 325, .width = 6, .fragmentType = PLATFORM_FRAGMENT},
    // the double breakable block: standing from its creation
    {.type = 306, .dx = 2, .dy = 10, .width = 2, .popsIn = false, .fragmentType = PLATFORM_FRAGMENT},
};

constexpr PopInLook lookOf(const BreakableRow& row)
{
    return row.popsIn ? PopInLook{"In", "Normal", false} : PopInLook{};
}

// The wide platform's fragments: (share of pieces, where along its width) from its left edge x.
struct WidePoint {
    int count;
    int from;     // 0: the centre; 1: x + offset; -1: x + width - offset
    double offset;
};
// Adds up to 24 fragments. With the left edge at 100 and a width of 300, six leave from the
// centre, six from 120, six from 380, three from 335 and three from 165.
constexpr WidePoint WIDE_POINTS[] = {{6, 0, 0}, {6, 1, 20}, {6, -1, 20}, {3, -1, 65}, {3, 1, 65}};
constexpr PieceLook WIDE_DUST = {.type = DUST_TYPE, .grow = 2.0, .elastic = false, .fade = true};
constexpr int WIDE_DUST_COUNT = 6;

} // namespace

BreakableBlock::BreakableBlock(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine,
                               const BreakableRow& row)
    : PopIn(placeholder, actor, engine, lookOf(row)), _Active(!row.popsIn), row(row)
{
    BurstAttributes::name(nameMap);
    nameMap["PlayerHit"] = "_PlayerHit";
    nameMap["PlayerOnSelf"] = "_PlayerOnSelf";
    nameMap["Active"] = "_Active";
    nameMap["Activating"] = "_Activating";
}

namespace {

// dx and dy count only for a corner anchor, clearDy for both kinds. At (100, 200), type 306 is
// anchored at (102, 210); type 133 stamps from y 200 and clears from y 210.
Footprint footprintOf(const BreakableRow& row, const zorvane::models::Actor& a, bool clearing)
{
    const double x = row.centreAnchor ? a.getXCenter() : a.getX() + row.dx;
    const double y = (row.centreAnchor ? a.getYCenter() : a.getY() + row.dy) + (clearing ? row.clearDy : 0);
    return footprintAt(x, y, row.width);
}

} // namespace

Footprint BreakableBlock::footprint(bool clearing) const
{
    auto a = ownActor();
    // Without an actor the footprint has width 0, so stamping or clearing it touches no cell.
    return a ? footprintOf(row, *a, clearing) : Footprint{};
}

// Leaves this block out, or its own cells would count as kept and stay solid. The others are
// measured with their stamping anchor, since those are the cells they filled.
std::vector<Footprint> BreakableBlock::othersStamps() const
{
    std::vector<Footprint> stamps;
    auto self = ownActor();
    for (const BreakableRow& other : BREAKABLE_ROWS)
        for (const auto& block : menu::liveActorsOfType(other.type))
            if (block != self) stamps.push_back(footprintOf(other, *block, false));
    return stamps;
}

void BreakableBlock::init()
{
    auto a = ownActor();
    if (!a) return;
    if (look.start) a->setAnimation(look.start);
    putStamp(footprint(false), row.tile);
    auto self = shared_from_this();
    addListener(a->whenKilled, zorvane::lang::getMember(self, "_event_SelfKilled"));
    if (row.popsIn) addListener(a->whenUpdated, zorvane::lang::getMember(self, "_event_Updating"));
    if (row.shakes) addListener(a->whenCollided, zorvane::lang::getMember(self, "_event_PlayerSelf"));
}

void BreakableBlock::_event_PlayerSelf(const Value& collision)
{
    if (behaviorEnabled() && heroInContact(collision)) _PlayerHit = true;
}

void BreakableBlock::_event_Updating(double)
{
    auto a = ownActor();
    if (!behaviorEnabled() || !a) return;
    // _PlayerHit gathers contacts since the last update and is cleared here, so _PlayerOnSelf
    // turns false one update after the contacts stop. This comes before the _Active test so that
    // no old contact is left over from the waiting time.
    _PlayerOnSelf = _PlayerHit;
    _PlayerHit = false;
    if (_Active) {
        if (row.shakes) showShaking(*a, _PlayerOnSelf);
        return;
    }
    // With the view's top at 300 and a height of 480, a centre at 779 starts the block and one at
    // 780 still waits.
    if (_Activating || !(a->getYCenter() < getScreenY() + static_cast<double>(getScreenHeight()))) return;
    // Set before scheduling, so that the updates until _Active turns true do not schedule the
    // growth again.
    _Activating = true;
    scheduleFirstGrow();
}

void BreakableBlock::_event_SelfKilled()
{
    auto a = ownActor();
    if (!behaviorEnabled() || !a) return;
    if (row.breakSound) menu::playEffectIfOn(row.breakSound);
    // Both footprints are worked out from where the blocks stand now, not from positions saved at
    // creation.
    clearStamp(footprint(true), othersStamps());
    if (row.coinType) {
        // Its top edge at the box's centre, centred across it.
        if (auto coin = menu::createOnLayerOf(row.coinType, *a, a->getX(), a->getYCenter())) coin->setXCenter(a->getXCenter());
    }
    if (row.wideBurst) wideBurst(*a);
    else standardBurst(*a, row.fragmentType, speeds());
}

void BreakableBlock::wideBurst(const zorvane::models::Actor& a)
{
    const double x = a.getX(), w = a.getWidth(), y = a.getYCenter();
    for (const WidePoint& p : WIDE_POINTS) {
        const double at = p.from == 0 ? a.getXCenter() : p.from > 0 ? x + p.offset : x + w - p.offset;
        burst(a, at, y, fragment(row.fragmentType), p.count, speeds(), true);
    }
    // One puff cloud at the centre, not told to the level controller as the fragments are.
    burst(a, a.getXCenter(), y, WIDE_DUST, WIDE_DUST_COUNT, speeds());
}

void registerBreakableBlocks()
{
    registerEventRows<BreakableBlock, BREAKABLE_ROWS>([]<class T>(zorvane::lang::ClassBuilder<T>& b, const BreakableRow& row) {
        registerBurstAttributes(b);
        b ZV_FIELD(T, _PlayerHit) ZV_FIELD(T, _PlayerOnSelf) ZV_FIELD(T, _Active) ZV_FIELD(T, _Activating)
            ZV_METHOD(T, _event_SelfKilled);
        // These conditions mirror the ones in init: a handler attached there by name has to be
        // registered here for the same rows.
        if (row.popsIn) b ZV_METHOD(T, _event_Updating);
        if (row.shakes) b ZV_METHOD(T, _event_PlayerSelf);
    });
}

} // namespace scripts::terrain
