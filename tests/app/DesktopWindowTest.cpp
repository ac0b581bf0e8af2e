#include "app/DesktopWindow.h"

#include "app/WindowMemory.h"
#include "platform/device/DeviceScreen.h"
#include "support/SaveFolder.h"
#include "support/WindowPrinters.h"
#include "zorvane/Config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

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
        // A copy, as the event loop runs: a listener may take itself off.
        for (int i = 0; i < count; ++i) {
            const auto listeners = onEnterFrame;
            for (const auto& listener : listeners) listener();
        }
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
    EXPECT_TRUE(application.onEnterFrame.empty()) << "settled, the window listens to frames no more";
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
    const std::string file = app::windowMemoryFile().string();
    EXPECT_EQ(said, "The window settings in " + file +
                        " cannot be used (\"height\" is not a whole number from 1 to 16384): opening the default window; "
                        "the file is kept as " + file + ".corrupt.\n");
    EXPECT_EQ(application.shown.size, (app::WindowSize{482, 724}));
    EXPECT_FALSE(application.shown.attrs.fullscreen);
}

namespace {

std::string textOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// What the game writes is its own file in the save folder, and nothing else: a link there is
// replaced by one (its target is never written, used or refused), a file refused at the start
// is kept aside under another name, and a read-only one is left as it is, which is said.
TEST_F(DesktopWindowTest, TheWindowSettingsAreWrittenOnlyAsTheGamesOwnFile)
{
    const std::filesystem::path file = app::windowMemoryFile();
    const std::filesystem::path outside = saves.folder.path() / "outside.txt";
    const std::string passwords = "root:x:0:0:root:/root:/bin/bash\n";
    const std::string settings = R"({"width": 700, "height": 450})";
    struct Case {
        const char* name;
        bool link;
        std::string text;
        bool readOnly;
        app::WindowSize opened;
        std::string aside; // what is kept beside the file, if anything
        std::string toldAtExit;
    };
    const Case cases[] = {
        {"a link to settings", true, settings, false, {700, 450}, "", ""},
        {"a link to another file", true, passwords, false, {482, 724}, "link", ""},
        {"a damaged file", false, "{\"width\": 7", false, {482, 724}, "{\"width\": 7", ""},
        {"a read-only file", false, settings, true, {700, 450}, "",
         "The window settings in " + file.string() + " are read-only, so they are left as they are.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesktopWindow::resetStatics();
        application.made = false;
        std::filesystem::remove_all(file.parent_path());
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(c.link ? outside : file, std::ios::binary) << c.text;
        if (c.link) std::filesystem::create_symlink(outside, file);
        if (c.readOnly) std::filesystem::permissions(file, std::filesystem::perms::owner_read);

        open();
        EXPECT_EQ(application.shown.size, c.opened);
        const std::filesystem::path aside = file.string() + ".corrupt";
        if (c.aside.empty()) {
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(aside)));
        } else if (c.aside == "link") {
            EXPECT_TRUE(std::filesystem::is_symlink(aside));
        } else {
            EXPECT_EQ(textOf(aside), c.aside);
        }
        application.shown.place(0, 0, 300, 400);
        testing::internal::CaptureStdout();
        DesktopWindow::remember(&application.shown);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.toldAtExit);
        if (c.link) {
            EXPECT_EQ(textOf(outside), c.text) << "the link's target is left alone";
        }
        if (c.readOnly) {
            EXPECT_EQ(textOf(file), c.text);
            std::filesystem::permissions(file, std::filesystem::perms::owner_all);
        } else {
            EXPECT_FALSE(std::filesystem::is_symlink(file));
            std::string problem;
            EXPECT_EQ(app::readWindowMemory(file, problem), (WindowMemory{300, 400, false}));
        }
    }
}

// A copy of the settings that a run killed while writing them never renamed is removed at the
// next start, as the save's are; other files stay.
TEST_F(DesktopWindowTest, LeftoverCopiesOfTheSettingsAreRemovedAtTheStart)
{
    const std::filesystem::path file = app::windowMemoryFile();
    std::filesystem::create_directories(file.parent_path());
    const std::filesystem::path leftover = file.string() + ".tmp-x7Pq2Z";
    const std::filesystem::path other = file.parent_path() / "notes.txt.tmp-x7Pq2Z";
    std::ofstream(leftover) << "{\"width\": 3";
    std::ofstream(other) << "someone else's";
    open();
    EXPECT_FALSE(std::filesystem::exists(leftover));
    EXPECT_TRUE(std::filesystem::exists(other));
}

// The window can be made no smaller than the size that shows the stage 240 x 360 pixels large,
// whose smallest text still reads, and a remembered size below that is grown to it; a run that
// emulates another screen shows that one and leaves the remembered window alone.
TEST_F(DesktopWindowTest, TheWindowIsNeverSmallerThanTheSmallestTextNeedsAndAnEmulatedScreenIsNotRemembered)
{
    struct Case {
        const char* name;
        WindowMemory kept;
        std::optional<app::WindowSize> screen; // named on the command line
        app::WindowSize smallest;
        app::WindowSize opened;
    };
    const Case cases[] = {
        {"one pixel", {1, 1, false}, std::nullopt, {240, 360}, {240, 360}},
        {"a sliver", {16000, 3, false}, std::nullopt, {240, 360}, {1358, 360}},
        {"a named screen of one pixel", {700, 450, false}, app::WindowSize{1, 1}, {360, 360}, {360, 360}},
        {"a named wide screen", {700, 450, false}, app::WindowSize{2000, 1000}, {720, 360}, {1358, 679}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesktopWindow::resetStatics();
        platform::device::resetDeviceScreen();
        application.made = false;
        std::string error;
        ASSERT_TRUE(app::writeWindowMemory(app::windowMemoryFile(), c.kept, error)) << error;
        if (c.screen) {
            platform::device::DeviceScreen device = platform::device::deviceScreen();
            device.width = c.screen->width;
            device.height = c.screen->height;
            platform::device::setDeviceScreen(device);
        }
        open(c.screen.has_value());
        EXPECT_EQ((app::WindowSize{application.shown.attrs.minWidth, application.shown.attrs.minHeight}), c.smallest);
        EXPECT_EQ(application.shown.size, c.opened);
        application.shown.place(0, 0, 500, 500);
        DesktopWindow::remember(&application.shown);
        std::string problem;
        EXPECT_EQ(app::readWindowMemory(app::windowMemoryFile(), problem),
                  (c.screen ? c.kept : WindowMemory{500, 500, false}));
    }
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
