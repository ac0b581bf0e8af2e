/*
 * Publishes the running game's state to the page through a callback run on each frame. The
 * counters go out every time, while insets and scene go out only when they differ from the last
 * values sent. ApplicationMain::app must exist before the call, since the callback is added to its
 * list.
 */
#include "app/web/PageStatus.h"

#include "app/ApplicationMain.h"
#include "app/Universal.h"
#include "zorvane/Engine.h"
#include "zorvane/models/Scene.h"

#include <emscripten.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

namespace app {

void showSceneOnPage()
{
    struct Shown {
        std::optional<int32_t> scene;
        double frames = 0;
        std::optional<std::array<double, 4>> insets;
    };
    // The callback outlives this function, so the last values sent live on the heap, owned by the
    // callback.
    auto shown = std::make_shared<Shown>();
    EM_ASM({ window.gloamwhirl = window.gloamwhirl || {}; });
    // Called before each frame's game work: the frame before it has been drawn.
    ApplicationMain::app->onEnterFrame.push_back([shown] {
        const auto* engine = zorvane::Engine::engine.get();
        const double steps = engine ? static_cast<double>(engine->stepsRun) : 0;
        // Sent before the increment: the first call reports 0 frames, the second 1.
        EM_ASM({ window.gloamwhirl.frames = $0; window.gloamwhirl.steps = $1; }, shown->frames, steps);
        ++shown->frames;
        const std::array<double, 4> insets{Universal::leftInset, Universal::topInset, Universal::rightInset,
                                           Universal::bottomInset};
        // An empty optional equals no value, so the first call sends even insets of zero.
        if (shown->insets != insets) {
            shown->insets = insets;
            EM_ASM({ window.gloamwhirl.insets = Array.of($0, $1, $2, $3); }, insets[0], insets[1], insets[2], insets[3]);
        }
        if (!engine || !engine->scene) return;
        const int32_t id = engine->scene->getID();
        if (shown->scene == id) return;
        shown->scene = id;
        const std::string& name = engine->scene->name;
        std::printf("scene %d %s\n", id, name.c_str());
        // The name crosses as an address in the program's memory, hence UTF8ToString.
        EM_ASM(
            {
                window.gloamwhirl.scene = $0;
                window.gloamwhirl.sceneName = UTF8ToString($1);
                document.documentElement.dataset.scene = String($0);
                document.documentElement.dataset.sceneName = UTF8ToString($1);
            },
            id, name.c_str());
    });
}

} // namespace app
