/*
 * Builds an asset's text ID and reloads its graphics by unloading and then loading all of them,
 * whichever part is named.
 */
#include "zorvane/models/Resource.h"

#include "zorvane/models/GameModel.h"

namespace zorvane::models {

// sID reads this->name because the parameter has already been moved from; name must stay declared
// before sID.
Resource::Resource(int32_t ID, std::string name, int32_t atlasID)
    : ID(ID), atlasID(atlasID), name(std::move(name)), sID(std::to_string(ID) + "," + this->name)
{
}

void Resource::reloadGraphics(int32_t)
{
    unloadGraphics();
    loadGraphics();
}

bool Resource::isAtlasActive() const
{
    const Atlas* atlas = GameModel::findAtlas(atlasID);
    return atlas && atlas->active;
}

} // namespace zorvane::models
