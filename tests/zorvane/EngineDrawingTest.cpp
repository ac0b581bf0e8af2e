/*
 * Checks what the engine shows: the camera and its limits, zoom, screen shake, drawing listeners,
 * shaders, backgrounds and the rebuild at another asset scale. Each engine test builds a game
 * description, hands it to an EngineHarness, which runs steps and renders frames, and then reads
 * engine state, traces or pixels. The unzoomed view is 320 by 480, and the expected numbers derive
 * from that. Camera position, screen size and the scene limit are static members of Engine, so a
 * test that changes the limit has to restore it. The golden frame test also draws one stage with
 * both renderers and compares the results.
 */
#include "platform/render/software/SoftwareRenderer.h"
#include "support/EngineGames.h"
#include "support/EngineHarness.h"
#include "support/platform/FixedScene.h"
#include "support/platform/GlFixture.h"
#include "support/scene/SampleScene.h"
#include "zorvane/Data.h"
#include "zorvane/Engine.h"
#include "zorvane/graphics/BitmapAnimation.h"
#include "zorvane/graphics/BitmapWrapper.h"
#include "zorvane/graphics/EngineScaleUpdateListener.h"
#include "zorvane/graphics/G.h"
#include "zorvane/graphics/Scale.h"
#include "zorvane/graphics/fonts/Label.h"
#include "zorvane/graphics/shaders/BasicShader.h"
#include "zorvane/graphics/shaders/GrayscaleShader.h"
#include "zorvane/graphics/shaders/InvertShader.h"
#include "zorvane/graphics/shaders/SepiaShader.h"
#include "zorvane/graphics/shaders/PostProcess.h"
#include "zorvane/lang/Function.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/Font.h"
#include "zorvane/models/background/ImageBackground.h"
#include "zorvane/models/scene/Layer.h"
#include "zorvane/utils/Random.h"
#include "zorvane/utils/Utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <string>

