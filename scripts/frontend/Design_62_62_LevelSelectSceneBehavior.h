#pragma once

#include "scripts/frontend/MenuSupport.h"
#include "scripts/ScriptFrame.h"

#include "zorvane/graphics/BitmapWrapper.h"
#include "zorvane/models/actor/ActorType.h"

#include <memory>
#include <string>

namespace scripts {

// The scene behaviour of the title and of every level-select page. Its `init` runs before any
// actor behaviour of the scene: it resumes the engine, gives the scene a fresh touch registry,
// resets a level's run attributes, remembers the page as the one a level returns to, opens the
// bonus star tiles, counts the coins free to spend and shows them on the page's counter, saves,
// and builds the film-look HUD (vignette, screen frame, scratches, rising motes, frost on winter
// pages, and a cover that slides away and ends in a frame pulse). Its attributes are the page's
// shared state: the cover, the frame and the frame-pulse guard `_FrameIsScaling`.
class Design_62_62_LevelSelectSceneBehavior : public GameSceneScript {
public:
    Design_62_62_LevelSelectSceneBehavior(int placeholder, const zorvane::lang::Value& engine);

    std::shared_ptr<platform::image::PixelImage> _VignetteCutOut;
    std::shared_ptr<zorvane::graphics::BitmapWrapper> _StoredLight;
    std::shared_ptr<platform::image::PixelImage> _BaseImage;
    std::shared_ptr<zorvane::graphics::BitmapWrapper> _BaseInstance;
    menu::ActorRef _Frame;
    bool _border = true;
    menu::ActorRef _Cover;
    menu::ActorRef _FilmScratches;
    bool _ScratchFadeON = false;
    double _RandomNumber = 0;
    std::shared_ptr<zorvane::models::actor::ActorType> _ParticleToCreate;
    double _FrameScaleWidth = 0;
    double _FrameScaleHeight = 0;
    bool _FrameIsScaling = false;
    double _XofCover = 0;
    double _YofCoverInCenter = 0;
    double _TimeToStart = 0.2;
    menu::ActorRef _EjectButton;
    double _NumberOfCoins = 0;
    menu::ActorRef _CoinNumberLeft;
    menu::ActorRef _CoinNumberRight;
    menu::ActorRef _FrostedFrame;
    bool _Winter = false;
    double _ScreenWidthPercentX = 0;
    double _ScreenHeightPercentY = 0;
    double _NumberTime = 0.5;
    bool _CoinCounter = true;

    void init() override;
    void _customEvent_NewCountEvent();
    void _customEvent_FrameScaling();

    // The coins free to spend: 99 once the vault is open, else `start` plus the coin digit of
    // every level state less "SpentCoins". A state without a readable coin digit adds nothing.
    static double countCoins(double start);
    // The two digits a counter shows for a count: "0" and the digit below 10, the two digits up
    // to 99; counts beyond 99 show "9" "9" and negative ones "0" "0".
    static std::pair<std::string, std::string> counterDigits(double count);

    static void registerClass();

private:
    void openStarTile(const char* levelKey, const char* flag);
    void showDigits();
    void makeFrost();
    void makeVignette();
    void makeMote(bool atStart);
    void makeScratches();
    void makeFrame();
    void makeCover();
    void popDigit(const menu::ActorRef& digit);
    std::weak_ptr<Design_62_62_LevelSelectSceneBehavior> weakSelf();
};

} // namespace scripts
