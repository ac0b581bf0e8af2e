/*
 * Runs the real engine inside a test, without a window. Both ways of making a harness, from a
 * described game or from a ready pack, end in start, which resets the engine's static state, sets
 * the configuration, puts a root on a new stage and creates the engine. From then on the harness
 * moves its clock only in frame, and finger and mouse events are stamped with that clock. The
 * engine is held in statics, so only one harness can be in use at a time.
 */
#include "support/EngineHarness.h"

#include "platform/app/MainQueue.h"
#include "platform/render/software/SoftwareRenderer.h"
#include "tools/builder/AssetFolder.h"
#include "zorvane/Config.h"
#include "zorvane/EngineReset.h"
#include "zorvane/io/Assets.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace zorvane::testsupport {

namespace {

void resetAll()
{
    resetEngineStatics();
    io::Assets::resetStatics();
    // The timer set in start captures the harness, so it must not outlive it.
    Engine::timer = nullptr;
}

} // namespace

void HarnessRoot::initScreen(bool)
{
    // Without a scale to take, the values set in start stay as they are.
    if (!rescaleTo) return;
    Engine::SCALE = rescaleTo->value;
    Engine::IMG_BASE = rescaleTo->toString();
}

EngineHarness::EngineHarness(const tools::builder::Game& game, HarnessOptions options)
{
    folder.emplace();
    const auto assets = folder->path() / "assets";
    if (auto error = tools::builder::writeAssetFolder(game, assets, {.scales = options.scales}))
        throw std::runtime_error("cannot write the game: " + *error);
    // The root passed on is the folder that contains "assets", not "assets" itself; samplePackIn
    // passes the parent folder for the same reason.
    start(options, folder->path().string());
}

std::unique_ptr<EngineHarness> EngineHarness::samplePack(HarnessOptions options, std::string* skipReason)
{
#ifdef ZORVANE_SAMPLE_ASSETS
    return samplePackIn(ZORVANE_SAMPLE_ASSETS, options, skipReason);
#else
    return samplePackIn({}, options, skipReason);
#endif
}

std::unique_ptr<EngineHarness> EngineHarness::samplePackIn(const std::filesystem::path& assets, HarnessOptions options,
                                                           std::string* skipReason)
{
    if (assets.empty()) {
        if (skipReason) *skipReason = "this build makes no sample pack (it is configured without the program and tools)";
        return nullptr;
    }
    // A build that makes the pack has it before any test runs; without it a test that needs it
    // would pass on nothing.
    const std::filesystem::path data = assets / "data" / "game.mbs";
    // The error code keeps the file check from throwing its own exception, and opening the file
    // also catches one that exists but cannot be read.
    if (std::error_code code; !std::filesystem::is_regular_file(data, code) || !std::ifstream(data, std::ios::binary))
        throw std::runtime_error("the sample pack is missing or unreadable: no " + data.string() +
                                 "; this build makes it with the target sample_pack");
    // The default constructor is private, so std::make_unique could not call it.
    std::unique_ptr<EngineHarness> harness(new EngineHarness());
    harness->start(options, assets.parent_path().string());
    return harness;
}

void EngineHarness::start(HarnessOptions options, const std::string& assetRoot)
{
    resetAll();
    io::Assets::setRoot(assetRoot);
    // Both forms of the scale must agree: an assetScale of 2 gives "2x" here and 2 below.
    Engine::IMG_BASE = std::to_string(options.assetScale) + "x";
    Engine::SCALE = options.assetScale;
    Config::initSceneID = options.sceneID;
    Config::physicsMode = options.physicsMode;
    Config::showConsole = false;
    Config::debugDraw = false;
    Config::startInFullScreen = false;
    // Reads `now` at each call, so the engine sees the clock as frame last left it.
    Engine::timer = [this] { return now; };

    stage = platform::display::Stage::create(options.width, options.height);
    input.emplace(stage);
    Engine::stage = stage;
    root = std::make_shared<HarnessRoot>(options.width, options.height);
    stage->addChild(root);
    Engine::create(root);
    // One millisecond in hand: every later frame of STEP_SIZE then runs exactly one step.
    frame(1);
}

EngineHarness::~EngineHarness()
{
    // Either pointer is still null if start threw before setting it.
    if (stage && root) stage->removeChild(root);
    resetAll();
    Config::resetStatics();
}

void EngineHarness::frame(double ms)
{
    // The clock moves first, so posted work and the update both see the new time.
    now += ms;
    // As the program's loop does between frames: what was posted to the main thread (the ends
    // of sounds, the answers of device services) runs before the frame's game work.
    platform::app::runPostedWork();
    if (Engine::engine) Engine::engine->onUpdate();
}

void EngineHarness::steps(int n)
{
    // Three steps move the clock by three times STEP_SIZE, and the millisecond in hand is still
    // left over afterwards.
    for (int i = 0; i < n; ++i) frame(Engine::STEP_SIZE);
}

void EngineHarness::fingerDown(int64_t finger, double x, double y)
{
    // The cast drops fractions of a millisecond: a clock of 31.7 stamps the event 31.
    input->finger(platform::app::FingerPhase::Down, finger, x, y, static_cast<uint32_t>(now));
}

void EngineHarness::fingerMove(int64_t finger, double x, double y)
{
    input->finger(platform::app::FingerPhase::Move, finger, x, y, static_cast<uint32_t>(now));
}

void EngineHarness::fingerUp(int64_t finger, double x, double y)
{
    input->finger(platform::app::FingerPhase::Up, finger, x, y, static_cast<uint32_t>(now));
}

void EngineHarness::mouseDown(double x, double y)
{
    input->mouseButton(platform::app::MouseButton::Left, true, x, y, static_cast<uint32_t>(now));
}

void EngineHarness::mouseMove(double x, double y) { input->mouseMove(x, y, static_cast<uint32_t>(now)); }

void EngineHarness::mouseUp(double x, double y)
{
    input->mouseButton(platform::app::MouseButton::Left, false, x, y, static_cast<uint32_t>(now));
}

void EngineHarness::key(bool down, int keyCode) { input->key(down, keyCode, 0, {}); }

platform::image::PixelImagePtr EngineHarness::render()
{
    platform::render::software::SoftwareRenderer renderer;
    renderer.render(*stage, {.width = stage->stageWidth, .height = stage->stageHeight, .background = 0xFF000000});
    return renderer.capture();
}

} // namespace zorvane::testsupport
