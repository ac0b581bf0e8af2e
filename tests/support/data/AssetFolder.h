#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "support/TemporaryFolder.h"
#include "tools/builder/GameDescription.h"

namespace testdata {

// A fresh temporary asset folder, made the asset root while it lives. The data catalogue, the
// game model and the other statics the models keep are reset when it is made and when it goes.
class AssetFolder {
public:
    AssetFolder();
    ~AssetFolder();
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    void write(const std::string& relativePath, const std::vector<uint8_t>& bytes) const;
    void remove(const std::string& relativePath) const;
    // The four data files of the game; by default one with no groups, resources, behaviours or
    // scenes. Images, fonts and sounds are left to each test.
    void writeData(const tools::builder::Game& game = {}) const;
    // The scene's own two files, "scene-<id>.mbs" and ".scn".
    void writeScene(const tools::builder::Scene& scene) const;
    std::string path() const { return folder.path().string(); }

private:
    zorvane::testsupport::TemporaryFolder folder;
};

void resetDataStatics();

// A resource of the given kind that belongs to no atlas; its other fields keep the builder's
// defaults for the test to change.
template <class Kind>
Kind unatlasedResource(int32_t id, const std::string& name)
{
    Kind resource{};
    resource.id = id;
    resource.name = name;
    resource.atlasID = -1;
    return resource;
}

} // namespace testdata
