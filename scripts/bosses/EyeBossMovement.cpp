// The eye's step handler: the pupil on the hero, the mouth's surprise when he vanishes, the
// patrol between the two ends, the float, and the start of the next spike-hole cycle.
#include "scripts/bosses/EyeBoss.h"

#include <cmath>

namespace scripts::bosses {

namespace {

// The two conversions the pupil's angle goes through; their product is exactly 1.
constexpr double TO_DEGREES = 57.29577951308402;
constexpr double TO_RADIANS = 0.01745329251994278;
constexpr double FLOAT_REACH = 5; // pixels above and below the centre line

// | |a| - |b| |: the remaining distance as the eye measures it.
double distanceOf(double position, double goal) { return std::abs(std::abs(position) - std::abs(goal)); }

} // namespace

void EyeBoss::_event_Updating(double)
{
    auto a = eye();
    if (!behaviorEnabled() || !a) return;
    _EyeHomeX = a->getXCenter();
    _EyeHomeY = a->getYCenter();
    // Fully visible is alpha exactly 1 (as the eye reads it, times 100); invisible is 0 or less.
    const double shown = _Player ? _Player->alpha * 100 : 0;
    const bool visible = _Player && shown == 100;
    const bool invisible = _Player && shown <= 0;
    if (visible) {
        _LastKnownPlayerX = _Player->getXCenter();
        LastKnownPlayerY = _Player->getYCenter();
    }
    followState(visible, invisible);
    placePupil();
    if (_Moving) patrol(*a);
    if (_Floating) floatStep(*a);
    if (spikeHoleDue()) {
        _ReadyForNewSpikeHole = false;
        _customEvent_ActivateSpikeHole();
    }
}

void EyeBoss::followState(bool visible, bool invisible)
{
    if (_FollowPlayer && invisible && !_Confused) {
        _Confused = true;
        moodLater(true);
        later(1000, [](EyeBoss& self) { self._FollowPlayer = false; });
    } else if (!_FollowPlayer && visible && !_AvalancheIsActive && !_EyeJustHit) {
        _FollowPlayer = true;
        moodLater(false);
    }
}

void EyeBoss::moodLater(bool disappeared)
{
    // Surprised when he vanishes, smiling when he is back, each through its transition.
    const std::string from = disappeared ? "Smile" : "Surprised";
    const std::string to = disappeared ? "Surprised" : "Smile";
    const std::string through = disappeared ? "Transition_A" : "Transition_C";
    later(500, [from, to, through](EyeBoss& self) {
        if (self._AnimationInTransition) return;
        if (self._Mouth && self._Mouth->getAnimation() == from) {
            self.setMouth(through);
            self.later(200, [to](EyeBoss& self) { self.setMouth(to); });
        } else {
            self.setMouth(to);
        }
    });
}

void EyeBoss::placePupil()
{
    if (!_Pupil) return;
    if (_FollowPlayer && _FollowPlayer2) {
        _Angle = std::atan2(LastKnownPlayerY - _EyeHomeY, _LastKnownPlayerX - _EyeHomeX);
        _AngleInDegrees = _Angle * TO_DEGREES;
        const double radians = _AngleInDegrees * TO_RADIANS;
        _DeltaX = std::cos(radians) * _EyeMaxTravel;
        _DeltaY = std::sin(radians) * _EyeMaxTravel;
        putPupil(_EyeHomeX + _DeltaX, _EyeHomeY + _DeltaY);
    } else if (!_Confused) {
        putPupil(_EyeHomeX, _EyeHomeY);
    } else {
        // Left where it was in the eye: it keeps its offset from the eye's centre as the eye
        // patrols and floats. One put there by another step (the stage change centres both)
        // takes its offset from where it is now.
        if (_Pupil->getXCenter() != pupilPutX || _Pupil->getYCenter() != pupilPutY) {
            pupilOffsetX = _Pupil->getXCenter() - _EyeHomeX;
            pupilOffsetY = _Pupil->getYCenter() - _EyeHomeY;
        }
        putPupil(_EyeHomeX + pupilOffsetX, _EyeHomeY + pupilOffsetY);
    }
}

void EyeBoss::putPupil(double x, double y)
{
    _Pupil->setXCenter(x);
    _Pupil->setYCenter(y);
    pupilPutX = _Pupil->getXCenter();
    pupilPutY = _Pupil->getYCenter();
    pupilOffsetX = pupilPutX - _EyeHomeX;
    pupilOffsetY = pupilPutY - _EyeHomeY;
}

void EyeBoss::patrol(zorvane::models::Actor& a)
{
    if (!_GoalSet) {
        _GoalX = _NextPosLeft ? _PositionAx : _PositionBx;
        _GoalSet = true;
    }
    const double x = a.getX();
    _Distance = distanceOf(x, _GoalX);
    // The direction comes from the leg alone: an eye beyond its goal drifts away from it.
    const double speed = std::min(_Distance, _NormalSpeed);
    a.setXVelocity(_NextPosLeft ? -speed : speed);
    if (x != _GoalX) return;
    _Moving = false;
    _GoalSet = false;
    _Pausing = true;
    later(std::floor(_PauseSeconds * 1000), [](EyeBoss& self) {
        if (!self._Pausing || self._PlayerJustHitSpike) return;
        self._Pausing = false;
        self._Moving = true;
    });
    a.setXVelocity(0);
    _NextPosLeft = !_NextPosLeft;
}

void EyeBoss::floatStep(zorvane::models::Actor& a)
{
    if (!_YGoalSet) {
        _GoalY = _FloatingUp ? _MiddleYPosition - FLOAT_REACH : _MiddleYPosition + FLOAT_REACH;
        _YGoalSet = true;
    }
    const double y = a.getY();
    _YDistance = distanceOf(y, _GoalY);
    const double speed = std::min(_YDistance, _FloatSpeed);
    a.setYVelocity(_FloatingUp ? -speed : speed);
    if (y != _GoalY) return;
    a.setYVelocity(0);
    _YGoalSet = false;
    _FloatingUp = !_FloatingUp;
}

bool EyeBoss::spikeHoleDue() const
{
    if (!_ReadyForNewSpikeHole) return false;
    if (!simple) return !_AvalancheIsActive && _BossStage <= 4;
    // The variant opens holes only while the stage still has an unbroken big spike.
    if (_BossStage == 1) return !_BigSpikeKilled1;
    if (_BossStage == 2) return !(_BigSpikeKilled1 && _BigSpikeKilled2);
    if (_BossStage == 3) return !(_BigSpikeKilled1 && _BigSpikeKilled2 && _BigSpikeKilled3);
    return false;
}

} // namespace scripts::bosses
