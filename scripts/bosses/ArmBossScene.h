#pragma once

#include "scripts/ScriptFrame.h"
#include "scripts/frontend/MenuSupport.h"
#include "scripts/terrain/Burst.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace scripts::bosses {

// What sets the two arm-boss scenes apart: their placed decor ids, colours, platform and timing.
struct ArmBossArena {
    int32_t scene = 27;
    std::vector<int> keptSimulating;   // decor the victory moves, simulated off screen from the start
    double musicMs = 500;
    std::vector<int> introDecor;       // hidden, faded in and (the first `popped`) popped by the long opening
    std::size_t popped = 7;
    int32_t openingColour = 0;         // the long opening's background at 1500 ms
    int32_t platformType = 133;
    int32_t stageColours[2] = {0, 0};  // the background 500 ms after the first and second head hit
    bool winter = false;               // ice walls for decor bursts, and the winter victory
};

const ArmBossArena& arenaOf(int32_t scene);

// The scene script of the arm-boss fight (scenes 27 and 36, "SceneEvents_27"/"SceneEvents_36").
// Its start plays the opening: the long one (background change, decor fading and popping in)
// when "Boss01_Started" is not yet set since the last level-select page, the short one after a
// reload. Both start the boss music, raise the head and its lowered arms, sink the lowered arms
// again and bring the two arms in with their shuttles on. The head's stage events `StageEventA`
// and `StageEventB` knock the hero into a hop, change the music and the background, put back the
// platforms, break decor and bring both arms back on swapped rows with the next look;
// `StageEventC` records the beaten boss and plays the victory show that ends in the level
// controller's `GoalEvent_Boss`. Every timer is bound to no actor; a placed actor that is
// missing is traced and its steps skipped.
class ArmBossScene : public GameSceneScript, public terrain::BurstAttributes {
public:
    ArmBossScene(int placeholder, const zorvane::lang::Value& engine, const ArmBossArena& arena);

    bool _BreakableExists = false;
    menu::ActorRef _BossArmRight;
    menu::ActorRef _BossArmLeft;
    menu::ActorRef _Player;
    menu::ActorRef _Cover;
    double _XofCover = 0;
    double _YofCoverInCenter = 0;
    menu::ActorRef _Spotlight;
    double _SpotlightScaledWidth = 0;
    double _SpotlightScaledHeight = 0;
    menu::ActorRef _Frame;

    void init() override;
    void _customEvent_StageEventA();
    void _customEvent_StageEventB();
    void _customEvent_StageEventC();
    void _customEvent_PlayerPushedBack();

    // Placed ids both scenes share.
    static constexpr int HERO = 41;
    static constexpr int HEAD = 67;
    static constexpr int ARMS_DOWN = 70;
    static constexpr int RIGHT_ARM = 75;
    static constexpr int LEFT_ARM = 74;
    static constexpr double LOWER_ROW = 611;
    static constexpr double UPPER_ROW = 460;

protected:
    // The placed actor, or null (traced) when the scene has none.
    menu::ActorRef placed(int id) const;
    // A task `ms` from now, bound to no actor, run only while this script exists.
    void later(double ms, std::function<void(ArmBossScene&)> step);
    // 3 dust puffs and 6 pieces of `pieceType` thrown from the source's top middle; the source
    // is recycled after them.
    void decorBurst(const menu::ActorRef& source, int32_t pieceType);

    const ArmBossArena& arena;

private:
    // The opening.
    void riseTasks(bool longOpening);
    void popDecor();
    void armEntry();
    // The stage events; `second` for `StageEventB`.
    void stageEvent(bool second);
    void platform(double y);
    void iceWall(int decorID);
    void bringArmsBack(bool second);
    static void switchArmOn(const menu::ActorRef& arm, const std::string& shuttle);
    // The victory.
    void victoryFloat();
    void heroCentred();
    void showStep(std::size_t index);
    void spotlightIn();
    void colourCycle(std::size_t step);
    void victoryDecor();
    void shatter();
};

void registerArmBossScenes();

} // namespace scripts::bosses
