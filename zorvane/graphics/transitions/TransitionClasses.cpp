/*
 * Makes the transitions creatable by name from script values. registerBase describes the fields
 * and methods of Transition, and registerKind ties a kind's name to a factory that unpacks
 * positional arguments, with the base as its parent. The factories pass the arguments on in
 * constructor order, so a changed constructor needs its factory changed with it.
 */
#include "zorvane/graphics/transitions/TransitionClasses.h"

#include "zorvane/graphics/ScriptArguments.h"
#include "zorvane/graphics/transitions/BlindsTransition.h"
#include "zorvane/graphics/transitions/BubblesTransition.h"
#include "zorvane/graphics/transitions/CircleTransition.h"
#include "zorvane/graphics/transitions/CrossfadeTransition.h"
#include "zorvane/graphics/transitions/FadeTransition.h"
#include "zorvane/graphics/transitions/PixelizeTransition.h"
#include "zorvane/graphics/transitions/RectangleTransition.h"
#include "zorvane/graphics/transitions/SlideTransition.h"
#include "zorvane/lang/ClassRegistry.h"

namespace zorvane::graphics::transitions {

namespace {

// BASE is built from PACKAGE during static initialisation, which runs in order of definition here,
// so PACKAGE has to stay first.
const std::string PACKAGE = "com.zorvane.graphics.transitions.";
const std::string BASE = PACKAGE + "Transition";
// As a signed 32-bit value this is -16777216. fillScreen ignores the top byte, so it draws
// 0x000000 opaque.
constexpr int32_t BLACK = int32_t(0xFF000000);

void registerBase()
{
    lang::ClassBuilder<Transition>(BASE)
        .factory([](const lang::Args& a) { return std::make_shared<Transition>(numberArg(a, 0)); })
        ZV_FIELD(Transition, duration)
        ZV_FIELD(Transition, direction)
        ZV_FIELD(Transition, active)
        ZV_FIELD(Transition, complete)
        ZV_METHOD(Transition, start)
        ZV_METHOD(Transition, cleanup)
        ZV_METHOD(Transition, update)
        .operation("draw",
                   [](Transition& t, const lang::Args&) {
                       // Whatever a script passes is dropped and the transition receives null, so
                       // a kind that began to read its graphics parameter would have to allow for
                       // that.
                       t.draw(nullptr);
                       return lang::Value();
                   })
        ZV_METHOD(Transition, stop)
        ZV_METHOD(Transition, reset)
        ZV_METHOD(Transition, deactivate)
        .operation("isActive", [](Transition& t, const lang::Args&) { return lang::Value(t.isActive()); })
        .operation("isComplete", [](Transition& t, const lang::Args&) { return lang::Value(t.isComplete()); })
        .operation("getDuration", [](Transition& t, const lang::Args&) { return lang::Value(t.getDuration()); });
}

// A kind made from its positional arguments; its members are the base's.
template <class T>
void registerKind(const std::string& name, std::function<std::shared_ptr<T>(const lang::Args&)> make)
{
    // make is captured by value because the factory is called after registerKind has returned. The
    // explicit return type converts the kind's pointer to lang::ObjectPtr.
    lang::ClassBuilder<T>(PACKAGE + name, BASE).factory([make](const lang::Args& a) -> lang::ObjectPtr { return make(a); });
}

} // namespace

void registerTransitionClasses()
{
    // The base goes before the kinds, which name it as their parent.
    registerBase();
    registerKind<FadeOutTransition>("FadeOutTransition", [](const lang::Args& a) {
        return std::make_shared<FadeOutTransition>(numberArg(a, 0), colorArg(a, 1, BLACK));
    });
    registerKind<FadeInTransition>("FadeInTransition", [](const lang::Args& a) {
        return std::make_shared<FadeInTransition>(numberArg(a, 0), colorArg(a, 1, BLACK));
    });
    registerKind<CrossfadeTransition>("CrossfadeTransition", [](const lang::Args& a) {
        // The argument list is checked before a[0] is read, so a call without arguments passes a
        // null picture rather than reading past the end.
        auto oldImg = a.empty() ? nullptr : a[0].as<platform::display::DisplayObject>();
        return std::make_shared<CrossfadeTransition>(oldImg, numberArg(a, 1));
    });
    registerKind<SlideTransition>("SlideTransition", [](const lang::Args& a) {
        // The scene layers come first, then the seconds, then the direction, whereas
        // RectangleTransition takes its direction before the seconds. A missing layer becomes
        // null, which drawScene skips.
        auto sceneSpr = a.empty() ? nullptr : a[0].as<platform::display::Sprite>();
        auto sceneCol = a.size() < 2 ? nullptr : a[1].as<platform::display::Shape>();
        return std::make_shared<SlideTransition>(sceneSpr, sceneCol, numberArg(a, 2), textArg(a, 3));
    });
    registerKind<PixelizeTransition>("PixelizeTransition", [](const lang::Args& a) {
        return std::make_shared<PixelizeTransition>(numberArg(a, 0), intArg(a, 1), intArg(a, 2));
    });
    registerKind<RectangleTransition>("RectangleTransition", [](const lang::Args& a) {
        return std::make_shared<RectangleTransition>(textArg(a, 0), numberArg(a, 1), colorArg(a, 2, BLACK));
    });
    registerKind<BlindsTransition>("BlindsTransition", [](const lang::Args& a) {
        // 10 strips and BLACK are the fallbacks for a missing third or fourth argument.
        return std::make_shared<BlindsTransition>(textArg(a, 0), numberArg(a, 1), intArg(a, 2, 10), colorArg(a, 3, BLACK));
    });
    registerKind<CircleTransition>("CircleTransition", [](const lang::Args& a) {
        return std::make_shared<CircleTransition>(textArg(a, 0), numberArg(a, 1), colorArg(a, 2, BLACK));
    });
    registerKind<BubblesTransition>("BubblesTransition", [](const lang::Args& a) {
        return std::make_shared<BubblesTransition>(textArg(a, 0), numberArg(a, 1), intArg(a, 2, 50), colorArg(a, 3, BLACK));
    });
}

} // namespace zorvane::graphics::transitions
