/*
 * Starts the level-select pages: each `init` here is the specialisation for one scene id and is
 * put together from shared steps that move the camera, clear cover actors and drive the ambience
 * and music channels. Camera, covers and ambience change at once, while jingle and music wait on
 * timers bound to no actor. The ambience steps read the effects setting when called; the jingle
 * and music steps read theirs when the timer fires.
 */
#include "scripts/frontend/PageScript.h"

#include "zorvane/Engine.h"
#include "zorvane/behavior/Script.h"

namespace scripts {

PageScript::PageScript(int placeholder, const zorvane::lang::Value& engine) : GameSceneScript(placeholder, engine)
{
    nameMap["RandomNumber"] = "_RandomNumber";
}

void PageScript::centreCamera()
{
    if (auto engine = zorvane::Engine::engine) engine->moveCamera(getSceneWidth() * 0.5, getSceneHeight() * 0.5);
}

void PageScript::hideCoinBoxCover(const char* flag, std::initializer_list<int> covers)
{
    if (!menu::gameFlag(flag)) return;
    for (int id : covers) {
        if (auto cover = getActor(id)) cover->alpha = 0;
    }
}

void PageScript::startAmbience(double percent)
{
    if (!menu::effectsOn()) return;
    _RandomNumber = randomInt(0, 1);
    loopSoundOnChannel(getSound(_RandomNumber == 1 ? 600 : 535), menu::AMBIENCE_CHANNEL);
    setPositionForChannel(menu::AMBIENCE_CHANNEL, randomInt(0, 20000));
    // Silence first, so that the fade climbs from nothing. The channel volume is a fraction (0.5
    // in the music step), the fade's target a percentage (50).
    setVolumeForChannel(0, menu::AMBIENCE_CHANNEL);
    fadeSoundOnChannel(menu::AMBIENCE_CHANNEL, 0.5, percent);
}

void PageScript::stopAmbience()
{
    if (!menu::effectsOn()) return;
    fadeSoundOnChannel(menu::AMBIENCE_CHANNEL, 0.2, 0);
    // Waits out the 0.2 s fade; stopping the channel sooner would cut it off.
    menu::after(200, nullptr, [] { stopSoundOnChannel(menu::AMBIENCE_CHANNEL); });
}

void PageScript::jingleLater()
{
    menu::after(500, nullptr, [] { menu::playEffectIfOn(383); });
}

void PageScript::musicLater(int soundID, double volume)
{
    menu::after(800, nullptr, [soundID, volume] {
        // Read after the 800 ms, so a setting changed in the meantime counts.
        if (!menu::musicOn()) return;
        loopSoundOnChannel(getSound(soundID), menu::MUSIC_CHANNEL);
        setVolumeForChannel(volume, menu::MUSIC_CHANNEL);
    });
}

// World two.
template <>
void CommonPage<15>::init()
{
    centreCamera();
    hideCoinBoxCover("CoinBoxUnlocked02", {111});
    startAmbience(50);
    jingleLater();
    musicLater(558, 0.5);
}

// World three keeps whatever ambience plays.
template <>
void CommonPage<19>::init()
{
    centreCamera();
    hideCoinBoxCover("CoinBoxUnlocked03", {121});
    jingleLater();
    musicLater(562, 0.4);
}

void PageScript::startBonusPage()
{
    centreCamera();
    stopAmbience();
    jingleLater();
    musicLater(690, 0.7);
}

// The two bonus pages.
template <>
void CommonPage<53>::init()
{
    startBonusPage();
}

template <>
void CommonPage<57>::init()
{
    startBonusPage();
}

// Further pages only centre the camera; whatever plays keeps playing.
template <>
void CommonPage<45>::init()
{
    centreCamera();
}

template <>
void CommonPage<52>::init()
{
    centreCamera();
}

} // namespace scripts
