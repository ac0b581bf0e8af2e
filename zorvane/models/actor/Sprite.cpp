/*
 * Passes graphics loading and unloading on to a sprite's animations. A reload swaps the images
 * first and then tells the actors showing the sprite, so that they pick up the new frames.
 */
#include "zorvane/models/actor/Sprite.h"

#include "zorvane/Engine.h"
#include "zorvane/models/Actor.h"

namespace zorvane::models::actor {

Sprite::Sprite(int32_t ID, int32_t atlasID, std::string name, int32_t defaultAnimation, bool readableImages)
    : Resource(ID, std::move(name), atlasID), defaultAnimation(defaultAnimation), readableImages(readableImages)
{
}

int32_t Sprite::width() const
{
    auto found = animations.find(defaultAnimation);
    return found == animations.end() ? 0 : found->second->frameWidth;
}

int32_t Sprite::height() const
{
    auto found = animations.find(defaultAnimation);
    return found == animations.end() ? 0 : found->second->frameHeight;
}

void Sprite::loadGraphics()
{
    for (auto& [id, animation] : animations) animation->loadGraphics();
}

void Sprite::unloadGraphics()
{
    for (auto& [id, animation] : animations) animation->unloadGraphics();
}

void Sprite::reloadGraphics(int32_t animationID)
{
    // Everything is unloaded before anything is loaded again.
    if (animationID == -1) {
        unloadGraphics();
        loadGraphics();
    } else if (auto found = animations.find(animationID); found != animations.end()) {
        found->second->unloadGraphics();
        found->second->loadGraphics();
    } else {
        // An unknown id changed nothing, so the actors are not disturbed.
        return;
    }
    showFramesAgain(animationID);
}

void Sprite::showFramesAgain(int32_t animationID) const
{
    // Without an engine there are no actors to refresh, and the reload itself still stands.
    if (!Engine::engine) return;
    Engine::engine->allActors.forEach([&](int32_t, const std::shared_ptr<Actor>& actor) {
        // Matched by identity: a different sprite object with the same ID does not count.
        if (actor && actor->sprite.get() == this) actor->reloadAnimationGraphics(animationID);
    });
}

} // namespace zorvane::models::actor
