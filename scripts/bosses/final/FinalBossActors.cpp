/*
 * Wraps single actor calls in a null test, so that the final boss's timed steps can pass on a
 * missing actor without checking it themselves. The functions hold no state: queries answer a
 * missing actor with a fallback value, and changes do nothing.
 */
#include "scripts/bosses/final/FinalBossActors.h"

#include "zorvane/models/Actor.h"
#include "zorvane/utils/motion/Easing.h"

#include <climits>
#include <string>

namespace scripts::finalboss {

using zorvane::utils::motion::Easing;

double wholeMs(double seconds)
{
    const double ms = seconds * 1000;
    // Written as a negation so that NaN, for which every comparison is false, also gives 0.
    if (!(ms > 0)) return 0;
    // The bound is tested before the cast, since a value too large for long long has no defined
    // conversion. 0.2505 s becomes 250.
    return ms < 1e9 ? static_cast<double>(static_cast<long long>(ms)) : 1e9;
}

void show(const ActorRef& actor, std::string_view animation)
{
    if (actor) actor->setAnimation(std::string(animation));
}

bool shows(const ActorRef& actor, std::string_view animation)
{
    return actor && actor->getAnimation() == animation;
}

int frameOf(const ActorRef& actor)
{
    return actor ? actor->getCurrentFrame() : INT_MAX;
}

void place(const ActorRef& actor, double x, double y)
{
    if (!actor) return;
    actor->setX(x);
    actor->setY(y);
}

void setAlpha(const ActorRef& actor, double alpha)
{
    if (actor) actor->alpha = alpha;
}

void holeTo(const ActorRef& hole, std::string_view animation, bool tween)
{
    if (!hole) return;
    hole->setAnimation(std::string(animation));
    if (!tween) return;
    if (animation.starts_with("Transition")) hole->growTo(1.2, 1.2, 0.3, Easing::elasticOut);
    else hole->growTo(1.0, 1.0, 0.2, Easing::linear);
}

void hideCollider(const ActorRef& collider)
{
    if (!collider) return;
    collider->disableActorDrawing();
    collider->alpha = 0;
}

void stretch(const ActorRef& collider, double scaleY)
{
    if (collider) collider->growTo(1.0, scaleY, 0.01, Easing::linear);
}

} // namespace scripts::finalboss
