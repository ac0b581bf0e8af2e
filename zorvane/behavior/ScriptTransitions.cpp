// The script API's transition factories: each builds one transition for a later scene switch
// (nothing starts until switchScene or reloadCurrentScene hands it to the engine).
#include "zorvane/behavior/Script.h"

#include "zorvane/Engine.h"
#include "zorvane/EngineRoot.h"
#include "zorvane/behavior/ScriptArgs.h"
#include "zorvane/graphics/transitions/BlindsTransition.h"
#include "zorvane/graphics/transitions/BubblesTransition.h"
#include "zorvane/graphics/transitions/CircleTransition.h"
#include "zorvane/graphics/transitions/CrossfadeTransition.h"
#include "zorvane/graphics/transitions/FadeTransition.h"
#include "zorvane/graphics/transitions/PixelizeTransition.h"
#include "zorvane/graphics/transitions/RectangleTransition.h"
#include "zorvane/graphics/transitions/SlideTransition.h"
#include "zorvane/lang/ClassRegistry.h"

namespace zorvane::behavior {

namespace {

using namespace graphics::transitions;

// Turns a duration, plus a colour or direction where one applies, into a shared transition object
// that is returned and not kept here. The coloured factories come in Out and In pairs, told apart
// by class, by a direction argument or by the order of two block sizes. The crossfade and slide
// factories also read display objects from the running engine at the moment they are called.
// registerTransitionMembers groups the factories by signature, so that one adapter unpacks the
// script arguments for a whole group.
constexpr int32_t BLINDS = 10;
// Used by both the Out and the In factory, as BLINDS is by its own pair, so the two halves of a
// scene switch match. Scripts cannot change either number.
constexpr int32_t BUBBLES = 50;
// The pixelize factories always run between these block sizes, whatever scripts pass.
constexpr int32_t FINE_PIXELS = 1;
constexpr int32_t COARSE_PIXELS = 15;

} // namespace

Script::TransitionRef Script::createFadeOut(double duration, int32_t color)
{
    // Fades have a separate class for each direction, whereas the circle, rectangle, blinds and
    // bubbles factories pass Transition::OUT or Transition::IN to a single class.
    return std::make_shared<FadeOutTransition>(duration, color);
}

Script::TransitionRef Script::createFadeIn(double duration, int32_t color)
{
    return std::make_shared<FadeInTransition>(duration, color);
}

Script::TransitionRef Script::createCircleOut(double duration, int32_t color)
{
    return std::make_shared<CircleTransition>(Transition::OUT, duration, color);
}

Script::TransitionRef Script::createCircleIn(double duration, int32_t color)
{
    return std::make_shared<CircleTransition>(Transition::IN, duration, color);
}

Script::TransitionRef Script::createRectangleOut(double duration, int32_t color)
{
    return std::make_shared<RectangleTransition>(Transition::OUT, duration, color);
}

Script::TransitionRef Script::createRectangleIn(double duration, int32_t color)
{
    return std::make_shared<RectangleTransition>(Transition::IN, duration, color);
}

Script::TransitionRef Script::createBlindsOut(double duration, int32_t color)
{
    return std::make_shared<BlindsTransition>(Transition::OUT, duration, BLINDS, color);
}

Script::TransitionRef Script::createBlindsIn(double duration, int32_t color)
{
    return std::make_shared<BlindsTransition>(Transition::IN, duration, BLINDS, color);
}

Script::TransitionRef Script::createBubblesOut(double duration, int32_t color)
{
    return std::make_shared<BubblesTransition>(Transition::OUT, duration, BUBBLES, color);
}

Script::TransitionRef Script::createBubblesIn(double duration, int32_t color)
{
    return std::make_shared<BubblesTransition>(Transition::IN, duration, BUBBLES, color);
}

// The colour parameter is unnamed because it is not used. It stays in the signature so that this
// function fits the Colored pointer type and registers like the other coloured factories.
Script::TransitionRef Script::createPixelizeOut(double duration, int32_t)
{
    // Leaving a scene runs from 1 up to 15, so the picture grows coarser.
    return std::make_shared<PixelizeTransition>(duration, FINE_PIXELS, COARSE_PIXELS);
}

Script::TransitionRef Script::createPixelizeIn(double duration, int32_t)
{
    // The same two sizes in reverse, 15 down to 1, bring the new scene back to full detail.
    // PixelizeTransition gets no direction argument, so this order alone sets In apart from Out.
    return std::make_shared<PixelizeTransition>(duration, COARSE_PIXELS, FINE_PIXELS);
}

Script::TransitionRef Script::createCrossfadeTransition(double duration)
{
    Engine* game = args::engine();
    // The root is read now, not when the switch begins. Without a running game the transition is
    // still built, with a null root.
    return std::make_shared<CrossfadeTransition>(game ? game->root : nullptr, duration);
}

Script::TransitionRef Script::createSlideTransition(double duration, const std::string& direction)
{
    // Without a running game there is nothing to photograph; the transition then only waits.
    Engine* game = args::engine();
    // Both engine members are read at this call, so the transition holds what they were when the
    // script created it. The direction text is passed on unchecked.
    return std::make_shared<SlideTransition>(game ? game->master : nullptr, game ? game->colorLayer : nullptr,
                                             duration, direction);
}

Script::TransitionRef Script::createSlideUpTransition(double duration)
{
    // The four named slides delegate to createSlideTransition, which keeps the engine lookup and
    // its null case in one place.
    return createSlideTransition(duration, SlideTransition::SLIDE_UP);
}

Script::TransitionRef Script::createSlideDownTransition(double duration)
{
    return createSlideTransition(duration, SlideTransition::SLIDE_DOWN);
}

Script::TransitionRef Script::createSlideLeftTransition(double duration)
{
    return createSlideTransition(duration, SlideTransition::SLIDE_LEFT);
}

Script::TransitionRef Script::createSlideRightTransition(double duration)
{
    return createSlideTransition(duration, SlideTransition::SLIDE_RIGHT);
}

void Script::registerTransitionMembers(lang::ClassBuilder<Script>& builder)
{
    using lang::Args;
    using lang::Value;
    using namespace args;
    using Colored = TransitionRef (*)(double, int32_t);
    // The colour is opaque black only when left out; a null colour given counts as 0.
    const auto colored = [&builder](const std::string& name, Colored make) {
        // The stored lambda outlives this function, so it copies the factory pointer. The builder
        // is captured by reference only in the outer helper, which is used during registration
        // alone.
        builder.operation(name, [make](Script&, const Args& a) {
            return Value(make(number(a, 0), given(a, 1) ? integer(a, 1) : OPAQUE_BLACK));
        });
    };
    // The name and the pointer are paired by hand, and the compiler checks only the signature: two
    // swapped coloured factories would still build and give scripts the wrong effect.
    colored("createFadeOut", &createFadeOut);
    colored("createFadeIn", &createFadeIn);
    colored("createCircleOut", &createCircleOut);
    colored("createCircleIn", &createCircleIn);
    colored("createRectangleOut", &createRectangleOut);
    colored("createRectangleIn", &createRectangleIn);
    colored("createBlindsOut", &createBlindsOut);
    colored("createBlindsIn", &createBlindsIn);
    colored("createBubblesOut", &createBubblesOut);
    colored("createBubblesIn", &createBubblesIn);
    // A colour given by a script is still converted for the two pixelize operations, then dropped
    // by the factory.
    colored("createPixelizeOut", &createPixelizeOut);
    colored("createPixelizeIn", &createPixelizeIn);
    using Timed = TransitionRef (*)(double);
    // Extra script arguments are never looked at here, since these factories take a duration and
    // nothing else.
    const auto timed = [&builder](const std::string& name, Timed make) {
        builder.operation(name, [make](Script&, const Args& a) { return Value(make(number(a, 0))); });
    };
    timed("createCrossfadeTransition", &createCrossfadeTransition);
    timed("createSlideUpTransition", &createSlideUpTransition);
    timed("createSlideDownTransition", &createSlideDownTransition);
    timed("createSlideLeftTransition", &createSlideLeftTransition);
    timed("createSlideRightTransition", &createSlideRightTransition);
    // Registered on its own because its second argument is text, which fits neither the Colored
    // nor the Timed pointer type.
    builder.operation("createSlideTransition", [](Script&, const Args& a) {
        return Value(createSlideTransition(number(a, 0), text(a, 1)));
    });
}

} // namespace zorvane::behavior
