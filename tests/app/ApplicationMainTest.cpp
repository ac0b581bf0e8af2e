#include "app/ApplicationMain.h"

#include "app/ManifestResources.h"
#include "app/Universal.h"
#include "native/NativeLibraries.h"
#include "platform/audio/desktop/DesktopAudioSession.h"
#include "platform/device/DeviceServices.h"
#include "zorvane/native/NativeClasses.h"
#include "platform/app/EmbeddedResources.h"
#include "platform/app/sdl/SdlWindow.h"
#include "zorvane/lang/Function.h"
#include "platform/device/DeviceScreen.h"
#include "platform/image/ImageCodec.h"
#include "support/SourceFile.h"
#include "zorvane/Config.h"
#include "zorvane/Engine.h"
#include "zorvane/Input.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/lang/ValueMap.h"
#include "zorvane/models/Scene.h"
#include "zorvane/utils/SharedObject.h"

#include "support/SaveFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace application_main_test {

using app::ApplicationMain;
using app::ManifestResources;
using zorvane::Config;
using zorvane::lang::Value;

class StartUp : public testing::Test {
protected:
    void SetUp() override
    {
        reset();
        folder = std::filesystem::temp_directory_path() /
                 (std::string("startup-") + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "assets/manifest");
        std::ofstream(folder / "assets/manifest/default.json") << R"({"name": "default", "assets": []})";
        platform::app::registerEmbeddedText("config_game_config_json",
                                            testsupport::readSourceFile("app/config/game-config.json"));
        ApplicationMain::options.headless = true;
        ApplicationMain::options.assets = folder / "assets";
        // What the program entry does before the start-up.
        native::registerNativeLibraries();
        zorvane::native::loadNativePrimitives();
        platform::device::resetDeviceServices();
    }
    void TearDown() override
    {
        reset();
        std::filesystem::remove_all(folder);
    }
    static void reset()
    {
        ApplicationMain::resetStatics();
        ApplicationMain::options = {};
        ManifestResources::resetStatics();
        Config::resetStatics();
        zorvane::Input::resetStatics();
        zorvane::Engine::resetStatics();
        platform::app::clearEmbeddedTexts();
        platform::device::resetDeviceScreen();
        zorvane::lang::resetTrace();
    }

    // The start-up run until it stops for want of game data: the error that stopped it (what it
    // printed is dropped).
    static std::string startWithoutGameData()
    {
        testing::internal::CaptureStdout();
        std::string error;
        try {
            ApplicationMain::main();
        } catch (const std::exception& failure) {
            error = failure.what();
        }
        (void)testing::internal::GetCapturedStdout();
        return error;
    }

    // The start-up makes the save folder: one of the test's own.
    zorvane::testsupport::SaveFolder saves;
    std::filesystem::path folder;
};

TEST(ApplicationMainRecords, ChoosesTheOrientationsFromTheConfiguration)
{
    EXPECT_EQ(ApplicationMain::orientationText(true, false), "Portrait PortraitUpsideDown");
    EXPECT_EQ(ApplicationMain::orientationText(false, false), "Portrait");
    EXPECT_EQ(ApplicationMain::orientationText(true, true), "LandscapeLeft LandscapeRight");
    EXPECT_EQ(ApplicationMain::orientationText(false, true), "LandscapeLeft");
}

TEST(ApplicationMainRecords, BuildsTheWindowAtSixtyFiveFramesWithAntialiasingTwoOrNone)
{
    const auto smooth = ApplicationMain::windowAttributes(true);
    EXPECT_EQ(smooth.frameRate, 65);
    EXPECT_EQ(smooth.context.antialiasing, 2);
    EXPECT_TRUE(smooth.fullscreen);
    EXPECT_TRUE(smooth.allowHighDPI);
    EXPECT_FALSE(smooth.resizable);
    EXPECT_EQ(smooth.width, 0);
    EXPECT_EQ(smooth.title, "Gloamwhirl");
    EXPECT_TRUE(smooth.context.stencil && smooth.context.depth && smooth.context.vsync);
    EXPECT_EQ(smooth.context.colorDepth, 32);
    EXPECT_EQ(ApplicationMain::windowAttributes(false).context.antialiasing, 0);
}

