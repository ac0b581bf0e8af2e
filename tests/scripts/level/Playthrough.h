#pragma once

// What a level run produced, recorded frame by frame, and its touches keyed to conditions on a
// first run and replayed at their recorded frames on a second, so two runs can be compared.

#include "scripts/level/LevelRun.h"

#include "zorvane/behavior/Script.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace levelrun {

// The frame of each change the player sees (his coming in, his turns and speed stages, the
// coins, the goal, the end card, the scene, and whatever the level adds), a hash of the hero's
// place in every frame, and the save at the end.
struct Playthrough {
    std::vector<int> touchFrames;
    std::vector<std::string> events;
    uint64_t pathHash = 14695981039346656037ull;
    std::string savedLevels;
    std::string saveFile;
};

using Watched = std::vector<std::pair<std::string, std::string>>;

inline std::string levelsText(LevelRun& run)
{
    auto map = run.attribute("LevelsCompleted").map();
    std::string text;
    if (!map) return text;
    for (const auto& [name, value] : *map) text += name + "=" + value.toString() + ";";
    return text;
}

// Notes in `into` every frame the level changes something a player notices; `more` names what
// the level watches beyond the hero, the coins, the end card and the scene.
inline void record(LevelRun& run, Playthrough& into, std::function<Watched()> more = nullptr)
{
    std::map<std::string, std::string> last;
    run.afterFrame = [&run, &into, last, more]() mutable {
        auto hero = run.hero();
        Watched watched = {
            {"hero", hero ? std::to_string(hero->alpha) : "none"},
            {"direction", run.heroValue("_Direction").toString()},
            {"stage", run.heroValue("_CurrentSpeedStage").toString()},
            {"goal", run.heroValue("_InGoal").toString()},
            {"coins", run.attribute("CoinsCollected").toString()},
            {"end card", zorvane::behavior::Script::getValueForScene("LevelBehavior", "_CoinCounter").isNull() ? "no" : "yes"},
            {"scene", std::to_string(run.scene())},
        };
        if (more && run.scene() >= 0) {
            for (auto& w : more()) watched.push_back(std::move(w));
        }
        for (const auto& [name, value] : watched) {
            if (last[name] == value) continue;
            last[name] = value;
            into.events.push_back(std::to_string(run.frameNo) + " " + name + " " + value);
        }
        // FNV-1a over the bits of his place, every frame.
        const double place[] = {hero ? hero->getX() : -1.0, hero ? hero->getY() : -1.0};
        const auto* bytes = reinterpret_cast<const unsigned char*>(place);
        for (std::size_t i = 0; i < sizeof place; ++i) into.pathHash = (into.pathHash ^ bytes[i]) * 1099511628211ull;
    };
}

// The run's touches: on a first run (`replay` empty) each goes down once its condition holds;
// on a replay at the frame the first run recorded for it.
// With `oneAtATime`, a touch waits until the one before has lifted and the run goes on until it
// has lifted itself, and `afterLift` (keyed runs only) is told its index then.
struct Touches {
    LevelRun& run;
    const std::vector<int>& replay;
    bool oneAtATime = false;
    std::function<void(std::size_t)> afterLift = nullptr;
    std::size_t next = 0;
    // Frames a keyed touch waits once its condition first holds: 0 touches at the early end of
    // its window, a later count at a later moment of it.
    int lateBy = 0;

    void when(const std::function<bool()>& keyed, double x, double y, int limit = 1000)
    {
        if (replay.empty()) {
            auto ready = [&] { return (!oneAtATime || run.lifted()) && keyed(); };
            EXPECT_TRUE(run.until(ready, limit)) << "touch " << next;
            for (int i = 0; i < lateBy; ++i) run.frame();
        } else {
            EXPECT_TRUE(run.until([&] { return run.frameNo >= replay.at(next); }, 4 * limit));
        }
        const std::size_t index = next++;
        run.touch(x, y);
        if (!oneAtATime) return;
        EXPECT_TRUE(run.until([&] { return run.lifted(); }, 10));
        if (afterLift && replay.empty()) afterLift(index);
    }
    void when(const std::function<bool()>& keyed, const double (&point)[2], int limit = 1000) { when(keyed, point[0], point[1], limit); }
};

// The two ends of a required tap's window of 0.4 s: the step it opens, and 39 steps later.
struct WindowEnd {
    const char* name;
    int lateBy;
};
inline constexpr WindowEnd WINDOW_ENDS[] = {{"early", 0}, {"late", 39}};

// The end of a run: the touches made and what the save holds.
inline void finish(LevelRun& run, Playthrough& result)
{
    run.afterFrame = nullptr;
    result.touchFrames = run.touchFrames;
    result.savedLevels = levelsText(run);
    result.saveFile = saveText();
}

// A level played twice by `play(run, replay)`: first with its touches keyed to what happens
// (`replay` empty), then given only the first run's touch frames. None when the build makes no
// sample pack.
inline std::optional<std::pair<Playthrough, Playthrough>>
playTwice(int level, const std::function<Playthrough(LevelRun&, const std::vector<int>&)>& play)
{
    Playthrough first;
    {
        LevelRun run(level);
        if (!run.game) return std::nullopt;
        first = play(run, {});
    }
    LevelRun run(level);
    Playthrough second = play(run, first.touchFrames);
    return std::pair{std::move(first), std::move(second)};
}

// Whether the run showed a change whose text ends with `seen` (" goal true").
inline bool showed(const Playthrough& run, std::string_view seen)
{
    return std::any_of(run.events.begin(), run.events.end(), [&](const std::string& e) { return e.ends_with(seen); });
}

// Two runs, the second given only the first's touch frames, end alike.
inline void expectSameRuns(const Playthrough& first, const Playthrough& second)
{
    EXPECT_EQ(first.touchFrames, second.touchFrames);
    EXPECT_EQ(first.events, second.events);
    EXPECT_EQ(first.pathHash, second.pathHash);
    EXPECT_EQ(first.savedLevels, second.savedLevels);
    EXPECT_EQ(first.saveFile, second.saveFile);
}

} // namespace levelrun
