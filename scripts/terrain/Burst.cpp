/*
 * Makes the pieces that fly off when something breaks. burst creates them one by one through
 * makePiece, places each around the burst point and hands it to fling, which sets its motion and
 * tweens. standardBurst runs it twice, for fragments and then dust.
 */
#include "scripts/terrain/Burst.h"

#include "scripts/level/LevelSupport.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/utils/Utils.h"
#include "zorvane/utils/motion/Easing.h"

#include <cmath>
#include <string>

namespace scripts::terrain {

using zorvane::behavior::Script;
using zorvane::utils::motion::Easing;

namespace {

// Shared by growth and fade, so a fading piece vanishes just as it reaches full size.
constexpr double PIECE_SECONDS = 2;
constexpr int STANDARD_DUST = 6;

} // namespace

void BurstAttributes::name(std::unordered_map<std::string, std::string>& nameMap)
{
    nameMap["Direction"] = "_Direction";
    nameMap["Offset"] = "_Offset";
    nameMap["Minimum Speed"] = "_MinimumSpeed";
    nameMap["Maximum Speed"] = "_MaximumSpeed";
}

double radians(double degrees) { return degrees * zorvane::utils::Utils::RAD; }

menu::ActorRef makePiece(int32_t type, const zorvane::models::Actor& source)
{
    auto piece = menu::createOnLayerOf(type, source);
    if (!piece) zorvane::lang::trace("Burst piece skipped: actor type " + std::to_string(type) + " is not in the game data");
    return piece;
}

void fling(zorvane::models::Actor& piece, double degrees, double speed, const PieceLook& look, double xSign)
{
    piece.setVelocity(degrees, speed);
    // bounceFirst matters only for an elastic look; otherwise the growth is linear.
    const auto growth = !look.elastic ? Easing::linear : look.bounceFirst ? Easing::elasticIn : Easing::elasticOut;
    // xSign mirrors the width alone: -1 with a grow of 1.5 gives -1.5 by 1.5, and the flight
    // direction stays the same.
    piece.growTo(xSign * look.grow, look.grow, PIECE_SECONDS, growth);
    if (look.fade) piece.fadeTo(0, PIECE_SECONDS, Easing::linear);
    piece.killSelfAfterLeavingScreen();
}

void burst(const zorvane::models::Actor& source, double x, double y, const PieceLook& look, int count,
           const BurstSpeeds& speeds, bool report)
{
    for (int i = 0; i < count; ++i) {
        auto piece = makePiece(look.type, source);
        // A type that cannot be made would fail for each remaining piece too, so the burst ends
        // after one trace.
        if (!piece) return;
        // Writes through the reference into the caller's field, which the const on `speeds` does
        // not prevent.
        speeds.direction = Script::randomInt(0, 360);
        const double angle = radians(speeds.direction);
        // Half the size is taken off because setX and setY place the corner. For point (100, 200),
        // offset 6, angle 0 and a 20 by 20 piece, the corner goes to (96, 190).
        piece->setX(x - piece->getWidth() / 2 + speeds.offset * std::cos(angle));
        piece->setY(y - piece->getHeight() / 2 + speeds.offset * std::sin(angle));
        // `maximum` is added to the base, not a cap: 5 and 10 with a factor of 0.4 give 9.
        fling(*piece, speeds.direction, speeds.minimum + Script::randomFloat() * speeds.maximum, look);
        if (report) Script::sayToScene(level::LEVEL_BEHAVIOR, "_customEvent_FragmentEvent");
    }
}

void standardBurst(const zorvane::models::Actor& source, int32_t fragmentType, const BurstSpeeds& speeds, int fragments)
{
    burst(source, source.getXCenter(), source.getYCenter(), fragment(fragmentType), fragments, speeds);
    burst(source, source.getXCenter(), source.getYCenter(), DUST, STANDARD_DUST, speeds);
}

} // namespace scripts::terrain
