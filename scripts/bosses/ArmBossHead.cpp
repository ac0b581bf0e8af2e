/*
 * Runs the head's fight as a stage counter guarded by one flag. A body hit raises
 * `_ChangingStage`, advances `_StageOfHead`, tells the scene and queues delayed steps that drop
 * the head, swap its look, raise it and lower the flag again. While the flag is up, leaning,
 * breathing and further hits are suspended, but a spike contact still kills. init() has to run
 * first, since it looks up the hero and the lowered arms and registers the listeners and the
 * breathing timer. The third hit queues no step that lowers the flag, so the faded head takes no
 * more hits.
 */
#include "scripts/bosses/ArmBossHead.h"

#include "scripts/level/LevelSupport.h"

#include "zorvane/Engine.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/utils/motion/Easing.h"

#include <cmath>

namespace scripts::bosses {

using zorvane::behavior::ScaleUtils;
using zorvane::lang::Value;
using zorvane::utils::motion::Easing;
using Head = Design_110_110_BossBehaviorHead;

namespace {

constexpr int32_t ARMS_DOWN_TYPE = 135;
constexpr int32_t HEAD_FRAGMENT_TYPE = 51;
constexpr int32_t FIRST_FRAGMENT = 82;
constexpr int32_t SECOND_FRAGMENT = 106;
constexpr int32_t FINAL_FRAGMENT = 141;
constexpr double LEAN_DISTANCE = 30; // pixels between the centres before the head leans
constexpr double LEAN_DEGREES = 2;
constexpr double START_MS = 2000;
constexpr double BREATH_MS = 200;
// This delay and the next three all count from the hit, not from one another: drop at 500, look at
// 1100, rise at 2000, ready at 3000. The look has to change between the drop and the rise, while
// the head is below the view.
constexpr double LOOK_MS = 1100;
constexpr double DROP_MS = 500;
constexpr double RISE_MS = 2000;
constexpr double READY_MS = 3000;
constexpr int HEAD_BURST_DUST = 6;
constexpr int HEAD_BURST_FRAGMENTS = 12;
// Three times the step size of 10 that hit() puts back afterwards.
constexpr double SLOW_STEP = 30;

} // namespace

Head::Design_110_110_BossBehaviorHead(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : ArmBossPart(placeholder, actor, engine, HEAD_FRAGMENT_TYPE)
{
    nameMap["StageOfHead"] = "_StageOfHead";
    nameMap["ChangingStage"] = "_ChangingStage";
    // The script-side name carries a question mark, which a C++ identifier cannot, so the two
    // names differ by more than the underscore.
    nameMap["GrownBig?"] = "_GrownBig";
    nameMap["ArmsDown"] = "_ArmsDown";
    nameMap["Dead"] = "_Dead";
    nameMap["Player"] = "_Player";
    nameMap["Started"] = "_Started";
    nameMap["FragmentSpawnY"] = "_FragmentSpawnY";
}

void Head::init()
{
    auto a = ownActor();
    if (!a) return;
    _ArmsDown = menu::lastLiveActorOfType(ARMS_DOWN_TYPE);
    if (!_ArmsDown) zorvane::lang::trace("Arm boss head: no lowered arms (actor type 135); its stage looks show on the head alone");
    auto heroes = level::liveHeroes();
    _Player = heroes.empty() ? nullptr : heroes.back();
    if (!_Player) zorvane::lang::trace("Arm boss head: no hero in the players' group; it does not lean");
    // The repeating closure holds the script weakly; a strong pointer would let the timer keep the
    // script alive.
    std::weak_ptr<Head> weak = std::static_pointer_cast<Head>(shared_from_this());
    runPeriodically(BREATH_MS, Value(zorvane::lang::Function::closure([weak](const zorvane::lang::Args&) {
                        if (auto self = weak.lock()) self->breathe();
                        return Value();
                    })),
                    a);
    // `_Started` gates the lean alone: breathing and hits work from the first moment.
    later<Head>(START_MS, [](Head& head) { head._Started = true; });
    auto self = shared_from_this();
    addListener(a->whenUpdated, zorvane::lang::getMember(self, "_event_Updating"));
    addListener(a->whenCollided, zorvane::lang::getMember(self, "_event_SelfPlayer"));
}

void Head::_event_Updating(double)
{
    auto a = ownActor();
    if (!behaviorEnabled() || !a) return;
    double degrees = 0;
    if (!_ChangingStage && _Started && level::live(_Player)) {
        // Strict comparisons leave a dead zone of 30 pixels on both sides. With the head's centre
        // at 400, a hero at 431 gives 2 degrees, one at 369 gives 358 (2 degrees the other way),
        // and one at 430 or 370 gives 0.
        const double head = a->getXCenter(), hero = _Player->getXCenter();
        if (hero > head + LEAN_DISTANCE) degrees = LEAN_DEGREES;
        else if (hero < head - LEAN_DISTANCE) degrees = 360 - LEAN_DEGREES;
    }
    // Written on each update, also when it is 0, so the head straightens as soon as the hero comes
    // close, dies or starts a stage change.
    a->setAngle(degrees, false);
}

void Head::breathe()
{
    auto a = ownActor();
    // A breath during a stage change would overwrite the squash of the hit. `_GrownBig` keeps its
    // value meanwhile, so breathing resumes with the opposite size.
    if (_ChangingStage || !a) return;
    _GrownBig = !_GrownBig;
    const double size = _GrownBig ? 1.02 : 1.0;
    a->growTo(size, size, 0.2, Easing::elasticInOut);
}

void Head::_event_SelfPlayer(const Value& collision)
{
    if (!behaviorEnabled()) return;
    const HeroContact contact = heroContact(*this, collision);
    // Spikes are tested before the flags, so they kill during a stage change too. After such a
    // kill `_PlayerKilled` stops the same hero's body contact from counting as a hit.
    if (contact.touch == HeroTouch::Spike) killHero(contact.hero);
    else if (contact.touch == HeroTouch::Body && !_PlayerKilled && !_ChangingStage) hit(contact.hero);
}

void Head::hit(const ActorRef& hero)
{
    auto a = ownActor();
    if (!a) return;
    // Raised before anything else, so that repeated contacts of one touch count as a single hit.
    _ChangingStage = true;
    stunHero(hero);
    a->growTo(1.2, 0.8, 0.2, Easing::elasticOut);
    startShakingScreen(0.01, 0.1);
    level::impactHaptic(1);
    menu::playEffectIfOn(SHATTER_SOUND);
    // The count starts at 1, so the first hit makes it 2, the second 3, and the third 4, which
    // falls through to the final branch.
    _StageOfHead += 1;
    if (_StageOfHead == 2) {
        // Chosen before the bursts at the end of this method, so the first hit already throws
        // pieces of type 82.
        setFragmentType(FIRST_FRAGMENT);
        shoutToScene("_customEvent_StageEventA");
        stageChange("Stage02");
    } else if (_StageOfHead == 3) {
        setFragmentType(SECOND_FRAGMENT);
        shoutToScene("_customEvent_StageEventB");
        stageChange("Stage03");
    } else {
        setFragmentType(FINAL_FRAGMENT);
        shoutToScene("_customEvent_StageEventC");
        a->fadeTo(0, 0.1, Easing::linear);
        // Has to be set before the test below, which would otherwise queue the drop and the return
        // of a beaten head.
        _Dead = true;
        _customEvent_ExtraFragments();
    }
    if (!_Dead) {
        later<Head>(DROP_MS, [](Head& head) {
            // The target puts the head's top edge on the view's bottom edge. It is computed when
            // the step runs, so it follows a view that moved since the hit.
            if (auto h = head.ownActor()) h->moveTo(std::round(h->getX(false)), getScreenY() + getScreenHeight(), 0.7, Easing::quadIn);
        });
        later<Head>(RISE_MS, [](Head& head) {
            if (auto h = head.ownActor()) {
                // Takes back the 1.2 by 0.8 squash while the head is still out of sight.
                ScaleUtils::scale("size", 100, *h);
                h->moveTo(std::round(h->getX(false)), REST_Y, 1.0, Easing::elasticOut);
            }
            if (head._ArmsDown) head._ArmsDown->moveTo(ARMS_X, ARMS_Y, 1.1, Easing::elasticOut);
        });
        // The last step of the change: hits, leaning and breathing all resume here.
        later<Head>(READY_MS, [](Head& head) { head._ChangingStage = false; });
    }
    hero->setXVelocity(0);
    // Slow motion for the final hit alone: only then has the head shown "Stage03" for a while.
    later<Head>(200, [](Head& head) {
        auto h = head.ownActor();
        if (!h || h->getAnimation() != "Stage03") return;
        zorvane::Engine::STEP_SIZE = static_cast<int>(SLOW_STEP);
        // The step size belongs to the whole engine, not to the head, so the slow motion lasts
        // until this task runs.
        head.later<Head>(500, [](Head&) { zorvane::Engine::STEP_SIZE = 10; });
    });
    _customEvent_FrameScaling();
    bossBurst(*a, a->getXCenter(), a->getY() + 20, true, terrain::DUST, HEAD_BURST_DUST, speeds());
    // Without a fragment type only the dust flies. On the final hit these bursts add to those of
    // _customEvent_ExtraFragments(), for up to 24 fragments and 12 puffs in all.
    if (_FragmentType)
        bossBurst(*a, a->getXCenter(), a->getY() + 20, true, terrain::fragment(_FragmentType->ID), HEAD_BURST_FRAGMENTS, speeds());
}

void Head::stageChange(const std::string& look)
{
    // The look is captured by value: the caller's string is gone by the time the task runs.
    later<Head>(LOOK_MS, [look](Head& head) {
        if (auto h = head.ownActor()) h->setAnimation(look);
        if (head._ArmsDown) head._ArmsDown->setAnimation(look);
    });
}

void Head::_customEvent_ExtraFragments()
{
    auto a = ownActor();
    if (!a) return;
    // `_MaximumSpeed` is a spread added to the minimum: minimum 10, maximum 30 and a draw of 0.5
    // give 25.
    auto speedOf = [this] { return _MinimumSpeed + randomFloat() * _MaximumSpeed; };
    // The fragments start in a column down the head, 12 pixels apart: the first at 70, the twelfth
    // at 70 + 11 x 12 = 202.
    _FragmentSpawnY = 70;
    for (int i = 0; i < HEAD_BURST_FRAGMENTS && _FragmentType; ++i) {
        auto piece = terrain::makePiece(_FragmentType->ID, *a);
        if (!piece) break;
        piece->setX(a->getX() + 80);
        piece->setY(a->getY() + _FragmentSpawnY);
        _Direction = randomInt(0, 360);
        terrain::fling(*piece, _Direction, speedOf(), terrain::fragment(_FragmentType->ID));
        _FragmentSpawnY += 12;
    }
    _FragmentSpawnY = 60;
    for (int i = 0; i < HEAD_BURST_DUST; ++i) {
        auto puff = terrain::makePiece(DUST_TYPE, *a);
        if (!puff) break;
        puff->setX(a->getX() + 78);
        puff->setY(a->getY() + _FragmentSpawnY);
        _Direction = randomInt(0, 360);
        const double angle = terrain::radians(_Direction);
        // The puff starts `_Offset` pixels out along the same angle it is flung at, so it flies
        // straight away from the head. At 90 degrees it starts directly below the burst point.
        puff->setX(a->getXCenter() - puff->getWidth() / 2 + _Offset * std::cos(angle));
        puff->setY(a->getY() + 20 + _Offset * std::sin(angle));
        terrain::fling(*puff, _Direction, speedOf(), terrain::DUST);
        _FragmentSpawnY += 12;
    }
}

void Head::_customEvent_FrameScaling() { pulseFrame(); }

void Head::registerClass()
{
    using T = Head;
    auto b = actorClass<T>("Design_110_110_BossBehaviorHead");
    b ZV_FIELD(T, _StageOfHead) ZV_FIELD(T, _ChangingStage);
    registerArmBossPart(b);
    // init() fetches both event handlers by these names as strings, so a renamed handler has to
    // change in both places.
    b ZV_FIELD(T, _GrownBig) ZV_FIELD(T, _ArmsDown) ZV_FIELD(T, _Dead) ZV_FIELD(T, _Player) ZV_FIELD(T, _Started)
        ZV_FIELD(T, _FragmentSpawnY) ZV_METHOD(T, _event_Updating) ZV_METHOD(T, _event_SelfPlayer)
            ZV_METHOD(T, _customEvent_ExtraFragments) ZV_METHOD(T, _customEvent_FrameScaling);
    finishClass(b);
}

} // namespace scripts::bosses
