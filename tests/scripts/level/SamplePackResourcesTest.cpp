// The sample pack holds every resource the game asks for: each scene of the pack runs its start
// without a missing-resource trace, and every actor type, sound and picture id the scripts name
// is a resource of the pack.
#include "scripts/level/LevelRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace sample_pack_resources_test {

using levelrun::LevelRun;

namespace {

namespace fs = std::filesystem;

const fs::path SOURCE_DIR = ZORVANE_SOURCE_DIR;

std::string fileText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The scene ids of the sample sources (one "scene-<id>.txt" per scene).
std::vector<int> sampleScenes()
{
    std::vector<int> ids;
    const std::regex name(R"(scene-(\d+)\.txt)");
    for (const auto& entry : fs::directory_iterator(SOURCE_DIR / "sample")) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, m, name)) ids.push_back(std::stoi(m[1]));
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The resource ids of the sample sources, with their kind.
std::map<int, std::string> sampleResources()
{
    std::map<int, std::string> ids;
    const std::regex entry(R"(^(sprite|actortype|sound|font|background|tileset)\s+(\d+)\s)");
    for (const auto& file : fs::directory_iterator(SOURCE_DIR / "sample")) {
        if (file.path().extension() != ".txt") continue;
        std::istringstream lines(fileText(file.path()));
        for (std::string line; std::getline(lines, line);) {
            std::smatch m;
            if (std::regex_search(line, m, entry)) ids[std::stoi(m[2])] = m[1];
        }
    }
    return ids;
}

// Ids the scripts name: numbers handed to the calls that take a resource id, the constants
// named for a type, sound or music, and the lists named for types or sounds. Each with where it
// was found.
std::map<int, std::string> idsTheScriptsName()
{
    std::map<int, std::string> ids;
    const std::regex call(R"(\b(getActorType|getSound|playEffect|liveActorsOfType|lastLiveActorOfType|createOnFront|createOnLayerOf|onFront|soundValue)\(\s*(\d+))");
    const std::regex constant(R"(constexpr\s+(?:std::)?(?:int|int32_t)\s+([A-Z0-9_]*(?:TYPE|SOUND|MUSIC|LOOP|JINGLE)[A-Z0-9_]*)\s*=\s*(\d+)\s*;)");
    const std::regex list(R"(constexpr\s+[^=;]*?\b([A-Z0-9_]*(?:TYPES|SOUNDS)[A-Z0-9_]*)\s*(?:\[\d*\])?\s*=\s*\{([^}]*)\})");
    const std::regex number(R"(\d+)");
    for (const auto& entry : fs::recursive_directory_iterator(SOURCE_DIR / "scripts")) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = fileText(entry.path());
        const std::string where = fs::relative(entry.path(), SOURCE_DIR).string();
        for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m) ids.emplace(std::stoi((*m)[2]), where);
        for (std::sregex_iterator m(text.begin(), text.end(), constant), end; m != end; ++m) {
            if ((*m)[1].str().find("CHANNEL") == std::string::npos) ids.emplace(std::stoi((*m)[2]), where);
        }
        for (std::sregex_iterator m(text.begin(), text.end(), list), end; m != end; ++m) {
            const std::string values = (*m)[2];
            for (std::sregex_iterator n(values.begin(), values.end(), number); n != end; ++n) ids.emplace(std::stoi(n->str()), where);
        }
    }
    return ids;
}

// Ids the scripts keep in tables of their own shape, which the scan above does not read.
struct NamedId {
    int id;
    const char* what;
};
constexpr NamedId TABLED_IDS[] = {
    // The level controller's drawing-order pass over its scenery and blocks.
    {11, "depth pass"}, {47, "depth pass"}, {88, "depth pass"}, {263, "depth pass"}, {221, "depth pass"},
    {4, "depth pass"}, {239, "depth pass"}, {241, "depth pass"}, {29, "depth pass"}, {31, "depth pass"},
    {124, "depth pass"}, {315, "depth pass"}, {432, "depth pass"}, {92, "depth pass"}, {94, "depth pass"},
    {454, "depth pass"}, {448, "depth pass"}, {510, "depth pass"}, {508, "depth pass"}, {442, "depth pass"},
    {444, "depth pass"}, {670, "depth pass"},
    // Falling leaves by season, the winter one included.
    {237, "autumn leaf"}, {243, "autumn leaf"}, {245, "autumn leaf"}, {416, "rainbow leaf"}, {273, "winter leaf"},
    // The wing boss's music before its first hit and after each of the next, its hit sounds.
    {611, "wing boss idle music"}, {612, "wing boss music, stage 1"}, {613, "wing boss music, stage 2"},
    {614, "wing boss music, stage 3"}, {615, "wing boss music, stage 4"}, {610, "wing boss hit"}, {616, "wing boss last hit"},
};

} // namespace

// Each scene of the pack starts, runs its first seconds (the level controller's start, the
// pages' timed steps, the bosses' intros) and asks for no resource the pack lacks.
TEST(SamplePackResources, EverySceneStartsWithoutAMissingResource)
{
    const auto scenes = sampleScenes();
    ASSERT_FALSE(scenes.empty());
    for (const int scene : scenes) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        LevelRun run(scene);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        for (int i = 0; i < 500 && run.scene() == scene; ++i) run.frame();
        for (const auto& line : run.game->traces.lines()) {
            EXPECT_EQ(line.find("doesn't exist"), std::string::npos) << line;
        }
    }
}

// Every id the scripts hand to the engine as an actor type, a sound or a picture is in the pack.
TEST(SamplePackResources, EveryIdTheScriptsNameIsInThePack)
{
    const auto pack = sampleResources();
    ASSERT_FALSE(pack.empty());
    const auto named = idsTheScriptsName();
    // The scan reaches the scripts' constants: a handful of well-known ones prove it still does.
    for (const int known : {231, 229, 321, 563}) EXPECT_TRUE(named.contains(known)) << known;
    for (const auto& [id, where] : named) EXPECT_TRUE(pack.contains(id)) << "id " << id << " named in " << where;
    for (const NamedId& tabled : TABLED_IDS) EXPECT_TRUE(pack.contains(tabled.id)) << "id " << tabled.id << ": " << tabled.what;
}

} // namespace sample_pack_resources_test
