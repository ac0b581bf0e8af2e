#include "app/DesktopWindow.h"

#include "app/WindowMemory.h"
#include "platform/device/DeviceScreen.h"
#include "support/SaveFolder.h"
#include "zorvane/Config.h"

#include <gtest/gtest.h>

#include <fstream>

namespace desktop_window_test {

using app::DesktopWindow;
using app::WindowMemory;

// A window system that says what the test tells it: the usable area of its display, the frame
// it draws once the window is shown, and where the window went.
class ToldWindow : public platform::app::Window {
public:
    const platform::app::WindowAttributes& attributes() const override { return attrs; }
    int pixelWidth() const override { return size.width; }
    int pixelHeight() const override { return size.height; }
    std::string contextType() const override { return ""; }
    int windowedWidth() const override { return size.width; }
    int windowedHeight() const override { return size.height; }
    platform::app::FrameExtents frameExtents() const override { return frame; }
    void place(int x, int y, int width, int height) override
    {
        spot = {x, y};
        size = {width, height};
    }

    platform::app::WindowAttributes attrs;
    app::WindowSize size;
    app::WindowSpot spot;
    platform::app::FrameExtents frame;
};

class ToldApplication : public platform::app::Application {
public:
    platform::geom::Rectangle usableDisplayArea() const override { return usable; }
    platform::app::Window* createWindow(const platform::app::WindowAttributes& attributes) override
    {
        shown.attrs = attributes;
        shown.size = {placement.width, placement.height};
        shown.spot = {placement.x.value_or(0), placement.y.value_or(0)};
        shown.setFullscreenFlag(attributes.fullscreen);
        made = true;
        return &shown;
    }
    platform::app::Window* window() override { return made ? &shown : nullptr; }
    platform::display::StagePtr stage() override { return nullptr; }
    platform::app::StageInput* stageInput() override { return nullptr; }
    int exec() override { return 0; }
    void quit(int) override {}
    platform::image::PixelImagePtr capture() override { return nullptr; }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            for (const auto& listener : onEnterFrame) listener();
    }

    platform::geom::Rectangle usable{0, 0, 1366, 768};
    ToldWindow shown;
    bool made = false;
};

class DesktopWindowTest : public testing::Test {
protected:
    void SetUp() override { DesktopWindow::resetStatics(); }
    void TearDown() override
    {
        DesktopWindow::resetStatics();
        zorvane::Config::resetStatics();
        platform::device::resetDeviceScreen();
    }

    // The start-up's part: the window prepared, made and opened.
    void open(bool screenNamed = false)
    {
        platform::app::WindowAttributes attributes;
        testing::internal::CaptureStdout();
        DesktopWindow::prepare(application, attributes, true, screenNamed);
        said = testing::internal::GetCapturedStdout();
        application.createWindow(attributes);
        DesktopWindow::opened(application);
    }

    zorvane::testsupport::SaveFolder saves;
    ToldApplication application;
    std::string said;
};

namespace {

const platform::app::FrameExtents OPENBOX{.left = 1, .top = 20, .right = 1, .bottom = 5};

} // namespace

// A first start opens the window as large as the display takes, with room for a frame as large
// as desktops draw; once the window system tells its real frame the window takes the largest
// size whose frame fits, centred. Closing keeps its size and state beside the save.
TEST_F(DesktopWindowTest, AFirstStartFitsTheDisplayThenSettlesOnTheRealFrameAndIsRemembered)
{
    open();
    EXPECT_EQ(said, "");
    EXPECT_TRUE(application.shown.attrs.resizable);
    EXPECT_FALSE(application.shown.attrs.fullscreen);
    EXPECT_FALSE(zorvane::Config::startInFullScreen);
    // 768 less the assumed frame's 44 rows: 724 rows, of the emulated 640 x 960 screen's shape.
    EXPECT_EQ(application.shown.size, (app::WindowSize{482, 724}));
    EXPECT_EQ(application.shown.spot.y, 40);

    application.frames(3); // the frame is not known yet: nothing moves
    EXPECT_EQ(application.shown.size, (app::WindowSize{482, 724}));
    application.shown.frame = OPENBOX;
    application.frames(1);
    EXPECT_EQ(application.shown.size, (app::WindowSize{495, 743}));
    EXPECT_EQ(application.shown.spot.x, 435);
    EXPECT_EQ(application.shown.spot.y, 20);
    application.shown.place(10, 10, 300, 400); // the player's own size stays
    application.frames(5);
    EXPECT_EQ(application.shown.size, (app::WindowSize{300, 400}));

    application.shown.setFullscreenFlag(true);
    DesktopWindow::remember(&application.shown);
    std::string problem;
    EXPECT_EQ(app::readWindowMemory(app::windowMemoryFile(), problem), (WindowMemory{300, 400, true}));
}

// The next start opens as the last one closed, full screen included, and the engine starts in
// that state; a remembered size too large for this display is shrunk to fit, keeping its shape;
// a screen named on the command line is shown instead of the remembered size.
TEST_F(DesktopWindowTest, TheNextStartOpensAsTheLastOneClosedShrunkToTheDisplay)
{
    struct Case {
        const char* name;
        WindowMemory kept;
        bool screenNamed;
        app::WindowSize opened;
    };
    const Case cases[] = {
        {"a window", {700, 450, false}, false, {700, 450}},
        {"full screen", {700, 450, true}, false, {700, 450}},
        {"larger than the display", {3000, 2000, false}, false, {1086, 724}},
        {"with a screen named", {700, 450, true}, true, {482, 724}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesktopWindow::resetStatics();
        application.made = false;
        std::string error;
        ASSERT_TRUE(app::writeWindowMemory(app::windowMemoryFile(), c.kept, error)) << error;
        open(c.screenNamed);
        EXPECT_EQ(application.shown.size, c.opened);
        EXPECT_EQ(application.shown.attrs.fullscreen, c.kept.fullscreen);
        EXPECT_EQ(zorvane::Config::startInFullScreen, c.kept.fullscreen);
    }
}

// A damaged or hand-edited file opens the default window and says so, in one line.
TEST_F(DesktopWindowTest, ADamagedFileOpensTheDefaultWindowAndSaysSo)
{
    std::filesystem::create_directories(app::windowMemoryFile().parent_path());
    std::ofstream(app::windowMemoryFile()) << R"({"width": 700, "height": "tall", "fullscreen": true})";
    open();
    EXPECT_EQ(said, "The window settings in " + app::windowMemoryFile().string() +
                        " cannot be used (\"height\" is not a whole number from 1 to 16384): opening the default window.\n");
    EXPECT_EQ(application.shown.size, (app::WindowSize{482, 724}));
    EXPECT_FALSE(application.shown.attrs.fullscreen);
}

// A run without a display keeps the phone's window: the emulated screen's size, never full
// screen, nothing read or remembered.
TEST_F(DesktopWindowTest, ARunWithoutADisplayReadsAndRemembersNothing)
{
    std::string error;
    ASSERT_TRUE(app::writeWindowMemory(app::windowMemoryFile(), {700, 450, true}, error)) << error;
    platform::app::WindowAttributes attributes;
    DesktopWindow::prepare(application, attributes, false, false);
    EXPECT_FALSE(attributes.fullscreen);
    EXPECT_EQ(application.placement.width, 0);
    application.createWindow(attributes);
    application.shown.size = {100, 100};
    DesktopWindow::remember(&application.shown);
    std::string problem;
    EXPECT_EQ(app::readWindowMemory(app::windowMemoryFile(), problem), (WindowMemory{700, 450, true}));
}

} // namespace desktop_window_test
