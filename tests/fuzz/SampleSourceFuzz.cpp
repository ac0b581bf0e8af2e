// The sample builder's text sources are typed by hand: any text must give a game or an error
// "<file>:<line>: ...", never a crash, an overflow or a hang. What the reader accepts must also
// pass the whole-game check the asset folder applies, and its data files must be writable.
// Input: the game text, a zero byte, then one scene text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/builder/DataFiles.h"
#include "tools/builder/GameCheck.h"
#include "tools/builder/SampleSource.h"
#include "tools/builder/TileLayerFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find('\0');
    const std::string gameText = input.substr(0, split);
    const std::string sceneText = split == std::string::npos ? "" : input.substr(split + 1);

    tools::builder::Game game;
    std::string error;
    if (!tools::builder::readGameSource(game, gameText, "game.txt", error)) return 0;
    if (!sceneText.empty() && !tools::builder::readSceneSource(game, sceneText, "scene-1.txt", error)) return 0;
    if (tools::builder::checkGame(game)) std::abort(); // the reader let through what the check refuses
    (void)tools::builder::gameFile(game);
    (void)tools::builder::resourceFile(game);
    (void)tools::builder::behaviorFile(game);
    for (const tools::builder::Scene& scene : game.scenes) {
        (void)tools::builder::sceneFile(scene);
        (void)tools::builder::tileLayerFile(scene);
    }
    return 0;
}
