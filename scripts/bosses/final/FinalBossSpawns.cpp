// The seasons' falling decor and the spring butterflies of the final boss's ending. A spawn event
// only starts timers; each timer makes or drops one actor, placed by the view where it stands when
// the timer fires.
#include "scripts/bosses/final/FinalBossActors.h"
#include "scripts/bosses/final/SceneEvents_48.h"
#include "scripts/level/LevelSupport.h"

#include "zorvane/Engine.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Actor.h"

#include <string>

namespace scripts {

using namespace finalboss;

namespace {

// Half a turn in radians, as the summer drop turns its actor.
constexpr double HALF_TURN = 3.1415926535897003;

// Creates one piece relative to the view's top left corner. A dy of -90 starts it 90 pixels above
// the view, so it falls into sight. Without an engine or a created actor nothing happens.
void fallingDecor(const Spawn& row)
{
    using zorvane::behavior::Script;
    auto* engine = zorvane::Engine::engine.get();
    if (!engine) return;
    auto decor = Script::createRecycledActorOnLayer(Script::getActorType(row.type), Script::getScreenX() + row.dx,
                                                    Script::getScreenY() + row.dy, engine->getLayerById(row.layer));
    if (!decor) return;
    decor->makeAlwaysSimulate();
    decor->setYVelocity(DECOR_SPEED);
    // This one keeps falling below the view and stays.
    if (row.type != DECOR_NOT_MARKED_TYPE) decor->killSelfAfterLeavingScreen();
}

// Moves an actor already placed in the scene, so the row's type is an actor id here, and its dx,
// dy and layer go unused. The piece starts centred, 350 pixels above the view.
void drop(const Spawn& row)
{
    using zorvane::behavior::Script;
    auto piece = Script::getActor(row.type);
    if (!piece) {
        zorvane::lang::trace("SceneEvents_48: scene actor " + std::to_string(row.type) + " is missing; it is not dropped");
        return;
    }
    if (row.kind == SpawnKind::TurnAndDrop) piece->rotate(HALF_TURN);
    piece->makeAlwaysSimulate();
    piece->setXCenter(Script::getScreenXCenter());
    piece->setY(Script::getScreenY() - DROP_ABOVE);
    piece->setYVelocity(DROP_SPEED);
    // Summer drops piece 221 twice, at 1000 ms and, turned, at 7000 ms. The first row is unmarked
    // so that the piece is still there for the second.
    if (row.marked) piece->killSelfAfterLeavingScreen();
}

} // namespace

void SceneEvents_48::spawn(const Spawn& row)
{
    switch (row.kind) {
    case SpawnKind::Decor: fallingDecor(row); break;
    case SpawnKind::Drop:
    case SpawnKind::TurnAndDrop: drop(row); break;
    case SpawnKind::Butterflies: springButterflies(); break;
    }
}

// Takes tables of any length. The timers keep references to the rows, so the array passed in must
// outlive them, as the static season tables do.
template <std::size_t N>
void SceneEvents_48::spawnAll(const std::array<Spawn, N>& rows)
{
    for (const Spawn& row : rows) later(row.atMs, [&row](SceneEvents_48& self) { self.spawn(row); });
}

void SceneEvents_48::_customEvent_SpringSpawn()
{
    spawnAll(SPRING_SPAWN);
}

void SceneEvents_48::_customEvent_WinterSpawn()
{
    spawnAll(WINTER_SPAWN);
}

void SceneEvents_48::_customEvent_FallSpawn()
{
    spawnAll(FALL_SPAWN);
}

void SceneEvents_48::_customEvent_SummerSpawn()
{
    spawnAll(SUMMER_SPAWN);
}

// Releases the first butterfly at once and the others 2000, 3500 and 5000 ms later. Started by the
// spring row at 3000 ms, they come at 3000, 5000, 6500 and 8000 ms. Side and height must be set
// before each call, which reads them from the members.
void SceneEvents_48::springButterflies()
{
    _ButterflyNumber = 1;
    _ButterflyStartRight = FIRST_BUTTERFLY.right;
    _ButterflyYpos = getScreenY() + FIRST_BUTTERFLY.dy;
    _customEvent_CreateButterfly();
    for (const ButterflyStart& next : MORE_BUTTERFLIES) {
        later(next.afterMs, [&next](SceneEvents_48& self) {
            self._ButterflyStartRight = next.right;
            self._ButterflyYpos = getScreenY() + next.dy;
            self._customEvent_CreateButterfly();
        });
    }
}

void SceneEvents_48::_customEvent_CreateButterfly()
{
    const int type = level::nextButterflyType(_ButterflyNumber);
    _ButterflyType = Value(getActorType(type));
    // From the right it starts 2 pixels inside the view's edge, from the left 98 pixels outside.
    // With the view at x 100 and 640 wide, that gives 738 or 2.
    _ButterflyXpos = _ButterflyStartRight ? getScreenX() + getScreenWidth() - 2 : getScreenX() - 98;
    level::releaseButterfly(type, _ButterflyXpos, _ButterflyYpos, _ButterflyStartRight);
    _ButterflyStartRight = !_ButterflyStartRight;
}

} // namespace scripts
