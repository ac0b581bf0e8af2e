// The final boss scene script's attributes, its registration and the small accessors every part
// of it shares. The parts: FinalBossIntro.cpp (set-up, intro, listeners), FinalBossHits.cpp
// (contacts, states, colour circles), FinalBossHoleCycle.cpp and FinalBossMoves.cpp (the moves),
// FinalBossEnding.cpp and FinalBossSpawns.cpp (defeat, ending and seasonal decor).
#include "scripts/bosses/final/SceneEvents_48.h"

#include "zorvane/lang/ClassRegistry.h"

#include <utility>

namespace scripts {

namespace {

// Display name -> field name, for the attributes whose display name is not the field name
// without its underscore.
constexpr std::pair<const char*, const char*> DISPLAY_NAMES[] = {
    {"HIT_2", "_HIT2"},
    {"PullBack?", "_PullBack"},
    {"PreviousHolePosUP?", "_PreviousHolePosUP"},
    {"HoleJumpFromTop?", "_HoleJumpFromTop"},
    {"EyeHome_X", "_EyeHomeX"},
    {"EyeHome_Y", "_EyeHomeY"},
    {"LastKnownPlayer_X", "_LastKnownPlayerX"},
    {"LastKnownPlayer_Y", "LastKnownPlayerY"},
    {"Boss04_Background", "_Boss04Background"},
    {"Boss04_Background_Active", "_Boss04BackgroundActive"},
    {"EndStarted?", "_EndStarted"},
    {"HoleBlood_01", "_HoleBlood01"},
    {"HoleBlood_02", "_HoleBlood02"},
    {"HoleBlood_03", "_HoleBlood03"},
    {"HoleBlood_04", "_HoleBlood04"},
    {"HoleBlood_05", "_HoleBlood05"},
    {"HoleBlood_06", "_HoleBlood06"},
    {"Butterfly_X-pos", "_ButterflyXpos"},
    {"Butterfly_Y-pos", "_ButterflyYpos"},
    {"ButterflyStartRight?", "_ButterflyStartRight"},
};

// Attributes whose display name is the field name without its leading underscore.
constexpr const char* PLAIN_NAMES[] = {
    "_Boss", "_Player", "_Tail", "_Pupils", "_BossCollision", "_TailCollision", "_BossHoleJumpCollision",
    "_Hole01", "_Hole02", "_Hole03", "_Hole04", "_Hole05", "_Hole06", "_CurrentHole", "_NextHole",
    "_CurrentTailHole", "_NextTailHole", "_ExitHole", "_ColorCircle", "_Frame", "_Cover", "_FrostedFrame",
    "_FlyingPlayer", "_ColorCircleA", "_ColorCircleB", "_Spotlight", "_TheEndText", "_State", "_HIT",
    "_TimeToStart", "_SecondsToNextHole", "_SecondsToNextHole2", "_SecondsConfused", "_SecondsToEnd",
    "_RandomNumber", "_TailActive", "_TailOut", "_HoleJumping", "_Completed", "_FollowPlayer", "_EyeMaxTravel",
    "_Angle", "_AngleInDegrees", "_DeltaX", "_DeltaY", "_FrameScaleWidth", "_FrameScaleHeight",
    "_FrostedFrameActive", "_FrostedFrameWidthPercentage", "_FrostedFrameHeightPercentage", "_FadeOutVignette",
    "_VignetteOpacity", "_SpotlightScaledWidth", "_SpotlightScaledHeight", "_ButterflyNumber", "_ButterflyType",
    "_XofCover", "_YofCoverInCenter", "_CoinsCollected",
};

} // namespace

// Fills nameMap in two passes, one per table above. The right-hand strings are plain text that
// must match the field names in this class letter for letter, and the compiler does not check
// them, so a renamed field needs its table entry and its registration changed together.
SceneEvents_48::SceneEvents_48(int placeholder, const Value& engine) : GameSceneScript(placeholder, engine)
{
    // These pairs are spelled out because no rule gives one name from the other: "HIT_2" stands
    // for _HIT2, and names such as "PullBack?" hold a character that a C++ name cannot have.
    for (const auto& [display, field] : DISPLAY_NAMES) nameMap[display] = field;
    // The key is the same string read from its second character, so "_Boss" is stored as "Boss" ->
    // "_Boss". A name without the leading underscore would lose its first real letter here, which
    // is why LastKnownPlayerY sits in the pair table instead.
    for (const char* field : PLAIN_NAMES) nameMap[field + 1] = field;
}

// Gives a shared pointer to this script in its own type. The later helper keeps only a weak copy
// of it, so a waiting timer does not prolong the script's life; a step that captured this pointer
// itself would.
std::shared_ptr<SceneEvents_48> SceneEvents_48::me()
{
    // The script must already be held by a shared pointer when this runs, so neither this nor the
    // timer helpers built on it can be used in the constructor.
    return std::static_pointer_cast<SceneEvents_48>(shared_from_this());
}

// Returns the member itself, not a copy, so assigning through the result changes the cast. The
// reference may be empty when the scene lacks that hole, and callers have to test it before use.
SceneEvents_48::ActorRef& SceneEvents_48::hole(int number)
{
    ActorRef* holes[] = {&_Hole01, &_Hole02, &_Hole03, &_Hole04, &_Hole05, &_Hole06};
    // Holes count from 1 and the array from 0: hole(4) reads index 3, _Hole04. A number outside 1
    // to 6, such as 0 or 7, falls back to index 0, _Hole01, so the array is not read out of
    // bounds.
    return *holes[number >= 1 && number <= 6 ? number - 1 : 0];
}

// The reverse of hole(): finds the number of a hole actor by comparing references, not positions.
// It answers 0 for an actor that is none of the six. Test for that 0 before passing the result on,
// because hole(0) and blood(0) quietly pick number 1.
int SceneEvents_48::holeNumber(const ActorRef& which) const
{
    const ActorRef* holes[] = {&_Hole01, &_Hole02, &_Hole03, &_Hole04, &_Hole05, &_Hole06};
    // Without this test an empty reference would match the first hole the scene lacks and come
    // back as a real number.
    if (!which) return 0;
    for (int i = 0; i < 6; ++i)
        if (*holes[i] == which) return i + 1;
    return 0;
}

// Picks the blood actor that shares its number with a hole, under the same rule as hole(): 1 to 6
// map to their own member and other numbers give the first.
SceneEvents_48::ActorRef& SceneEvents_48::blood(int number)
{
    ActorRef* bloods[] = {&_HoleBlood01, &_HoleBlood02, &_HoleBlood03, &_HoleBlood04, &_HoleBlood05, &_HoleBlood06};
    return *bloods[number >= 1 && number <= 6 ? number - 1 : 0];
}

// Lists the fields and methods that can be reached by name at run time. A new event method or
// attribute has to be added here as well as in the header. The static type is T throughout, so a
// misspelt member name should stop the build, unlike the strings in the name tables.
void SceneEvents_48::registerClass()
{
    using T = SceneEvents_48;
    auto b = sceneClass<T>("SceneEvents_48");
    b ZV_FIELD(T, _Boss) ZV_FIELD(T, _Player) ZV_FIELD(T, _Tail) ZV_FIELD(T, _Pupils) ZV_FIELD(T, _BossCollision)
        ZV_FIELD(T, _TailCollision) ZV_FIELD(T, _BossHoleJumpCollision) ZV_FIELD(T, _Hole01) ZV_FIELD(T, _Hole02)
            ZV_FIELD(T, _Hole03) ZV_FIELD(T, _Hole04) ZV_FIELD(T, _Hole05) ZV_FIELD(T, _Hole06) ZV_FIELD(T, _CurrentHole)
                ZV_FIELD(T, _NextHole) ZV_FIELD(T, _CurrentTailHole) ZV_FIELD(T, _NextTailHole) ZV_FIELD(T, _ExitHole)
                    ZV_FIELD(T, _ColorCircle) ZV_FIELD(T, _Frame) ZV_FIELD(T, _Cover) ZV_FIELD(T, _FrostedFrame);
    b ZV_FIELD(T, _Boss04Background) ZV_FIELD(T, _HoleBlood01) ZV_FIELD(T, _HoleBlood02) ZV_FIELD(T, _HoleBlood03)
        ZV_FIELD(T, _HoleBlood04) ZV_FIELD(T, _HoleBlood05) ZV_FIELD(T, _HoleBlood06) ZV_FIELD(T, _FlyingPlayer)
            ZV_FIELD(T, _ColorCircleA) ZV_FIELD(T, _ColorCircleB) ZV_FIELD(T, _Spotlight) ZV_FIELD(T, _TheEndText);
    b ZV_FIELD(T, _State) ZV_FIELD(T, _HIT) ZV_FIELD(T, _HIT2) ZV_FIELD(T, _PullBack) ZV_FIELD(T, _TimeToStart)
        ZV_FIELD(T, _SecondsToNextHole) ZV_FIELD(T, _SecondsToNextHole2) ZV_FIELD(T, _SecondsConfused)
            ZV_FIELD(T, _SecondsToEnd) ZV_FIELD(T, _RandomNumber) ZV_FIELD(T, _TailActive) ZV_FIELD(T, _TailOut)
                ZV_FIELD(T, _PreviousHolePosUP) ZV_FIELD(T, _HoleJumpFromTop) ZV_FIELD(T, _HoleJumping)
                    ZV_FIELD(T, _Completed);
    // LastKnownPlayerY is registered without an underscore because the field itself has none; the
    // pair table points "LastKnownPlayer_Y" at this same spelling.
    b ZV_FIELD(T, _FollowPlayer) ZV_FIELD(T, _EyeMaxTravel) ZV_FIELD(T, _EyeHomeX) ZV_FIELD(T, _EyeHomeY)
        ZV_FIELD(T, _LastKnownPlayerX) ZV_FIELD(T, LastKnownPlayerY) ZV_FIELD(T, _Angle) ZV_FIELD(T, _AngleInDegrees)
            ZV_FIELD(T, _DeltaX) ZV_FIELD(T, _DeltaY);
    b ZV_FIELD(T, _FrameScaleWidth) ZV_FIELD(T, _FrameScaleHeight) ZV_FIELD(T, _FrostedFrameActive)
        ZV_FIELD(T, _FrostedFrameWidthPercentage) ZV_FIELD(T, _FrostedFrameHeightPercentage)
            ZV_FIELD(T, _Boss04BackgroundActive) ZV_FIELD(T, _EndStarted) ZV_FIELD(T, _FadeOutVignette)
                ZV_FIELD(T, _VignetteOpacity) ZV_FIELD(T, _SpotlightScaledWidth) ZV_FIELD(T, _SpotlightScaledHeight)
                    ZV_FIELD(T, _ButterflyNumber) ZV_FIELD(T, _ButterflyType) ZV_FIELD(T, _ButterflyXpos)
                        ZV_FIELD(T, _ButterflyYpos) ZV_FIELD(T, _ButterflyStartRight) ZV_FIELD(T, _XofCover)
                            ZV_FIELD(T, _YofCoverInCenter) ZV_FIELD(T, _CoinsCollected);
    b ZV_METHOD(T, _event_Updating) ZV_METHOD(T, _event_Drawing) ZV_METHOD(T, _event_BossCollisionPlayer)
        ZV_METHOD(T, _event_TailCollisionPlayer) ZV_METHOD(T, _event_HoleJumpCollisionPlayer)
            ZV_METHOD(T, _customEvent_FrameScaling) ZV_METHOD(T, _customEvent_ShortWhooshSound)
                ZV_METHOD(T, _customEvent_ShortGrowl) ZV_METHOD(T, _customEvent_ChangeState)
                    ZV_METHOD(T, _customEvent_GrowCircle) ZV_METHOD(T, _customEvent_GrowCircle2)
                        ZV_METHOD(T, _customEvent_GrowCircleEnd) ZV_METHOD(T, _customEvent_ChangeHole);
    b ZV_METHOD(T, _customEvent_BabyDevilEvent) ZV_METHOD(T, _customEvent_HoleJumpEvent)
        ZV_METHOD(T, _customEvent_HoleBloodEvent) ZV_METHOD(T, _customEvent_LevelCompleted)
            ZV_METHOD(T, _customEvent_EndEvent) ZV_METHOD(T, _customEvent_SpringSpawn)
                ZV_METHOD(T, _customEvent_WinterSpawn) ZV_METHOD(T, _customEvent_FallSpawn)
                    ZV_METHOD(T, _customEvent_SummerSpawn) ZV_METHOD(T, _customEvent_CreateButterfly);
    // Comes last, once the builder holds the fields and methods added above.
    finishClass(b);
}

} // namespace scripts
