#pragma once

#include "zorvane/debug/StatsGraph.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvane::debug {

// What the overlay reads of the platform.
class StatsSource {
public:
    virtual ~StatsSource() = default;
    // Whole milliseconds since the program started.
    virtual int32_t getTimer() const = 0;
    // Bytes in use, as the platform counts them.
    virtual int32_t memoryInUse() const = 0;
    // The stage's frames per second.
    virtual double frameRate() const = 0;
};

// The statistics overlay's state: a 70 x 100 panel whose upper half shows frames per
// second, memory and peak memory as coloured text, and whose lower half is a graph that
// moves one pixel left at each refresh (about once a second). The display-list panel
// calls init, update and destroy from its added-to-stage, enter-frame and
// removed-from-stage events and draws `htmlText` and `graph` as they stand.
class Stats {
public:
    static constexpr int32_t GRAPH_WIDTH = 70;
    static constexpr int32_t XPOS = 69;
    static constexpr int32_t GRAPH_HEIGHT = 50;
    static constexpr int32_t TEXT_HEIGHT = 50;
    // The text field's default format.
    static constexpr std::string_view TEXT_FONT = "_sans";
    static constexpr int32_t TEXT_SIZE = 9;
    static constexpr int32_t TEXT_LEADING = -2;

    // `source` is not owned; it outlives the panel.
    explicit Stats(const StatsSource& source) : source(source) {}

    void init();
    void update();
    void destroy();
    // Height of a memory point counted upwards from row 50.
    static int32_t normalizeMem(double mem);

    int32_t timer = 0;
    int32_t fps = 0;
    int32_t ms = 0;
    int32_t ms_prev = 0;
    double mem = 0;
    double mem_max = 0;
    // Made by init, dropped by destroy.
    std::optional<StatsGraph> graph;
    int32_t fps_graph = 0;
    int32_t mem_graph = 0;
    int32_t ms_graph = 0;
    int32_t mem_max_graph = 0;
    std::string fpsStr;
    std::string memStr;
    std::string memMaxStr;
    // The text field's HTML text; empty until the first refresh.
    std::string htmlText;
    // On the stage: the upper background and the text are shown.
    bool onStage = false;
    // The lower half (the graph) is drawn from the first refresh on.
    bool graphShown = false;

private:
    void refresh();

    const StatsSource& source;
};

} // namespace zorvane::debug
