#include "support/ScriptApiGame.h"

#include "zorvane/graphics/G.h"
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
    EXPECT_EQ(call("getIDForScene", {"Elsewhere"}), Value(-1));
    EXPECT_EQ(call("getIDForScene", {Value()}), Value(-1));
}

TEST_F(ScriptScene, SwitchingAndReloadingGoThroughTheEngine)
{
    start();
    actorgame::make(*harness, actorgame::CRATE, 64, 64);
    // Not a transition: counts as none, so the engine's plain transitions run.
    call("reloadCurrentScene", {"fade", Value()});
    harness->steps(3);
    EXPECT_EQ(Script::getCurrentScene(), actorgame::SCENE);
    EXPECT_TRUE(engine().getActorsOfType(actorgame::typeOf(actorgame::CRATE)).empty());
    harness->traces.clear();
    call("switchScene", {99.7});
    EXPECT_TRUE(harness->traces.contains("Switching to scene 99"));
}

TEST_F(ScriptScene, LayersShowHideAndFadeThroughOneTween)
{
    start();
    auto main = layer();
    call("hideTileLayer", {main});
    EXPECT_EQ(call("getTileLayerOpacity", {main}), Value(0.0));
    call("showTileLayer", {main});
    EXPECT_EQ(call("getTileLayerOpacity", {main}), Value(100.0));

    // To 0 over 2 s; after 1 s, back to 1 over 1 s starts from about 0.5 on the same tween.
    call("fadeTileLayerTo", {main, 0, 2});
    const auto tween = main->alphaTween;
    harness->steps(100);
    EXPECT_NEAR(main->alpha, 0.5, 1e-9);
    call("fadeTileLayerTo", {main, 1, 1});
    EXPECT_EQ(main->alphaTween, tween);
    harness->steps(50);
    EXPECT_NEAR(main->alpha, 0.75, 1e-9);
    harness->steps(50);
    EXPECT_DOUBLE_EQ(main->alpha, 1.0);
    // No duration: at once.
    call("fadeTileLayerTo", {main, 0.25});
    EXPECT_DOUBLE_EQ(main->alpha, 0.25);

    call("setBlendModeForLayer", {main, 9});
    EXPECT_EQ(main->blendMode, platform::geom::BlendMode::Multiply);
    EXPECT_EQ(main->tiles->blendMode, platform::geom::BlendMode::Multiply);
}

TEST_F(ScriptScene, TheDrawingContextFollowsTheChosenLayer)
{
    start();
    auto main = layer();
    auto crate = actorgame::make(*harness, actorgame::CRATE, 64, 64, actorgame::TOP_LAYER);
    call("setDrawingLayer", {main});
    EXPECT_EQ(engine().g->graphics, &main->overlay->graphics);
    call("setDrawingLayerToActorLayer", {crate});
    EXPECT_EQ(engine().g->graphics, &layer(actorgame::TOP_LAYER)->overlay->graphics);
    call("setDrawingLayerToSceneLayer");
    EXPECT_EQ(engine().g->graphics, &engine().transitionLayer->graphics);
}

TEST_F(ScriptScene, AMissingLayerOrActorIsTracedAndChangesNothing)
{
    start();
    call("setDrawingLayerToSceneLayer");
    struct Case {
        const char* member;
        lang::Args args;
    };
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
    EXPECT_EQ(layer()->blendMode, platform::geom::BlendMode::Normal);
}

} // namespace
} // namespace zorvane::testsupport::apigame
