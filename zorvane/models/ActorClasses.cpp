#include "zorvane/models/ActorClasses.h"

#include "zorvane/graphics/BitmapTweenProperties.h"
#include "zorvane/graphics/BitmapWrapper.h"
#include "zorvane/lang/Arguments.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/lang/ValueConvert.h"

#include <functional>
#include <utility>
#include "zorvane/models/Actor.h"
#include "zorvane/models/Region.h"
#include "zorvane/models/Terrain.h"
#include "zorvane/models/actor/ActorTweenProperties.h"
#include "zorvane/models/actor/Group.h"
#include "zorvane/models/scene/Layer.h"

namespace zorvane::models {

namespace {

using lang::Args;
using lang::Value;

bool given(const Args& a, size_t i) { return i < a.size() && !a[i].isNull(); }
// A number that is not finite is refused: the call is traced and does nothing.
double num(const Args& a, size_t i, double otherwise = 0) { return given(a, i) ? lang::finiteArgument(a[i], i) : otherwise; }
int32_t integer(const Args& a, size_t i) { return given(a, i) ? lang::integerArgument(a[i], i) : 0; }
bool flag(const Args& a, size_t i, bool otherwise) { return given(a, i) ? a[i].asBool() : otherwise; }
std::string text(const Args& a, size_t i) { return given(a, i) ? lang::textArgument(a[i]) : std::string(); }
// Another actor given by a script; anything else counts as none.
ActorPtr actorArg(const Args& a, size_t i) { return i < a.size() ? a[i].as<Actor>() : nullptr; }
utils::motion::EasingPtr easing(const Args& a, size_t i)
{
    return i < a.size() ? a[i].as<utils::motion::EasingFunction>() : nullptr;
}


// An operation calling a member (const or not) with its arguments converted the way .method
// converts them.
template <class T, class R, class C, class... P, size_t... I>
std::function<Value(T&, const Args&)> callWith(R (C::*fn)(P...) const, std::index_sequence<I...>)
{
    return [fn](T& self, const Args& a) {
        static const Value none;
        auto at = [&](size_t i) -> const Value& { return i < a.size() ? a[i] : none; };
        if constexpr (std::is_void_v<R>) {
            (self.*fn)(lang::ValueConvert<std::decay_t<P>>::from(at(I))...);
            return Value();
        } else {
            return lang::ValueConvert<std::decay_t<R>>::to((self.*fn)(lang::ValueConvert<std::decay_t<P>>::from(at(I))...));
        }
    };
}

template <class T, class R, class C, class... P>
std::function<Value(T&, const Args&)> call(R (C::*fn)(P...) const)
{
    return callWith<T>(fn, std::index_sequence_for<P...>{});
}

void registerActor()
{
    using B = lang::ClassBuilder<Actor>;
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
        .operation("setX", [](Actor& s, const Args& a) { return s.setX(num(a, 0), flag(a, 1, false), flag(a, 2, false)), Value(); })
        .operation("setY", [](Actor& s, const Args& a) { return s.setY(num(a, 0), flag(a, 1, false), flag(a, 2, false)), Value(); })
        .operation("setXY", [](Actor& s, const Args& a) {
            return s.setXY(num(a, 0), num(a, 1), flag(a, 2, false), flag(a, 3, false)), Value();
        })
        .method("setXCenter", &Actor::setXCenter)
        .method("setYCenter", &Actor::setYCenter)
        .method("setScreenX", &Actor::setScreenX)
        .method("setScreenY", &Actor::setScreenY)
        .method("setLocation", &Actor::setLocation)
        .operation("follow", [](Actor& s, const Args& a) { return s.follow(actorArg(a, 0)), Value(); })
        .operation("followWithOffset", [](Actor& s, const Args& a) {
            return s.followWithOffset(actorArg(a, 0), integer(a, 1), integer(a, 2)), Value();
        })
        .operation("setOriginPoint", [](Actor& s, const Args& a) {
            return s.setOriginPoint(integer(a, 0), integer(a, 1)), Value();
        })
        .operation("getXVelocity", call<Actor>(&Actor::getXVelocity))
        .operation("getYVelocity", call<Actor>(&Actor::getYVelocity))
        .method("setXVelocity", &Actor::setXVelocity)
        .method("setYVelocity", &Actor::setYVelocity)
        .method("setVelocity", &Actor::setVelocity)
        .method("accelerateX", &Actor::accelerateX)
        .method("accelerateY", &Actor::accelerateY)
        .method("accelerate", &Actor::accelerate)
        .operation("getAngle", call<Actor>(&Actor::getAngle))
        .operation("getAngleInDegrees", call<Actor>(&Actor::getAngleInDegrees))
        .operation("setAngle", [](Actor& s, const Args& a) { return s.setAngle(num(a, 0), flag(a, 1, true)), Value(); })
        .operation("rotate", [](Actor& s, const Args& a) { return s.rotate(num(a, 0), flag(a, 1, true)), Value(); })
        .operation("getAngularVelocity", call<Actor>(&Actor::getAngularVelocity))
        .method("setAngularVelocity", &Actor::setAngularVelocity)
        .method("changeAngularVelocity", &Actor::changeAngularVelocity)
        .method("push", &Actor::push)
        .method("pushInDirection", &Actor::pushInDirection)
        .method("applyImpulse", &Actor::applyImpulse)
        .method("applyImpulseInDirection", &Actor::applyImpulseInDirection)
        .method("applyTorque", &Actor::applyTorque)
        .operation("getPhysicsWidth", call<Actor>(&Actor::getPhysicsWidth))
        .operation("getPhysicsHeight", call<Actor>(&Actor::getPhysicsHeight))
        .method("enableRotation", &Actor::enableRotation)
        .method("disableRotation", &Actor::disableRotation)
        .method("setIgnoreGravity", &Actor::setIgnoreGravity)
        .operation("ignoresGravity", call<Actor>(&Actor::ignoresGravity))
        .operation("getFriction", call<Actor>(&Actor::getFriction))
        .operation("getBounciness", call<Actor>(&Actor::getBounciness))
        .method("setFriction", &Actor::setFriction)
        .method("setBounciness", &Actor::setBounciness)
        .operation("getMass", call<Actor>(&Actor::getMass))
        .operation("getAngularMass", call<Actor>(&Actor::getAngularMass))
        .method("setMass", &Actor::setMass)
        .method("setAngularMass", &Actor::setAngularMass)
        .operation("getLinearDamping", call<Actor>(&Actor::getLinearDamping))
        .operation("getAngularDamping", call<Actor>(&Actor::getAngularDamping))
        .method("setLinearDamping", &Actor::setLinearDamping)
        .method("setAngularDamping", &Actor::setAngularDamping)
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
        .operation("moveTo", [](Actor& s, const Args& a) { return s.moveTo(num(a, 0), num(a, 1), num(a, 2, 1), easing(a, 3)), Value(); })
        .operation("moveBy", [](Actor& s, const Args& a) { return s.moveBy(num(a, 0), num(a, 1), num(a, 2, 1), easing(a, 3)), Value(); })
        .operation("growTo", [](Actor& s, const Args& a) {
            return s.growTo(num(a, 0, 1), num(a, 1, 1), num(a, 2, 1), easing(a, 3)), Value();
        })
        .operation("spinTo", [](Actor& s, const Args& a) { return s.spinTo(num(a, 0), num(a, 1, 1), easing(a, 2)), Value(); })
        .operation("spinBy", [](Actor& s, const Args& a) { return s.spinBy(num(a, 0), num(a, 1, 1), easing(a, 2)), Value(); })
        .operation("fadeTo", [](Actor& s, const Args& a) { return s.fadeTo(num(a, 0), num(a, 1, 1), easing(a, 2)), Value(); })
        .method("enableAllBehaviors", &Actor::enableAllBehaviors)
        .method("hasBehavior", &Actor::hasBehavior)
        .method("enableBehavior", &Actor::enableBehavior)
        .method("disableBehavior", &Actor::disableBehavior)
        .method("isBehaviorEnabled", &Actor::isBehaviorEnabled)
        .operation("getValue", [](Actor& s, const Args& a) { return s.getValue(text(a, 0), text(a, 1)); })
        .operation("setValue", [](Actor& s, const Args& a) { return s.setValue(text(a, 0), text(a, 1), given(a, 2) ? a[2] : Value()), Value(); })
        .operation("shout", [](Actor& s, const Args& a) {
            return s.shout(text(a, 0), given(a, 1) && a[1].list() ? *a[1].list() : Args{});
        })
        .operation("say", [](Actor& s, const Args& a) {
            return s.say(text(a, 0), text(a, 1), given(a, 2) && a[2].list() ? *a[2].list() : Args{});
        })
        .operation("setActorValue", [](Actor& s, const Args& a) { return s.setActorValue(text(a, 0), given(a, 1) ? a[1] : Value()), Value(); })
        .operation("getActorValue", [](Actor& s, const Args& a) { return s.getActorValue(text(a, 0)); })
        .operation("hasActorValue", [](Actor& s, const Args& a) { return s.hasActorValue(text(a, 0)); })
        .operation("makeAlwaysSimulate", [](Actor& s, const Args& a) { return s.makeAlwaysSimulate(flag(a, 0, true)), Value(); })
        .operation("makeSometimesSimulate", [](Actor& s, const Args& a) { return s.makeSometimesSimulate(flag(a, 0, true)), Value(); })
        .operation("alwaysSimulates", call<Actor>(&Actor::alwaysSimulates))
        .method("addRectangularShape", &Actor::addRectangularShape)
        .method("addCircularShape", &Actor::addCircularShape)
        .operation("moveActorBy", [](Actor& s, const Args& a) {
            return s.moveActorBy(num(a, 0), num(a, 1), flag(a, 2, true), flag(a, 3, false)), Value();
        })
        .operation("moveActorTo", [](Actor& s, const Args& a) {
            return s.moveActorTo(num(a, 0), num(a, 1), flag(a, 2, true), flag(a, 3, false)), Value();
        })
        .operation("moveActorTowards", [](Actor& s, const Args& a) {
            return s.moveActorTowards(num(a, 0), num(a, 1), num(a, 2), flag(a, 3, true), flag(a, 4, false)), Value();
        });
}

void registerRegions()
{
    lang::ClassBuilder<Region>("com.zorvane.models.Region", "com.zorvane.models.Actor")
        .field("regionWidth", &Region::regionWidth)
        .field("regionHeight", &Region::regionHeight)
        .field("whenActorEntered", &Region::whenActorEntered)
        .field("whenActorExited", &Region::whenActorExited)
        .method("setRegionSize", &Region::setRegionSize)
        .method("resetSize", &Region::resetSize)
        .method("setRegionDiameter", &Region::setRegionDiameter)
        .operation("containsActor", [](Region& r, const Args& a) {
            auto actor = actorArg(a, 0);
            return Value(actor && r.containsActor(*actor));
        });
    lang::ClassBuilder<Terrain>("com.zorvane.models.Terrain", "com.zorvane.models.Actor")
        .field("regionWidth", &Terrain::regionWidth)
        .field("regionHeight", &Terrain::regionHeight)
        .method("setRegionSize", &Terrain::setRegionSize)
        .method("resetSize", &Terrain::resetSize)
        .method("setRegionDiameter", &Terrain::setRegionDiameter)
        .operation("getFillColor", call<Terrain>(&Terrain::getFillColor));
}

void registerParts()
{
    lang::ClassBuilder<actor::Group>("com.zorvane.models.actor.Group")
        .field("name", &actor::Group::name)
        .field("ID", &actor::Group::ID)
        .field("sID", &actor::Group::sID)
        .operation("toString", call<actor::Group>(&actor::Group::toString));
    lang::ClassBuilder<actor::ActorTweenProperties>("com.zorvane.models.actor.ActorTweenProperties")
        .field("xy", &actor::ActorTweenProperties::xy)
        .field("angle", &actor::ActorTweenProperties::angle)
        .field("alpha", &actor::ActorTweenProperties::alpha)
        .field("realScaleXY", &actor::ActorTweenProperties::realScaleXY)
        .method("pause", &actor::ActorTweenProperties::pause)
        .method("unpause", &actor::ActorTweenProperties::unpause)
        .method("cancel", &actor::ActorTweenProperties::cancel);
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

void registerActorClasses()
{
    // Bases before the classes derived from them.
    registerActor();
    registerRegions();
    registerParts();
}

} // namespace zorvane::models
