#pragma once

namespace app {

// Tells the page what the game shows, for its own script and for whoever watches the page:
// window.gloamwhirl.scene and .sceneName (and the root element's data-scene and
// data-scene-name) once a scene's first frame is drawn, with a console line "scene <id> <name>";
// .frames, the frames drawn so far, and .steps, the logic steps run; .insets, the stage's
// safe-area insets as the last screen set-up made them (left, top, right, bottom, in stage pixels).
void showSceneOnPage();

} // namespace app
