/*
 * Drives scenes, transitions, tile layers and the drawing target through script calls by name, and
 * compares the outcome with the engine's own state. Each test calls start() before anything else.
 * The game moves on only when a test asks the harness for steps of 10 ms, so a fade of 0.1 s takes
 * 10 of them and every moment can be checked exactly. Since the API returns transitions as plain
 * values, a helper casts them back and reads their fields.
 */
#include "support/ScriptApiGame.h"

#include "zorvane/graphics/G.h"
#include "zorvane/graphics/transitions/BlindsTransition.h"
#include "zorvane/graphics/transitions/BubblesTransition.h"
#include "zorvane/graphics/transitions/CircleTransition.h"
#include "zorvane/graphics/transitions/CrossfadeTransition.h"
#include "zorvane/graphics/transitions/FadeTransition.h"
#include "zorvane/graphics/transitions/PixelizeTransition.h"
#include "zorvane/graphics/transitions/RectangleTransition.h"
#include "zorvane/graphics/transitions/SlideTransition.h"
#include "zorvane/models/Scene.h"

namespace zorvane::testsupport::apigame {
namespace {

using behavior::Script;
using lang::Value;

class ScriptScene : public ApiTest {};

TEST_F(ScriptScene, QueriesNameTheRunningScene)
{
    start();
    EXPECT_EQ(call("getCurrentScene"), Value(actorgame::SCENE));
    EXPECT_EQ(call("getCurrentSceneName"), Value("Actors"));
    EXPECT_EQ(call("getScene").as<models::Scene>(), engine().scene);
    EXPECT_EQ(call("getSceneWidth"), Value(640));
    EXPECT_EQ(call("getSceneHeight"), Value(480));
    EXPECT_EQ(call("getTileWidth"), Value(32));
    EXPECT_EQ(call("getTileHeight"), Value(32));
    EXPECT_EQ(call("getIDForScene", {"Actors"}), Value(actorgame::SCENE));
    // An unknown name and a null one both give -1 instead of an error, so callers must test for
    // it.
    EXPECT_EQ(call("getIDForScene", {"Elsewhere"}), Value(-1));
    EXPECT_EQ(call("getIDForScene", {Value()}), Value(-1));
}

TEST_F(ScriptScene, SwitchingAndReloadingGoThroughTheEngine)
{
    start();
    // Made while the scene runs and not part of its data, so it is gone after a reload. That is
    // how the test tells a reload from no change, as the scene number stays the same.
    actorgame::make(*harness, actorgame::CRATE, 64, 64);
    // Not a transition: counts as none, so the engine's plain transitions run.
    call("reloadCurrentScene", {"fade", Value()});
    harness->steps(3);
    EXPECT_EQ(Script::getCurrentScene(), actorgame::SCENE);
    EXPECT_TRUE(engine().getActorsOfType(actorgame::typeOf(actorgame::CRATE)).empty());
    harness->traces.clear();
    // The number is cut to 99, not rounded to 100. No steps follow, so the trace shows the request
    // alone and the scene is not entered.
    call("switchScene", {99.7});
    EXPECT_TRUE(harness->traces.contains("Switching to scene 99"));
}

namespace tr = graphics::transitions;

// What a factory built, read back from the transition's own fields (the direction only for
// the kinds that take one).
struct Built {
    // The defaults are what describe reports for a kind without direction, colour or count, so
    // such cases can leave them out.
    Built(std::string kind, std::string direction = {}, int64_t color = 0, int32_t count = 0)
        : kind(std::move(kind)), direction(std::move(direction)), color(color), count(count)
    {
    }
    std::string kind;
    std::string direction;
    // Wider than a colour, so that 0xFF000000 is a positive number here and compares equal to the
    // constants in the table.
    int64_t color;
    int32_t count; // blinds, bubbles, or the pixelize sizes as begin x 100 + end
};

Built describe(const lang::Value& made)
{
    auto t = made.as<tr::Transition>();
    if (!t) return Built("none");
    // The conversion to uint32_t comes before the widening to 64 bits. Without it a colour held as
    // a negative int would stay negative and match no expected value.
    if (auto f = made.as<tr::FadeOutTransition>()) return {"fade out", "", uint32_t(f->color)};
    if (auto f = made.as<tr::FadeInTransition>()) return {"fade in", "", uint32_t(f->color)};
    if (auto c = made.as<tr::CircleTransition>()) return {"circle", t->direction, uint32_t(c->color)};
    if (auto r = made.as<tr::RectangleTransition>()) return {"rectangle", t->direction, uint32_t(r->color)};
    if (auto b = made.as<tr::BlindsTransition>()) return {"blinds", t->direction, uint32_t(b->color), b->numBlinds};
    if (auto b = made.as<tr::BubblesTransition>()) return {"bubbles", t->direction, uint32_t(b->color), b->numBubbles};
    // Begin and end share one number: 1 and 15 give 115, while the way back, 15 and 1, gives 1501.
    if (auto p = made.as<tr::PixelizeTransition>())
        return {"pixelize", "", 0, p->beginPixelSize * 100 + p->endPixelSize};
    if (made.as<tr::CrossfadeTransition>()) return Built("crossfade");
    if (made.as<tr::SlideTransition>()) return Built("slide");
    return Built("other");
}

TEST_F(ScriptScene, FactoriesBuildEachTransitionWithItsDirectionColourAndCounts)
{
    start();
    constexpr int64_t BLACK = 0xFF000000, WHITE = 0xFFFFFFFF;
    struct Case {
        const char* member;
        lang::Args args;
        Built want;
    };
    // Colours above the range of a signed int are passed as double, as a script number would be.
    // Where no colour is given the expected one is black, and the counts 10 and 50 are the
    // defaults for blinds and bubbles.
    const Case cases[] = {
        {"createFadeOut", {0.5}, {"fade out", "", BLACK}},
        {"createFadeOut", {0.5, double(WHITE)}, {"fade out", "", WHITE}},
        {"createFadeIn", {0.5, Value()}, {"fade in", "", 0}}, // a null colour given is 0, not the default
        {"createCircleOut", {1}, {"circle", "out", BLACK}},
        {"createCircleIn", {1, 0x80FF0000}, {"circle", "in", 0x80FF0000}},
        {"createRectangleOut", {1}, {"rectangle", "out", BLACK}},
        {"createRectangleIn", {1}, {"rectangle", "in", BLACK}},
        {"createBlindsOut", {1}, {"blinds", "out", BLACK, 10}},
        {"createBlindsIn", {1, double(WHITE)}, {"blinds", "in", WHITE, 10}},
        {"createBubblesOut", {1}, {"bubbles", "out", BLACK, 50}},
        {"createBubblesIn", {1}, {"bubbles", "in", BLACK, 50}},
        {"createPixelizeOut", {1, 15}, {"pixelize", "", 0, 115}},
        {"createPixelizeOut", {1, 3}, {"pixelize", "", 0, 115}},
        {"createPixelizeIn", {1, 40}, {"pixelize", "", 0, 1501}},
        {"createCrossfadeTransition", {1}, {"crossfade", ""}},
        {"createSlideTransition", {1, "up"}, {"slide", ""}},
        {"createSlideLeftTransition", {1}, {"slide", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        const Built got = describe(call(c.member, c.args));
        EXPECT_EQ(got.kind, c.want.kind);
        EXPECT_EQ(got.direction, c.want.direction);
        EXPECT_EQ(got.color, c.want.color);
        EXPECT_EQ(got.count, c.want.count);
    }
    EXPECT_DOUBLE_EQ(Script::createFadeOut(0.25)->getDuration(), 0.25);
    // Each slide factory faces its own way: the transition starts the new scene one screen off.
    auto up = call("createSlideUpTransition", {1}).as<tr::SlideTransition>();
    // The offsets are where the new scene begins: below the screen for up, so it moves upwards,
    // and left of it for right.
    auto right = call("createSlideRightTransition", {1}).as<tr::SlideTransition>();
    EXPECT_EQ(up->tx, 0);
    EXPECT_GT(up->ty, 0);
    EXPECT_LT(right->tx, 0);
    EXPECT_EQ(right->ty, 0);

    harness->traces.clear();
    auto diagonal = call("createSlideTransition", {1, "diagonal"}).as<tr::Transition>();
    EXPECT_TRUE(harness->traces.contains("Invalid slide direction: diagonal"));
    // An unknown direction still returns a transition, but one that is already complete, so
    // whoever waits for it does not wait at all.
    EXPECT_TRUE(diagonal->isComplete());
}

TEST_F(ScriptScene, AReloadWithFadesFromTheApiHandsOverAfterTheFadeOutAndIgnoresASecondRequest)
{
    start();
    actorgame::make(*harness, actorgame::CRATE, 64, 64);
    // Counts the crates afresh at each call. The one made above marks the old scene, and its loss
    // marks the moment of the handover.
    const auto crates = [this] { return engine().getActorsOfType(actorgame::typeOf(actorgame::CRATE)).size(); };
    const Value leave = call("createFadeOut", {0.1});
    const Value enter = call("createFadeIn", {0.1});
    call("reloadCurrentScene", {leave, enter});
    // The engine holds the very object the script made, which lets the checks below tell it from
    // the later fades.
    EXPECT_EQ(Value(engine().leave), leave);
    // A reload while the leave transition runs is no request at all.
    call("reloadCurrentScene", {call("createFadeOut", {0.5})});
    // Asks for another scene as well, so both kinds of request are shown to leave the running
    // transition in place.
    call("switchScene", {99, call("createFadeOut", {0.5})});
    EXPECT_EQ(Value(engine().leave), leave);

    // The fade out of 0.1 s is used up after these 10 steps, yet the old scene is still there. The
    // handover takes place in the next step, which also makes the fade in active.
    harness->steps(10);
    EXPECT_EQ(crates(), 1u);
    harness->steps(1);
    EXPECT_EQ(crates(), 0u);
    EXPECT_EQ(Script::getCurrentScene(), actorgame::SCENE);
    EXPECT_EQ(Value(engine().enter), enter);
    EXPECT_TRUE(enter.as<tr::Transition>()->isActive());
    harness->steps(10);
    // After its own 10 steps the fade in is done and the engine lets go of it.
    EXPECT_EQ(engine().enter, nullptr);
}

TEST_F(ScriptScene, LayersShowHideAndFadeThroughOneTween)
{
    start();
    auto main = layer();
    call("hideTileLayer", {main});
    // Scripts see opacity as 0 to 100, while the layer's alpha runs from 0 to 1.
    EXPECT_EQ(call("getTileLayerOpacity", {main}), Value(0.0));
    call("showTileLayer", {main});
    EXPECT_EQ(call("getTileLayerOpacity", {main}), Value(100.0));

    // To 0 over 2 s; after 1 s, back to 1 over 1 s starts from about 0.5 on the same tween.
    call("fadeTileLayerTo", {main, 0, 2});
    // Kept to show that the second fade reuses this tween. Two tweens on one alpha would pull it
    // in different directions.
    const auto tween = main->alphaTween;
    harness->steps(100);
    EXPECT_NEAR(main->alpha, 0.5, 1e-9);
    call("fadeTileLayerTo", {main, 1, 1});
    EXPECT_EQ(main->alphaTween, tween);
    // Half of the second fade: from 0.5 towards 1 over 1 s, 50 steps give 0.5 + 0.5 x 0.5 = 0.75.
    harness->steps(50);
    EXPECT_NEAR(main->alpha, 0.75, 1e-9);
    harness->steps(50);
    EXPECT_DOUBLE_EQ(main->alpha, 1.0);
    // No duration: at once.
    call("fadeTileLayerTo", {main, 0.25});
    EXPECT_DOUBLE_EQ(main->alpha, 0.25);

    call("setBlendModeForLayer", {main, 9});
    EXPECT_EQ(main->blendMode, platform::geom::BlendMode::Multiply);
    // The mode has to reach the tiles as well as the layer itself.
    EXPECT_EQ(main->tiles->blendMode, platform::geom::BlendMode::Multiply);
}

TEST_F(ScriptScene, TheDrawingContextFollowsTheChosenLayer)
{
    start();
    auto main = layer();
    // Placed on another layer than the one chosen next, so following the actor visibly changes the
    // target.
    auto crate = actorgame::make(*harness, actorgame::CRATE, 64, 64, actorgame::TOP_LAYER);
    call("setDrawingLayer", {main});
    // Compares addresses: the context draws into the overlay of the layer itself, not into a copy.
    EXPECT_EQ(engine().g->graphics, &main->overlay->graphics);
    call("setDrawingLayerToActorLayer", {crate});
    EXPECT_EQ(engine().g->graphics, &layer(actorgame::TOP_LAYER)->overlay->graphics);
    call("setDrawingLayerToSceneLayer");
    EXPECT_EQ(engine().g->graphics, &engine().transitionLayer->graphics);
}

TEST_F(ScriptScene, AMissingLayerOrActorIsTracedAndChangesNothing)
{
    start();
    // Gives the drawing context a known target, so the check in the loop can tell that a refused
    // call did not move it.
    call("setDrawingLayerToSceneLayer");
    struct Case {
        const char* member;
        lang::Args args;
    };
    // The text "Main" is not a layer and counts as none. In the last case the layer exists, but 99
    // names no blend mode, and the message has the same form.
    const Case cases[] = {{"hideTileLayer", {Value()}},          {"showTileLayer", {"Main"}},
                          {"fadeTileLayerTo", {Value(), 0, 1}},  {"setBlendModeForLayer", {Value(), 9}},
                          {"setDrawingLayer", {Value()}},        {"setDrawingLayerToActorLayer", {Value()}},
                          {"getTileLayerOpacity", {Value()}},    {"setBlendModeForLayer", {layer(), 99}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        harness->traces.clear();
        call(c.member, c.args);
        EXPECT_TRUE(harness->traces.contains(std::string(c.member) + ": no "));
        EXPECT_EQ(engine().g->graphics, &engine().transitionLayer->graphics);
    }
    EXPECT_DOUBLE_EQ(layer()->alpha, 1.0);
    // The call with mode 99 was given this real layer, so its old mode must still be in place.
    EXPECT_EQ(layer()->blendMode, platform::geom::BlendMode::Normal);
}

} // namespace
} // namespace zorvane::testsupport::apigame
