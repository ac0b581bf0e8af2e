#pragma once

#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/geom/Rectangle.h"
#include "platform/image/PixelImage.h"
#include "zorvane/lang/Function.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zorvane::debug {

// What the overlay reads of the system besides the stage.
class StatsSource {
public:
    virtual ~StatsSource() = default;
    // Whole milliseconds since the program started.
    virtual int32_t getTimer() const = 0;
    // Bytes in use, as the system counts them.
    virtual int32_t memoryInUse() const = 0;
};

// The application timer and the bytes in use on the heap.
class SystemStatsSource : public StatsSource {
public:
    int32_t getTimer() const override;
    int32_t memoryInUse() const override;
};

// The statistics overlay: a 70 x 100 panel whose upper half shows frames per second,
// memory and peak memory as coloured text, and whose lower half is a graph that moves one
// pixel left at each refresh (about once a second). It runs off the stage's enter-frame
// event while it is on the stage. Make it with create(): it listens to its own events.
class Stats : public platform::display::Sprite {
public:
    static constexpr int32_t GRAPH_WIDTH = 70;
    static constexpr int32_t XPOS = 69;
    static constexpr int32_t GRAPH_HEIGHT = 50;
    static constexpr int32_t TEXT_HEIGHT = 50;

    // `source` is not owned; it outlives the panel.
    static std::shared_ptr<Stats> create(const StatsSource& source);
    explicit Stats(const StatsSource& source); // use create()

    // Added to the stage: background, text and a new graph; refreshes start.
    void init();
    // One frame.
    void update();
    // Taken off the stage: an empty sprite without a graph.
    void destroy();
    // Height of a memory point counted upwards from row 50.
    static int32_t normalizeMem(double mem);

    std::shared_ptr<platform::display::TextField> text;
    int32_t timer = 0;
    int32_t fps = 0;
    int32_t ms = 0;
    int32_t ms_prev = 0;
    double mem = 0;
    double mem_max = 0;
    platform::image::PixelImagePtr graph;
    platform::geom::Rectangle rectangle{XPOS, 0, 1, GRAPH_HEIGHT};
    int32_t fps_graph = 0;
    int32_t mem_graph = 0;
    int32_t ms_graph = 0;
    int32_t mem_max_graph = 0;
    platform::display::Stage* _stage = nullptr; // the stage the panel is on; it outlives the panel's stay
    std::string fpsStr;
    std::string memStr;
    std::string memMaxStr;

private:
    void listen();
    void refresh();
    void drawBackground();

    const StatsSource& source;
    lang::FunctionPtr onFrame;
};

} // namespace zorvane::debug
