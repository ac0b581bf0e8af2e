/*
 * Sets engine and input state directly, then reads it back through the script calls for the view,
 * the pointer, the keys and the cursor. Pointer and camera positions are stored multiplied by
 * Engine::SCALE, so most expected answers divide by it. The tests that use the engine run start()
 * first, and those on presses and keys also depend on where harness->steps() falls between input
 * and query. The character code test needs no engine.
 */
#include "support/ScriptApiGame.h"

#include "platform/app/Application.h"
#include "zorvane/Input.h"

namespace zorvane::testsupport::apigame {
namespace {

using behavior::Script;
using lang::Value;

class ScriptScreen : public ApiTest {};

// A window that remembers what the pointer was told.
class PointerWindow : public platform::app::Window {
public:
    const platform::app::WindowAttributes& attributes() const override { return attrs; }
    int pixelWidth() const override { return 320; }
    int pixelHeight() const override { return 480; }
    std::string contextType() const override { return ""; }
    void setCursorVisible(bool visible) override { cursor = visible; }

    platform::app::WindowAttributes attrs;
    // Empty until setCursorVisible is called, so comparing it with false also fails when no call
    // arrived.
    std::optional<bool> cursor;
};

TEST_F(ScriptScreen, ViewAndPointerQueriesAtSeveralZoomsAndScales)
{
    start();
    struct Case {
        double zoom, scale;
        double cameraX, cameraY; // as the engine keeps them: scene pixels times the scale
        double mouseX, mouseY;   // as the input keeps them
        double screenX, centreX, centreY, pointerX, worldX, worldY;
    };
    // In the fourth row the left edge is 200 / 2 = 100 and the centre adds half the view, 160 at
    // zoom 1 and so 80 at zoom 2, giving 180. The pointer is 40 / 2 = 20, and the world position
    // adds that to the camera as stored: 200 + 20 = 220.
    const Case cases[] = {
        {1, 1, 100, 50, 20, 30, 100, 260, 290, 20, 120, 80},
        {1, 2, 200, 100, 40, 60, 100, 260, 290, 20, 220, 130},
        {2, 1, 100, 50, 20, 30, 100, 180, 170, 20, 120, 80},
        {2, 2, 200, 100, 40, 60, 100, 180, 170, 20, 220, 130},
        {0.5, 1.5, 150, 0, 15, 15, 100, 420, 480, 10, 160, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.zoom) + " x " + std::to_string(c.scale));
        engine().setZoom(c.zoom);
        Engine::SCALE = c.scale;
        Engine::cameraX = c.cameraX;
        Engine::cameraY = c.cameraY;
        Input::mouseX = c.mouseX;
        Input::mouseY = c.mouseY;
        EXPECT_DOUBLE_EQ(call("getScreenX").asDouble(), c.screenX);
        EXPECT_DOUBLE_EQ(call("getScreenY").asDouble(), c.cameraY / c.scale);
        EXPECT_DOUBLE_EQ(call("getScreenXCenter").asDouble(), c.centreX);
        EXPECT_DOUBLE_EQ(call("getScreenYCenter").asDouble(), c.centreY);
        EXPECT_DOUBLE_EQ(call("getMouseX").asDouble(), c.pointerX);
        EXPECT_DOUBLE_EQ(call("getMouseWorldX").asDouble(), c.worldX);
        EXPECT_DOUBLE_EQ(call("getMouseWorldY").asDouble(), c.worldY);
    }
    // SCALE is static, so a value left here would outlive this test.
    Engine::SCALE = 1;
    EXPECT_EQ(call("getCamera").as<models::Actor>(), engine().camera);
}

TEST_F(ScriptScreen, PressAndReleasePositionsComeFromTheLogicStep)
{
    start();
    Engine::SCALE = 2;
    // At scale 2 these are 50.5 and 30.5, and the script is expected to see 50 and 30.
    harness->stage->mouseX = 101;
    harness->stage->mouseY = 61;
    Input::onMouseDown();
    harness->steps(1);
    EXPECT_EQ(call("getMousePressedX"), Value(50.0));
    EXPECT_EQ(call("getMousePressedY"), Value(30.0));
    // Only x moves, so the released y stays 30 while x becomes 20.
    harness->stage->mouseX = 41;
    Input::onMouseUp();
    harness->steps(1);
    EXPECT_EQ(call("getMouseReleasedX"), Value(20.0));
    EXPECT_EQ(call("getMouseReleasedY"), Value(30.0));
    EXPECT_EQ(call("isMouseDown"), Value(false));
    Engine::SCALE = 1;
}

TEST_F(ScriptScreen, KeyControlsArePressedForExactlyOneStep)
{
    start();
    call("simulateKeyPress", {"iCOMMAND"});
    EXPECT_EQ(call("isKeyPressed", {"iCOMMAND"}), Value(true));
    EXPECT_EQ(call("isCtrlDown"), Value(true));
    EXPECT_EQ(call("isShiftDown"), Value(false));
    // The step ends the pressed state but not the held one, which lasts until the release.
    harness->steps(1);
    EXPECT_EQ(call("isKeyPressed", {"iCOMMAND"}), Value(false));
    EXPECT_EQ(call("isKeyDown", {"iCOMMAND"}), Value(true));
    call("simulateKeyRelease", {"iCOMMAND"});
    EXPECT_EQ(call("isKeyReleased", {"iCOMMAND"}), Value(true));
    EXPECT_EQ(call("isCtrlDown"), Value(false));
    harness->steps(1);
    EXPECT_EQ(call("isKeyReleased", {"iCOMMAND"}), Value(false));
    EXPECT_EQ(call("isKeyDown", {"no such control"}), Value(false));
}

TEST_F(ScriptScreen, ThePointerIsShownAndHiddenOnTheWindow)
{
    start();
    PointerWindow window;
    engine().window = &window;
    call("hideCursor");
    EXPECT_EQ(window.cursor, false);
    call("showCursor");
    EXPECT_EQ(window.cursor, true);
    // The window is a local that dies before the fixture does, so the engine must let go of it.
    // The call after this covers hiding the cursor with no window.
    engine().window = nullptr;
    call("hideCursor");
}

TEST(ScriptCharacters, CharacterCodesGiveOneCharacterOrNone)
{
    struct Case {
        Value code;
        std::string text;
    };
    // Fractions are cut off, so 65.9 gives the same as 65. Control codes (below 32 and 127 to
    // 159), null, negatives and anything past 0x10FFFF, the last Unicode code point, give an empty
    // string.
    const Case cases[] = {{65, "A"},         {32, " "},       {126, "~"},  {10, ""}, {31, ""},    {127, ""},
                          {159, ""},         {160, "\u00a0"}, {233, "é"}, {Value(), ""}, {65.9, "A"}, {0x1F600, "\U0001F600"},
                          {-65, ""},         {0x110000, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toString());
        EXPECT_EQ(Script::charFromCharCode(c.code), c.text);
    }
}

} // namespace
} // namespace zorvane::testsupport::apigame
