#pragma once

// The sample's pictures as the tests of its art read them: its game read from the text sources
// once, its sprites, animations and scenes by id and name, and where a placed actor's picture lies.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/builder/Pictures.h"
#include "tools/builder/SampleSource.h"

namespace sample_art {

using namespace tools::builder;

inline const Game& sampleGame()
{
    static const std::optional<Game> game = [] {
        std::string error;
        auto read = readSampleSources(std::filesystem::path(ZORVANE_SOURCE_DIR) / "sample", error);
        EXPECT_TRUE(read) << error;
        return read;
    }();
    return *game;
}

inline const Sprite* spriteOf(const Game& game, int id)
{
    auto found = std::find_if(game.sprites.begin(), game.sprites.end(), [&](const Sprite& s) { return s.id == id; });
    return found == game.sprites.end() ? nullptr : &*found;
}

inline const Animation* animationOf(const Sprite& sprite, const std::string& name)
{
    auto found = std::find_if(sprite.animations.begin(), sprite.animations.end(), [&](const Animation& a) { return a.name == name; });
    return found == sprite.animations.end() ? nullptr : &*found;
}

// The sample's animation `name` of sprite `id`, or null.
inline const Animation* sampleAnimation(int id, const std::string& name)
{
    const Sprite* sprite = spriteOf(sampleGame(), id);
    return sprite ? animationOf(*sprite, name) : nullptr;
}

inline uint32_t channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFFu; }

// The scene `id` of the sample, or null.
inline const Scene* sampleScene(int id)
{
    const Game& game = sampleGame();
    auto found = std::find_if(game.scenes.begin(), game.scenes.end(), [&](const Scene& s) { return s.id == id; });
    return found == game.scenes.end() ? nullptr : &*found;
}

// A box in pixels: left and top inside it, right and bottom just past it.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The opaque pixels of the first frame of `animation`, as a box in scene pixels with the frame's
// top-left corner at (x, y); only those in `part` of the frame (x, y, width, height) when given.
inline Box drawnBox(const Animation& animation, int x, int y, std::optional<std::array<int32_t, 4>> part = {})
{
    auto strip = spriteStrip(animation, 1);
    Box box{1 << 20, 1 << 20, -1, -1};
    if (!strip) return box;
    const std::array<int32_t, 4> within = part.value_or(std::array<int32_t, 4>{0, 0, animation.width / animation.across, animation.height / animation.down});
    for (int py = within[1]; py < within[1] + within[3]; ++py) {
        for (int px = within[0]; px < within[0] + within[2]; ++px) {
            if ((strip->getPixel32(px, py) >> 24) < 0x80) continue;
            box = {std::min(box.left, x + px), std::min(box.top, y + py), std::max(box.right, x + px + 1), std::max(box.bottom, y + py + 1)};
        }
    }
    return box;
}

// The type of a placed actor, or null.
inline const ActorType* placedType(const Game& game, const ActorInstance& a)
{
    auto type = std::find_if(game.actorTypes.begin(), game.actorTypes.end(), [&](const ActorType& t) { return t.id == a.type; });
    return type == game.actorTypes.end() ? nullptr : &*type;
}

// The sprite of a placed actor's type, or null.
inline const Sprite* placedSprite(const Game& game, const ActorInstance& a)
{
    const ActorType* type = placedType(game, a);
    return type ? spriteOf(game, type->sprite) : nullptr;
}

// The value of field `field` of behaviour class `classname` on a placed actor: its own value over
// its type's, over the field's default; null when the actor carries no such behaviour.
inline std::optional<Value> behaviourValue(const Game& game, const ActorInstance& placed, const std::string& classname, const std::string& field)
{
    auto def = std::find_if(game.behaviors.begin(), game.behaviors.end(), [&](const BehaviorDef& b) { return b.classname == "scripts." + classname; });
    const ActorType* type = placedType(game, placed);
    if (def == game.behaviors.end() || !type) return {};
    auto attribute = std::find_if(def->attributes.begin(), def->attributes.end(), [&](const AttributeDef& a) { return a.name == field; });
    std::optional<Value> value;
    bool carried = false;
    for (const std::vector<Snippet>* snippets : {&type->snippets, &placed.snippets}) {
        for (const Snippet& snippet : *snippets) {
            if (snippet.id != def->id) continue;
            carried = true;
            if (!value && attribute != def->attributes.end()) value = attribute->defaultValue;
            for (const Property& p : snippet.properties) {
                if (attribute != def->attributes.end() && p.id == attribute->id) value = p.value;
            }
        }
    }
    if (!carried) return {};
    return value.value_or(Value());
}

// The box of placed actor `aid` of `scene`, the size of its type's first animation.
inline Box placedBox(const Game& game, const Scene& scene, int aid)
{
    for (const ActorInstance& a : scene.actors) {
        if (a.aid != aid) continue;
        const Sprite* sprite = placedSprite(game, a);
        if (!sprite || sprite->animations.empty()) break;
        const Animation& first = sprite->animations.front();
        return {a.x, a.y, a.x + first.width / first.across, a.y + first.height / first.down};
    }
    ADD_FAILURE() << "no placed actor " << aid;
    return {};
}

} // namespace sample_art
