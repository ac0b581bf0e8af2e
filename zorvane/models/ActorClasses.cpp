/*
 * Publishes actors, regions, terrain and their tween and bitmap parts to the class registry, under
 * the names by which they are looked up. Each entry pairs a name with a field, a member function
 * or a small function that takes the object and a list of loosely typed values. The argument
 * helpers turn those values into numbers, flags, text or objects, fill in defaults for those left
 * out, and keep numbers within what the physics body can hold. registerActorClasses runs the three
 * registration steps, and Actor must come before the regions that name it as their base.
 */
#include "zorvane/models/ActorClasses.h"

#include "zorvane/graphics/BitmapTweenProperties.h"
#include "zorvane/graphics/BitmapWrapper.h"
#include "zorvane/lang/Arguments.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/lang/Numbers.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/lang/ValueConvert.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/Region.h"
#include "zorvane/models/Terrain.h"
#include "zorvane/models/actor/ActorTweenProperties.h"
#include "zorvane/models/actor/Group.h"
#include "zorvane/models/scene/Layer.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <string>
#include <type_traits>
#include <utility>

namespace zorvane::models {

namespace {

using lang::Args;
using lang::Value;

// A null argument counts as left out, so callers can skip one in the middle and still pass a later
// one; the helpers then use their default.
bool given(const Args& a, size_t i) { return i < a.size() && !a[i].isNull(); }
// A number that is not finite is refused: the call is traced and does nothing.
double num(const Args& a, size_t i, double otherwise = 0) { return given(a, i) ? lang::finiteArgument(a[i], i) : otherwise; }
// Left out, it is 0; there is no parameter for another default, unlike in num and reach.
int32_t integer(const Args& a, size_t i) { return given(a, i) ? lang::integerArgument(a[i], i) : 0; }
// A position, size, speed, force or scale for the actor and its body: also refused beyond the
// world's reach, where the body's single-precision arithmetic would overflow.
double reach(const Args& a, size_t i, double otherwise = 0)
{
    return given(a, i) ? lang::argumentWithin(a[i], i) : otherwise;
}
// An angle in degrees, or in radians when `inRadians`: turned back by whole turns, so that no
// angle however large overflows the body's single-precision angle.
double angle(const Args& a, size_t i, bool inRadians = false)
{
    const double value = num(a, i);
    // fmod keeps the sign and drops whole turns: 7 radians becomes about 0.717, and -7 becomes
    // about -0.717.
    return inRadians ? std::fmod(value, 2 * std::numbers::pi) : lang::wrapDegrees(value);
}

// A member of the actor whose parameters are all numbers of that kind, called by name.
template <class... P, size_t... I>
std::function<Value(Actor&, const Args&)> withinReach(void (Actor::*fn)(P...), std::index_sequence<I...>)
{
    // Each argument goes through reach, which yields a double. A member with a flag or an integer
    // among its parameters fails to compile here and needs its own lambda.
    static_assert((std::is_same_v<P, double> && ...));
    // The indices expand beside the parameters, so argument 0 feeds the first parameter, and so
    // on. A call with too few arguments passes 0 for the rest.
    return [fn](Actor& self, const Args& a) {
        (self.*fn)(reach(a, I)...);
        // The member's result, if it has one, is dropped and the caller gets null.
        return Value();
    };
}
template <class... P>
std::function<Value(Actor&, const Args&)> withinReach(void (Actor::*fn)(P...))
{
    // Makes the indices 0, 1 and so on from the parameter list, so registrations need to name only
    // the member.
    return withinReach(fn, std::index_sequence_for<P...>{});
}
// Each caller states its own default, because the same flag position means true for some
// operations and false for others.
bool flag(const Args& a, size_t i, bool otherwise) { return given(a, i) ? a[i].asBool() : otherwise; }
// Text left out becomes an empty string, so the members called with it do not see a null.
std::string text(const Args& a, size_t i) { return given(a, i) ? lang::textArgument(a[i]) : std::string(); }
// Another actor given by a script; anything else counts as none.
ActorPtr actorArg(const Args& a, size_t i) { return i < a.size() ? a[i].as<Actor>() : nullptr; }
utils::motion::EasingPtr easing(const Args& a, size_t i)
{
    // Without an easing the tween is given a null pointer, and the choice of curve is left to it.
    return i < a.size() ? a[i].as<utils::motion::EasingFunction>() : nullptr;
}

// The physics library stops the program on a shape of next to no area, and single-precision
// metres lose a pixel-sized shape far from its body: an extra shape must lie within 100,000
// pixels of its actor and measure a pixel or more (and no more than that reach).
bool shapeFits(const char* operation, std::initializer_list<double> offsets, std::initializer_list<double> sizes)
{
    // Both limits are inclusive: an offset of exactly 100000 passes, and so does a size of exactly
    // 1.
    constexpr double nearby = 100000;
    bool fits = true;
    // The distance is judged on each axis alone, so an offset of 90000 in both x and y is still
    // accepted.
    for (double at : offsets) fits = fits && std::abs(at) <= nearby;
    // Written so that NaN fails: any comparison with it is false, which leaves fits false. Zero
    // and negative sizes fail the lower limit.
    for (double size : sizes) fits = fits && size >= 1 && size <= nearby;
    // One message covers the whole call, however many of its values are out of range; the
    // operation's name tells which call it was.
    if (!fits) lang::traceWarning(std::string(operation) + " refused: no shape of a pixel or more within reach of the actor");
    return fits;
}

// An operation calling a member (const or not) with its arguments converted the way .method
// converts them.
template <class T, class R, class C, class... P, size_t... I>
std::function<Value(T&, const Args&)> callWith(R (C::*fn)(P...) const, std::index_sequence<I...>)
{
    return [fn](T& self, const Args& a) {
        // Stands in for arguments that were not passed. It is static because the lambda below
        // returns a reference to it, which must outlive the expression using it.
        static const Value none;
        // Reads past the end of the list yield null instead of going out of bounds, so
        // ValueConvert decides what a missing argument becomes.
        auto at = [&](size_t i) -> const Value& { return i < a.size() ? a[i] : none; };
        // A void result cannot be passed to ValueConvert, so the two cases need separate branches;
        // if constexpr compiles just the one that fits the member.
        if constexpr (std::is_void_v<R>) {
            (self.*fn)(lang::ValueConvert<std::decay_t<P>>::from(at(I))...);
            return Value();
        } else {
            // Parameter and result types are stripped of const and reference first, so a member
            // taking a const std::string& uses the converter for std::string.
            return lang::ValueConvert<std::decay_t<R>>::to((self.*fn)(lang::ValueConvert<std::decay_t<P>>::from(at(I))...));
        }
    };
}

// T is the registered class and has to be written out, while C is deduced as the class that
// declares the member. That lets a member inherited from a base be registered on a derived class.
template <class T, class R, class C, class... P>
std::function<Value(T&, const Args&)> call(R (C::*fn)(P...) const)
{
    // The parameter type takes const members. Members that can change the actor, even a query such
    // as isMouseOver, which may refresh the collision corner, are registered through method or a
    // lambda instead.
    return callWith<T>(fn, std::index_sequence_for<P...>{});
}

// Chooses a route for each Actor member by its arguments. Members taking only positions, speeds,
// forces and the like go through withinReach; those mixing numbers with flags or objects have a
// lambda that converts each argument by position; const queries use call. The lambdas written as a
// call, a comma and Value() run a member for its effect and then return null.
void registerActor()
{
    using B = lang::ClassBuilder<Actor>;
    // The name is also the key by which registerRegions refers to this class as a base, so the two
    // must be spelled alike.
    B("com.zorvane.models.Actor")
        .field("ID", &Actor::ID)
        .field("groupID", &Actor::groupID)
        .field("typeID", &Actor::typeID)
        .field("recycled", &Actor::recycled)
        .field("paused", &Actor::paused)
        .field("isRegion", &Actor::isRegion)
        .field("isTerrainRegion", &Actor::isTerrainRegion)
        .field("destroyed", &Actor::destroyed)
        .field("dead", &Actor::dead)
        .field("dying", &Actor::dying)
        .field("physicsMode", &Actor::physicsMode)
        .field("realX", &Actor::realX)
        .field("realY", &Actor::realY)
        .field("realAngle", &Actor::realAngle)
        .field("realScaleX", &Actor::realScaleX)
        .field("realScaleY", &Actor::realScaleY)
        .field("colX", &Actor::colX)
        .field("colY", &Actor::colY)
        .field("xSpeed", &Actor::xSpeed)
        .field("ySpeed", &Actor::ySpeed)
        .field("rSpeed", &Actor::rSpeed)
        .field("cacheWidth", &Actor::cacheWidth)
        .field("cacheHeight", &Actor::cacheHeight)
        .field("collidable", &Actor::collidable)
        .field("continuousCollision", &Actor::continuousCollision)
        .field("alwaysSimulate", &Actor::alwaysSimulate)
        .field("currAnimationName", &Actor::currAnimationName)
        .field("whenCreated", &Actor::whenCreated)
        .field("whenUpdated", &Actor::whenUpdated)
        .field("whenDrawing", &Actor::whenDrawing)
        .field("whenKilled", &Actor::whenKilled)
        .field("whenMousedOver", &Actor::whenMousedOver)
        .field("whenPositionStateChanged", &Actor::whenPositionStateChanged)
        .field("whenCollided", &Actor::whenCollided)
        .operation("getID", call<Actor>(&Actor::getID))
        .operation("getName", call<Actor>(&Actor::getName))
        .operation("getGroupID", call<Actor>(&Actor::getGroupID))
        .operation("getGroup", call<Actor>(&Actor::getGroup))
        .operation("getType", call<Actor>(&Actor::getType))
        .operation("getLayerID", call<Actor>(&Actor::getLayerID))
        .operation("getLayerName", call<Actor>(&Actor::getLayerName))
        .operation("getLayerOrder", call<Actor>(&Actor::getLayerOrder))
        .operation("getX", [](Actor& s, const Args& a) { return Value(s.getX(flag(a, 0, true))); })
        .operation("getY", [](Actor& s, const Args& a) { return Value(s.getY(flag(a, 0, true))); })
        .operation("getXCenter", call<Actor>(&Actor::getXCenter))
        .operation("getYCenter", call<Actor>(&Actor::getYCenter))
        .operation("getScreenX", call<Actor>(&Actor::getScreenX))
        .operation("getScreenY", call<Actor>(&Actor::getScreenY))
        .operation("setX", [](Actor& s, const Args& a) { return s.setX(reach(a, 0), flag(a, 1, false), flag(a, 2, false)), Value(); })
        .operation("setY", [](Actor& s, const Args& a) { return s.setY(reach(a, 0), flag(a, 1, false), flag(a, 2, false)), Value(); })
        .operation("setXY", [](Actor& s, const Args& a) {
            // Only the two coordinates go through reach. The flags that follow are false when left
            // out, as in setX and setY, so the short form of all three behaves alike.
            return s.setXY(reach(a, 0), reach(a, 1), flag(a, 2, false), flag(a, 3, false)), Value();
        })
        .operation("setXCenter", withinReach(&Actor::setXCenter))
        .operation("setYCenter", withinReach(&Actor::setYCenter))
        .operation("setScreenX", withinReach(&Actor::setScreenX))
        .operation("setScreenY", withinReach(&Actor::setScreenY))
        .operation("setLocation", withinReach(&Actor::setLocation))
        .operation("follow", [](Actor& s, const Args& a) { return s.follow(actorArg(a, 0)), Value(); })
        .operation("followWithOffset", [](Actor& s, const Args& a) {
            // The offsets are whole numbers, 0 when left out. An argument that is not an actor
            // reaches the member as a null pointer, as in follow.
            return s.followWithOffset(actorArg(a, 0), integer(a, 1), integer(a, 2)), Value();
        })
        .operation("setOriginPoint", [](Actor& s, const Args& a) {
            // The origin is given in whole numbers, and a call without arguments sets it to 0, 0.
            return s.setOriginPoint(integer(a, 0), integer(a, 1)), Value();
        })
        .operation("getXVelocity", call<Actor>(&Actor::getXVelocity))
        .operation("getYVelocity", call<Actor>(&Actor::getYVelocity))
        .operation("setXVelocity", withinReach(&Actor::setXVelocity))
        .operation("setYVelocity", withinReach(&Actor::setYVelocity))
        .operation("setVelocity", withinReach(&Actor::setVelocity))
        .operation("accelerateX", withinReach(&Actor::accelerateX))
        .operation("accelerateY", withinReach(&Actor::accelerateY))
        .operation("accelerate", withinReach(&Actor::accelerate))
        .operation("getAngle", call<Actor>(&Actor::getAngle))
        .operation("getAngleInDegrees", call<Actor>(&Actor::getAngleInDegrees))
        .operation("setAngle", [](Actor& s, const Args& a) {
            // Read before the angle, because the unit decides how whole turns are taken off.
            // Radians are assumed when the flag is left out.
            const bool inRadians = flag(a, 1, true);
            // The same flag goes to both calls. If they disagreed, an angle trimmed as degrees
            // would be applied as radians.
            return s.setAngle(angle(a, 0, inRadians), inRadians), Value();
        })
        .operation("rotate", [](Actor& s, const Args& a) {
            const bool inRadians = flag(a, 1, true);
            // Whole turns are taken off the amount to turn by: three times pi radians is applied
            // as pi, which leaves the actor facing the same way.
            return s.rotate(angle(a, 0, inRadians), inRadians), Value();
        })
        .operation("getAngularVelocity", call<Actor>(&Actor::getAngularVelocity))
        .operation("setAngularVelocity", withinReach(&Actor::setAngularVelocity))
        .operation("changeAngularVelocity", withinReach(&Actor::changeAngularVelocity))
        .operation("push", withinReach(&Actor::push))
        .operation("pushInDirection", withinReach(&Actor::pushInDirection))
        .operation("applyImpulse", withinReach(&Actor::applyImpulse))
        .operation("applyImpulseInDirection", withinReach(&Actor::applyImpulseInDirection))
        .operation("applyTorque", withinReach(&Actor::applyTorque))
        .operation("getPhysicsWidth", call<Actor>(&Actor::getPhysicsWidth))
        .operation("getPhysicsHeight", call<Actor>(&Actor::getPhysicsHeight))
        .method("enableRotation", &Actor::enableRotation)
        .method("disableRotation", &Actor::disableRotation)
        .method("setIgnoreGravity", &Actor::setIgnoreGravity)
        .operation("ignoresGravity", call<Actor>(&Actor::ignoresGravity))
        .operation("getFriction", call<Actor>(&Actor::getFriction))
        .operation("getBounciness", call<Actor>(&Actor::getBounciness))
        .operation("setFriction", withinReach(&Actor::setFriction))
        .operation("setBounciness", withinReach(&Actor::setBounciness))
        .operation("getMass", call<Actor>(&Actor::getMass))
        .operation("getAngularMass", call<Actor>(&Actor::getAngularMass))
        .operation("setMass", withinReach(&Actor::setMass))
        .operation("setAngularMass", withinReach(&Actor::setAngularMass))
        .operation("getLinearDamping", call<Actor>(&Actor::getLinearDamping))
        .operation("getAngularDamping", call<Actor>(&Actor::getAngularDamping))
        .operation("setLinearDamping", withinReach(&Actor::setLinearDamping))
        .operation("setAngularDamping", withinReach(&Actor::setAngularDamping))
        .method("setAnimation", &Actor::setAnimation)
        .operation("getAnimation", call<Actor>(&Actor::getAnimation))
        .operation("switchAnimation", [](Actor& s, const Args& a) { return s.switchAnimation(text(a, 0), flag(a, 1, false)), Value(); })
        .method("switchToDefaultAnimation", &Actor::switchToDefaultAnimation)
        .method("setCurrentFrame", &Actor::setCurrentFrame)
        .operation("getCurrentFrame", call<Actor>(&Actor::getCurrentFrame))
        .operation("getNumFrames", call<Actor>(&Actor::getNumFrames))
        .operation("isAnimationPlaying", call<Actor>(&Actor::isAnimationPlaying))
        .method("die", &Actor::die)
        .operation("isDying", call<Actor>(&Actor::isDying))
        .operation("isAlive", call<Actor>(&Actor::isAlive))
        .method("killSelfAfterLeavingScreen", &Actor::killSelfAfterLeavingScreen)
        .operation("getLastCollidedActor", call<Actor>(&Actor::getLastCollidedActor))
        .method("cancelTweens", &Actor::cancelTweens)
        .operation("toString", call<Actor>(&Actor::toString))
        .operation("isOnScreen", call<Actor>(&Actor::isOnScreen))
        .operation("isInScene", call<Actor>(&Actor::isInScene))
        .method("bringToFront", &Actor::bringToFront)
        .method("sendToBack", &Actor::sendToBack)
        .method("bringForward", &Actor::bringForward)
        .method("sendBackward", &Actor::sendBackward)
        .operation("moveToLayer", [](Actor& s, const Args& a) {
            // A missing or null argument is passed on as no layer, without reading a[0] when the
            // list is empty.
            return s.moveToLayer(given(a, 0) ? a[0].as<scene::Layer>() : nullptr), Value();
        })
        .method("anchorToScreen", &Actor::anchorToScreen)
        .method("unanchorFromScreen", &Actor::unanchorFromScreen)
        .operation("isAnchoredToScreen", call<Actor>(&Actor::isAnchoredToScreen))
        .method("moveToTop", &Actor::moveToTop)
        .method("moveToBottom", &Actor::moveToBottom)
        .method("moveUp", &Actor::moveUp)
        .method("moveDown", &Actor::moveDown)
        .operation("getZIndex", call<Actor>(&Actor::getZIndex))
        .method("setZIndex", &Actor::setZIndex)
        .method("enableActorDrawing", &Actor::enableActorDrawing)
        .method("disableActorDrawing", &Actor::disableActorDrawing)
        .operation("drawsImage", call<Actor>(&Actor::drawsImage))
        .method("clearFilters", &Actor::clearFilters)
        .method("resetBlendMode", &Actor::resetBlendMode)
        .method("enableSmoothMotion", &Actor::enableSmoothMotion)
        .operation("isPausable", call<Actor>(&Actor::isPausable))
        .method("pause", &Actor::pause)
        .method("unpause", &Actor::unpause)
        .method("isMouseOver", &Actor::isMouseOver)
        .method("isMouseHover", &Actor::isMouseHover)
        .method("isMouseDown", &Actor::isMouseDown)
        .method("isMousePressed", &Actor::isMousePressed)
        .method("isMouseReleased", &Actor::isMouseReleased)
        .operation("moveTo", [](Actor& s, const Args& a) { return s.moveTo(reach(a, 0), reach(a, 1), num(a, 2, 1), easing(a, 3)), Value(); })
        .operation("moveBy", [](Actor& s, const Args& a) { return s.moveBy(reach(a, 0), reach(a, 1), num(a, 2, 1), easing(a, 3)), Value(); })
        .operation("growTo", [](Actor& s, const Args& a) {
            // Scales left out count as 1, the natural size, so a call without arguments brings the
            // actor back to it. The duration defaults to one second, as in the other tween
            // operations here.
            return s.growTo(reach(a, 0, 1), reach(a, 1, 1), num(a, 2, 1), easing(a, 3)), Value();
        })
        .operation("spinTo", [](Actor& s, const Args& a) { return s.spinTo(angle(a, 0), num(a, 1, 1), easing(a, 2)), Value(); })
        .operation("spinBy", [](Actor& s, const Args& a) { return s.spinBy(angle(a, 0), num(a, 1, 1), easing(a, 2)), Value(); })
        .operation("fadeTo", [](Actor& s, const Args& a) { return s.fadeTo(num(a, 0), num(a, 1, 1), easing(a, 2)), Value(); })
        .method("enableAllBehaviors", &Actor::enableAllBehaviors)
        .method("hasBehavior", &Actor::hasBehavior)
        .method("enableBehavior", &Actor::enableBehavior)
        .method("disableBehavior", &Actor::disableBehavior)
        .method("isBehaviorEnabled", &Actor::isBehaviorEnabled)
        .operation("getValue", [](Actor& s, const Args& a) { return s.getValue(text(a, 0), text(a, 1)); })
        .operation("setValue", [](Actor& s, const Args& a) { return s.setValue(text(a, 0), text(a, 1), given(a, 2) ? a[2] : Value()), Value(); })
        .operation("shout", [](Actor& s, const Args& a) {
            // The second argument holds the message's own arguments as a list. Anything else
            // there, including a single bare value, is replaced by an empty list.
            return s.shout(text(a, 0), given(a, 1) && a[1].list() ? *a[1].list() : Args{});
        })
        .operation("say", [](Actor& s, const Args& a) {
            // As in shout, but with two texts first, so the list of arguments is the third entry.
            return s.say(text(a, 0), text(a, 1), given(a, 2) && a[2].list() ? *a[2].list() : Args{});
        })
        .operation("setActorValue", [](Actor& s, const Args& a) { return s.setActorValue(text(a, 0), given(a, 1) ? a[1] : Value()), Value(); })
        .operation("getActorValue", [](Actor& s, const Args& a) { return s.getActorValue(text(a, 0)); })
        .operation("hasActorValue", [](Actor& s, const Args& a) { return s.hasActorValue(text(a, 0)); })
        .operation("makeAlwaysSimulate", [](Actor& s, const Args& a) { return s.makeAlwaysSimulate(flag(a, 0, true)), Value(); })
        .operation("makeSometimesSimulate", [](Actor& s, const Args& a) { return s.makeSometimesSimulate(flag(a, 0, true)), Value(); })
        .operation("alwaysSimulates", call<Actor>(&Actor::alwaysSimulates))
        .operation("addRectangularShape", [](Actor& s, const Args& a) {
            // Each value is converted once, before the check, so shapeFits judges the very numbers
            // that are later used to build the shape.
            const double x = reach(a, 0), y = reach(a, 1), w = reach(a, 2), h = reach(a, 3);
            // The position may be negative, but width and height must each be at least one pixel:
            // a 10 by 0.5 rectangle is refused.
            if (shapeFits("addRectangularShape", {x, y}, {w, h})) s.addRectangularShape(x, y, w, h);
            // The result is null whether the shape was added or refused; only the trace tells the
            // two apart.
            return Value();
        })
        .operation("addCircularShape", [](Actor& s, const Args& a) {
            const double x = reach(a, 0), y = reach(a, 1), radius = reach(a, 2);
            // The limit applies to the radius, not the diameter, so a circle of radius 0.5 is
            // refused although it is one pixel across.
            if (shapeFits("addCircularShape", {x, y}, {radius})) s.addCircularShape(x, y, radius);
            return Value();
        })
        .operation("moveActorBy", [](Actor& s, const Args& a) {
            // The first flag defaults to true and the second to false. moveActorTo and
            // moveActorTowards use the same defaults, so the three must change together to stay
            // alike.
            return s.moveActorBy(reach(a, 0), reach(a, 1), flag(a, 2, true), flag(a, 3, false)), Value();
        })
        .operation("moveActorTo", [](Actor& s, const Args& a) {
            return s.moveActorTo(reach(a, 0), reach(a, 1), flag(a, 2, true), flag(a, 3, false)), Value();
        })
        .operation("moveActorTowards", [](Actor& s, const Args& a) {
            // Takes a third number, so the flags sit one place later than in moveActorBy and
            // moveActorTo, at 3 and 4.
            return s.moveActorTowards(reach(a, 0), reach(a, 1), reach(a, 2), flag(a, 3, true), flag(a, 4, false)), Value();
        });
}

// Adds the two resizable kinds of actor. Both repeat the size fields and resizing methods, since
// their shared base here is Actor, which has none of these.
void registerRegions()
{
    // The second name is the base class, so only what Region adds to Actor is listed below.
    lang::ClassBuilder<Region>("com.zorvane.models.Region", "com.zorvane.models.Actor")
        .field("regionWidth", &Region::regionWidth)
        .field("regionHeight", &Region::regionHeight)
        .field("whenActorEntered", &Region::whenActorEntered)
        .field("whenActorExited", &Region::whenActorExited)
        .method("setRegionSize", &Region::setRegionSize)
        .method("resetSize", &Region::resetSize)
        .method("setRegionDiameter", &Region::setRegionDiameter)
        .operation("containsActor", [](Region& r, const Args& a) {
            // The actor is tested before it is dereferenced, so an argument that is missing or not
            // an actor gives false.
            auto actor = actorArg(a, 0);
            return Value(actor && r.containsActor(*actor));
        });
    // Has the same resizing members as Region, but no enter and exit events and no containsActor;
    // in their place it offers its fill colour.
    lang::ClassBuilder<Terrain>("com.zorvane.models.Terrain", "com.zorvane.models.Actor")
        .field("regionWidth", &Terrain::regionWidth)
        .field("regionHeight", &Terrain::regionHeight)
        .method("setRegionSize", &Terrain::setRegionSize)
        .method("resetSize", &Terrain::resetSize)
        .method("setRegionDiameter", &Terrain::setRegionDiameter)
        .operation("getFillColor", call<Terrain>(&Terrain::getFillColor));
}

// Registers the objects that can be reached from an actor but are not actors themselves. None of
// them names a base, so their order among themselves does not matter.
void registerParts()
{
    // ID and sID are both exposed as separate fields, so renaming either one breaks the lookups
    // that use it.
    lang::ClassBuilder<actor::Group>("com.zorvane.models.actor.Group")
        .field("name", &actor::Group::name)
        .field("ID", &actor::Group::ID)
        .field("sID", &actor::Group::sID)
        .operation("toString", call<actor::Group>(&actor::Group::toString));
    // The channels that Actor's tween calls drive: moveTo and moveBy use xy, spinTo and spinBy use
    // angle, fadeTo uses alpha and growTo uses realScaleXY. The pause and unpause here stop and
    // restart the channels alone, while those of Actor also cover script tweens and the body.
    lang::ClassBuilder<actor::ActorTweenProperties>("com.zorvane.models.actor.ActorTweenProperties")
        .field("xy", &actor::ActorTweenProperties::xy)
        .field("angle", &actor::ActorTweenProperties::angle)
        .field("alpha", &actor::ActorTweenProperties::alpha)
        .field("realScaleXY", &actor::ActorTweenProperties::realScaleXY)
        .method("pause", &actor::ActorTweenProperties::pause)
        .method("unpause", &actor::ActorTweenProperties::unpause)
        .method("cancel", &actor::ActorTweenProperties::cancel);
    // The position and smoothing are properties, not fields, so that reading or writing them runs
    // the wrapper's get and set functions. offsetX and offsetY are plain fields, and writing them
    // runs no such code.
    lang::ClassBuilder<graphics::BitmapWrapper>("com.zorvane.graphics.BitmapWrapper")
        .property<double>("imgX", [](graphics::BitmapWrapper& b) { return b.get_imgX(); },
                          [](graphics::BitmapWrapper& b, double v) { b.set_imgX(v); })
        .property<double>("imgY", [](graphics::BitmapWrapper& b) { return b.get_imgY(); },
                          [](graphics::BitmapWrapper& b, double v) { b.set_imgY(v); })
        .property<bool>("smoothing", [](graphics::BitmapWrapper& b) { return b.get_smoothing(); },
                        [](graphics::BitmapWrapper& b, bool v) { b.set_smoothing(v); })
        .field("offsetX", &graphics::BitmapWrapper::offsetX)
        .field("offsetY", &graphics::BitmapWrapper::offsetY)
        .method("setOrigin", &graphics::BitmapWrapper::setOrigin)
        .method("updatePosition", &graphics::BitmapWrapper::updatePosition)
        .method("updateScale", &graphics::BitmapWrapper::updateScale)
        .method("get_tweenProps", &graphics::BitmapWrapper::get_tweenProps);
    // Matches the actor's tween class except for the scale channel, which is called scaleXY here
    // and realScaleXY there.
    lang::ClassBuilder<graphics::BitmapTweenProperties>("com.zorvane.graphics.BitmapTweenProperties")
        .field("xy", &graphics::BitmapTweenProperties::xy)
        .field("angle", &graphics::BitmapTweenProperties::angle)
        .field("alpha", &graphics::BitmapTweenProperties::alpha)
        .field("scaleXY", &graphics::BitmapTweenProperties::scaleXY)
        .method("pause", &graphics::BitmapTweenProperties::pause)
        .method("unpause", &graphics::BitmapTweenProperties::unpause)
        .method("cancel", &graphics::BitmapTweenProperties::cancel);
}

} // namespace

// The one function here that is visible outside this file; the three steps it runs sit in the
// unnamed namespace.
void registerActorClasses()
{
    // Bases before the classes derived from them.
    registerActor();
    // Region and Terrain both give com.zorvane.models.Actor as their base, so this step follows
    // registerActor.
    registerRegions();
    registerParts();
}

} // namespace zorvane::models
