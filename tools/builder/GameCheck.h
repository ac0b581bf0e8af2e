#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/builder/GameDescription.h"

// What a game description must hold before its files are written: ids that name one thing
// each, finite numbers, shapes that enclose an area and tile frames inside their sheet. The
// engine would otherwise let a later record replace an earlier one, or drop a shape, with no
// more than a trace at run time. The text reader refuses the same things line by line with
// the pieces below; checkGame is for descriptions built in code.
namespace tools::builder {

// The first fault as "<where>: <what is wrong>", or nothing when the game can be built.
std::optional<std::string> checkGame(const Game& game);

// A polygon outline: finite points, at least three, not all on one line.
std::optional<std::string> outlineFault(const std::vector<Point>& points);
// A circle with a positive radius, or a polygon whose outline passes outlineFault.
std::optional<std::string> shapeFault(const Shape& shape);
// Calls visit(kind, resource) for every resource of the game, `kind` naming its kind as messages
// do ("actor type", "sprite", "sound", "font", "tileset", "background").
template <class Visit>
void forEachResource(const Game& game, Visit visit)
{
    for (const Background& r : game.backgrounds) visit("background", r);
    for (const Sound& r : game.sounds) visit("sound", r);
    for (const Tileset& r : game.tilesets) visit("tileset", r);
    for (const ActorType& r : game.actorTypes) visit("actor type", r);
    for (const Sprite& r : game.sprites) visit("sprite", r);
    for (const Font& r : game.fonts) visit("font", r);
}
// Every resource ID of the game in one list, since resources of all kinds share one catalogue.
std::vector<int32_t> resourceIds(const Game& game);
bool frameInSheet(const Tileset& tileset, int32_t frame);

} // namespace tools::builder
