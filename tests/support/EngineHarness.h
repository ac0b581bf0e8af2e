#pragma once

#include "platform/app/StageInput.h"
#include "platform/display/Stage.h"
#include "platform/image/PixelImage.h"
#include "support/TemporaryFolder.h"
#include "tools/builder/AssetFolder.h"
#include "tools/builder/GameDescription.h"
#include "zorvane/Engine.h"
#include "zorvane/EngineRoot.h"
#include "zorvane/graphics/Scale.h"
#include "zorvane/lang/Trace.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorvane::testsupport {

// The root sprite of a harnessed engine: a fixed logical stage, scale 1, no window.
class HarnessRoot : public EngineRoot {
public:
    HarnessRoot(double width, double height) : width(width), height(height) { name = "Root"; }
    // Takes the asset scale of `rescaleTo`, when set, as a screen set-up for another window would.
    void initScreen(bool) override;
    double viewWidth() const override { return width; }
    double viewHeight() const override { return height; }

    double width;
    double height;
    const graphics::Scale* rescaleTo = nullptr; // one of the shared scales
};

struct HarnessOptions {
    // The configured first scene.
    int32_t sceneID = 0;
    // The logical stage, stage pixels.
    int width = 320;
    int height = 480;
    // 0 normal, 1 simple, 2 minimal.
    int32_t physicsMode = 0;
    // The graphics read: 1 or 2 ("1x" or "2x"). A game described for the builder has only 1x
    // unless it is written at more scales.
    int assetScale = 1;
    // The asset scales a game described for the builder is written at; each one costs time.
    std::vector<tools::builder::AssetScale> scales = {{"1x", 1}};
};

// A whole engine without a window: the engine made over a game's data (a game described for
// the builder, or the sample pack), a stage of its own, and a clock the test drives. Every
// static is reset when it is made and when it goes. Traces are collected from construction on.
//
//   EngineHarness game(description, {.sceneID = 0});
//   game.steps(3);                 // three logic steps, each in a frame of its own
//   game.engine().getActor(5) ...
class EngineHarness {
public:
    explicit EngineHarness(const tools::builder::Game& game, HarnessOptions options = {});
    // The sample pack that the build writes; null (with the reason in `skipReason`) when the
    // build makes none. Where the build makes one, a missing or unreadable pack throws, so the
    // test fails rather than skips.
    static std::unique_ptr<EngineHarness> samplePack(HarnessOptions options = {.sceneID = 28}, std::string* skipReason = nullptr);
    // The same with the pack's asset folder given (empty: the build makes none).
    static std::unique_ptr<EngineHarness> samplePackIn(const std::filesystem::path& assets, HarnessOptions options,
                                                       std::string* skipReason = nullptr);
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    Engine& engine() { return *Engine::engine; }
    const std::shared_ptr<Engine>& enginePtr() { return Engine::engine; }

    // The clock in ms; the engine's timer reads it.
    double now = 0;
    // One frame `ms` after the previous one (the stage's frame event), after the work posted to the
    // main thread, as in the program.
    void frame(double ms);
    // n frames that run one logic step each (the harness keeps 1 ms in hand).
    void steps(int n);
    // The stage drawn by the software renderer, one pixel per stage pixel.
    platform::image::PixelImagePtr render();

    // The window's input between frames, in stage pixels at the harness clock, delivered to the
    // stage as the window delivers it: the engine sees it at its next logic step.
    void fingerDown(int64_t finger, double x, double y);
    void fingerMove(int64_t finger, double x, double y);
    void fingerUp(int64_t finger, double x, double y);
    // The left button, and the mouse moving with or without it.
    void mouseDown(double x, double y);
    void mouseMove(double x, double y);
    void mouseUp(double x, double y);
    void key(bool down, int keyCode);

    // Every trace made since the harness was made.
    lang::TraceCapture traces;

    platform::display::StagePtr stage;
    std::shared_ptr<HarnessRoot> root;
    // The window's side of the stage's input.
    std::optional<platform::app::StageInput> input;

private:
    EngineHarness() = default;
    void start(HarnessOptions options, const std::string& assetRoot);

    std::optional<TemporaryFolder> folder;
};

} // namespace zorvane::testsupport
