#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "zorvane/lang/Object.h"

namespace zorvane::models {

// A model of an asset of the game data: an id, a name and the atlas whose switch decides
// whether its images are in memory.
class Resource : public lang::Object {
public:
    Resource(int32_t ID, std::string name, int32_t atlasID);
    ~Resource() override = default;

    int32_t ID;
    int32_t atlasID;
    std::string name;
    std::string sID; // "<ID>,<name>"

    virtual void loadGraphics() {}
    virtual void unloadGraphics() {}
    // The argument names one part to reload (an animation of a sprite); -1 is all of it.
    virtual void reloadGraphics(int32_t which);

    std::string toString() const { return sID; }
    // False when the game model has no atlas of that id.
    bool isAtlasActive() const;
};

using ResourcePtr = std::shared_ptr<Resource>;

} // namespace zorvane::models
