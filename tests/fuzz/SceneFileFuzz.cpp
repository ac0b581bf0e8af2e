// A scene's data file and raw tile-layer file come from the asset folder: any bytes must give
// a loaded scene, an empty one with a trace, or the data-format error, never a crash, an
// out-of-bounds access or a hang. Input: a 4-byte big-endian length, that many bytes of the
// scene's data file, then the raw tile-layer file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "mbs/core/MbsError.h"
#include "mbs/io/MbsWriter.h"
#include "zorvane/Data.h"
#include "zorvane/Engine.h"
#include "zorvane/io/Assets.h"
#include "zorvane/io/mbs/AllViews.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/GameModel.h"
#include "zorvane/models/Scene.h"

namespace {

namespace fs = std::filesystem;
namespace views = zorvane::io::mbs;

void writeFile(const fs::path& path, const uint8_t* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) { writeFile(path, bytes.data(), bytes.size()); }

// A game with one actor type (id 3) and one tileset (id 1) of four tiles, one of them animated.
fs::path makeGame()
{
    const fs::path root = fs::temp_directory_path() / ("fuzz-scene-" + std::to_string(::getpid()));
    fs::create_directories(root / "assets/data");
    {
        mbs::io::MbsWriter writer(views::Typedefs::get());
        auto game = std::make_shared<views::game::MbsGame>(writer);
        game->allocateNew();
        writer.setRoot(std::shared_ptr<mbs::core::MbsObject>(game));
        writeFile(root / "assets/data/game.mbs", writer.toBytes());
    }
    {
        mbs::io::MbsWriter writer(views::Typedefs::get());
        auto type = std::make_shared<views::actortype::MbsActorType>(writer);
        type->allocateNew();
        type->setId(3);
        type->setName("Hero");
        type->setEventSnippetID(-1);
        auto tileset = std::make_shared<views::scene::MbsTileset>(writer);
        tileset->allocateNew();
        tileset->setId(1);
        tileset->setName("Ground");
        tileset->setAcross(4);
        tileset->setDown(1);
        tileset->setTileWidth(32);
        tileset->setTileHeight(32);
        auto& tiles = tileset->createTiles(4);
        for (int id = 0; id < 4; ++id) {
            auto& tile = tiles.getNextObject();
            tile.setId(id);
            tile.setAutotile(-1);
            tile.setMetadata("");
            tile.setCollision(id == 2 ? -1 : 0);
            auto& durations = tile.createDurations(id == 3 ? 2 : 1);
            for (int d = 0; d < (id == 3 ? 2 : 1); ++d) durations.writeInt(100);
        }
        mbs::io::MbsDynamicList slots(writer);
        writer.setRootList(slots.allocateNew(2));
        slots.writeObject(mbs::io::MbsDynamic(std::shared_ptr<mbs::core::MbsObject>(type)));
        slots.writeObject(mbs::io::MbsDynamic(std::shared_ptr<mbs::core::MbsObject>(tileset)));
        writeFile(root / "assets/data/resources.mbs", writer.toBytes());
    }
    zorvane::lang::setTraceFunction(zorvane::lang::silentTraceFunction());
    zorvane::io::Assets::setRoot(root.string());
    zorvane::Engine::IMG_BASE = "1x";
    zorvane::models::GameModel::get();
    static fs::path removeAtExit;
    removeAtExit = root;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(removeAtExit, ignored);
    });
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const fs::path root = makeGame();
    if (size < 4) return 0;
    size_t length = (size_t(data[0]) << 24) | (size_t(data[1]) << 16) | (size_t(data[2]) << 8) | data[3];
    length = std::min(length, size - 4);
    writeFile(root / "assets/data/scene-1.mbs", data + 4, length);
    writeFile(root / "assets/data/scene-1.scn", data + 4 + length, size - 4 - length);
    zorvane::models::Scene scene(1, "Fuzz");
    try {
        scene.load();
    } catch (const mbs::core::MbsError&) {
    } catch (const zorvane::lang::TextError&) {
    }
    return 0;
}
