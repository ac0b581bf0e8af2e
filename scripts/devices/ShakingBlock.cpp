/*
 * Makes a block solid through tiles and animates it while the hero touches it. The start works out
 * the cells from the block's type and position and remembers them, so that its end clears exactly
 * those cells, even if the block has moved. Contacts refill a countdown that the updates run down,
 * and the normal look returns when it reaches zero.
 */
#include "scripts/devices/ShakingBlock.h"

#include "scripts/level/LevelSupport.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Function.h"
#include "zorvane/models/actor/Collision.h"

#include <algorithm>

namespace scripts {

using zorvane::lang::Value;

namespace {

constexpr int COIN_BOX = 265;
constexpr int COIN_TYPE = 167;
constexpr int RATTLE_SOUND = 561;
// After the last contact the tenth enabled update brings "Normal" back. A gap of a few steps
// between contacts therefore does not interrupt the shaking.
constexpr int SETTLE_STEPS = 10;

struct Footprint {
    int32_t type;
    int tiles;
};
// Tiles per type; the coin box holds one tile at its centre.
constexpr Footprint FOOTPRINTS[] = {{35, 1}, {49, 6}, {133, 2}, {COIN_BOX, 1}};

// Each registered row is a type of its own, so that an object's class is its row's.
template <int Type>
class ShakingBlockRow : public ShakingBlock {
public:
    using ShakingBlock::ShakingBlock;
};

template <class T>
void registerRow(const std::string& className)
{
    auto b = actorClass<T>(className);
    // `init` binds its listeners by these names, so a renamed method has to change in both places.
    b ZV_METHOD(T, _event_Touched) ZV_METHOD(T, _event_Updated) ZV_METHOD(T, _event_Gone);
    finishClass(b);
}

} // namespace

ShakingBlock::ShakingBlock(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : GameActorScript(placeholder, actor, engine)
{
}

std::vector<std::pair<int, int>> ShakingBlock::cells(int32_t type, double x, double y, double width, double height)
{
    std::vector<std::pair<int, int>> result;
    const auto* found = std::find_if(std::begin(FOOTPRINTS), std::end(FOOTPRINTS), [type](const Footprint& f) { return f.type == type; });
    // A type without a footprint holds no cells: it still shakes, but puts down no tiles.
    if (found == std::end(FOOTPRINTS)) return result;
    if (type == COIN_BOX) {
        result.emplace_back(getTilePosition(1, y + height / 2), getTilePosition(0, x + width / 2));
        return result;
    }
    // The offsets let a block lying up to 10 pixels above a row, or 2 pixels left of a column,
    // still count for it. A type 133 block at (100, 200) takes the row at y 210, the column at x
    // 102 and the next column to the right.
    const int row = getTilePosition(1, y + 10);
    const int col = getTilePosition(0, x + 2);
    for (int k = 0; k < found->tiles; ++k) result.emplace_back(row, col + k);
    return result;
}

void ShakingBlock::init()
{
    auto a = ownActor();
    if (!a) return;
    held = cells(level::typeOf(a), a->getX(), a->getY(), a->getWidth(), a->getHeight());
    for (auto [row, col] : held) level::putSolidTile(row, col);
    a->setAnimation("Normal");
    auto self = shared_from_this();
    addListener(a->whenCollided, zorvane::lang::getMember(self, "_event_Touched"));
    addListener(a->whenUpdated, zorvane::lang::getMember(self, "_event_Updated"));
    addListener(a->whenKilled, zorvane::lang::getMember(self, "_event_Gone"));
}

void ShakingBlock::_event_Touched(const Value& event)
{
    auto c = event.as<zorvane::models::actor::Collision>();
    auto a = ownActor();
    // Contacts with anything outside the players' group neither start the shaking nor prolong it.
    if (!behaviorEnabled() || !c || !a || level::groupOf(level::actorOf(c->otherActor)) != level::PLAYERS_GROUP) return;
    // The engine reports a lasting contact in every step: the rattle sounds once per visit.
    if (a->getAnimation() == "Normal") {
        a->setAnimation("Shaking");
        menu::playEffectIfOn(RATTLE_SOUND);
    }
    // Refilled on every contact, not just the first; otherwise the block would settle after ten
    // updates with the hero still on it.
    settleSteps = SETTLE_STEPS;
}

void ShakingBlock::_event_Updated(double)
{
    auto a = ownActor();
    // Zero means idle, and leaving here keeps the countdown from going negative.
    if (!behaviorEnabled() || !a || settleSteps == 0) return;
    // Another animation set in the meantime is left alone; only "Shaking" is replaced.
    if (--settleSteps == 0 && a->getAnimation() == "Shaking") a->setAnimation("Normal");
}

void ShakingBlock::_event_Gone()
{
    auto a = ownActor();
    // Done before any check of the actor or type, since tiles left behind would stay solid with no
    // block to be seen. Clearing the list makes a repeated call remove nothing.
    for (auto [row, col] : held) level::removeSolidTile(row, col);
    held.clear();
    if (!a || level::typeOf(a) != COIN_BOX) return;
    auto coin = menu::createOnLayerOf(COIN_TYPE, *a);
    if (!coin) return;
    // Centre on centre, so the coin sits in the middle of the box whatever the two sizes are.
    coin->setXCenter(a->getXCenter());
    coin->setYCenter(a->getYCenter());
    coin->moveToTop();
}

void registerShakingBlocks()
{
    registerRow<ShakingBlockRow<35>>("ActorEvents_35");
    registerRow<ShakingBlockRow<49>>("ActorEvents_49");
    registerRow<ShakingBlockRow<133>>("ActorEvents_133");
    registerRow<ShakingBlockRow<COIN_BOX>>("ActorEvents_265");
}

} // namespace scripts
