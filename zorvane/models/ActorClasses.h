#pragma once

namespace zorvane::models {

// Makes actors, regions, terrain regions, groups, the actor tweens and script images reachable
// from scripts by name: their fields and the operations scripts call with untyped arguments
// (a missing number reads 0, a missing optional argument its default, a missing duration 1 s).
void registerActorClasses();

} // namespace zorvane::models
