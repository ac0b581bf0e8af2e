#pragma once

// The window of each required tap of a level: the level is played with its taps keyed to what
// the hero does, as a player reacting to the scene would, except one tap made at a frame of its
// own; that the level is still won with the tap at the early and at the late end of its window
// shows how much time a person has for it.

#include "scripts/level/LevelRun.h"

#include "zorvane/behavior/Script.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace levelrun {

// A tap the level needs: when the keyed player makes it, and where on the screen.
struct KeyedTap {
    std::string what;
    std::function<bool(LevelRun&)> when;
    std::function<std::pair<double, double>(LevelRun&)> at;
};

// The screen point over the centre of placed actor `id`, read when the tap is made.
inline std::function<std::pair<double, double>(LevelRun&)> over(int id)
{
    return [id](LevelRun& run) {
        auto a = run.engine().getActor(id);
        if (!a) return std::pair{-1.0, -1.0};
        return std::pair{a->getXCenter() - zorvane::behavior::Script::getScreenX(), a->getYCenter() - zorvane::behavior::Script::getScreenY()};
    };
}

// A fixed screen point.
inline std::function<std::pair<double, double>(LevelRun&)> point(double x, double y)
{
    return [x, y](LevelRun&) { return std::pair{x, y}; };
}

// Makes `tap` as the keyed player does: once the touch before has lifted and the tap's moment
// has come, within `limit` frames. False when the moment never came.
inline bool tapWhenReady(LevelRun& run, const KeyedTap& tap, int limit)
{
    if (!run.until([&] { return run.lifted() && tap.when(run); }, limit)) return false;
    const auto [x, y] = tap.at(run);
    run.touch(x, y);
    return true;
}

// One play of the level's taps, from the start of the level of `run`, which it restarts. Each tap
// waits for the one before to lift and then for its condition, except tap `shifted`, which goes
// down at frame `shiftedFrame` (or as soon after as the tap before has lifted, which the run
// reports as a miss). The frames the taps went down at go to `frames`. True when the hero reached
// the goal and never died.
struct TapPlay {
    bool won = false;
    std::vector<int> frames;
};

inline TapPlay playTaps(LevelRun& run, const std::vector<KeyedTap>& taps, int shifted = -1, int shiftedFrame = 0, int limit = 3000)
{
    TapPlay play;
    if (!run.game) return play;
    run.restart();
    const int scene = run.scene();
    bool died = false;
    run.afterFrame = [&] { died = died || run.heroValue("_Killed").asBool(); };
    for (int i = 0; i < static_cast<int>(taps.size()); ++i) {
        const bool keyed = i != shifted;
        const KeyedTap tap = keyed ? taps[i] : KeyedTap{taps[i].what, [shiftedFrame](LevelRun& r) { return r.frameNo >= shiftedFrame; }, taps[i].at};
        if (!tapWhenReady(run, tap, limit) || died) return play;
        if (!keyed && run.frameNo != shiftedFrame) return play;
        play.frames.push_back(run.frameNo);
    }
    play.won = run.until([&] { return died || run.heroValue("_InGoal").asBool(); }, limit) && !died;
    run.afterFrame = nullptr;
    // The level ends as a played one does, back on its page.
    if (play.won) run.until([&] { return run.scene() != scene; }, 1500);
    return play;
}

// A play of the level's taps in a run of its own.
inline TapPlay playTaps(int scene, const std::vector<KeyedTap>& taps, int shifted = -1, int shiftedFrame = 0, int limit = 3000)
{
    LevelRun run(scene);
    return playTaps(run, taps, shifted, shiftedFrame, limit);
}

// Tap `index`'s window as frames relative to the keyed player's frame for it: the level is won
// with the tap `early` frames from it and `late` frames from it.
struct Window {
    const char* what;
    int early;
    int late;
};

// Checks a level's table: the keyed play wins, every window is at least `least` frames (0.4 s)
// long, and the level is won with each tap at both ends of its window, the others keyed. The plays
// share one run.
inline void expectWindows(int scene, const std::vector<KeyedTap>& taps, const std::vector<Window>& windows, int least = 40)
{
    LevelRun run(scene);
    const TapPlay keyed = playTaps(run, taps);
    ASSERT_TRUE(keyed.won) << "the keyed play of level " << scene;
    ASSERT_EQ(keyed.frames.size(), taps.size());
    ASSERT_EQ(windows.size(), taps.size());
    for (std::size_t i = 0; i < taps.size(); ++i) {
        SCOPED_TRACE(taps[i].what);
        EXPECT_EQ(taps[i].what, windows[i].what);
        EXPECT_GE(windows[i].late - windows[i].early, least);
        for (const int end : {windows[i].early, windows[i].late}) {
            EXPECT_TRUE(playTaps(run, taps, static_cast<int>(i), keyed.frames[i] + end).won)
                << "tapped " << end << " frames from the keyed frame " << keyed.frames[i];
        }
    }
}

} // namespace levelrun
