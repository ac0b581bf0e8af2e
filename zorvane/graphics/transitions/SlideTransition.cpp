/*
 * Moves two screen-sized pictures by the same distance in step. start photographs the scene once
 * into oldBitmap and sets two tweens going, update turns their values into matrices, and draw
 * photographs the scene anew and composes both pictures into drawBitmap, which rect shows. The
 * tween on nsm_xy is the one that completes the transition.
 */
#include "zorvane/graphics/transitions/SlideTransition.h"

#include "platform/render/software/ImageDrawing.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/utils/motion/Easing.h"

namespace zorvane::graphics::transitions {

SlideTransition::SlideTransition(platform::display::SpritePtr sceneSpr, platform::display::ShapePtr sceneCol,
                                 double duration, const std::string& direction)
    : Transition(duration), sceneSpr(std::move(sceneSpr)), sceneCol(std::move(sceneCol))
{
    TransitionScreen where = screen();
    const double w = where.width, h = where.height;
    struct Way {
        const std::string& name;
        double startX, startY, endX, endY;
    };
    // Each row holds where the new scene starts and where the old picture ends, which are
    // opposite. On a 640-wide screen SLIDE_LEFT starts the new scene at x = -640 and sends the old
    // one to 640; halfway they lie at -320 and 320.
    const Way ways[] = {{SLIDE_UP, 0, -h, 0, h},
                        {SLIDE_DOWN, 0, h, 0, -h},
                        {SLIDE_LEFT, -w, 0, w, 0},
                        {SLIDE_RIGHT, w, 0, -w, 0}};
    for (const Way& way : ways) {
        if (way.name == direction) {
            startX = way.startX;
            startY = way.startY;
            tx = way.endX;
            ty = way.endY;
            newSceneMatrix = platform::geom::Matrix::translation(startX, startY);
            return;
        }
    }
    lang::trace("Invalid slide direction: " + direction);
    complete = true;
}

void SlideTransition::photograph(platform::image::PixelImage& image) const
{
    // The temporaries from lock() last until drawScene returns, so neither layer can be destroyed
    // while it is drawn; a layer already gone is passed as null and left out.
    drawScene(image, sceneCol.lock().get(), sceneSpr.lock().get());
}

void SlideTransition::start()
{
    active = true;
    TransitionScreen where = screen();
    oldSceneMatrix = {};
    // An earlier run leaves this matrix at its end position, so a replay has to go back to the
    // start.
    newSceneMatrix = platform::geom::Matrix::translation(startX, startY);
    oldBitmap = where.newImage();
    newBitmap = where.newImage();
    drawBitmap = where.newImage();
    rect = std::make_shared<platform::display::Shape>();
    if (oldBitmap) {
        photograph(*oldBitmap);
        rect->graphics.beginBitmapFill(oldBitmap);
        rect->graphics.drawRect(0, 0, where.width, where.height);
        rect->graphics.endFill();
    }
    where.add(rect);
    osm_xy = std::make_shared<utils::motion::TweenFloat2>();
    nsm_xy = std::make_shared<utils::motion::TweenFloat2>();
    // This tween gets no completion: it shares length and easing with nsm_xy, whose run() carries
    // stop().
    osm_xy->tween(oldSceneMatrix.tx, tx, oldSceneMatrix.ty, ty, utils::motion::Easing::linear, durationMs());
    run(*nsm_xy, newSceneMatrix.tx, 0, newSceneMatrix.ty, 0);
}

void SlideTransition::update(double)
{
    if (!osm_xy || !nsm_xy)
        return;
    oldSceneMatrix = platform::geom::Matrix::translation(osm_xy->value1, osm_xy->value2);
    newSceneMatrix = platform::geom::Matrix::translation(nsm_xy->value1, nsm_xy->value2);
}

void SlideTransition::draw(platform::display::Graphics*)
{
    if (!rect || !oldBitmap || !newBitmap || !drawBitmap)
        return;
    TransitionScreen where = screen();
    photograph(*newBitmap);
    // The composed picture is reused from frame to frame, so the last frame's pixels must go
    // first.
    clearImage(*drawBitmap);
    platform::render::software::drawToImage(*drawBitmap, newBitmap, {.matrix = newSceneMatrix});
    platform::render::software::drawToImage(*drawBitmap, oldBitmap, {.matrix = oldSceneMatrix});
    auto& graphics = rect->graphics;
    graphics.clear();
    graphics.beginBitmapFill(drawBitmap);
    graphics.drawRect(0, 0, where.width, where.height);
    graphics.endFill();
}

void SlideTransition::cleanup()
{
    oldBitmap.reset();
    newBitmap.reset();
    drawBitmap.reset();
    takeOff(rect);
    Transition::cleanup();
}

} // namespace zorvane::graphics::transitions
