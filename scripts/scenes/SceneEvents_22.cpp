/*
 * Sends a butterfly away when the hero first enters its region. `init` mirrors some of the actors
 * and ties regions 0 to 2 to their handlers; each handler passes its own flag and row number to
 * `sendOff`. There the butterfly rises briefly, and a timer then gives it a random speed that
 * carries it off the screen.
 */
#include "scripts/scenes/SceneEvents_22.h"

#include "scripts/level/LevelSupport.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/models/Region.h"
#include "zorvane/utils/motion/Easing.h"

namespace scripts {

using zorvane::behavior::ScaleUtils;
using zorvane::lang::Value;

namespace {

constexpr int FLUTTER_SOUND = 599;
constexpr double RISE_SECONDS = 0.2;
// Equal to `RISE_SECONDS` (0.2 s), so the free flight starts as the rise ends; change the two
// together.
constexpr double TAKE_OFF_MS = 200;

// Turned round at the start. Of these, 411 is turned back when it takes off, while 412 stays
// mirrored and flies left.
constexpr int MIRRORED[] = {363, 411, 412};

// How each butterfly leaves, by region: speeds in metres per second, drawn when it takes off.
struct Flight {
    int actorID = 0;
    bool faceRight = false;
    double riseX = 0, riseY = 0; // pixels, over 0.2 s
    double xSpeedFrom = 0, xSpeedTo = 0;
    double ySpeedFrom = 0, ySpeedTo = 0;
};

// The row's position is the region number. Row 1 moves actor 411 by 5 pixels right and 20 up, then
// sends it right at 8 to 12 and up at 3 to 5, since negative y is upwards.
constexpr Flight FLIGHTS[] = {
    {.actorID = 364, .riseX = 0, .riseY = -20, .xSpeedFrom = 8, .xSpeedTo = 12, .ySpeedFrom = -4, .ySpeedTo = -1},
    {.actorID = 411, .faceRight = true, .riseX = 5, .riseY = -20, .xSpeedFrom = 8, .xSpeedTo = 12, .ySpeedFrom = -5, .ySpeedTo = -3},
    {.actorID = 412, .riseX = 5, .riseY = -20, .xSpeedFrom = -12, .xSpeedTo = -8, .ySpeedFrom = -6, .ySpeedTo = -4},
};

} // namespace

SceneEvents_22::SceneEvents_22(int placeholder, const Value& engine)
    : LevelSceneScript(placeholder, engine, "", {"Level_X_Broken_01", "Level_X_PushSpike_01"})
{
    nameMap["Butterfly_01_Moved"] = "_Butterfly01Moved";
    nameMap["Butterfly_02_Moved"] = "_Butterfly02Moved";
    nameMap["Butterfly_03_Moved"] = "_Butterfly03Moved";
}

void SceneEvents_22::init()
{
    for (int id : MIRRORED)
        if (auto actor = getActor(id)) ScaleUtils::scale("width", -100, *actor);
    auto self = shared_from_this();
    // Handlers are looked up by these strings, so renaming a method means changing its name here
    // as well.
    const char* handlers[] = {"_event_EntersRegion0", "_event_EntersRegion1", "_event_EntersRegion2"};
    for (int id = 0; id < 3; ++id) {
        if (auto region = getRegion(id)) addActorEntersRegionListener(region, zorvane::lang::getMember(self, handlers[id]));
    }
}

void SceneEvents_22::_event_EntersRegion0(const Value& actor) { sendOff(_Butterfly01Moved, actor, 0); }

void SceneEvents_22::_event_EntersRegion1(const Value& actor) { sendOff(_Butterfly02Moved, actor, 1); }

void SceneEvents_22::_event_EntersRegion2(const Value& actor) { sendOff(_Butterfly03Moved, actor, 2); }

// `moved` refers to the caller's field, so setting it here closes that region for later entries.
void SceneEvents_22::sendOff(bool& moved, const Value& actor, int region)
{
    const Flight& flight = FLIGHTS[region];
    if (!heroEntering(actor) || moved) return;
    // Set before the lookup, so the region is used up even when its butterfly is not found.
    moved = true;
    auto butterfly = getActor(flight.actorID);
    if (!butterfly) return;
    if (flight.faceRight) ScaleUtils::scale("width", 100, *butterfly);
    butterfly->setAnimation("Moving");
    butterfly->moveBy(flight.riseX, flight.riseY, RISE_SECONDS, zorvane::utils::motion::Easing::quadIn);
    menu::playEffectIfOn(FLUTTER_SOUND);
    // Looked up again: the butterfly may have gone in the meantime.
    menu::after(TAKE_OFF_MS, nullptr, [flight] {
        // The timer is bound to no actor and runs either way, hence the new lookup and the live
        // test. The speeds are drawn here, once per flight.
        auto flying = getActor(flight.actorID);
        if (!level::live(flying)) return;
        flying->setXVelocity(randomFloatBetween(flight.xSpeedFrom, flight.xSpeedTo));
        flying->setYVelocity(randomFloatBetween(flight.ySpeedFrom, flight.ySpeedTo));
    });
    butterfly->killSelfAfterLeavingScreen();
}

void SceneEvents_22::registerClass()
{
    using T = SceneEvents_22;
    auto b = sceneClass<T>("SceneEvents_22");
    b ZV_FIELD(T, _Butterfly01Moved) ZV_FIELD(T, _Butterfly02Moved) ZV_FIELD(T, _Butterfly03Moved)
        ZV_METHOD(T, _event_EntersRegion0) ZV_METHOD(T, _event_EntersRegion1) ZV_METHOD(T, _event_EntersRegion2)
            ZV_METHOD(T, _customEvent_StageUnlock);
    finishClass(b);
}

} // namespace scripts
