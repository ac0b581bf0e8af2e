#pragma once

#include "platform/audio/AudioOutput.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::audio::clock {

// The output's time: a clock in milliseconds, less the time spent with no current context or a
// suspended one. Shared by the output and its voices, which may outlive it.
class Timeline {
public:
    explicit Timeline(std::function<double()> clock) : clock(std::move(clock)) {}
    double now() const;
    void setRunning(bool running);

private:
    std::function<double()> clock;
    double frozenSince = 0;
    double frozenTotal = 0;
    bool frozen = false;
};

// One play on the clock output. Reports the transform it was given, so tests can hear it.
class ClockVoice : public PlayingSound {
public:
    ClockVoice(std::shared_ptr<const Timeline> timeline, double lengthMs, double startMs, bool endless);

    void stop() override;
    double position() const override;
    void setTransform(const SoundTransform& transform) override { applied = transform; }
    const SoundTransform& transform() const { return applied; }
    bool endless() const { return repeats; }
    // A single play has reached its end.
    bool ended() const;

private:
    double elapsed() const;

    std::shared_ptr<const Timeline> timeline;
    double length;
    double start;
    double startedAt;
    bool repeats;
    SoundTransform applied;
};

// Plays nothing: positions and ends follow a clock. On a manual clock it drives the tests step
// by step; on the system clock it is the silent output used when no audio device opens.
class ClockOutput : public AudioOutput {
public:
    explicit ClockOutput(std::function<double()> clock, std::size_t voiceLimit = 64);

    std::string name() const override { return "silent"; }
    PlayingSoundPtr play(AudioClip& clip, double startMs, bool endless) override;
    void pump() override;

    Context currentContext() const override { return current ? this : nullptr; }
    void makeContextCurrent(Context context) override;
    void suspendContext(Context context) override;
    void processContext(Context context) override;

    // The sounds not yet stopped or completed.
    std::size_t playingCount() const;
    // Every context call in order ("makeContextCurrent none", "suspendContext", ...).
    const std::vector<std::string>& calls() const { return contextCalls; }

private:
    void updateTimeline();

    std::shared_ptr<Timeline> timeline;
    std::size_t voiceLimit;
    std::vector<std::shared_ptr<ClockVoice>> voices;
    std::vector<std::string> contextCalls;
    bool current = true;
    bool suspended = false;
};

} // namespace platform::audio::clock
