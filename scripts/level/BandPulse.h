#pragma once

#include "scripts/frontend/MenuSupport.h"

#include <cstdint>

namespace scripts::level {

// The light band that runs over the screen frame's band when the speed stage changes, in the
// form named like the frame's colour form ("Yellow", "Orange", "Moving").
inline constexpr int32_t BAND_PULSE_TYPE = 801;
// How long the pulse takes to fade, in ms: about as long as the speed badge's pop takes to peak.
inline constexpr double BAND_PULSE_MS = 350;

// A pulse of the frame's band, made by the speed-up alone: the frame's own colour forms stay as
// they are, so a boss that shows the same form ("Moving") for a stage of its fight shows no
// pulse. A band as large as the view in a light form of the colour `frame` shows, over it, fades
// out over BAND_PULSE_MS, following the view as the frame does, and goes. No frame, or a colour
// the pulse has no form of, gives none.
void pulseBand(const menu::ActorRef& frame);

} // namespace scripts::level
