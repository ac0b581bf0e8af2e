// The game's data files come from the asset folder: any bytes must give a catalogue, a game
// model and a scene (perhaps empty, with traces) or the data-format error, never a crash, an
// out-of-bounds read, undefined behaviour or a hang. One input holds the four data files, one
// scene's data file and its raw tile-layer file, read through the catalogue from memory; then
// every resource, behaviour, atlas and scene is decoded.
//
// Input: the game, resources, scenes, behaviours and scene files, each as a 4-byte big-endian
// length and that many bytes, then the tile-layer file as the rest. A length of 0xFFFFFFFF
// leaves that file missing; a length past the end of the input takes what is left.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mbs/core/MbsError.h"
#include "zorvane/Data.h"
#include "zorvane/Engine.h"
#include "zorvane/io/Assets.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Font.h"
#include "zorvane/models/GameModel.h"
#include "zorvane/models/Scene.h"
#include "zorvane/models/actor/Animation.h"

namespace {

using zorvane::Data;
using zorvane::io::Assets;
using zorvane::models::GameModel;

constexpr uint32_t MISSING = 0xFFFFFFFF;
// A damaged file may name many ids; a few of each kind cover the decoding paths.
constexpr size_t MOST_ATLASES = 16;
constexpr size_t MOST_SCENES = 4;

// The catalogue, the game model and what the models keep are built again for every input.
void resetStatics()
{
    Data::resetStatics();
    GameModel::resetStatics();
    zorvane::Engine::resetStatics();
    zorvane::Engine::IMG_BASE = "1x";
    zorvane::models::Font::resetStatics();
    zorvane::models::actor::Animation::resetStatics();
    Assets::resetStatics();
    // Nothing is read from the disk: images, fonts and sounds are missing, the data served.
    Assets::setRoot("/dev/null/no-assets");
    zorvane::lang::setTraceFunction(zorvane::lang::silentTraceFunction());
}

// Splits an input into its files; a missing file is nothing.
class Input {
public:
    Input(const uint8_t* data, size_t size) : data(data), size(size) {}

    std::optional<std::vector<uint8_t>> next(bool last)
    {
        size_t taken = size - at;
        if (!last) {
            if (taken < 4) return std::nullopt;
            const uint32_t length = (uint32_t(data[at]) << 24) | (uint32_t(data[at + 1]) << 16) |
                                    (uint32_t(data[at + 2]) << 8) | data[at + 3];
            at += 4;
            if (length == MISSING) return std::nullopt;
            taken = std::min<size_t>(length, size - at);
        }
        std::vector<uint8_t> bytes(data + at, data + at + taken);
        at += taken;
        return bytes;
    }

private:
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

void serve(const std::string& path, std::optional<std::vector<uint8_t>> bytes)
{
    if (bytes) Assets::serve(path, std::move(*bytes));
}

void decodeEverything(const std::optional<std::vector<uint8_t>>& sceneFile,
                      const std::optional<std::vector<uint8_t>>& rawFile)
{
    Data& data = Data::get();
    GameModel& model = GameModel::get();
    model.loadScenes();

    std::vector<int32_t> ids;
    for (const auto& [id, slot] : data.resourceLookup) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    for (int32_t id : ids) data.resources.get(id);
    std::vector<std::string> names;
    for (const auto& [name, id] : data.resourceNameLookup) names.push_back(name);
    for (const std::string& name : names) data.resourceMap.get(name);
    data.getAllActorTypes();

    ids.clear();
    for (const auto& [id, address] : data.behaviorLookup) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    for (int32_t id : ids) data.behaviors.get(id);

    ids.clear();
    for (const auto& [id, atlas] : model.atlases) ids.push_back(id);
    ids.resize(std::min(ids.size(), MOST_ATLASES));
    for (int32_t id : ids) data.loadAtlas(id);
    data.reloadScaledResources();
    for (int32_t id : ids) data.unloadAtlas(id);

    auto game = Data::readGameMbs();
    if (game.game) GameModel::readGameAttributes(*game.game);

    // The one scene file stands for every scene the list names.
    size_t loaded = 0;
    for (const auto& [id, scene] : model.scenes) {
        if (++loaded > MOST_SCENES) break;
        const std::string base = "assets/data/scene-" + std::to_string(id);
        serve(base + ".mbs", sceneFile);
        serve(base + ".scn", rawFile);
        scene->load();
        scene->unload();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    resetStatics();
    Input input(data, size);
    for (const char* path : {Data::GAME_FILE, Data::RESOURCES_FILE, Data::SCENES_FILE, Data::BEHAVIORS_FILE}) {
        serve(path, input.next(false));
    }
    const auto sceneFile = input.next(false);
    const auto rawFile = input.next(true);
    try {
        decodeEverything(sceneFile, rawFile);
    } catch (const mbs::core::MbsError&) {
        // A file of another version or schema is refused whole.
    } catch (const zorvane::lang::TextError&) {
        // So is a game without its game file.
    }
    resetStatics();
    return 0;
}
