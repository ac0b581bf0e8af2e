#include "zorvane/debug/Stats.h"

#include "zorvane/debug/Colors.h"
#include "zorvane/utils/Mathematics.h"

#include <algorithm>
#include <cmath>

namespace zorvane::debug {

namespace {

// Bytes to (roughly) megabytes.
constexpr double MEGABYTES_PER_BYTE = 9.54e-7;

std::string wholeNumber(double x) { return std::to_string(static_cast<int64_t>(std::floor(x + 0.5))); }

std::string coloured(std::string_view colour, const std::string& text)
{
    return "<font color='" + std::string(colour) + "'>" + text + "</font>";
}

} // namespace

int32_t Stats::normalizeMem(double value)
{
    return utils::Mathematics::truncate(std::min(std::pow(value * 5000, 0.25), 50.0) - 2);
}

void Stats::init()
{
    onStage = true;
    graph.emplace(GRAPH_WIDTH, GRAPH_HEIGHT, Colors::bg);
}

void Stats::destroy()
{
    onStage = false;
    graphShown = false;
    graph.reset();
}

void Stats::update()
{
    if (!onStage) return;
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
    fps_graph = GRAPH_HEIGHT - utils::Mathematics::truncate(std::min(fps / source.frameRate() * 50, 50.0));
    mem_graph = GRAPH_HEIGHT - normalizeMem(mem);
    mem_max_graph = GRAPH_HEIGHT - normalizeMem(mem_max);
    ms_graph = GRAPH_HEIGHT - ((timer - ms) >> 1);
    if (graph) {
        graph->scrollLeft();
        graph->fillColumn(XPOS, Colors::bg);
        // In this order: where two points share a row the later colour stays.
        graph->setPixel(XPOS, fps_graph, Colors::fps);
        graph->setPixel(XPOS, mem_graph, Colors::mem);
        graph->setPixel(XPOS, mem_max_graph, Colors::memmax);
        graph->setPixel(XPOS, ms_graph, Colors::ms);
        graphShown = true;
    }
    fps = std::min(fps, 60);
    // " / 60" is fixed text, whatever the stage's frame rate.
    fpsStr = "FPS: " + std::to_string(fps) + " / 60";
    memStr = "MEM: " + wholeNumber(mem);
    memMaxStr = "MAX: " + wholeNumber(mem_max);
    fps = 0;
    ms_prev = timer;
    htmlText = coloured(Colors::fpsCSS, fpsStr) + "<br>" + coloured(Colors::memCSS, memStr) + "<br>" +
               coloured(Colors::memmaxCSS, memMaxStr);
}

} // namespace zorvane::debug
