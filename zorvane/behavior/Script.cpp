/*
 * Supplies the script base's default hooks, its links to the owning behaviour and engine, and its
 * entry in the class registry. Questions about the behaviour go through the weak wrapper, so a
 * script that outlives its behaviour acts as disabled. The engine is one static pointer shared by
 * all scripts: it must be set before listeners are registered, and resetStatics clears it with the
 * other shared state.
 */
#include "zorvane/behavior/Script.h"

#include "zorvane/behavior/Behavior.h"
#include "zorvane/behavior/BehaviorManager.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/lang/TextError.h"


namespace zorvane::behavior {

// The default drops the message, so one that no member answers ends here silently unless the
// script class overrides this.
void Script::forwardMessage(const std::string&) {}

void Script::init() {}

void Script::disableThisBehavior()
{
    BehaviorPtr owner = wrapper.lock();
    // Disabling goes by name, so it acts on the behaviour that the manager's name map holds. With
    // no owner, engine or manager the call does nothing.
    if (owner && engine && engine->behaviors) engine->behaviors->disableBehavior(owner->name);
}

std::string Script::textForm() const
{
    const lang::ClassInfo* info = classInfo();
    // A script without class information falls back to the base object's text.
    if (!info) return lang::Object::textForm();
    const std::string& name = info->name();
    // For a name without a dot, rfind gives npos, and npos + 1 wraps to 0, so the whole name is
    // returned.
    return name.substr(name.rfind('.') + 1);
}

std::string Script::toInternalName(const std::string& name) const
{
    auto found = nameMap.find(name);
    // Unmapped names pass through, so callers may give a field name where a display name is
    // expected.
    return found == nameMap.end() ? name : found->second;
}

void Script::clearListeners() { propertyChangeEvents.clear(); }

bool Script::behaviorEnabled() const
{
    BehaviorPtr owner = wrapper.lock();
    return owner && owner->enabled;
}

ScriptEngine& Script::requireEngine()
{
    // A text error: traced by whichever listener, task or start-up ran the registration.
    if (!engine) throw lang::TextError("No engine to register a listener with");
    // The reference is borrowed from the static pointer and must not be kept beyond a
    // resetStatics, which drops that pointer's share of the engine.
    return *engine;
}

void Script::resetStatics()
{
    // Releases this class's hold on the engine and on the last created objects, so that none of
    // them is kept alive from here. The scratch objects and exitProgram keep their values.
    engine.reset();
    lastCreatedActor.reset();
    lastCreatedJoint = lang::Value();
    lastCreatedRegion.reset();
    lastCreatedTerrainRegion = lang::Value();
    mpx = mpy = mrx = mry = 0;
    imageApiAutoscale = true;
}

void Script::registerClass()
{
    // The builder is a named variable because the rows come from this chain and from the family
    // functions below, which all add to the same class entry by reference.
    lang::ClassBuilder<Script> builder("com.zorvane.behavior.Script");
    // The wrapper property locks the weak link on reading, so scripts get the behaviour itself, or
    // none once it is gone.
    builder.constructor<>()
        ZV_FIELD(Script, checkProperties)
        ZV_FIELD(Script, scriptInit)
        .property<lang::ObjectPtr>("wrapper", [](Script& s) { return s.wrapper.lock(); })
        ZV_METHOD(Script, forwardMessage)
        ZV_METHOD(Script, init)
        ZV_METHOD(Script, disableThisBehavior)
        .operation("toInternalName",
                   [](Script& s, const lang::Args& a) { return lang::Value(s.toInternalName(a.empty() ? "" : a[0].toString())); })
        ZV_METHOD(Script, clearListeners)
        ZV_METHOD(Script, addListener)
        ZV_METHOD(Script, addWhenCreatedListener)
        ZV_METHOD(Script, addWhenKilledListener)
        ZV_METHOD(Script, addWhenUpdatedListener)
        ZV_METHOD(Script, addWhenDrawingListener)
        ZV_METHOD(Script, addActorEntersRegionListener)
        ZV_METHOD(Script, addActorExitsRegionListener)
        ZV_METHOD(Script, addActorPositionListener)
        ZV_METHOD(Script, addActorTypeGroupPositionListener)
        ZV_METHOD(Script, addSwipeListener)
        ZV_METHOD(Script, addMultiTouchStartListener)
        ZV_METHOD(Script, addMultiTouchMoveListener)
        ZV_METHOD(Script, addMultiTouchEndListener)
        ZV_METHOD(Script, addKeyStateListener)
        ZV_METHOD(Script, addAnyKeyPressedListener)
        ZV_METHOD(Script, addAnyKeyReleasedListener)
        ZV_METHOD(Script, addAnyGamepadPressedListener)
        ZV_METHOD(Script, addAnyGamepadReleasedListener)
        ZV_METHOD(Script, addMousePressedListener)
        ZV_METHOD(Script, addMouseReleasedListener)
        ZV_METHOD(Script, addMouseMovedListener)
        ZV_METHOD(Script, addMouseDraggedListener)
        ZV_METHOD(Script, addMouseOverActorListener)
        ZV_METHOD(Script, addCollisionListener)
        ZV_METHOD(Script, addSceneCollisionListener)
        ZV_METHOD(Script, addWhenTypeGroupCreatedListener)
        ZV_METHOD(Script, addWhenTypeGroupKilledListener)
        ZV_METHOD(Script, addSoundListener)
        ZV_METHOD(Script, addFocusChangeListener)
        ZV_METHOD(Script, addPauseListener)
        ZV_METHOD(Script, addFullscreenListener)
        ZV_METHOD(Script, addGameScaleListener)
        ZV_METHOD(Script, addScreenSizeListener)
        ZV_METHOD(Script, addPropertyChangeListener)
        ZV_METHOD(Script, propertyChanged)
        ZV_METHOD(Script, addMobileKeyboardListener)
        ZV_METHOD(Script, addMobileAdListener)
        ZV_METHOD(Script, addGameCenterListener);
    // The script API, one family at a time.
    registerMessagingMembers(builder);
    // A new API operation gets its row in its family's function; a new family needs its own call
    // in this sequence.
    registerTimingMembers(builder);
    registerSceneMembers(builder);
    registerTransitionMembers(builder);
    registerActorMembers(builder);
    registerTileMembers(builder);
    registerScreenMembers(builder);
    registerSoundApi(builder);
    registerBackgroundApi(builder);
    registerImageApi(builder);
    registerFilterApi(builder);
    registerSaveApi(builder);
    registerGameApi(builder);
    registerWebApi(builder);
    registerDeviceApi(builder);
    registerPixelApi(builder);
}

} // namespace zorvane::behavior
