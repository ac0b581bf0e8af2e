#pragma once

// The sample game's text sources as the builder reads them, for tests that ask what a placed
// actor's picture shows (its label, where its look and label are drawn).
#include "tools/builder/SampleSource.h"
#include "zorvane/models/Actor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace zorvane::testsupport {

// Read once per test program; a source that does not read fails the test that asked.
inline const tools::builder::Game* sampleSources()
{
    static const std::optional<tools::builder::Game> game = [] {
        std::string error;
        auto read = tools::builder::readSampleSources(std::filesystem::path(ZORVANE_SOURCE_DIR) / "sample", error);
        EXPECT_TRUE(read) << error;
        return read;
    }();
    return game ? &*game : nullptr;
}

// The sample's sprite `id`, or null when the sources have none.
inline const tools::builder::Sprite* sampleSprite(int32_t id)
{
    const tools::builder::Game* game = sampleSources();
    if (!game) return nullptr;
    auto sprite = std::find_if(game->sprites.begin(), game->sprites.end(), [&](const auto& s) { return s.id == id; });
    return sprite == game->sprites.end() ? nullptr : &*sprite;
}

// The animation of `sprite` called `name`, or null.
inline const tools::builder::Animation* animationNamed(const tools::builder::Sprite& sprite, const std::string& name)
{
    auto shown = std::find_if(sprite.animations.begin(), sprite.animations.end(), [&](const auto& a) { return a.name == name; });
    return shown == sprite.animations.end() ? nullptr : &*shown;
}

// The animation that a live actor of the sample shows, as the sources describe it; null when the
// actor's type, sprite or animation is not in the sources.
inline const tools::builder::Animation* shownAnimation(const zorvane::models::Actor& actor)
{
    const tools::builder::Game* game = sampleSources();
    if (!game || !actor.getType()) return nullptr;
    const int32_t typeId = actor.getType()->ID;
    auto type = std::find_if(game->actorTypes.begin(), game->actorTypes.end(), [&](const auto& t) { return t.id == typeId; });
    if (type == game->actorTypes.end()) return nullptr;
    const tools::builder::Sprite* sprite = sampleSprite(type->sprite);
    return sprite ? animationNamed(*sprite, actor.getAnimation()) : nullptr;
}

} // namespace zorvane::testsupport