TEST(ApplicationMainRecords, LetsARecordReplaceWindowAndContextAttributesByName)
{
    auto attributes = ApplicationMain::windowAttributes(true);
    ApplicationMain::applyWindowOverrides(attributes, Value());
    EXPECT_EQ(attributes.frameRate, 65);

    auto record = zorvane::lang::makeMap();
    record->set("frameRate", 30);
    record->set("stencil", false);
    record->set("title", "Other");
    record->set("noSuchAttribute", 5);
    ApplicationMain::applyWindowOverrides(attributes, Value(record));
    EXPECT_EQ(attributes.frameRate, 30);
    EXPECT_FALSE(attributes.context.stencil);
    EXPECT_TRUE(attributes.context.depth);
    EXPECT_EQ(attributes.title, "Other");
}

TEST_F(StartUp, RegistersTheDefaultLibraryByNameOrAsTheRegisteredObject)
{
    platform::app::AssetRegistry registry;
    ManifestResources::init(registry, Value());
    EXPECT_EQ(ManifestResources::rootPath, "assets/");
    EXPECT_EQ(registry.libraryPath("default"), "assets/manifest/default.json");
    EXPECT_EQ(ManifestResources::preloadLibraryNames, std::vector<std::string>{"default"});
    EXPECT_TRUE(ManifestResources::preloadLibraries.empty());

    registry.registerLibrary(std::make_shared<platform::app::AssetLibrary>("default", folder, std::vector<platform::app::AssetEntry>{}));
    auto record = zorvane::lang::makeMap();
    record->set("rootPath", "data/");
    ManifestResources::init(registry, Value(record));
    EXPECT_EQ(registry.libraryPath("default"), "data/manifest/default.json");
    EXPECT_TRUE(ManifestResources::preloadLibraryNames.empty());
    ASSERT_EQ(ManifestResources::preloadLibraries.size(), 1u);
}

TEST_F(StartUp, MarksPreloadLinesUnderTheChosenAssetFolder)
{
    auto library = std::make_shared<platform::app::AssetLibrary>("default", folder, std::vector<platform::app::AssetEntry>{});
    ManifestResources::preloadLibraries = {library};
    zorvane::Engine::IMG_BASE = "2x";
    ApplicationMain::applyPreloadList("");
    EXPECT_TRUE(library->preloadIds().empty());
    ApplicationMain::applyPreloadList("IMG_BASE/title.png\n\ndata/game.mbs\n");
    EXPECT_EQ(library->preloadIds(), (std::vector<std::string>{"2x/title.png", "data/game.mbs"}));

    ManifestResources::preloadLibraries.clear();
    ApplicationMain::applyPreloadList("IMG_BASE/other.png"); // no library: nothing to mark
    EXPECT_EQ(library->preloadIds().size(), 2u);
}