namespace engine_drawing_test {

namespace {

using zorvane::Engine;
using zorvane::testsupport::EngineHarness;

// The crate game with its first scene resized, so that the scene can be larger than the view and
// leave the camera room to move.
tools::builder::Game bigScene(int width, int height)
{
    auto game = zorvane::testsupport::crateGame();
    game.scenes.front().width = width;
    game.scenes.front().height = height;
    return game;
}

TEST(EngineCamera, CentresTheViewOnAPointInsideTheScene)
{
    struct Case {
        int sceneWidth;
        double x, y;
        double cameraX, cameraY;
    };
    // The camera is the view's top-left corner: the point less half the view, held between 0 and
    // the scene size less the view. So 500 - 160 = 340 across and 500 - 240 = 260 down, while 990
    // - 160 = 830 stops at 1000 - 320 = 680. A scene 200 wide leaves no room, which gives 0.
    const Case cases[] = {
        {1000, 500, 500, 340, 260}, // centred
        {1000, 990, 500, 680, 260}, // stopped at the right edge
        {1000, 10, 10, 0, 0},       // stopped at the top-left
        {200, 700, 500, 0, 260},    // a scene narrower than the view keeps x at 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EngineHarness game(bigScene(c.sceneWidth, 1000), {.sceneID = 1});
        game.engine().moveCamera(c.x, c.y);
        EXPECT_DOUBLE_EQ(Engine::cameraX, c.cameraX);
        EXPECT_DOUBLE_EQ(Engine::cameraY, c.cameraY);
    }
}

TEST(EngineCamera, EveryEntryRefusesAPlaceThatIsNoNumberOrBeyondTheWorldAndKeepsTheLastView)
{
    // Neither value can become a pixel position: converting NaN, an infinity or a number as large
    // as 1e300 to an integer is undefined in C++. NaN also makes ordered comparisons false, so a
    // plain clamp to the scene need not stop it.
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double INF = std::numeric_limits<double>::infinity();
    struct Case {
        const char* entry;
        bool limited; // limitCameraToScene
        // The crate is handed to each case because cameraFollow needs an actor to follow; the
        // other cases ignore it.
        std::function<void(Engine&, const zorvane::models::ActorPtr& crate)> move;
    };
    const Case cases[] = {
        {"moveCamera, x no number", true, [](Engine& e, const auto&) { e.moveCamera(NaN, 500); }},
        {"moveCamera, y no number", true, [](Engine& e, const auto&) { e.moveCamera(500, NaN); }},
        {"moveCamera, infinities", true, [](Engine& e, const auto&) { e.moveCamera(-INF, INF); }},
        {"moveCamera, unlimited and huge", false, [](Engine& e, const auto&) { e.moveCamera(1e300, 500); }},
        {"moveCamera, unlimited and no number", false, [](Engine& e, const auto&) { e.moveCamera(500, NaN); }},
        {"cameraFollow", true, [](Engine& e, const auto& crate) {
             crate->colY = NaN;
             e.cameraFollow(crate);
         }},
        // A zoom centres the view again on the camera actor's own place.
        {"setZoom", true, [](Engine& e, const auto&) {
             e.camera->realX = NaN;
             e.setZoom(2, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The description is built by a lambda called on the spot, so each case starts with a new
        // game and no trace or broken coordinate from the case before.
        EngineHarness game([] {
            auto description = bigScene(1000, 1000);
            zorvane::testsupport::placeCrate(description, 5, 100, 100);
            return description;
        }(), {.sceneID = 1});
        Engine& engine = game.engine();
        // Set after the harness is built and before the first move, so that the valid move and the
        // refused one run under the same limit.
        Engine::limitCameraToScene = c.limited;
        engine.moveCamera(500, 500);
        const double keptX = Engine::cameraX, keptY = Engine::cameraY;
        // Makes sure the valid move took effect, 500 - 160 = 340. Otherwise a camera that never
        // moved would pass the checks below.
        ASSERT_EQ(keptX, 340);
        // Done twice on purpose: the count further down must find one trace for two refusals.
        c.move(engine, engine.getActor(5));
        c.move(engine, engine.getActor(5));
        EXPECT_EQ(Engine::cameraX, keptX);
        EXPECT_EQ(Engine::cameraY, keptY);
        // Traced once however often it is asked for.
        EXPECT_EQ(std::count_if(game.traces.lines().begin(), game.traces.lines().end(),
                                [](const std::string& line) { return line.find("moveCamera refused") != std::string::npos; }),
                  1);
        // The view still draws: the tile layers take its corner as whole pixels.
        game.steps(2);
        EXPECT_EQ(Engine::cameraX, keptX);
        // The limit is static and would otherwise stay off for the tests that run after an
        // unlimited case.
        Engine::limitCameraToScene = true;
    }
}

TEST(EngineCamera, TheSceneFreeCameraPointRefusesAPlaceThatIsNoNumber)
{
    zorvane::lang::TraceCapture traces;
    zorvane::utils::Utils::setCamera(3, 4);
    zorvane::utils::Utils::setCamera(std::numeric_limits<double>::quiet_NaN(), 5);
    // The x given here is a valid 1, yet x must still be 3 afterwards: one bad coordinate refuses
    // the whole point, not just its own half.
    zorvane::utils::Utils::setCamera(1, std::numeric_limits<double>::infinity());
    EXPECT_EQ(zorvane::utils::Utils::camera->x, 3);
    EXPECT_EQ(zorvane::utils::Utils::camera->y, 4);
    EXPECT_TRUE(traces.contains("setCamera refused"));
    // The camera point is static, so it is put back for later tests.
    zorvane::utils::Utils::resetCamera();
}

TEST(EngineCamera, ZoomShrinksTheViewAndKeepsTheHudItsSize)
{
    EngineHarness game(bigScene(1000, 1000), {.sceneID = 1});
    Engine& engine = game.engine();
    // Twice the zoom shows half the scene in each direction: 320 / 2 = 160 and 480 / 2 = 240, with
    // 80 as half the new width.
    engine.setZoom(2);
    EXPECT_EQ(Engine::screenWidth, 160);
    EXPECT_EQ(Engine::screenHeight, 240);
    EXPECT_EQ(Engine::screenWidthHalf, 80);
    // The root is scaled by 2 and the HUD layer by 0.5. Their product is 1, which keeps the HUD at
    // its size on screen.
    EXPECT_DOUBLE_EQ(engine.hudLayer->scaleX, 0.5);
    EXPECT_DOUBLE_EQ(game.root->scaleX, 2);
    // Setting the same zoom again must work from the unzoomed size. Halving the current width once
    // more would give 80.
    engine.setZoom(2);
    EXPECT_EQ(Engine::screenWidth, 160);
    // The view size is divided by the zoom, so 0 is refused with a trace and the zoom of 2 stays
    // in force.
    engine.setZoom(0);
    EXPECT_TRUE(game.traces.contains("You cannot set Zoom less than or equal to 0"));
    EXPECT_DOUBLE_EQ(engine.zoomMultiplier, 2);
}

TEST(EngineCamera, AShakeMovesTheLayersWithinItsIntensityAndEndsOnTime)
{
    EngineHarness game(bigScene(1000, 1000), {.sceneID = 1});
    Engine& engine = game.engine();
    // A fixed seed makes the random offsets the same in each run, so the check that the layers
    // moved cannot fail by chance.
    zorvane::utils::Random::seed(7);
    engine.shakeScreen(0.05, 0.5);
    // The duration is given in seconds and counted in milliseconds: 0.5 becomes 500.
    EXPECT_EQ(engine.shakeTimer, 500);
    bool moved = false;
    // A step takes 10 ms off the timer, so 49 steps leave 10 ms and the shake is still on; the
    // 50th step, after the loop, ends it and puts the layers back at 0. The intensity is a share
    // of the view: at most 0.05 * 320 = 16 across and 0.05 * 480 = 24 down.
    for (int i = 0; i < 49; ++i) {
        game.steps(1);
        EXPECT_LE(std::abs(engine.master->x), 0.05 * 320);
        EXPECT_LE(std::abs(engine.master->y), 0.05 * 480);
        // One step with an offset is enough, since a random offset may also be 0.
        moved = moved || engine.master->x != 0;
        EXPECT_TRUE(engine.isShaking);
    }
    EXPECT_TRUE(moved);
    game.steps(1);
    EXPECT_FALSE(engine.isShaking);
    EXPECT_EQ(engine.master->x, 0);
    EXPECT_EQ(engine.master->y, 0);

    // Half a millisecond comes out as 0 on the timer. Such a shake must still end with the next
    // step and not go on for want of time to count down.
    engine.shakeScreen(0.05, 0.0005);
    EXPECT_EQ(engine.shakeTimer, 0);
    game.steps(1);
    EXPECT_FALSE(engine.isShaking);
}

TEST(EngineDrawing, TheSceneDrawingListenersDrawOnTheTransitionLayerAboveEverything)
{
    auto description = zorvane::testsupport::crateGame();
    zorvane::testsupport::placeCrate(description, 7, 100, 100);
    EngineHarness game(description, {.sceneID = 1});
    Engine& engine = game.engine();
    std::vector<std::pair<std::string, double>> drawn;
    engine.whenDrawing->add(zorvane::lang::Value(zorvane::lang::Function::closure([&](const zorvane::lang::Args&) {
        // Notes where the drawing origin stands when the listener is called: 0 for the scene, the
        // actor's own colX for an actor.
        drawn.emplace_back("scene", engine.g->x);
        engine.g->graphics->beginFill(0xFF0000);
        engine.g->graphics->drawRect(0, 0, 10, 10);
        return zorvane::lang::Value();
    })));
    auto crate = engine.getActor(7);
    crate->whenDrawing->add(zorvane::lang::Value(zorvane::lang::Function::closure([&](const zorvane::lang::Args&) {
        drawn.emplace_back("actor", engine.g->x);
        return zorvane::lang::Value();
    })));
    game.steps(1);
    ASSERT_EQ(drawn.size(), 2u);
    // The actor's listener was added second but is heard first. Actors draw before the scene does,
    // which is what puts the scene's drawing on top.
    EXPECT_EQ(drawn[0].first, "actor");
    EXPECT_DOUBLE_EQ(drawn[0].second, crate->colX);
    EXPECT_EQ(drawn[1], (std::pair<std::string, double>{"scene", 0}));
    // The rectangle filled by the scene listener must have landed in the transition layer's
    // graphics.
    EXPECT_FALSE(engine.transitionLayer->graphics.isEmpty());
    auto frame = game.render();
    ASSERT_TRUE(frame);
}

// Joins the fixture that provides the GL renderer with an int parameter, the asset scale.
class EngineGoldenFrames : public testsupport::GlFixture, public testing::WithParamInterface<int> {};

// Sample scene 23 (the playground) drawn by the engine after 25 steps: the tile layer with its animated tiles on
// their second frame, the self-scrolling hills behind it (parallax 0.5, 0.25), the actors where
// physics put them, and a line of text that a scene drawing listener writes in the sample font.
TEST_P(EngineGoldenFrames, BothRenderersDrawThePlaygroundAsItsGoldenFrameShows)
{
    const int scale = GetParam();
    std::string skip;
    // Without a usable sample pack this returns null and puts the reason in skip, so the test is
    // skipped and not failed.
    auto game = EngineHarness::samplePack({.sceneID = 23, .assetScale = scale}, &skip);
    if (!game) GTEST_SKIP() << skip;
    Engine& engine = game->engine();
    auto font = zorvane::Data::get().resources.get(8);
    ASSERT_TRUE(font);
    // Added before the steps run, so that the text is part of the frame both renderers draw.
    engine.whenDrawing->add(zorvane::lang::Value(zorvane::lang::Function::closure([&](const zorvane::lang::Args&) {
        engine.g->setFont(font);
        engine.g->drawString("SCORE 12", 8, 8);
        return zorvane::lang::Value();
    })));
    game->steps(25);
    // The output grows with the asset scale: 320 by 480 at scale 1, 640 by 960 at scale 2.
    const platform::render::FrameSetup frame{.width = 320 * scale, .height = 480 * scale, .background = 0xFF000000};

    platform::render::software::SoftwareRenderer software;
    software.render(*game->stage, frame);
    auto onCpu = software.capture();
    ASSERT_TRUE(onCpu);
    // The comparison answers with a text that is empty when the frame matches. Only the software
    // frame is held against the stored image; the GL frame is compared with the software one
    // further down, so the stored image covers it indirectly.
    EXPECT_EQ(testsupport::compareWithGolden(*onCpu, "engine_scene23_" + std::to_string(scale) + "x.png", 2), "");

    platform::render::gles2::RenderTarget target(frame.width, frame.height);
    ASSERT_TRUE(target.complete());
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    renderer->render(*game->stage, frame);
    auto onGpu = renderer->capture();
    // The default framebuffer is bound again before the next assertion, which may leave the test
    // early and would otherwise leave the target bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ASSERT_TRUE(onGpu);
    EXPECT_LE(testsupport::largestChannelDifference(*onCpu, *onGpu), 2);
}

// Names the runs Scale1x and Scale2x. GoogleTest accepts only letters, digits and underscores in
// such names.
INSTANTIATE_TEST_SUITE_P(AssetScales, EngineGoldenFrames, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& info) { return "Scale" + std::to_string(info.param) + "x"; });

TEST(EngineDrawing, AShaderChainIsInstalledFirstPassFirstInPlaceOfTheShadersBefore)
{
    using zorvane::graphics::shaders::BasicShader;
    using zorvane::graphics::shaders::PostProcess;
    EngineHarness game(zorvane::testsupport::crateGame(), {.sceneID = 1});
    Engine& engine = game.engine();
    auto first = std::make_shared<zorvane::graphics::shaders::GrayscaleShader>();
    auto second = std::make_shared<zorvane::graphics::shaders::SepiaShader>();
    auto third = std::make_shared<zorvane::graphics::shaders::InvertShader>();
    // combine() returns a shader that can be combined further, which links the three in the order
    // they are written.
    first->combine(second)->combine(third);
    // The engine is given only the last pass and must find the ones before it through the chain,
    // then install them with the first pass first.
    engine.addShader(third->model);
    const std::vector<std::shared_ptr<PostProcess>> chain{first->model, second->model, third->model};
    EXPECT_EQ(engine.shaders, chain);
    ASSERT_EQ(engine.shaderLayer->numChildren(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(engine.shaderLayer->getChildAt(i), chain[static_cast<size_t>(i)]);

    // Cleared so that the message checked below can only come from the second addShader call.
    game.traces.clear();
    auto loneShader = std::make_shared<zorvane::graphics::shaders::InvertShader>();
    auto lone = loneShader->model;
    engine.addShader(lone);
    EXPECT_TRUE(game.traces.contains("Enabling a shader over an existing shader. Clearing existing shader first."));
    // The lone shader replaces all three earlier passes, both in the engine's list and among the
    // layer's children.
    EXPECT_EQ(engine.shaders, std::vector<std::shared_ptr<PostProcess>>{lone});
    EXPECT_EQ(engine.shaderLayer->numChildren(), 1);
}

// A display object that notes when the engine tells it of a new asset scale.
struct ScaleProbe : platform::display::Sprite, zorvane::graphics::EngineScaleUpdateListener {
    // The parameter hides the inherited member of the same name, hence this->name. The list is
    // held by reference, so it has to outlive any call of updateScale().
    ScaleProbe(std::vector<std::string>& told, std::string name) : told(told) { this->name = std::move(name); }
    void updateScale() override { told.push_back(name); }
    std::vector<std::string>& told;
};

TEST(EngineScreen, ARebuildAtANewAssetScaleRescalesEveryListenerAndThePooledActorsFrames)
{
    using zorvane::graphics::fonts::Label;
    auto description = zorvane::testsupport::crateGame();
    zorvane::testsupport::placeCrate(description, 7, 100, 100);
    zorvane::testsupport::placeCrate(description, 8, 160, 100);
    // The crate's sprite in an atlas that is always loaded, so that it has images at each scale.
    description.atlases.push_back({.id = 1, .name = "Always", .members = {10}, .allScenes = true});
    description.sprites.front().atlasID = 1;
    // Both scales are offered from the start, but the game begins at 1x; the rebuild below
    // switches to 2x.
    EngineHarness game(description, {.sceneID = 1, .scales = {{"1x", 1}, {"2x", 2}}});
    Engine& engine = game.engine();
    auto layer = engine.getLayerById(0);
    ASSERT_TRUE(layer);

    zorvane::models::Font::defaultFont = testsupport::makeSampleFont();
    auto label = std::make_shared<Label>();
    // labelX and labelY are in unscaled units: 10 and 4 must appear as x = 20 and y = 8 at scale
    // 2. The image's imgX of 5 becomes 10 in the same way.
    label->set_labelX(10);
    label->set_labelY(4);
    layer->addChild(label);
    auto image = std::make_shared<zorvane::graphics::BitmapWrapper>(
        std::make_shared<platform::display::Bitmap>(platform::image::PixelImage::create(8, 8)));
    image->set_imgX(5);
    layer->addChild(image);
    std::vector<std::string> told;
    auto outer = std::make_shared<ScaleProbe>(told, "outer");
    // Nested so that the shared list shows the order of the calls, with the child told before its
    // parent.
    outer->addChild(std::make_shared<ScaleProbe>(told, "inner"));
    layer->addChild(outer);
    auto pooled = engine.getActor(8);
    ASSERT_TRUE(pooled && pooled->currAnimation);
    // Crate 8 goes to the pool while crate 7 stays in the scene, so the rebuild has to reach an
    // actor that is no longer shown. If it were missed, it would come back with 1x images.
    engine.recycleActor(pooled);
    ASSERT_EQ(pooled->currAnimation->bitmapData->width(), 32);

    // Only names the scale the root is to choose; nothing changes until reloadScreen() runs.
    game.root->rescaleTo = &zorvane::graphics::Scale::_2X;
    engine.reloadScreen();

    EXPECT_EQ(Engine::IMG_BASE, "2x");
    EXPECT_EQ(label->x, 20);
    EXPECT_EQ(label->y, 8);
    EXPECT_EQ(label->get_fontScale(), 2);
    EXPECT_EQ(image->x, 10);
    EXPECT_EQ(told, (std::vector<std::string>{"inner", "outer"})) << "nested listeners first";
    // The pool's actor shows its frame from the 2x graphics, centred at the new scale.
    EXPECT_EQ(pooled->currAnimation->bitmapData->width(), 64);
    // Half the 64 pixel frame to the left, which centres it on the actor.
    EXPECT_EQ(pooled->currAnimation->x, -32);
    EXPECT_TRUE(pooled->updateMatrix);
    EXPECT_TRUE(engine.getActor(7)->updateMatrix);

    told.clear();
    engine.reloadScreen(); // the same scale again: nobody is told
    EXPECT_TRUE(told.empty());
}

// A background that notes where the engine asks it to draw.
struct BackgroundProbe : zorvane::models::Background {
    void draw(platform::display::Graphics& graphics, int32_t x, int32_t y, int32_t width, int32_t height) override
    {
        // Records the arguments as given, so that the test can check the area the engine asks for,
        // apart from what is painted.
        calls.push_back({x, y, width, height});
        graphics.beginFill(0x00FF00);
        graphics.drawRect(0, 0, width, height);
    }
    std::vector<std::array<int32_t, 4>> calls;
};

TEST(EngineDrawing, TheColourLayerIsWhatTheScenesBackgroundDrawsOverTheWholeView)
{
    using zorvane::models::background::ColorBackground;
    using zorvane::models::background::GradientBackground;
    EngineHarness game(zorvane::testsupport::crateGame(), {.sceneID = 1});
    Engine& engine = game.engine();

    auto probe = std::make_shared<BackgroundProbe>();
    engine.setColorBackground(probe);
    engine.setZoom(2); // a zoomed view shows half as much: the background fills what it shows
    // The background has to be set again to be drawn at the new size, because a change of zoom
    // does not call draw() by itself.
    engine.setColorBackground(probe);
    engine.setZoom(1);
    // Exactly two entries for two setColorBackground calls and two zoom changes: 320 by 480 at
    // zoom 1, then 160 by 240 at zoom 2.
    EXPECT_EQ(probe->calls, (std::vector<std::array<int32_t, 4>>{{0, 0, 320, 480}, {0, 0, 160, 240}}));

    struct Case {
        const char* name;
        std::shared_ptr<zorvane::models::Background> background;
        uint32_t top, bottom; // the pixels at the top and the bottom of the view
    };
    // Expected pixels are ARGB with full alpha. With a transparent background or none, nothing
    // covers the frame, so black is expected. For 0x7F0000FF the top byte is ignored and opaque
    // blue remains.
    const Case cases[] = {
        {"a colour", std::make_shared<ColorBackground>(0x123456), 0xFF123456, 0xFF123456},
        {"white", std::make_shared<ColorBackground>(ColorBackground::WHITE), 0xFFFFFFFF, 0xFFFFFFFF},
        {"the alpha bits are no colour", std::make_shared<ColorBackground>(0x7F0000FF), 0xFF0000FF, 0xFF0000FF},
        {"transparent: the previous colour goes", std::make_shared<ColorBackground>(ColorBackground::TRANSPARENT), 0xFF000000, 0xFF000000},
        {"a gradient from top to bottom", std::make_shared<GradientBackground>(0xFF0000, 0x0000FF), 0xFFFF0000, 0xFF0000FF},
        {"none", nullptr, 0xFF000000, 0xFF000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Green first, so that a background that fails to replace or clear the previous one shows
        // up as green in the pixels read.
        engine.setColorBackground(std::make_shared<ColorBackground>(0x00FF00)); // something to replace
        engine.setColorBackground(c.background);
        auto frame = game.render();
        ASSERT_TRUE(frame);
        // Rows 0 and 479 are the first and last of the 480 rows, where a vertical gradient is
        // nearest to its two end colours.
        for (auto [y, expected] : {std::pair{0, c.top}, std::pair{479, c.bottom}}) {
            const uint32_t seen = frame->getPixel32(300, y);
            for (int shift : {0, 8, 16, 24}) {
                // Channels are compared one by one, as a difference of the packed numbers would
                // say little about colour. The tolerance of 4 leaves room for the gradient, which
                // changes by about 255 / 480, roughly half a level, per row and need not hit its
                // end colours exactly.
                EXPECT_NEAR(int(seen >> shift & 0xFF), int(expected >> shift & 0xFF), 4) << "row " << y;
            }
        }
    }
}

} // namespace

} // namespace engine_drawing_test
