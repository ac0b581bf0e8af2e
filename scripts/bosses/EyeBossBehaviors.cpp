#include "scripts/bosses/EyeBossBehaviors.h"

namespace scripts::bosses {

namespace {

// Fields first, then the handlers and custom events, then "init" and "forwardMessage"; the
// variant lacks the main eye's eight fields, its hero-contact handler, the side avalanches
// and the spotlight event.
template <class T>
void registerEye(const std::string& className, bool main)
{
    auto b = actorClass<T>(className);
    registerEyeBossFields(b, main);
    b ZV_METHOD(T, _event_Updating) ZV_METHOD(T, _event_SelfPlayer) ZV_METHOD(T, _event_PlayerBigSpike);
    if (main) b ZV_METHOD(T, _event_ActorType);
    b ZV_METHOD(T, _customEvent_ActivateSpikeHole) ZV_METHOD(T, _customEvent_ActivateAvalanche);
    if (main) b ZV_METHOD(T, _customEvent_ActivateSideAvalanche) ZV_METHOD(T, _customEvent_ActivateSideAvalanche2);
    b ZV_METHOD(T, _customEvent_FrameScaling) ZV_METHOD(T, _customEvent_GenerateSmoke);
    if (main) b ZV_METHOD(T, _customEvent_Spotlight);
    finishClass(b);
}

} // namespace

void Design_239_239_Boss02EyeBehavior::registerClass()
{
    registerEye<Design_239_239_Boss02EyeBehavior>("Design_239_239_Boss02EyeBehavior", true);
}

void Design_361_361::registerClass() { registerEye<Design_361_361>("Design_361_361", false); }

} // namespace scripts::bosses
