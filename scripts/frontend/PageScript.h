#pragma once

#include "scripts/frontend/MenuSupport.h"
#include "scripts/ScriptFrame.h"

#include <initializer_list>
#include <vector>

namespace scripts {

// What a level-select page's scene script does when its page starts, in the order of the
// calls its `init` makes: centre the camera, hide the coin-box cover once the box is bought,
// start or stop the ambience, and 500 ms and 800 ms later the jingle and the page music.
class PageScript : public GameSceneScript {
public:
    PageScript(int placeholder, const zorvane::lang::Value& engine);

    double _RandomNumber = 0;

protected:
    static void centreCamera();
    static void hideCoinBoxCover(const char* flag, std::initializer_list<int> covers);
    // A loop drawn between sounds 600 and 535, at a random place, faded in to `percent`.
    void startAmbience(double percent);
    static void stopAmbience();
    static void jingleLater();
    static void musicLater(int soundID, double volume);
    static void startBonusPage();
};

// The scripts of pages with nothing but the common steps, one per scene id.
template <int Scene>
class CommonPage : public PageScript {
public:
    using PageScript::PageScript;
    void init() override;
};

template <> void CommonPage<15>::init();
template <> void CommonPage<19>::init();
template <> void CommonPage<45>::init();
template <> void CommonPage<52>::init();
template <> void CommonPage<53>::init();
template <> void CommonPage<57>::init();

} // namespace scripts
