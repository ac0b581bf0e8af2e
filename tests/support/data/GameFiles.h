#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mbs/io/MbsListBase.h"
#include "mbs/io/MbsWriter.h"
#include "support/TemporaryFolder.h"
#include "zorvane/io/mbs/AllViews.h"

namespace testdata {

namespace views = zorvane::io::mbs;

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
    // The four data files with nothing in them: no groups, resources, behaviours or scenes.
    void writeEmptyGame() const;
    std::string path() const { return folder.path().string(); }

private:
    zorvane::testsupport::TemporaryFolder folder;
};

void resetDataStatics();

using Writer = mbs::io::MbsWriter;
// A record made in the writer (allocateNew already called) and filled.
using RecordMaker = std::function<std::shared_ptr<mbs::core::MbsObject>(Writer&)>;

std::vector<uint8_t> gameFile(const std::function<void(views::game::MbsGame&, Writer&)>& fill = {});
// The resource file: one dynamic slot per maker, in order.
std::vector<uint8_t> resourceFile(const std::vector<RecordMaker>& records);
std::vector<uint8_t> behaviorFile(int count, const std::function<void(views::snippet::MbsSnippetDef&, int)>& fill);
std::vector<uint8_t> sceneListFile(const std::vector<std::pair<int32_t, std::string>>& scenes);
std::vector<uint8_t> sceneFile(const std::function<void(views::scene::MbsScene&, Writer&)>& fill);

// Common records.
RecordMaker actorTypeRecord(int32_t id, const std::string& name, int32_t groupID = 3, int32_t spriteID = -1,
                            const std::function<void(views::actortype::MbsActorType&)>& more = {});
RecordMaker fontRecord(int32_t id, const std::string& name, int32_t atlasID = -1);
RecordMaker spriteRecord(int32_t id, const std::string& name,
                         const std::function<void(views::actortype::MbsSprite&, Writer&)>& more = {});
RecordMaker tilesetRecord(int32_t id, const std::string& name,
                          const std::function<void(views::scene::MbsTileset&)>& more = {});

// Fills a points list of a polygon-like record.
template <class PointList>
void writePoints(PointList& list, const std::vector<std::pair<double, double>>& points)
{
    for (auto [x, y] : points) {
        auto& p = list.getNextObject();
        p.setX(x);
        p.setY(y);
    }
}

// Big-endian bytes of 32-bit and 16-bit values, for raw tile-layer files.
struct RawBytes {
    std::vector<uint8_t> bytes;
    RawBytes& i32(int32_t v);
    RawBytes& i16(int16_t v);
    // One run of the raw tile-layer file.
    RawBytes& run(int16_t autotile, int16_t tileset, int16_t tile, int16_t length)
    {
        return i16(autotile).i16(tileset).i16(tile).i16(length);
    }
};

} // namespace testdata
