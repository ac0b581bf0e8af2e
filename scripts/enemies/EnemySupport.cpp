/*
 * Supplies the effects and small helpers that enemy scripts share: a screen shake, a death burst,
 * a repeating task, a speed check and a random sound. They keep no state of their own; what must
 * last, such as the burst angle or the drawn number, stays with the caller.
 */
#include "scripts/enemies/EnemySupport.h"

#include "scripts/GameIds.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/Trace.h"

#include <cmath>

namespace scripts::enemies {

using zorvane::behavior::Script;

namespace {

constexpr int BURST_PIECES = 12;
constexpr int DUST_PUFFS = 6;
constexpr double SPEED_REACH = 1000; // metres per second

} // namespace

void EnemyBurstAttributes::name(std::unordered_map<std::string, std::string>& nameMap)
{
    nameMap["Direction 2"] = "_Direction2";
    nameMap["Offset"] = "_Offset";
    nameMap["Minimum Speed"] = "_MinimumSpeed";
    nameMap["Maximum Speed"] = "_MaximumSpeed";
}

void enemyShake() { Script::startShakingScreen(0.01, 0.1); }

void enemyDeath(const zorvane::models::Actor& actor, const terrain::BurstSpeeds& speeds)
{
    enemyShake();
    menu::playEffectIfOn(BREAK_SOUND);
    const double x = actor.getXCenter(), y = actor.getYCenter();
    terrain::burst(actor, x, y, terrain::fragment(ENEMY_FRAGMENT_TYPE), BURST_PIECES, speeds);
    terrain::burst(actor, x, y, terrain::DUST, DUST_PUFFS, speeds, false, terrain::PieceAngles::Held);
}

void every(double ms, const zorvane::behavior::ScriptActorPtr& actor, std::function<void()> step)
{
    // `runPeriodically` takes a script value, so the step is wrapped in a closure that ignores its
    // arguments and returns an empty value.
    auto body = zorvane::lang::Function::closure([step = std::move(step)](const zorvane::lang::Args&) {
        step();
        return zorvane::lang::Value();
    });
    Script::runPeriodically(ms, zorvane::lang::Value(body), actor);
}

double checkedSpeed(double speed, const std::string& who)
{
    // The limit applies in both directions: -1000 passes unchanged, while 1000.5 gives 0.
    if (std::isfinite(speed) && std::abs(speed) <= SPEED_REACH) return speed;
    zorvane::lang::trace(who + ": speed " + std::to_string(speed) + " refused; it stands still");
    return 0;
}

void randomPop(double& draw)
{
    if (!menu::effectsOn()) return;
    draw = Script::randomInt(1, 3);
    // `draw` is a double but holds a whole number, so the comparisons are exact: 2 plays 608.
    menu::playEffect(draw == 1 ? 607 : draw == 2 ? 608 : 609);
}

} // namespace scripts::enemies
