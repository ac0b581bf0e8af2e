/*
 * Keeps sounds going without playing them: each voice works out its position and end from a
 * timeline shared with the output. The timeline stands still while the output's context is not
 * current or is suspended, so positions freeze with it. Ended voices are completed only in pump().
 */
#include "platform/audio/clock/ClockOutput.h"

#include <algorithm>
#include <cmath>

namespace platform::audio::clock {

// With the clock at 1000, 200 ms frozen earlier and a freeze since 900, the time is 1000 - 200 -
// 100 = 700, and it stays 700 until the freeze ends.
double Timeline::now() const
{
    const double stood = frozen ? clock() - frozenSince : 0;
    return clock() - frozenTotal - stood;
}

void Timeline::setRunning(bool running)
{
    // A repeated call must change nothing: a second freeze would move frozenSince forward and
    // count the time before it as running.
    if (running == !frozen) return;
    if (running) {
        frozenTotal += clock() - frozenSince;
    } else {
        frozenSince = clock();
    }
    frozen = !running;
}

ClockVoice::ClockVoice(std::shared_ptr<const Timeline> timeline, double lengthMs, double startMs, bool endless)
    : timeline(std::move(timeline)), length(lengthMs), start(std::max(0.0, startMs)), repeats(endless)
{
    startedAt = this->timeline->now();
}

void ClockVoice::stop() { markStopped(); }

double ClockVoice::elapsed() const { return start + (timeline->now() - startedAt); }

double ClockVoice::position() const
{
    if (isStopped()) return 0;
    // An endless sound of 2000 ms reads 500 after 4500 ms.
    if (repeats) return length > 0 ? std::fmod(elapsed(), length) : 0;
    return std::min(elapsed(), length);
}

bool ClockVoice::ended() const { return !repeats && elapsed() >= length; }

ClockOutput::ClockOutput(std::function<double()> clock, std::size_t voiceLimit)
    : timeline(std::make_shared<Timeline>(std::move(clock))), voiceLimit(voiceLimit)
{
}

PlayingSoundPtr ClockOutput::play(AudioClip& clip, double startMs, bool endless)
{
    // Stopped voices wait here for the next pump, so they are dropped first and do not count
    // towards the limit.
    std::erase_if(voices, [](const auto& voice) { return voice->isStopped(); });
    if (voices.size() >= voiceLimit) return nullptr;
    auto voice = std::make_shared<ClockVoice>(timeline, clip.lengthMs(), startMs, endless);
    voices.push_back(voice);
    return voice;
}

void ClockOutput::pump()
{
    settleVoices(voices, [](const ClockVoice& voice) { return voice.ended(); });
}

std::size_t ClockOutput::playingCount() const
{
    return static_cast<std::size_t>(
        std::count_if(voices.begin(), voices.end(), [](const auto& voice) { return !voice->isStopped(); }));
}

void ClockOutput::updateTimeline() { timeline->setRunning(current && !suspended); }

void ClockOutput::makeContextCurrent(Context context)
{
    contextCalls.push_back(context ? "makeContextCurrent output" : "makeContextCurrent none");
    // Making no context current, or a different one, freezes the timeline.
    current = context == this;
    updateTimeline();
}

void ClockOutput::suspendContext(Context context)
{
    contextCalls.push_back(context ? "suspendContext output" : "suspendContext none");
    if (context == this) suspended = true;
    updateTimeline();
}

void ClockOutput::processContext(Context context)
{
    contextCalls.push_back(context ? "processContext output" : "processContext none");
    if (context == this) suspended = false;
    updateTimeline();
}

} // namespace platform::audio::clock
