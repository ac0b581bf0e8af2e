#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zorvane::models {

// A group of resources whose images are loaded and released together.
struct Atlas {
    Atlas(int32_t ID, std::string name, bool allScenes, std::vector<int32_t> members)
        : ID(ID), name(std::move(name)), allScenes(allScenes), active(allScenes), members(std::move(members))
    {
    }
    int32_t ID;
    std::string name;
    bool allScenes; // switched on in every scene
    bool active;
    std::vector<int32_t> members; // resource ids, in data order
};

} // namespace zorvane::models
