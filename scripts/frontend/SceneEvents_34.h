#pragma once

#include "scripts/frontend/PageScript.h"

namespace scripts {

// World five's page: it opens the bonus level "Level_Bonus_White_01" and lets its background
// breathe, 20 points of scale above its fitted size and back, every 4 s.
class SceneEvents_34 : public PageScript {
public:
    SceneEvents_34(int placeholder, const zorvane::lang::Value& engine);

    menu::ActorRef _Background;
    double _BackgroundWidth = 0;
    double _BackgroundHeight = 0;

    void init() override;

    static void registerClass();

private:
    void breatheIn();
    std::weak_ptr<SceneEvents_34> weakSelf();
};

} // namespace scripts
