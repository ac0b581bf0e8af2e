#pragma once

#include "scripts/ScriptFrame.h"

#include <string>

namespace scripts {

// A camera that follows its actor vertically with easing (1 / `_VerticalEasing` of the way per
// logic step), keeps the view inside the scene vertically and holds it at the scene's
// horizontal middle. The other attributes are kept for the game data and have no effect.
class Design_41_41_SmartCamera : public GameActorScript {
public:
    Design_41_41_SmartCamera(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    double _cameraX = 0;
    double _cameraY = 0;
    double _HorizontalEasing = 16;
    double _maxX = 0;
    double _leftX = 0;
    double _BackwardsDist = -1;
    bool _Started = false;
    double _VerticalEasing = 16;
    double _LookAheadDistance = 32;
    bool _FacingLeft = false;
    double _lookAhead = 0;
    double _lookAhead2 = 0;
    std::string _LookLeftControl;
    std::string _LookRightControl;

    void init() override;
    void _event_Updating(double elapsed);

    static void registerClass();
};

// Keeps its actor drawn one step in front of the hero while it stands above him in the
// animation "Out", "Normal" or "Shaking", and one step behind him otherwise.
class Design_95_95_LayerOrderBehavior : public GameActorScript {
public:
    Design_95_95_LayerOrderBehavior(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine)
        : GameActorScript(placeholder, actor, engine)
    {
        nameMap["Player"] = "_Player";
        nameMap["Actor"] = "actor";
    }

    std::shared_ptr<zorvane::models::Actor> _Player;

    void init() override;
    void _event_Updating(double elapsed);

    static void registerClass();

private:
    bool heroMissingTraced = false;
};

} // namespace scripts
