/*
 * Sets up a menu page whose background pulses in scale. init fits the background to the screen and
 * stores the fitted scale, then calls breatheIn once directly and again every 4000 ms; breatheIn
 * reads the stored scale, so it must be set first. The timers hold weak pointers, so they don't
 * keep the page alive.
 */
#include "scripts/frontend/SceneEvents_34.h"

#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/ValueMap.h"
#include "zorvane/utils/motion/Easing.h"

namespace scripts {

using zorvane::behavior::ScaleUtils;
using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

constexpr int BACKGROUND = 245;
constexpr const char* BONUS_LEVEL = "Level_Bonus_White_01";

} // namespace

SceneEvents_34::SceneEvents_34(int placeholder, const Value& engine) : PageScript(placeholder, engine)
{
    nameMap["Background"] = "_Background";
    nameMap["Background_Width"] = "_BackgroundWidth";
    nameMap["Background_Height"] = "_BackgroundHeight";
}

std::weak_ptr<SceneEvents_34> SceneEvents_34::weakSelf()
{
    return std::static_pointer_cast<SceneEvents_34>(shared_from_this());
}

void SceneEvents_34::init()
{
    centreCamera();
    // An entry that already exists is left alone, so progress stored earlier isn't reset to "1,0".
    if (zorvane::lang::MapPtr levels = getGameAttribute("LevelsCompleted").map(); levels && !levels->has(BONUS_LEVEL)) {
        levels->set(BONUS_LEVEL, Value("1,0"));
    }
    hideCoinBoxCover("CoinBoxUnlocked05", {223, 224});
    if (auto background = getActor(BACKGROUND)) {
        background->alpha = 0.85;
        background->moveToBottom();
        ScaleUtils::setScale("height", getScreenHeight() + 60, *background);
        // The width takes over the height's scale, which keeps the picture's proportions.
        ScaleUtils::scale("width", ScaleUtils::getScale("h", *background), *background);
        _Background = background;
        _BackgroundWidth = ScaleUtils::getScale("w", *background);
        _BackgroundHeight = ScaleUtils::getScale("h", *background);
        _RandomNumber = randomInt(1, 4);
        // The cast matters because the field is a double: to_string of 3.0 would give "3.000000",
        // while the animation is named "3".
        background->setAnimation(std::to_string(static_cast<int>(_RandomNumber)));
        breatheIn();
        auto self = weakSelf();
        runPeriodically(4000, Value(zorvane::lang::Function::closure([self](const zorvane::lang::Args&) {
                            if (auto s = self.lock()) s->breatheIn();
                            return Value();
                        })));
    }
    stopAmbience();
    jingleLater();
    musicLater(603, 0.7);
}

void SceneEvents_34::breatheIn()
{
    // growTo takes factors but the stored scale is in percent: 150 grows to (150 + 20) / 100 = 1.7
    // and later returns to 1.5. Two seconds up and two down fill the 4000 ms period.
    if (_Background)
        _Background->growTo((_BackgroundWidth + 20) / 100, (_BackgroundHeight + 20) / 100, 2, Easing::quadInOut);
    auto self = weakSelf();
    menu::after(2000, nullptr, [self] {
        auto s = self.lock();
        if (s && s->_Background)
            s->_Background->growTo(s->_BackgroundWidth / 100, s->_BackgroundHeight / 100, 2, Easing::quadInOut);
    });
}

void SceneEvents_34::registerClass()
{
    using T = SceneEvents_34;
    auto builder = sceneClass<T>("SceneEvents_34");
    builder ZV_FIELD(T, _RandomNumber) ZV_FIELD(T, _Background) ZV_FIELD(T, _BackgroundWidth) ZV_FIELD(T, _BackgroundHeight);
    finishClass(builder);
}

} // namespace scripts
