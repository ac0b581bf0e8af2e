#pragma once

#include "scripts/ScriptFrame.h"
#include "scripts/frontend/MenuSupport.h"

namespace scripts::bosses::wing {

// The wing boss scene's script. It starts nothing; the beaten boss shouts it `CompletedEvent`
// (record the win with "ArrowButtonOpen04" opened, move the decor off and together, fade the
// arena decor types, close a spotlight in on the view) and `FadeOutFlowers` (placed flowers 230
// to 246 swell and fade). A scene that lacks some of the placed decor (the kamikaze bench reuses
// this script) has those skipped with one trace per event.
class SceneEvents_38 : public GameSceneScript {
public:
    SceneEvents_38(int placeholder, const zorvane::lang::Value& engine);

    menu::ActorRef _Spotlight;
    double _SpotlightScaledWidth = 0;  // percent
    double _SpotlightScaledHeight = 0; // percent
    double _Size = 150;                // percent
    double _Seconds = 0.5;

    void init() override {}
    void _customEvent_CompletedEvent();
    void _customEvent_FadeOutFlowers();
    void _customEvent_LevelCompleted();

    static void registerClass();

private:
    void spotlight();
};

} // namespace scripts::bosses::wing
