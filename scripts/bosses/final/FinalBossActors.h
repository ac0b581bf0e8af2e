#pragma once

// Small actor operations of the final boss scene that accept a missing actor: a placed actor the
// scene lacks was traced once at the start, and every later step simply skips it.

#include "scripts/frontend/MenuSupport.h"

#include <string_view>

namespace scripts::finalboss {

using menu::ActorRef;

// A delay in seconds as the whole milliseconds a timer takes: truncated, held from 0 to a
// billion; no number gives 0.
double wholeMs(double seconds);

void show(const ActorRef& actor, std::string_view animation);
bool shows(const ActorRef& actor, std::string_view animation);
// The current frame, or a frame no limit admits when there is no actor.
int frameOf(const ActorRef& actor);
void place(const ActorRef& actor, double x, double y);
void setAlpha(const ActorRef& actor, double alpha);
// A hole's change of animation with its pulse: the opening animations ("Transition...") grow it
// to 1.2 over 0.3 s (elastic out); "Red", "Red_Tail", "Yellow" and the return to "Normal" after
// a swallowing animation bring it back to 1.0 over 0.2 s (linear). `tween` false: no pulse.
void holeTo(const ActorRef& hole, std::string_view animation, bool tween = true);
// Drawing off and alpha 0: the colliders carry shapes only.
void hideCollider(const ActorRef& collider);
// The stretch of a collider to a y scale within one logic step.
void stretch(const ActorRef& collider, double scaleY);

} // namespace scripts::finalboss