// The asset folder holds no game data: the engine is made after preloading, cannot open the
// game's data, and the error ends the program (main prints it and returns -1).
TEST_F(StartUp, RunsHeadlessToTheEndOfPreloadingAndStopsWithAnErrorWithoutGameData)
{
    const auto shot = folder / "shot.png";
    ApplicationMain::options.frames = 30;
    ApplicationMain::options.screenshot = shot;
    ApplicationMain::options.windowWidth = 1125;
    ApplicationMain::options.windowHeight = 2436;
    ApplicationMain::options.insets = platform::device::Insets{0, 132, 0, 102};
    ::unsetenv("SDL_IOS_ORIENTATIONS");

    testing::internal::CaptureStdout();
    std::string error;
    int result = 0;
    try {
        result = ApplicationMain::main();
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(error.find("Could not load game"), std::string::npos);
    ASSERT_NE(ApplicationMain::app, nullptr);
    ASSERT_NE(ApplicationMain::app->window(), nullptr);
    EXPECT_EQ(ApplicationMain::app->window()->attributes().frameRate, 65);
    // The phone's full-screen window is, without a display, a window of the emulated screen's
    // size that never asks for full screen.
    EXPECT_FALSE(ApplicationMain::app->window()->fullscreen());
    EXPECT_EQ(ApplicationMain::app->window()->pixelWidth(), 1125);
    EXPECT_EQ(ApplicationMain::app->meta.front(), (std::pair<std::string, std::string>{"build", "17"}));
    EXPECT_EQ(ApplicationMain::shutdown(result), 0);
    EXPECT_STREQ(std::getenv("SDL_IOS_ORIENTATIONS"), "Portrait PortraitUpsideDown");
    // The audio session turned to mixing ambient sound before the configuration was read.
    auto* session = dynamic_cast<platform::audio::desktop::DesktopAudioSession*>(
        platform::device::services().audioSession.get());
    ASSERT_TRUE(session);
    ASSERT_FALSE(session->calls().empty());
    EXPECT_EQ(session->calls().front(), "setCategory ambient 1");

    EXPECT_TRUE(zorvane::Engine::isIPhoneX);
    EXPECT_EQ(zorvane::Engine::IMG_BASE, ""); // the shutdown resets the engine classes too
    EXPECT_EQ(app::Universal::logicalHeight, 0); // statics put back by the shutdown
    (void)out;

    zorvane::Engine::isIPhoneX = false;
}

// A page turned on its side: its home bar now reaches into the stage. The application says the
// screen changed, and the screen set-up runs again with the new insets (mirrored, in stage
// pixels), here while there is no engine yet, as while the assets load.
TEST_F(StartUp, AScreenChangedUnderTheGameRunsTheScreenSetUpAgain)
{
    ApplicationMain::options.frames = 5;
    ASSERT_NE(startWithoutGameData().find("Could not load game"), std::string::npos);
    ASSERT_NE(ApplicationMain::app, nullptr);
    ASSERT_EQ(app::Universal::windowWidth, 640);
    EXPECT_EQ(app::Universal::bottomInset, 0);

    platform::device::DeviceScreen turned = platform::device::deviceScreen();
    turned.insets = {0, 0, 0, 52};
    platform::device::setDeviceScreen(turned);
    const auto listeners = ApplicationMain::app->onScreenChanged;
    for (const auto& listener : listeners) listener();
    EXPECT_EQ(app::Universal::topInset, 26);
    EXPECT_EQ(app::Universal::bottomInset, 26);
    EXPECT_EQ(app::Universal::leftInset, 0);
    EXPECT_EQ(app::Universal::logicalHeight, 480); // the same screen: only its insets moved
}

TEST_F(StartUp, OutsideReleaseModeAnErrorWhileTheEngineIsMadeReachesTheUncaughtErrorHandler)
{
    for (const bool release : {true, false}) {
        SCOPED_TRACE(release ? "release mode" : "debug mode");
        reset();
        ApplicationMain::options.headless = true;
        ApplicationMain::options.assets = folder / "assets";
        ApplicationMain::options.frames = 5;
        std::string config = testsupport::readSourceFile("app/config/game-config.json");
        const std::string releaseOn = "\"releaseMode\": true";
        if (!release) config.replace(config.find(releaseOn), releaseOn.size(), "\"releaseMode\": false");
        platform::app::registerEmbeddedText("config_game_config_json", config);
        zorvane::lang::TraceCapture traces;
        const std::string error = startWithoutGameData();
        ASSERT_NE(error.find("Could not load game"), std::string::npos);
        ASSERT_NE(ApplicationMain::app, nullptr);
        const auto& errors = ApplicationMain::app->stage()->loaderInfo->uncaughtErrorEvents;
        EXPECT_EQ(errors->hasEventListener(platform::display::UNCAUGHT_ERROR), !release);
        // The handler traced the error that ended the start-up, word for word.
        EXPECT_EQ(std::count(traces.lines().begin(), traces.lines().end(), error), release ? 0 : 1);
    }
}

TEST_F(StartUp, EndsWithTheReasonWhenTheConfigurationOrTheManifestIsBad)
{
    struct Case {
        const char* config; // nullptr: the game's own
        bool removeManifest;
        const char* reason;
    };
    const Case cases[] = {
        {"{\"stageWidth\": 320,", false, "parse error"},
        {"[320, 480]", false, "not a JSON object"},
        {"{\"stageWidth\": 0, \"stageHeight\": 480}", false, "stageWidth and stageHeight must be positive"},
        {nullptr, true, "missing manifest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        reset();
        ApplicationMain::options.headless = true;
        ApplicationMain::options.assets = folder / "assets";
        platform::app::registerEmbeddedText(
            "config_game_config_json", c.config ? c.config : testsupport::readSourceFile("app/config/game-config.json"));
        if (c.removeManifest) std::filesystem::remove(folder / "assets/manifest/default.json");
        try {
            ApplicationMain::main();
            ADD_FAILURE() << "no error";
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
}

TEST_F(StartUp, AnErrorThatEndsTheProgramStillWritesTheSavesWaitingInMemory)
{
    using zorvane::utils::SharedObject;
    SharedObject::setStorageFolder(folder / "saves");
    SharedObject::getLocal("mySave")->data()->set("LevelsCompleted", Value(3));
    ASSERT_FALSE(std::filesystem::exists(SharedObject::saveFilePath("", "mySave")));

    testing::internal::CaptureStdout();
    EXPECT_EQ(ApplicationMain::endWithError("Cannot create the window."), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error Cannot create the window.\n");

    SharedObject::reset();
    SharedObject::setStorageFolder(folder / "saves");
    EXPECT_EQ(SharedObject::getLocal("mySave")->data()->get("LevelsCompleted").asInt(), 3);
    SharedObject::reset();
}

namespace {

// A window of a fixed size, for screen set-ups without a display.
struct FixedWindow : platform::app::Window {
    FixedWindow(int w, int h) : w(w), h(h) {}
    const platform::app::WindowAttributes& attributes() const override { return attrs; }
    int pixelWidth() const override { return w; }
    int pixelHeight() const override { return h; }
    std::string contextType() const override { return ""; }
    platform::app::WindowAttributes attrs;
    int w, h;
};

} // namespace

TEST_F(StartUp, ARestartCallsTheReloadListenersFirstThenResetsAndRefitsTheScreen)
{
    Config::loadFromString(testsupport::readSourceFile("app/config/game-config.json"));
    FixedWindow window(750, 1334);
    app::Universal::initWindow(&window);
    zorvane::lang::TraceCapture quiet;

    std::vector<std::string> calls;
    zorvane::Engine::STEP_SIZE = 40;
    zorvane::Input::loadInputConfig();
    zorvane::Input::simulateKeyPress("exit");
    app::Universal::addReloadListener([&] { calls.push_back("first at " + std::to_string(zorvane::Engine::STEP_SIZE)); });
    app::Universal::addReloadListener([&] { calls.push_back("second at " + std::to_string(zorvane::Engine::STEP_SIZE)); });

    testing::internal::CaptureStdout();
    app::Universal::reloadGame();
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(calls, (std::vector<std::string>{"first at 40", "second at 40"}));
    EXPECT_EQ(zorvane::Engine::STEP_SIZE, 10);
    // The controls are made anew from the configuration, none of them held.
    ASSERT_NE(zorvane::Input::getKeys("exit"), nullptr);
    EXPECT_EQ(*zorvane::Input::getKeys("exit"), std::vector<int32_t>{27});
    EXPECT_FALSE(zorvane::Input::check("exit"));
    ASSERT_NE(ApplicationMain::universal, nullptr);
    EXPECT_EQ(app::Universal::logicalHeight, 569);
    EXPECT_EQ(zorvane::Engine::IMG_BASE, "2x");
    EXPECT_DOUBLE_EQ(zorvane::Engine::screenScaleX, 1.171875);
    EXPECT_EQ(ApplicationMain::universal->name, "Root");
    // Asked for while the assets still load: no engine to reset, and none made before the
    // loading screen completes.
    EXPECT_EQ(zorvane::Engine::engine, nullptr);
    (void)out;
}

TEST_F(StartUp, InReleaseModeTracesOnlyWhileTheConfigurationLoads)
{
    zorvane::lang::TraceCapture capture;
    Config::loadFromString(R"({"releaseMode": true})");
    app::Universal::setupTracing(true);
    zorvane::lang::trace("while loading");
    app::Universal::setupTracing();
    zorvane::lang::trace("after start-up");
    EXPECT_EQ(capture.lines(), std::vector<std::string>{"while loading"});

    Config::loadFromString(R"({"releaseMode": false})", false);
    app::Universal::setupTracing();
    zorvane::lang::trace("debug build");
    EXPECT_EQ(capture.lines().back(), "debug build");
}

#ifdef ZORVANE_SAMPLE_ASSETS
namespace {

// The program on the sample pack, headless, for 30 frames: then the first scene plays. Its
// traces and lines are kept from the test's output.
int runTheSampleFor30Frames()
{
    ApplicationMain::options.assets = std::filesystem::path(ZORVANE_SAMPLE_ASSETS);
    ApplicationMain::options.frames = 30;
    zorvane::lang::TraceCapture quiet;
    testing::internal::CaptureStdout();
    const int result = ApplicationMain::main();
    (void)testing::internal::GetCapturedStdout();
    return result;
}

} // namespace

// A restart while a scene plays takes the old root off the stage and puts a new one, named
// "Root", in its place, with a new engine on the same stage that goes on playing.
TEST_F(StartUp, ARestartWhileASceneRunsPutsANewRootOnTheStageWithANewEngine)
{
    ASSERT_EQ(runTheSampleFor30Frames(), 0);
    ASSERT_NE(ApplicationMain::app, nullptr);
    const platform::display::StagePtr stage = ApplicationMain::app->stage();
    ASSERT_NE(zorvane::Engine::engine, nullptr);
    const std::weak_ptr<zorvane::Engine> oldEngine = zorvane::Engine::engine;
    const std::shared_ptr<app::Universal> oldRoot = ApplicationMain::universal;
    ASSERT_EQ(oldRoot->parent(), stage.get());

    app::Universal::reloadGame();

    const std::shared_ptr<app::Universal> newRoot = ApplicationMain::universal;
    ASSERT_NE(newRoot, nullptr);
    EXPECT_NE(newRoot, oldRoot);
    EXPECT_EQ(oldRoot->parent(), nullptr);
    EXPECT_EQ(newRoot->parent(), stage.get());
    EXPECT_EQ(newRoot->name, "Root");
    int roots = 0;
    for (int i = 0; i < stage->numChildren(); ++i) {
        if (std::dynamic_pointer_cast<app::Universal>(stage->getChildAt(i))) ++roots;
    }
    EXPECT_EQ(roots, 1);
    EXPECT_EQ(zorvane::Engine::stage, stage);
    ASSERT_NE(zorvane::Engine::engine, nullptr);
    EXPECT_TRUE(oldEngine.expired() || oldEngine.lock() != zorvane::Engine::engine);
    EXPECT_EQ(zorvane::Engine::engine->root, newRoot);

    // The new engine plays the first scene again on the stage's frames.
    for (int i = 0; i < 5; ++i) stage->enterFrame();
    ASSERT_NE(zorvane::Engine::engine->scene, nullptr);
    EXPECT_EQ(zorvane::Engine::engine->scene->ID, Config::initSceneID);
    EXPECT_EQ(ApplicationMain::shutdown(0), 0);
}

namespace {

void pushToWindow(const SDL_Event& event)
{
    SDL_Event copy = event;
    ASSERT_EQ(SDL_PushEvent(&copy), 1);
}

SDL_Event windowEvent(Uint8 what)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.windowID = static_cast<platform::app::sdl::SdlWindow*>(ApplicationMain::app->window())->id();
    return event;
}

SDL_Event keyDown(SDL_Keycode key)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
}

} // namespace

// The window's own events, through the application layer's event loop and the stage, reach the
// running engine: its focus lost and back, F11 taking it full screen (the window's full-screen
// event) and back (the window's size changes: the stage's "resize"), and Escape leaving full
// screen, which takes the window out of it too.
TEST_F(StartUp, TheWindowsFocusSizeAndFullScreenReachTheRunningEngine)
{
    ASSERT_EQ(runTheSampleFor30Frames(), 0);
    const std::shared_ptr<zorvane::Engine> engine = zorvane::Engine::engine;
    ASSERT_NE(engine, nullptr);
    ASSERT_NE(engine->scene, nullptr);
    platform::app::Window* window = ApplicationMain::app->window();
    ASSERT_FALSE(window->fullscreen());
    ASSERT_FALSE(engine->isFullScreen);

    std::vector<std::string> heard;
    engine->whenFocusChanged->add(Value(zorvane::lang::Function::closure([&](const zorvane::lang::Args& args) {
        heard.push_back(args.at(0).asBool() ? "focus lost" : "focus back");
        return Value();
    })));
    engine->whenFullscreenChanged->add(Value(zorvane::lang::Function::closure([&](const zorvane::lang::Args&) {
        heard.push_back(engine->isFullScreen ? "full screen" : "windowed");
        return Value();
    })));
    // One pass of the event loop: its frame ends it (the frame count is reached).
    const auto handOver = [](std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& event : events) pushToWindow(event);
        ApplicationMain::app->exec();
    };

    handOver({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_FALSE(zorvane::Engine::inFocus);
    handOver({windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_TRUE(zorvane::Engine::inFocus);

    handOver({keyDown(SDLK_F11)});
    EXPECT_TRUE(window->fullscreen());
    EXPECT_TRUE(engine->isFullScreen);
    handOver({keyDown(SDLK_F11)});
    EXPECT_FALSE(window->fullscreen());
    EXPECT_FALSE(engine->isFullScreen);

    handOver({keyDown(SDLK_F11)});
    ASSERT_TRUE(engine->isFullScreen);
    handOver({keyDown(SDLK_ESCAPE)});
    EXPECT_FALSE(engine->isFullScreen);
    EXPECT_FALSE(window->fullscreen());

    EXPECT_EQ(heard, (std::vector<std::string>{"focus lost", "focus back", "full screen", "windowed", "full screen", "windowed"}));
    zorvane::Engine::inFocus = true;
    EXPECT_EQ(ApplicationMain::shutdown(0), 0);
}
#endif

} // namespace application_main_test
