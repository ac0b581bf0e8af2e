// The drawing pass, the camera, zoom, screen shake, full screen, shaders and small view settings.

#include "zorvane/Engine.h"

#include "physics/DebugDraw.h"
#include "physics/World.h"
#include "zorvane/Data.h"
#include "zorvane/debug/Stats.h"
#include "zorvane/event/EventDispatcher.h"
#include "zorvane/graphics/BitmapAnimation.h"
#include "zorvane/graphics/EngineScaleUpdateListener.h"
#include "zorvane/graphics/G.h"
#include "zorvane/graphics/shaders/BasicShader.h"
#include "zorvane/graphics/shaders/PostProcess.h"
#include "zorvane/graphics/transitions/Transition.h"
#include "zorvane/lang/Arguments.h"
#include "zorvane/lang/Numbers.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/Font.h"
#include "zorvane/models/Scene.h"
#include "zorvane/models/Background.h"
#include "zorvane/models/scene/Layer.h"
#include "zorvane/models/scene/TileLayer.h"
#include "zorvane/utils/Utils.h"

#include <algorithm>
#include <cmath>

namespace zorvane {

namespace {

// Built on the first call and kept until the program ends, so the stats overlay can be created and
// dropped repeatedly over the same source.
const debug::SystemStatsSource& statsSource()
{
    static const debug::SystemStatsSource source;
    return source;
}

} // namespace

// Draws in a fixed order: actor listeners onto their layers' overlays, tile layers, scene
// listeners onto the transition layer, then a transition, and last the shader capture. The
// overlays are cleared even when g is missing, so old drawing does not linger.
void Engine::draw()
{
    for (const auto& layer : interactiveLayers) layer->overlay->graphics.clear();
    if (hudLayer) hudLayer->overlay->graphics.clear();
    if (!g) return;

    g->graphics = transitionLayer ? &transitionLayer->graphics : nullptr;
    if (g->graphics) g->graphics->clear();
    g->resetGraphicsSettings();

    allActors.forEach([this](int32_t, const ActorPtr& actor) {
        if (!actor || actor->whenDrawing->length == 0) return;
        const auto layer = actor->getLayer();
        if (!layer) return;
        g->graphics = &layer->overlay->graphics;
        g->drawActor = true;
        g->actor = actor;
        // Listeners draw from the actor's top left corner in scaled pixels. With smoothMove it is
        // derived from the drawn centre: drawX 100, width 33, no offset and scale 2 give (100 -
        // 16) * 2 = 168. Otherwise colX and colY are already that corner and only need scaling.
        if (actor->smoothMove) {
            g->x = (actor->drawX - std::floor(actor->cacheWidth * 0.5) - actor->currOffset.x) * g->scaleX;
            g->y = (actor->drawY - std::floor(actor->cacheHeight * 0.5) - actor->currOffset.y) * g->scaleY;
        } else {
            g->x = actor->colX * g->scaleX;
            g->y = actor->colY * g->scaleY;
        }
        // Reset for each actor, so settings left by one listener do not reach the next actor's
        // drawing.
        g->resetGraphicsSettings();
        event::dispatch(actor->whenDrawing, {lang::Value(g), 0, 0}, {"com.zorvane.Engine", "draw"});
    });

    // Tiles are redrawn only if the camera moved for this layer or some tile changed. The scroll
    // factor sets how far a layer follows: cameraX 300 with factor 0.5 draws from 150.
    for (std::size_t i = 0; i < interactiveLayers.size(); ++i) {
        const LayerPtr layer = interactiveLayers[i];
        if (!(layer->cameraMoved || tileUpdated)) continue;
        if (layer->tiles) {
            layer->tiles->draw(lang::clampToInt32(cameraX * layer->scrollFactorX),
                               lang::clampToInt32(cameraY * layer->scrollFactorY));
        }
        layer->cameraMoved = false;
    }
    // Cleared after the loop, not inside it, since one changed tile must redraw every layer and
    // not just the first.
    tileUpdated = false;

    // Scene listeners get no actor and start at (0, 0); without this they would inherit the target
    // and position of the last actor drawn.
    g->graphics = transitionLayer ? &transitionLayer->graphics : nullptr;
    g->drawActor = false;
    g->actor.reset();
    g->x = g->y = 0;
    g->resetGraphicsSettings();
    event::dispatch(whenDrawing, {lang::Value(g), 0, 0}, {"com.zorvane.Engine", "draw"});

    graphics::G::visitStringCache();

    // At most one transition is drawn, and a leaving one takes precedence over an entering one.
    if (leave && leave->isActive()) {
        leave->draw(nullptr);
    } else if (enter && enter->isActive()) {
        enter->draw(nullptr);
    }

    // Comes last so that the drawing above is done before the capture; only the first pass of the
    // chain captures.
    if (!shaders.empty()) shaders.front()->capture();
}

// Takes the centre of the view in unscaled units and derives its top left corner in scaled pixels.
// With realX 500, a half width of 240 and SCALE 2, cx is 260 and cameraX is 520.
void Engine::moveCamera(double x, double y)
{
    if (!camera) return;
    // The scene-bound clamps below are comparisons, which let NaN through, and the tile layers
    // take the view's corner as whole pixels: a place that is no number, or beyond the world,
    // is refused and the view stays where it was.
    if (!lang::finiteWithin(x, lang::WORLD_REACH) || !lang::finiteWithin(y, lang::WORLD_REACH)) {
        // Only the first refusal in a row is traced, since a script may repeat the call each step;
        // an accepted move arms the message again.
        if (!cameraRefused) {
            lang::trace("moveCamera refused: (" + lang::Value(x).toString() + ", " + lang::Value(y).toString() +
                        ") is no place in the world; the camera stays");
        }
        cameraRefused = true;
        return;
    }
    cameraRefused = false;
    camera->setLocation(x, y);
    double cx = camera->realX - screenWidthHalf;
    double cy = camera->realY - screenHeightHalf;
    // The order of the clamps matters when the scene is smaller than the screen: a scene 400 wide
    // on a screen of 480 gives -80, which the second test raises to 0, so the view rests on the
    // left edge.
    if (limitCameraToScene) {
        if (cx > sceneWidth - screenWidth) cx = sceneWidth - screenWidth;
        if (cx < 0) cx = 0;
        if (cy > sceneHeight - screenHeight) cy = sceneHeight - screenHeight;
        if (cy < 0) cy = 0;
    }
    cameraX = cx * SCALE;
    cameraY = cy * SCALE;
    if (zoomMultiplier != 1 && isHUDZoomable && hudLayer) {
        hudLayer->x = -cameraX / SCALE;
        hudLayer->y = -cameraY / SCALE;
    }
}

// Centres the view on the actor: colX 100 and a width of 32 give 116.
void Engine::cameraFollow(const ActorPtr& actor, bool /*lockX*/, bool /*lockY*/)
{
    if (!actor) return;
    moveCamera(actor->colX + actor->cacheWidth * 0.5, actor->colY + actor->cacheHeight * 0.5);
}

// The zoom applies to the unzoomed scale, so calls do not build on each other: with a base of 2,
// zoom 1.5 gives 3 and a later zoom 2 gives 4, not 6. Zero and negative values are refused, as the
// zoom is also a divisor.
void Engine::setZoom(double zoom, bool changeScreenSize)
{
    if (zoom <= 0) {
        lang::trace("You cannot set Zoom less than or equal to 0");
        return;
    }
    // An unchanged zoom ends the call here, even if changeScreenSize differs from last time.
    if (zoom == zoomMultiplier) return;
    zoomMultiplier = zoom;
    screenScaleX = unzoomedScaleX * zoom;
    screenScaleY = unzoomedScaleY * zoom;
    if (root) {
        root->scaleX = screenScaleX;
        root->scaleY = screenScaleY;
    }
    // Zooming in shows less of the world: a view 480 wide at zoom 2 becomes a screen of 240 with a
    // half of 120. The background, clip rectangle and camera below depend on these sizes and must
    // follow them.
    if (changeScreenSize && root) {
        screenWidth = static_cast<int>(root->viewWidth() / zoom);
        screenWidthHalf = static_cast<int>(screenWidth * 0.5);
        screenHeight = static_cast<int>(root->viewHeight() / zoom);
        screenHeightHalf = static_cast<int>(screenHeight * 0.5);
    }
    if (scene) setColorBackground(std::dynamic_pointer_cast<models::Background>(scene->colorBackground));
    if (root) root->scrollRect = platform::geom::Rectangle{0, 0, SCALE * screenWidth, SCALE * screenHeight};
    if (camera) moveCamera(camera->realX, camera->realY);
    // Cancels the root's zoom for the HUD: at zoom 2 the layer is scaled by 0.5 and keeps its
    // size.
    if (!isHUDZoomable && hudLayer) hudLayer->scaleX = hudLayer->scaleY = 1 / zoom;
}

// The duration is in seconds and the timer in milliseconds. A new call replaces a shake that is
// still running.
void Engine::shakeScreen(double intensity, double duration)
{
    // Held from 0 (ends at the next step) to the 32-bit maximum, which the countdown cannot pass.
    shakeTimer = std::max(lang::clampToInt32(MS_PER_SEC * duration), 0);
    isShaking = true;
    shakeIntensity = intensity;
}

// Moves master back to (0, 0), so that no displacement remains after the shake.
void Engine::stopShakingScreen()
{
    shakeTimer = 0;
    isShaking = false;
    if (master) master->x = master->y = 0;
}

// isFullScreen must be set before reloadScreen, which reads it. ignoreResize stays on through the
// reload and the listeners, so a resize arriving meanwhile does not make onWindowResize undo the
// switch.
void Engine::setFullScreen(bool full)
{
    lang::trace(std::string("Set fullScreen: ") + (full ? "true" : "false"));
    if (full == isFullScreen) return;
    ignoreResize = true;
    isFullScreen = full;
    reloadScreen();
    event::dispatch(whenFullscreenChanged, {}, {"com.zorvane.Engine", "setFullScreen"});
    ignoreResize = false;
}

void Engine::toggleFullScreen() { setFullScreen(!isFullScreen); }

// A phone's runtime answers from its stage's display state, which is full screen whenever the game
// runs; here it is the window's own flag: false in a window and in a headless run (no window
// system), true only while a desktop window shows full screen. Nothing in the game asks.
bool Engine::isInFullScreen() const { return window && window->fullscreen(); }

void Engine::onKeyDown(int32_t keyCode)
{
    if (isFullScreen && keyCode == 27) setFullScreen(false);
}

// Catches a window that left full screen without the engine asking. A minimised window is
// excepted, because onWindowRestore will return it to full screen.
void Engine::onWindowResize()
{
    if (isFullScreen && window && !window->fullscreen() && !window->minimized() && !ignoreResize) {
        setFullScreen(false);
    }
}

// Only the window's flag is set again; the engine still counts as full screen, so no reload is
// needed.
void Engine::onWindowRestore()
{
    if (isFullScreen && window && !window->fullscreen()) window->setFullscreenFlag(true);
}

void Engine::onWindowMaximize() { onWindowRestore(); }

void Engine::onWindowFullScreen()
{
    if (!isFullScreen) setFullScreen(true);
}

// Rebuilds what depends on the screen's size or scale. The old values are kept so that costly work
// and events happen only on a real change, and the events come last, when listeners can read the
// finished state.
void Engine::reloadScreen()
{
    const std::string oldBase = IMG_BASE;
    const double oldScale = SCALE;
    const int oldWidth = screenWidth;
    const int oldHeight = screenHeight;

    if (root) {
        root->initScreen(isFullScreen);
        screenWidth = static_cast<int>(root->viewWidth());
        screenHeight = static_cast<int>(root->viewHeight());
    }
    screenWidthHalf = static_cast<int>(screenWidth * 0.5);
    screenHeightHalf = static_cast<int>(screenHeight * 0.5);
    if (scene) setColorBackground(std::dynamic_pointer_cast<models::Background>(scene->colorBackground));
    if (IMG_BASE != oldBase && Data::isOpen()) Data::get().reloadScaledResources();

    if (SCALE != oldScale) {
        if (debugDrawer) debugDrawer->drawScale = SCALE * 10;
        if (g) g->scaleX = g->scaleY = SCALE;
        // Tile layers, labels and script images alike: each rebuilds its scaled-pixel geometry,
        // nested ones before their containers.
        if (root) {
            utils::Utils::applyToAllChildren(*root, [](const platform::display::DisplayObjectPtr& object) {
                if (auto* listener = dynamic_cast<graphics::EngineScaleUpdateListener*>(object.get())) listener->updateScale();
            });
        }
        allActors.forEach([](int32_t, const ActorPtr& actor) {
            if (actor && !actor->dead && !actor->recycled) actor->updateMatrix = true;
        });
        // Pooled actors are off the display list and out of allActors, so the reloaded sprites
        // did not reach them: their shown frame is placed and taken anew here.
        for (auto& [typeID, pool] : recycledActorsOfType) {
            for (const auto& actor : pool) {
                if (!actor || !actor->recycled) continue;
                if (actor->currAnimation) actor->currAnimation->framesUpdated();
                actor->updateMatrix = true;
            }
        }
        if (g) {
            g->font = g->defaultFont;
            if (g->defaultFont && g->defaultFont->fontScale != SCALE) g->defaultFont->fontScale = SCALE;
        }
        // cameraX is in scaled pixels, so it changes with SCALE even though the camera stays put:
        // a corner at 260 goes from 260 to 520 when SCALE goes from 1 to 2.
        if (camera) moveCamera(camera->realX, camera->realY);
    }

    // These become the base values that later setZoom calls multiply.
    if (root) {
        screenScaleX = unzoomedScaleX = root->scaleX;
        screenScaleY = unzoomedScaleY = root->scaleY;
        screenOffsetX = static_cast<int>(root->x);
        screenOffsetY = static_cast<int>(root->y);
    }
    if (stats && stage) {
        stats->x = stage->stageWidth - debug::Stats::GRAPH_WIDTH;
        stats->y = 0;
    }
    for (const auto& shader : shaders) shader->rebuild();
    if (SCALE != oldScale) event::dispatch(whenGameScaleChanged, {}, {"com.zorvane.Engine", "reloadScreen"});
    if (screenWidth != oldWidth || screenHeight != oldHeight) event::dispatch(whenScreenSizeChanged, {}, {"com.zorvane.Engine", "reloadScreen"});
}

// Installs a chain of passes in place of the current one. Without shader support the call ends
// before touching anything, while a null pass still clears the existing chain.
void Engine::addShader(const std::shared_ptr<graphics::shaders::PostProcess>& postProcess)
{
    if (!graphics::shaders::PostProcess::isSupported() || !shaderLayer) {
        lang::trace("Shaders are not supported on this platform.");
        return;
    }
    if (!shaders.empty()) {
        lang::trace("Enabling a shader over an existing shader. Clearing existing shader first.");
        clearShaders();
    }
    if (!postProcess) return;
    // The chain that ends in this pass, first pass first; a pass without a shader is a chain by itself.
    if (const graphics::shaders::BasicShader* shader = postProcess->basicShader) {
        shaders = shader->chain();
    } else {
        shaders = {postProcess};
    }
    // Children are added in chain order, first pass first, the same order draw relies on when it
    // captures with the front one.
    for (const auto& pass : shaders) shaderLayer->addChild(pass);
}

void Engine::clearShaders()
{
    if (shaderLayer) utils::Utils::removeAllChildren(*shaderLayer);
    shaders.clear();
}

// Swaps the drawing order of the two layers, so a second call restores it.
void Engine::toggleShadersForHUD()
{
    if (!shaderLayer || !hudLayer || !root) return;
    if (root->contains(shaderLayer.get()) && root->contains(hudLayer.get())) root->swapChildren(shaderLayer, hudLayer);
}

void Engine::resetShaders()
{
    for (const auto& shader : shaders) shader->rebuild();
}

// Returns early if the overlay is already in the wanted state, so it is never added twice and
// stats is non-null in the hiding branch.
void Engine::setStatsVisible(bool visible)
{
    if ((stats != nullptr) == visible) return;
    if (visible) {
        stats = debug::Stats::create(statsSource());
        if (stage) {
            stage->addChild(stats);
            stats->x = stage->stageWidth - debug::Stats::GRAPH_WIDTH;
            stats->y = 0;
        }
    } else {
        if (auto* parent = stats->parent()) parent->removeChild(stats);
        stats.reset();
    }
}

// The fill is in scaled pixels: a screen 480 wide at SCALE 1.5 is painted 720 wide. It must be
// repeated whenever the screen size or scale changes.
void Engine::setColorBackground(const std::shared_ptr<models::Background>& background)
{
    if (!colorLayer) return;
    // Without a background the previous scene's colour must not stay behind.
    colorLayer->graphics.clear();
    if (background) {
        background->draw(colorLayer->graphics, 0, 0, static_cast<int32_t>(SCALE * screenWidth),
                         static_cast<int32_t>(SCALE * screenHeight));
    }
}

void Engine::setOffscreenTolerance(int32_t top, int32_t left, int32_t bottom, int32_t right)
{
    paddingTop = top;
    paddingLeft = left;
    paddingBottom = bottom;
    paddingRight = right;
}

// An unknown layer ID has no effect, as the null layer is turned away in setLayerScrollFactor.
void Engine::setScrollFactor(int32_t layerID, double amountX, std::optional<double> amountY)
{
    setLayerScrollFactor(getLayerById(layerID), amountX, amountY);
}

// Without amountY both axes use amountX. The layer is not marked for redrawing, so its tiles
// follow the new factor at the next camera move or tile change.
void Engine::setLayerScrollFactor(const RegularLayerPtr& layer, double amountX, std::optional<double> amountY)
{
    if (!layer) return;
    layer->scrollFactorX = amountX;
    layer->scrollFactorY = amountY.value_or(amountX);
}

// Without a world the request is dropped, not remembered for one made later; the same goes for
// disableGlobalSleeping.
void Engine::enableGlobalSleeping()
{
    if (world) world->box2d().SetAllowSleeping(true);
}

void Engine::disableGlobalSleeping()
{
    if (world) world->box2d().SetAllowSleeping(false);
}

} // namespace zorvane
