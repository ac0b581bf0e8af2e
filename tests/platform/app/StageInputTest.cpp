/*
 * Feeds mouse, finger and key input into a StageInput and checks which events its stage hears.
 * Listeners on the stage turn each event into a short text appended to one list, so a test
 * compares the whole sequence, order included. The mouse can also act as a touch, with id 0, while
 * fingers are numbered from 1.
 */
#include "platform/app/StageInput.h"

#include "platform/display/Event.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"
#include "zorvane/lang/Function.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stage_input_test {

using namespace platform;
using platform::app::FingerPhase;
using platform::app::MouseButton;
using zorvane::lang::Value;

// A stage with one button sprite on it; every pointer event that reaches the stage is noted
// as "type id" (touches) or "type" (mouse), with the object it landed on.
class StageInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        button->name = "button";
        button->graphics.beginFill(0xFF0000);
        button->graphics.drawRect(0, 0, 50, 50);
        button->graphics.endFill();
        // The square covers 100 to 150 on both axes, so presses near the stage's corner, such as
        // 10, 10, miss it.
        button->x = 100;
        button->y = 100;
        stage->addChild(button);
        // The listeners sit on the stage alone; an event that lands on the button is noted because
        // it bubbles up.
        for (const char* type : {display::TOUCH_BEGIN, display::TOUCH_MOVE, display::TOUCH_END, display::MOUSE_DOWN,
                                 display::MOUSE_UP, display::MOUSE_MOVE, display::KEY_DOWN})
            stage->addEventListener(type, zorvane::lang::Function::closure([this](const zorvane::lang::Args& args) {
                note(args[0].as<display::Event>());
                return Value();
            }));
    }
    // Builds the text from whatever the event turns out to be: a first finger on the button gives
    // "touchBegin 1 primary on button", a mouse press off it just "mouseDown".
    void note(const std::shared_ptr<display::Event>& event)
    {
        std::string text = event->type;
        if (auto touch = std::dynamic_pointer_cast<display::TouchEvent>(event))
            text += " " + std::to_string(touch->touchPointID) + (touch->isPrimaryTouchPoint ? " primary" : "");
        if (auto key = std::dynamic_pointer_cast<display::KeyboardEvent>(event)) text += " " + std::to_string(key->keyCode);
        // The event holds its target weakly, so the lock may give null; a target without a name,
        // as the stage is here, adds nothing.
        auto target = std::dynamic_pointer_cast<display::DisplayObject>(event->target.lock());
        if (target && !target->name.empty()) text += " on " + target->name;
        seen.push_back(text);
    }

    // Must stay declared before input, which is built from it: members are initialized in the
    // order of declaration.
    display::StagePtr stage = display::Stage::create(320, 480);
    std::shared_ptr<display::Sprite> button = std::make_shared<display::Sprite>();
    app::StageInput input{stage};
    std::vector<std::string> seen;
};

TEST_F(StageInputTest, TheMainButtonStandsInForOneFingerOnlyWhenAsked)
{
    struct Case {
        bool standIn;
        std::vector<std::string> events;
    };
    // Each mouse event comes before the touch made from it, and the mouse events are the same in
    // both rows.
    const Case cases[] = {
        {true, {"mouseDown", "touchBegin 0 primary", "mouseMove", "touchMove 0 primary", "mouseUp", "touchEnd 0 primary"}},
        {false, {"mouseDown", "mouseMove", "mouseUp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.standIn);
        // The rows share one fixture, so the events of the row before are dropped first.
        seen.clear();
        input.mouseActsAsTouch = c.standIn;
        input.mouseButton(MouseButton::Left, true, 10, 10, 5);
        input.mouseMove(20, 30, 6);
        input.mouseButton(MouseButton::Left, false, 20, 30, 7);
        EXPECT_EQ(seen, c.events);
        EXPECT_EQ(stage->mouseX, 20);
        EXPECT_EQ(stage->mouseY, 30);
    }
}

TEST_F(StageInputTest, FingersGetTheirOwnIdsWhichNeverMeetTheMouse)
{
    input.finger(FingerPhase::Down, 9001, 10, 10, 1);
    input.mouseButton(MouseButton::Right, true, 10, 10, 1); // no finger
    input.mouseButton(MouseButton::Left, true, 10, 10, 2);
    input.finger(FingerPhase::Down, -4, 20, 20, 3);
    input.finger(FingerPhase::Up, 9001, 10, 10, 4);
    input.finger(FingerPhase::Down, 9001, 10, 10, 5); // the same finger again: a new touch
    // Touch ids count up whatever number the device gives a finger, 9001 or -4. The mouse's touch
    // 0 is not primary because touch 1 is already down, nor is touch 3, which begins while 0 and 2
    // are still held.
    EXPECT_EQ(seen, (std::vector<std::string>{"touchBegin 1 primary", "mouseDown", "touchBegin 0", "touchBegin 2",
                                              "touchEnd 1 primary", "touchBegin 3"}));
    // Still down are 0 from the mouse, 2 from finger -4 and 3 from the second press of 9001.
    EXPECT_EQ(input.touchesDown(), 3);
}

TEST_F(StageInputTest, MouseEventsMadeFromAFingerMakeNoSecondTouch)
{
    input.finger(FingerPhase::Down, 5, 10, 10, 1);
    // The last argument marks a mouse event that was made from a finger: the stage still hears the
    // mouse event, but no touch 0 joins the finger's own touch.
    input.mouseButton(MouseButton::Left, true, 10, 10, 1, true);
    input.mouseMove(12, 12, 2, true);
    input.mouseButton(MouseButton::Left, false, 12, 12, 3, true);
    input.finger(FingerPhase::Up, 5, 12, 12, 3);
    EXPECT_EQ(seen, (std::vector<std::string>{"touchBegin 1 primary", "mouseDown", "mouseMove", "mouseUp", "touchEnd 1 primary"}));
}

TEST_F(StageInputTest, TouchesLandOnTheObjectUnderThemAndBubbleToTheStage)
{
    std::vector<std::string> onButton;
    button->addEventListener(display::TOUCH_BEGIN, zorvane::lang::Function::closure([&](const zorvane::lang::Args& args) {
        auto touch = args[0].as<display::TouchEvent>();
        // Local coordinates count from the button's corner: 110 - 100 = 10 and 120 - 100 = 20.
        // std::to_string prints them with six decimals.
        onButton.push_back(std::to_string(touch->localX) + "," + std::to_string(touch->localY));
        return Value();
    }));
    input.finger(FingerPhase::Down, 1, 110, 120, 1);
    // This one misses the button, so onButton keeps a single entry.
    input.finger(FingerPhase::Down, 2, 10, 20, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"touchBegin 1 primary on button", "touchBegin 2"}));
    EXPECT_EQ(onButton, std::vector<std::string>{"10.000000,20.000000"});

    // The target is looked up again for each event: with the button hidden, a move at the same
    // point lands on the stage, though the touch began on the button. Its id and primary mark
    // stay.
    button->visible = false;
    input.finger(FingerPhase::Move, 1, 110, 120, 2);
    EXPECT_EQ(seen.back(), "touchMove 1 primary");
}

TEST_F(StageInputTest, KeysGoToTheStage)
{
    input.key(true, 90, 'z', {.shift = true});
    // The note holds the key code, 90, and not the code of the character 'z', which is 122.
    EXPECT_EQ(seen, std::vector<std::string>{"keyDown 90"});
}

} // namespace stage_input_test
