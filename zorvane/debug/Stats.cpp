/*
 * Shows frame rate, memory in use and peak memory in a small panel, as text above a scrolling
 * graph. Joining the stage builds the drawing and starts a per-frame listener; leaving it takes
 * both down, so one panel can come and go repeatedly. Frames are only counted until more than a
 * second has passed; then one refresh turns the counters into graph rows and text and starts a new
 * count. Listeners can be attached only once a shared pointer owns the panel, hence the two-step
 * creation.
 */
#include "zorvane/debug/Stats.h"

#include "platform/app/System.h"
#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "zorvane/debug/Colors.h"
#include "zorvane/utils/Mathematics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <malloc.h>

namespace zorvane::debug {

namespace {

// Bytes to (roughly) megabytes.
constexpr double MEGABYTES_PER_BYTE = 9.54e-7;
constexpr uint32_t OPAQUE = 0xFF000000u;

// Rounds to the nearest whole number, halves upwards: 12.5 gives 13.
std::string wholeNumber(double x) { return std::to_string(static_cast<int64_t>(std::floor(x + 0.5))); }

std::string coloured(std::string_view colour, const std::string& text)
{
    return "<font color='" + std::string(colour) + "'>" + text + "</font>";
}

uint32_t rgb(int32_t colour) { return static_cast<uint32_t>(colour); }

// A listener that does not keep the panel alive.
template <class Member>
lang::FunctionPtr weakListener(const std::shared_ptr<Stats>& panel, Member member)
{
    // The panel holds its frame listener itself, so a strong pointer here would form a cycle and
    // the panel would never be freed.
    std::weak_ptr<Stats> weak = panel;
    return lang::Function::closure([weak, member](const lang::Args&) {
        if (auto alive = weak.lock()) ((*alive).*member)();
        return lang::Value();
    });
}

} // namespace

int32_t SystemStatsSource::getTimer() const { return static_cast<int32_t>(platform::app::getTimer()); }

int32_t SystemStatsSource::memoryInUse() const
{
#ifdef __EMSCRIPTEN__
    // The browser's C library has the older call, whose counts fit its 32-bit memory.
    const struct mallinfo info = mallinfo();
#else
    const struct mallinfo2 info = mallinfo2();
#endif
    // Capped before the cast: a count of 2 GiB or more does not fit the signed result.
    return static_cast<int32_t>(std::min<std::size_t>(info.uordblks, std::numeric_limits<int32_t>::max()));
}

Stats::Stats(const StatsSource& source) : source(source)
{
    text = std::make_shared<platform::display::TextField>();
    text->defaultTextFormat.font = "_sans";
    text->defaultTextFormat.size = 9;
    text->defaultTextFormat.color = rgb(Colors::fps);
    text->defaultTextFormat.leading = -2;
    text->setWordWrap(true);
    text->setMultiline(true);
    text->setWidth(GRAPH_WIDTH);
    text->setHeight(TEXT_HEIGHT);
    text->selectable = false;
    text->mouseEnabled = false;
}

std::shared_ptr<Stats> Stats::create(const StatsSource& source)
{
    auto panel = std::make_shared<Stats>(source);
    panel->listen();
    return panel;
}

void Stats::listen()
{
    auto self = std::dynamic_pointer_cast<Stats>(shared_from_this());
    addEventListener(platform::display::ADDED_TO_STAGE, weakListener(self, &Stats::init));
    addEventListener(platform::display::REMOVED_FROM_STAGE, weakListener(self, &Stats::destroy));
    onFrame = weakListener(self, &Stats::update);
}

int32_t Stats::normalizeMem(double value)
{
    // The fourth root keeps small amounts visible and large ones on the graph: 100 gives 500000,
    // whose root is about 26.6, less 2 is 24.6, so 24. From 1250 up the result stays at 48; 0
    // gives -2, which puts the point below the graph.
    return utils::Mathematics::truncate(std::min(std::pow(value * 5000, 0.25), 50.0) - 2);
}

void Stats::drawBackground()
{
    graphics.beginFill(rgb(Colors::bg), 1);
    graphics.drawRect(0, 0, GRAPH_WIDTH, TEXT_HEIGHT);
    graphics.endFill();
}

void Stats::init()
{
    _stage = stage();
    drawBackground();
    addChild(text);
    graph = platform::image::PixelImage::create(GRAPH_WIDTH, GRAPH_HEIGHT, false, OPAQUE | rgb(Colors::bg));
    if (onFrame) addEventListener(platform::display::ENTER_FRAME, onFrame);
}

void Stats::destroy()
{
    graphics.clear();
    while (numChildren() > 0) removeChildAt(0);
    if (graph) graph->dispose();
    graph = nullptr;
    // Has to be the function object that init added, which is why it is kept in a field.
    if (onFrame) removeEventListener(platform::display::ENTER_FRAME, onFrame);
}

void Stats::update()
{
    timer = source.getTimer();
    // A refresh needs strictly more than 1000 ms; the refreshing frame is not counted.
    if (timer - 1000 <= ms_prev) {
        ++fps;
        ms = timer;
        return;
    }
    refresh();
}

void Stats::refresh()
{
    mem = source.memoryInUse() * MEGABYTES_PER_BYTE;
    mem_max = std::max(mem_max, mem);
    const double frameRate = _stage ? _stage->frameRate : 60.0;
    // A count equal to the stage's rate reaches row 0; 30 frames at a rate of 60 give 25, so row
    // 25. The cap keeps a higher count on the top row.
    fps_graph = GRAPH_HEIGHT - utils::Mathematics::truncate(std::min(fps / frameRate * 50, 50.0));
    mem_graph = GRAPH_HEIGHT - normalizeMem(mem);
    mem_max_graph = GRAPH_HEIGHT - normalizeMem(mem_max);
    // Time since the last counted frame, at 2 ms a row: 16 ms give 8, so row 42. From 102 ms the
    // row is negative and the point is not drawn.
    ms_graph = GRAPH_HEIGHT - ((timer - ms) >> 1);
    if (graph) {
        graph->scroll(-1, 0);
        // Clearing also drops the background, so it is drawn again before the graph.
        graphics.clear();
        drawBackground();
        graphics.beginBitmapFill(graph, platform::geom::Matrix{1, 0, 0, 1, 0, 50}, true, false);
        graphics.drawRect(0, 50, GRAPH_WIDTH, GRAPH_HEIGHT);
        graphics.endFill();
        graph->lock();
        // Wipes the newest column after the scroll, so that points of the previous refresh do not
        // stay beside the new ones.
        graph->fillRect(rectangle, OPAQUE | rgb(Colors::bg));
        // In this order: where two points share a row the later colour stays. Rows outside
        // the graph draw nothing.
        graph->setPixel(XPOS, fps_graph, rgb(Colors::fps));
        graph->setPixel(XPOS, mem_graph, rgb(Colors::mem));
        graph->setPixel(XPOS, mem_max_graph, rgb(Colors::memmax));
        graph->setPixel(XPOS, ms_graph, rgb(Colors::ms));
        graph->unlock();
    }
    // Capped only now: the graph row above was worked out from the full count.
    fps = std::min(fps, 60);
    // " / 60" is fixed text, whatever the stage's frame rate.
    fpsStr = "FPS: " + std::to_string(fps) + " / 60";
    memStr = "MEM: " + wholeNumber(mem);
    memMaxStr = "MAX: " + wholeNumber(mem_max);
    fps = 0;
    ms_prev = timer;
    text->setHtmlText(coloured(Colors::fpsCSS, fpsStr) + "<br>" + coloured(Colors::memCSS, memStr) + "<br>" +
                      coloured(Colors::memmaxCSS, memMaxStr));
}

} // namespace zorvane::debug
