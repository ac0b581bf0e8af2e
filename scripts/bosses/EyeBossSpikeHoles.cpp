// The big spike holes' cycle: which holes one activation opens by the fight's stage, and the
// timed steps each opened hole goes through ("Empty" -> "Empty_Warning" -> "Out1" -> "Out2" ->
// "Out1" -> "Empty_Warning" -> "Empty"), most of them with a scale pulse and its way back.
#include "scripts/bosses/EyeBoss.h"

#include "scripts/GameIds.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/utils/motion/Easing.h"

#include <string>

namespace scripts::bosses {

using zorvane::utils::motion::Easing;

namespace {


// One scale tween: the target scales, its length in seconds and its easing, elastic out or linear.
struct Grow {
    double x = 1.0;
    double y = 1.0;
    double seconds = 0.2;
    bool elastic = true;
};

// The hole's opening and closing pulses, and their ways back to the normal scale.
constexpr Grow TALL = {1.0, 1.1, 0.3, true};
constexpr Grow TALL_QUICK = {1.0, 1.1, 0.2, true};
constexpr Grow WIDE = {1.1, 1.1, 0.3, true};
constexpr Grow WIDE_QUICK = {1.1, 1.1, 0.2, true};
constexpr Grow SHUT = {1.05, 1.05, 0.1, true};
constexpr Grow HOME = {1.0, 1.0, 0.2, true};
// The linear way back, used after the short pulses; the elastic one below has the same target and
// length.
constexpr Grow HOME_QUICK = {1.0, 1.0, 0.1, false};
constexpr Grow HOME_QUICK_ELASTIC = {1.0, 1.0, 0.1, true};

void grow(zorvane::models::Actor& hole, const Grow& g)
{
    hole.growTo(g.x, g.y, g.seconds, g.elastic ? Easing::elasticOut : Easing::linear);
}

// The hole shows `animation` and pulses; `backAfter` ms later (a timer bound to the eye, with no
// guard) it goes back. A missing hole is traced and skipped.
void show(const ActorRef& hole, const std::string& animation, const Grow& pulse, double backAfter, const Grow& back,
          const ActorRef& eye)
{
    // Checked here so that the cycles can pass their hole attributes without testing them first.
    if (!hole) {
        zorvane::lang::trace("Eye boss: a spike hole attribute holds no actor; its \"" + animation + "\" is skipped");
        return;
    }
    hole->setAnimation(animation);
    grow(*hole, pulse);
    // The timer holds the hole weakly, so a waiting way back does not keep a removed actor alive.
    // In the calls below `backAfter` equals the pulse's length, for example 0.3 s and 300 ms, so
    // the return starts as the pulse ends.
    std::weak_ptr<zorvane::models::Actor> weak = hole;
    menu::after(backAfter, eye, [weak, back] {
        if (auto h = weak.lock()) grow(*h, back);
    });
}

// Every live hole showing `from` now shows `to`.
std::vector<ActorRef> sweep(const std::string& from, const std::string& to)
{
    // The changed holes are handed back so that a caller can pulse just those, and not holes that
    // already showed `to`.
    std::vector<ActorRef> changed;
    for (const auto& hole : menu::liveActorsOfType(SPIKE_HOLE_TYPE)) {
        if (hole->getAnimation() != from) continue;
        hole->setAnimation(to);
        changed.push_back(hole);
    }
    return changed;
}

void sweepWithPulse(const std::string& from, const std::string& to, const Grow& pulse, double backAfter, const Grow& back,
                    const ActorRef& eye)
{
    for (const auto& hole : sweep(from, to)) show(hole, to, pulse, backAfter, back, eye);
}

} // namespace

// Numbers outside 1 to 3 give the fourth hole.
ActorRef EyeBoss::hole(int number) const
{
    switch (number) {
    case 1: return _BigSpikeHole1;
    case 2: return _BigSpikeHole2;
    case 3: return _BigSpikeHole3;
    default: return _BigSpikeHole4;
    }
}

// Goes round the holes 1, 2, 3, 4 and back to 1. A `_NextHole` that is none of 1, 2 or 3 counts as
// 4, so the counter returns to 1 after it. The counter moves on at the choice, even if the
// activation is then cut short.
ActorRef EyeBoss::chooseSingleHole()
{
    const int number = _NextHole == 1 ? 1 : _NextHole == 2 ? 2 : _NextHole == 3 ? 3 : 4;
    _NextHole = number == 4 ? 1 : number + 1;
    return hole(number);
}

// Picks the cycle by variant and stage. The step handler lowers `_ReadyForNewSpikeHole` before it
// calls this, so each cycle has to raise the flag again for the next one to start; a stage without
// a cycle leaves it down.
void EyeBoss::_customEvent_ActivateSpikeHole()
{
    const double stage = _BossStage;
    if (!simple) {
        if (stage == 1) mainStageOne();
        else if (stage == 2 || stage == 3) mainPairs();
        else if (stage == 4) mainStageFour();
        return;
    }
    if (stage == 1) simpleStageOne();
    else if (stage == 2 || stage == 3) simplePairsOrThree();
}

// One hole per activation, each step started by the one before. From the start: warning at 0 ms,
// "Out1" at 1000, "Out2" at 2000, "Out1" at 2300, warning at 2400, "Empty" at 2800, ready at 3000.
// A hit seen by a guard ends the chain there, and the ready flag is then not raised by this
// activation.
void EyeBoss::mainStageOne()
{
    _NextSpikeHole = chooseSingleHole();
    if (_Hit) return;
    // The break flag is cleared for the new hole; left set from the last one, it would stop the
    // closing steps below.
    _BigSpikeKilled1 = false;
    _NoSpikesActive = false;
    show(_NextSpikeHole, "Empty_Warning", TALL, 300, HOME, eye());
    later(1000, [](EyeBoss& self) {
        if (self._Hit) return;
        show(self._NextSpikeHole, "Out1", TALL, 300, HOME, self.eye());
        self.later(1000, [](EyeBoss& self) {
            if (self._Hit) return;
            show(self._NextSpikeHole, "Out2", TALL_QUICK, 200, HOME_QUICK, self.eye());
            self.later(300, [](EyeBoss& self) {
                if (self._NoSpikesActive || self._Hit) return;
                // Has to come before the step at 400 ms, which closes `_CurrentSpikeHole`. It is
                // set even when the spike is broken; only the animation is held back then.
                self._CurrentSpikeHole = self._NextSpikeHole;
                if (!self._BigSpikeKilled1 && self._CurrentSpikeHole) self._CurrentSpikeHole->setAnimation("Out1");
            });
            self.later(400, [](EyeBoss& self) {
                if (self._BigSpikeKilled1 || self._NoSpikesActive || self._Hit || !self._CurrentSpikeHole) return;
                show(self._CurrentSpikeHole, "Empty_Warning", WIDE, 300, HOME, self.eye());
                // No guard from here on: once the closing has begun, a hit no longer stops the
                // hole from reaching "Empty".
                self.later(400, [](EyeBoss& self) {
                    show(self._CurrentSpikeHole, "Empty", SHUT, 100, HOME_QUICK, self.eye());
                    self.later(200, [](EyeBoss& self) {
                        if (!self._AvalancheIsActive) self._ReadyForNewSpikeHole = true;
                    });
                });
            });
        });
    });
}

// Opens two holes at a time and swaps the pair after each finished cycle: in stage 2 holes 3 and
// 4, then 1 and 2; in stage 3 holes 2 and 3, then 1 and 4. From the start: warning at 0 ms, "Out1"
// at 1300, "Out2" at 2400, "Out1" at 2700, warning at 2800, "Empty" at 3190, ready at 3690.
void EyeBoss::mainPairs()
{
    const bool second = _BStage2SpikeHoleStage;
    if (_BossStage == 2) {
        _NextSpikeHole = hole(second ? 1 : 3);
        _NextSpikeHole2 = hole(second ? 2 : 4);
    } else {
        _NextSpikeHole = hole(second ? 1 : 2);
        _NextSpikeHole2 = hole(second ? 4 : 3);
    }
    if (!_AvalancheIsActive) {
        _NoSpikesActive = false;
        // Both holes warn whatever their break flags say. One whose spike is broken gets no "Out1"
        // and stays at the warning until the "Empty_Warning" sweep closes it.
        show(_NextSpikeHole, "Empty_Warning", TALL, 300, HOME, eye());
        show(_NextSpikeHole2, "Empty_Warning", TALL, 300, HOME, eye());
    }
    // Asked again at each step, since an avalanche or a hit can begin between two timers.
    auto open = [](EyeBoss& self) { return !self._AvalancheIsActive && !self._Hit; };
    later(1300, [open](EyeBoss& self) {
        if (open(self)) {
            // The break flags belong to the position in the pair, not to a hole's number: in stage
            // 2 `_BigSpikeKilled1` holds back hole 3 in one activation and hole 1 in the next.
            // This cycle does not clear them, so a broken position stays shut in later
            // activations.
            if (!self._BigSpikeKilled1) show(self._NextSpikeHole, "Out1", TALL, 300, HOME, self.eye());
            if (!self._BigSpikeKilled2) show(self._NextSpikeHole2, "Out1", TALL, 300, HOME, self.eye());
        }
        self.later(1100, [open](EyeBoss& self) {
            if (!open(self)) return;
            if (!self._BigSpikeKilled1) show(self._NextSpikeHole, "Out2", TALL, 300, HOME, self.eye());
            if (!self._BigSpikeKilled2) show(self._NextSpikeHole2, "Out2", TALL_QUICK, 200, HOME_QUICK, self.eye());
            // The closing steps go by each hole's animation, so they also close a hole that an
            // interrupted activation left open.
            self.later(300, [open](EyeBoss& self) {
                if (!self._NoSpikesActive && open(self)) sweep("Out2", "Out1");
            });
            self.later(400, [open](EyeBoss& self) {
                if (self._NoSpikesActive || !open(self)) return;
                sweepWithPulse("Out1", "Empty_Warning", WIDE, 300, HOME, self.eye());
                self.later(390, [open](EyeBoss& self) {
                    // Runs without a guard, so holes already at the warning still close when a hit
                    // or an avalanche comes in between.
                    sweepWithPulse("Empty_Warning", "Empty", SHUT, 100, HOME_QUICK, self.eye());
                    self.later(500, [open](EyeBoss& self) {
                        if (!open(self)) return;
                        // Swapped only at the end of a full cycle, so an activation cut short
                        // leaves the same pair for the next one.
                        self._BStage2SpikeHoleStage = !self._BStage2SpikeHoleStage;
                        self._ReadyForNewSpikeHole = true;
                    });
                });
            });
        });
    });
}

// Activations overlap here. From the start: warning at 500 ms, "Out1" and ready at 1500, "Out2" at
// 2000, "Out1" at 2300, warning at 2400, "Empty" at 2600. An activation that follows at about 1500
// takes over `_CurrentSpikeHole` at about 3000, some 400 ms after this one last used it; shorter
// delays before that handover would make the closing steps act on the wrong hole.
void EyeBoss::mainStageFour()
{
    _NextSpikeHole = chooseSingleHole();
    later(500, [](EyeBoss& self) {
        if (self._Hit) return;
        self._BigSpikeKilled1 = false;
        self._NoSpikesActive = false;
        show(self._NextSpikeHole, "Empty_Warning", TALL, 300, HOME, self.eye());
        self.later(1000, [](EyeBoss& self) {
            if (self._Hit) return;
            // The next activation starts now, so each one keeps its own hole from here on.
            self._CurrentSpikeHole = self._NextSpikeHole;
            if (!self._AvalancheIsActive) self._ReadyForNewSpikeHole = true;
            show(self._CurrentSpikeHole, "Out1", TALL, 300, HOME, self.eye());
            self.later(500, [](EyeBoss& self) {
                if (self._Hit) return;
                show(self._CurrentSpikeHole, "Out2", TALL_QUICK, 200, HOME_QUICK, self.eye());
                // Includes the test for a missing hole, so the steps that pass it may use the
                // pointer directly.
                auto open = [](EyeBoss& self) {
                    return !self._NoSpikesActive && !self._Hit && !self._BigSpikeKilled1 && self._CurrentSpikeHole;
                };
                self.later(300, [open](EyeBoss& self) {
                    if (open(self)) self._CurrentSpikeHole->setAnimation("Out1");
                });
                self.later(400, [open](EyeBoss& self) {
                    if (!open(self)) return;
                    self._CurrentSpikeHole->setAnimation("Empty_Warning");
                    grow(*self._CurrentSpikeHole, WIDE_QUICK);
                    // The scale's return and the change to "Empty" fall due together and ask only
                    // for the hole, so a closing that has begun is finished despite a later hit.
                    self.later(200, [](EyeBoss& self) {
                        if (self._CurrentSpikeHole) grow(*self._CurrentSpikeHole, HOME_QUICK_ELASTIC);
                    });
                    self.later(200, [](EyeBoss& self) {
                        if (self._CurrentSpikeHole) self._CurrentSpikeHole->setAnimation("Empty");
                    });
                });
            });
        });
    });
}

// The variant's single hole. Unlike the main cycle, the delays all count from the start, so a step
// that is skipped does not cancel the later ones. The hole reaches "Out2" at 5000 ms and stays
// out: the next activation, started at about 6500, closes it with its steps at 500, 600 and 1000.
void EyeBoss::simpleStageOne()
{
    _NextSpikeHole = chooseSingleHole();
    // The hole the previous activation left out closes first.
    auto closing = [](EyeBoss& self) { return !self._BigSpikeKilled1 && !self._NoSpikesActive && self._CurrentSpikeHole; };
    later(500, [closing](EyeBoss& self) {
        if (closing(self)) self._CurrentSpikeHole->setAnimation("Out1");
    });
    later(600, [closing](EyeBoss& self) {
        if (!closing(self)) return;
        show(self._CurrentSpikeHole, "Empty_Warning", WIDE, 300, HOME, self.eye());
        // Done at 1000 ms in all, long before `_CurrentSpikeHole` moves on at 6500.
        self.later(400, [](EyeBoss& self) { show(self._CurrentSpikeHole, "Empty", SHUT, 100, HOME_QUICK, self.eye()); });
    });
    later(1000, [](EyeBoss& self) {
        // This cycle does not clear the break flag. Once the spike is broken, the remaining
        // opening steps do nothing and spikeHoleDue() refuses further activations in stage 1.
        if (self._BigSpikeKilled1) return;
        self._NoSpikesActive = false;
        show(self._NextSpikeHole, "Empty_Warning", TALL, 300, HOME, self.eye());
    });
    later(3000, [](EyeBoss& self) {
        if (!self._BigSpikeKilled1) show(self._NextSpikeHole, "Out1", TALL, 300, HOME, self.eye());
    });
    later(5000, [](EyeBoss& self) {
        if (!self._BigSpikeKilled1) show(self._NextSpikeHole, "Out2", TALL, 300, HOME, self.eye());
    });
    later(6500, [](EyeBoss& self) {
        if (self._AvalancheIsActive) return;
        // The handover to the next activation, which closes this hole first. It goes with the
        // ready flag: during an avalanche neither is set.
        self._CurrentSpikeHole = self._NextSpikeHole;
        self._ReadyForNewSpikeHole = true;
    });
}

// The variant's stages 2 and 3. Stage 2 alternates holes 1 and 3 with holes 2 and 4, while stage 3
// works with three positions. As in the variant's first stage, the holes stay at "Out2" until the
// next activation closes them.
void EyeBoss::simplePairsOrThree()
{
    const bool stageTwo = _BossStage == 2;
    if (stageTwo) {
        _NextSpikeHole = hole(_BStage2SpikeHoleStage ? 2 : 1);
        _NextSpikeHole2 = hole(_BStage2SpikeHoleStage ? 4 : 3);
    } else {
        // In this stage `_NextHole` counts the steps of a round of four, 1 to 4 and back to 1; it
        // is not the number of the hole to open.
        const double next = _NextHole;
        _NextSpikeHole = hole(next == 2 ? 1 : 2);
        if (next != 3) _NextSpikeHole2 = hole(3);
        if (next == 1 || next == 2 || next == 3) _NextSpikeHole3 = hole(4);
        _NextHole = next == 1 ? 2 : next == 2 ? 3 : next == 3 ? 4 : 1;
    }
    // What the previous activation left out closes first; the sweep at 990 runs before the
    // new warning at 1000, so it never closes a hole of this activation.
    later(500, [](EyeBoss& self) {
        if (!self._NoSpikesActive) sweep("Out2", "Out1");
    });
    later(600, [](EyeBoss& self) {
        if (self._NoSpikesActive) return;
        sweepWithPulse("Out1", "Empty_Warning", WIDE, 300, HOME, self.eye());
        self.later(390, [](EyeBoss& self) { sweepWithPulse("Empty_Warning", "Empty", SHUT, 100, HOME_QUICK, self.eye()); });
    });
    // Each position opens only while its break flag is clear.
    auto openAll = [stageTwo](const std::string& animation, bool warning) {
        // Everything is captured by value, since the step runs after this method has returned. The
        // stage is the one at the start, so a change of stage in between does not alter this
        // activation's timing or its number of positions.
        return [stageTwo, animation, warning](EyeBoss& self) {
            if (self._AvalancheIsActive) return;
            // Holes and break flags are read when the step runs, so a spike broken since the
            // warning is left out of the next step.
            const std::pair<ActorRef, bool> positions[] = {{self._NextSpikeHole, self._BigSpikeKilled1},
                                                           {self._NextSpikeHole2, self._BigSpikeKilled2},
                                                           {self._NextSpikeHole3, self._BigSpikeKilled3}};
            for (int i = 0; i < (stageTwo ? 2 : 3); ++i) {
                if (positions[i].second) continue;
                // Cleared only when at least one position warns; the next activation's closing
                // steps run only while it is false.
                if (warning) self._NoSpikesActive = false;
                show(positions[i].first, animation, TALL, 300, HOME, self.eye());
            }
        };
    };
    // Stage 2 warns at 1000 ms, shows "Out1" at 3000 and "Out2" at 4500, and is ready at 6000.
    // Stage 3 takes 2000, 4500, 6500 and 7500.
    later(stageTwo ? 1000 : 2000, openAll("Empty_Warning", true));
    later(stageTwo ? 3000 : 4500, openAll("Out1", false));
    later(stageTwo ? 4500 : 6500, openAll("Out2", false));
    later(stageTwo ? 6000 : 7500, [stageTwo](EyeBoss& self) {
        if (self._AvalancheIsActive) return;
        // The pair is swapped only here, so an avalanche at this moment leaves the same pair to
        // come again.
        if (stageTwo) self._BStage2SpikeHoleStage = !self._BStage2SpikeHoleStage;
        self._ReadyForNewSpikeHole = true;
    });
}

} // namespace scripts::bosses
