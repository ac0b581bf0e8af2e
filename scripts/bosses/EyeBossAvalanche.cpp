// The avalanches that follow the eye's hits: one recipe (an opening, a spawner, a mood chain and
// a close) with the parameters of its four kinds: the main eye's front (meteors), side (the two
// upper ice cannons) and side 2 (all four cannons by turns), and the variant's front.
#include "scripts/bosses/EyeBoss.h"

#include "scripts/level/LevelSupport.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/utils/motion/Easing.h"

namespace scripts::bosses {

using zorvane::behavior::ScaleUtils;
using zorvane::utils::motion::Easing;

namespace {

// Runs an avalanche as a chain of timers: avalanche() stages the opening and books the rest, a
// repeating spawner drops meteors or fires cannons, closeAvalanche() starts at the recipe's end
// time, avalancheEnd() follows 1000 ms later, and stageMusic() another 1000 ms after that.
// _ShakeScreen is the gate that keeps the spawner going, and _MeteorLaunchPos carries the next
// column or cannon from shot to shot. avalancheEnd() gives back the movement and spike flags that
// hit() takes away, so after a hit the eye stays still until this chain gets there.
constexpr int METEOR_TYPE = 351;
constexpr int BACKDROP_TYPE = 595;
constexpr int AVALANCHE_LOOP = 592;
constexpr int AVALANCHE_END = 594;
constexpr const char* CANNON_BEHAVIOR = "IceCanonBehavior";
constexpr double SHOT_PERIOD = 3500;
// x of a meteor's left edge in columns 1, 2 and 3.
constexpr double COLUMN_X[] = {373, 451, 532};

// The parameters of one kind of avalanche; times in ms from its start. A kind names only the
// parameters it uses; the others keep these defaults.
struct Recipe {
    // recipeOf() fills these fields with designated initializers, which must follow the order of
    // declaration, so moving a field here means reordering the returns there.
    double end = 0;            // E: the close starts
    double stopSpawning = 0;   // `_ShakeScreen` goes false
    double firstShot = 0;      // side kinds: the first shot, then one every 3500 ms
    double loopVolume = 0;     // channel 20 under the avalanche loop
    double readyAfterEnd = 0;  // main eye: the spike holes may open again this long after the end step
    bool fadesAtEnd = false;   // the background also fades out during the close
};

// The variant is settled before the switch, so its recipe does not depend on the kind. The main
// eye's recipes leave 1000 ms (front) or 2000 ms (side kinds) between the end of spawning and the
// close; the variant spawns right up to its close.
Recipe recipeOf(Avalanche kind, bool simple)
{
    if (simple) return {.end = 12000, .stopSpawning = 12000, .loopVolume = 0.6, .fadesAtEnd = true};
    switch (kind) {
    case Avalanche::Side: return {.end = 8000, .stopSpawning = 6000, .firstShot = 500, .loopVolume = 0.3, .readyAfterEnd = 1000};
    case Avalanche::Side2:
        return {.end = 12000, .stopSpawning = 10000, .firstShot = 1000, .loopVolume = 0.3, .readyAfterEnd = 1000};
    case Avalanche::Front: break;
    }
    return {.end = 7000, .stopSpawning = 6000, .loopVolume = 0.3, .readyAfterEnd = 1500, .fadesAtEnd = true};
}

// The opening brings the backdrops up and sends them to the bottom; avalancheEnd() fades them out
// again and leaves their order alone.
void fadeBackdrops(double alpha, double seconds, const zorvane::utils::motion::EasingPtr& easing, bool toBottom)
{
    for (const auto& backdrop : menu::liveActorsOfType(BACKDROP_TYPE)) {
        backdrop->fadeTo(alpha, seconds, easing);
        if (toBottom) backdrop->moveToBottom();
    }
}

// A position other than 1 or 2 gives column 3. That includes a 4 left by a side 2 avalanche, since
// the front kind does not draw a fresh start position.
double meteorColumnX(double launchPos) { return launchPos == 1 ? COLUMN_X[0] : launchPos == 2 ? COLUMN_X[1] : COLUMN_X[2]; }

} // namespace

void EyeBoss::avalanche(Avalanche kind)
{
    if (simple) kind = Avalanche::Front;
    const Recipe recipe = recipeOf(kind, simple);
    if (!simple) {
        // hit() empties these holes too, but an avalanche can also be started by its custom event
        // with no hit before it.
        if (_CurrentSpikeHole) _CurrentSpikeHole->setAnimation("Empty");
        if (_NextSpikeHole) _NextSpikeHole->setAnimation("Empty");
    }
    _AvalancheIsActive = true;
    if (auto back = needed(_Boss02Background, "_Boss02Background")) {
        ScaleUtils::scale("size", 60, *back);
        back->fadeTo(1, 4, Easing::linear);
        back->growTo(1.1, 1.1, 10, Easing::quadIn);
        back->spinBy(500, 20, Easing::backIn);
    }
    fadeBackdrops(1, 3, Easing::linear, true);
    _customEvent_FrameScaling();
    if (auto frame = needed(_Frame, "_Frame")) frame->setAnimation("Moving");
    // Opens the spawn gate. The main eye's front and side kinds close it in the mood chain at 6000
    // ms, side 2 by its own timer at 10000 ms, and the variant in closeAvalanche() at 12000 ms.
    _ShakeScreen = true;
    later(100, [](EyeBoss& self) { self._FollowPlayer2 = false; });
    if (menu::musicOn()) {
        loopSoundOnChannel(getSound(AVALANCHE_LOOP), menu::MUSIC_CHANNEL);
        setVolumeForChannel(recipe.loopVolume, menu::MUSIC_CHANNEL);
    }
    // The side kinds draw their first cannon here; the front kind carries on from the column its
    // last drop chose.
    if (kind == Avalanche::Side) _MeteorLaunchPos = randomInt(1, 2);
    if (kind == Avalanche::Side2) _MeteorLaunchPos = randomInt(1, 4);
    _NumberOfMeteors = 0;

    if (kind == Avalanche::Front) {
        every(1000, [](EyeBoss& self) {
            if (!self._ShakeScreen) return false;
            self.dropMeteor();
            return true;
        });
    } else {
        // The repeat starts with the first shot, so side fires at 500 and 4000 ms, and side 2 at
        // 1000, 4500 and 8000 ms. The next tick, at 7500 or 11500 ms, finds the gate closed and
        // ends the timer.
        later(recipe.firstShot, [kind](EyeBoss& self) {
            self.fireCannon(kind);
            self.every(SHOT_PERIOD, [kind](EyeBoss& self) {
                if (!self._ShakeScreen || !self._AvalancheIsActive) return false;
                self.fireCannon(kind);
                return true;
            });
        });
    }
    if (!simple) {
        later(3000, [](EyeBoss& self) {
            if (auto back = self._Boss02Background) back->fadeTo(0, 3, Easing::linear);
        });
    }
    // The mood chain, each step started by the one before; it outlives the avalanche.
    const bool stopsInChain = !simple && kind != Avalanche::Side2;
    // Counted from the avalanche's start, the smile comes at 6200 ms, the surprise at 12400 and
    // the anger at 16600. A main front avalanche reaches avalancheEnd() at 8000 ms, so the
    // _FollowPlayer2 set true there goes false again from 12400 to 16600.
    later(6000, [stopsInChain](EyeBoss& self) {
        self.setMouth("Transition_C");
        if (stopsInChain) self._ShakeScreen = false;
        self.later(200, [](EyeBoss& self) {
            self._FollowPlayer2 = true;
            self.setMouth("Smile");
            self.later(6000, [](EyeBoss& self) {
                self.setMouth("Transition_A");
                self.later(200, [](EyeBoss& self) {
                    self._FollowPlayer2 = false;
                    self.setMouth("Surprised");
                    self.later(4000, [](EyeBoss& self) {
                        self.setMouth("Transition_C");
                        self.later(200, [](EyeBoss& self) {
                            self._FollowPlayer2 = true;
                            self.setMouth("Angry");
                        });
                    });
                });
            });
        });
    });
    if (kind == Avalanche::Side2) later(recipe.stopSpawning, [](EyeBoss& self) { self._ShakeScreen = false; });
    later(recipe.end, [kind](EyeBoss& self) { self.closeAvalanche(kind); });
}

void EyeBoss::dropMeteor()
{
    auto a = eye();
    if (!a) return;
    _NumberOfMeteors += 1;
    auto meteor = menu::createOnLayerOf(METEOR_TYPE, *a);
    // This drop uses the column chosen by the one before and picks the next before the null check
    // below, so the sequence moves on even when no meteor could be created.
    const double pos = _MeteorLaunchPos;
    _MeteorLaunchX = meteorColumnX(pos);
    // Never the same column twice in a row; from each column the other two are equally likely.
    if (pos == 1) {
        _MeteorLaunchPos = randomInt(2, 3);
    } else if (pos == 2) {
        _MeteorLaunchPos = randomInt(1, 2) == 1 ? 1 : 3;
    } else {
        _MeteorLaunchPos = randomInt(1, 2);
    }
    if (!meteor) {
        zorvane::lang::trace("Eye boss: no meteor (actor type 351) in the game data");
        return;
    }
    meteor->makeAlwaysSimulate();
    meteor->moveToTop();
    meteor->setX(_MeteorLaunchX);
    // Starts the meteor just above the view: with the view's top at 100 and a height of 40, y is
    // 60.
    meteor->setY(getScreenY() - meteor->getHeight());
}

// Stores the next position before calling the cannon, so a missing cannon is traced and loses its
// turn without holding up the others. The attribute name is chosen along with the cannon because
// the trace needs it.
void EyeBoss::fireCannon(Avalanche kind)
{
    const double pos = _MeteorLaunchPos;
    ActorRef cannon;
    const char* attribute = nullptr;
    if (kind == Avalanche::Side) {
        cannon = pos == 1 ? _IceCanonUpLeft : _IceCanonUpRight;
        attribute = pos == 1 ? "_IceCanonUpLeft" : "_IceCanonUpRight";
        // Strict alternation: a start at 1 fires the upper left cannon, then the upper right.
        _MeteorLaunchPos = pos == 1 ? 2 : 1;
    } else {
        // Positions 1 and 2 are the lower cannons, 3 and 4 the upper ones. A start at 3 fires the
        // upper left, then draws 1 or 2 for a lower one.
        if (pos == 1) cannon = _IceCanonDownLeft, attribute = "_IceCanonDownLeft";
        else if (pos == 2) cannon = _IceCanonDownRight, attribute = "_IceCanonDownRight";
        else if (pos == 3) cannon = _IceCanonUpLeft, attribute = "_IceCanonUpLeft";
        else cannon = _IceCanonUpRight, attribute = "_IceCanonUpRight";
        // Lower and upper cannons take turns, left or right at random.
        _MeteorLaunchPos = pos == 1 || pos == 2 ? randomInt(3, 4) : randomInt(1, 2);
    }
    if (auto c = needed(cannon, attribute)) c->say(CANNON_BEHAVIOR, "_customEvent_CreateSnowball", {});
}

void EyeBoss::closeAvalanche(Avalanche kind)
{
    const Recipe recipe = recipeOf(kind, simple);
    if (simple) _ShakeScreen = false;
    if (auto back = needed(_Boss02Background, "_Boss02Background")) {
        back->growTo(0, 0, 1, Easing::quadInOut);
        if (recipe.fadesAtEnd) back->fadeTo(0, 1, Easing::linear);
        back->spinBy(200, 1, Easing::quadIn);
    }
    setMouth("Transition_A");
    if (!simple && menu::musicOn()) {
        menu::playEffect(AVALANCHE_END);
        fadeSoundOnChannel(menu::MUSIC_CHANNEL, 0.5, 0);
    }
    later(200, [](EyeBoss& self) { self.setMouth("Surprised"); });
    later(500, [](EyeBoss& self) { self.setMouth("Transition_C"); });
    later(600, [](EyeBoss& self) { self.setMouth("NormalSmile"); });
    later(700, [](EyeBoss& self) {
        self.setMouth("Lick");
        if (auto a = self.eye()) a->growTo(1.05, 1.05, 0.5, Easing::elasticOut);
    });
    // By now the background's one-second shrink and spin have had their time.
    later(1000, [kind](EyeBoss& self) { self.avalancheEnd(kind); });
    later(1200, [](EyeBoss& self) {
        if (auto a = self.eye()) a->growTo(1.05, 1.05, 0.3, Easing::elasticOut);
    });
    later(1500, [](EyeBoss& self) {
        self.setMouth("Smile");
        // Lowers the flag that hit() raised, 500 ms after avalancheEnd() has set the eye moving
        // again.
        self._AnimationInTransition = false;
    });
}

void EyeBoss::avalancheEnd(Avalanche kind)
{
    if (auto frame = needed(_Frame, "_Frame")) frame->setAnimation(_BossStage == 2 ? "Pink" : "Green");
    _AvalancheIsActive = false;
    // Gives back what hit() switched off. The three kill flags it raised are lowered just below,
    // before the spike holes can become ready on the main eye.
    _Floating = _Moving = _FollowPlayer = _FollowPlayer2 = true;
    if (simple) _ReadyForNewSpikeHole = true;
    _BigSpikeKilled1 = _BigSpikeKilled2 = _BigSpikeKilled3 = false;
    // The main eye gets a pause first: a front avalanche ends at 8000 ms, so its holes are ready
    // at 9500 ms from the start. The variant's are ready at once.
    if (!simple) later(recipeOf(kind, false).readyAfterEnd, [](EyeBoss& self) { self._ReadyForNewSpikeHole = true; });
    fadeBackdrops(0, 1, Easing::quadIn, false);
    if (!simple) {
        later(1000, [](EyeBoss& self) { self.stageMusic(); });
    } else if (menu::musicOn()) {
        menu::playEffect(AVALANCHE_END);
        later(1000, [](EyeBoss& self) { self.stageMusic(); });
    }
}

void EyeBoss::stageMusic()
{
    const double stage = _BossStage;
    int sound = 0;
    if (simple) {
        sound = stage == 2 ? 589 : 591;
    } else {
        // _Hit stays true for 2000 ms after a hit, so music falling due in that time does not
        // start on the channel the hit has just silenced. The variant skips this test; its caller
        // has already checked the music setting.
        if (!menu::musicOn() || _Hit) return;
        sound = stage == 2 ? 590 : stage == 3 ? 591 : 662;
    }
    loopSoundOnChannel(getSound(sound), menu::MUSIC_CHANNEL);
    setVolumeForChannel(simple ? 0.6 : 0.5, menu::MUSIC_CHANNEL);
}

} // namespace scripts::bosses
