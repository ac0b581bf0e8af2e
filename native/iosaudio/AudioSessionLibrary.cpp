/*
 * Keeps the program's sound in step with the system's audio session, through one State record
 * shared by the script primitives and the notice handler. fixinterrupt subscribes
 * onAudioSessionEvent, which sorts notices into began and ended; began stores and detaches the
 * current output context, and ended puts it back. The category calls act on the session at once
 * and also record whether ambient was chosen, because ended has to apply that choice again.
 */
#include "native/iosaudio/AudioSessionLibrary.h"

#include "platform/audio/AudioOutput.h"
#include "platform/device/DeviceServices.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/native/Primitives.h"

namespace iosaudio {

namespace {

using platform::audio::AudioSession;

struct State {
    bool ambient = false;
    // The context current when the interruption began; kept until it ends.
    platform::audio::AudioOutput::Context alcContext = nullptr;
    bool interrupted = false;
    int observer = 0; // 0: none installed
};

State& state()
{
    static State s;
    return s;
}

AudioSession& session() { return *platform::device::services().audioSession; }

void began()
{
    zorvane::lang::trace("Interruption began!");
    State& s = state();
    // A second begin must not replace the stored context by the none that is current now.
    if (s.interrupted) return;
    s.interrupted = true;
    platform::audio::AudioOutput* output = platform::audio::audioOutput();
    s.alcContext = output ? output->currentContext() : nullptr;
    session().setActiveLegacy(false);
    // The context is detached before it is suspended, so from here on only the stored pointer
    // still names it. Without an audio output there is nothing to detach, and only the session
    // goes inactive.
    if (output) {
        output->makeContextCurrent(nullptr);
        output->suspendContext(s.alcContext);
    }
}

void ended()
{
    zorvane::lang::trace("Interruption ended!");
    State& s = state();
    // An end with no begin has nothing to restore; making its empty context current would
    // silence the program for the rest of the run.
    if (!s.interrupted) return;
    s.interrupted = false;
    session().setActive(true);
    // Only the ambient choice is applied again; after disableambient, or with no choice made, the
    // category is left as the session has it. The session is active before the context resumes.
    if (s.ambient) session().setLegacyAmbientCategory();
    session().setActiveLegacy(true);
    if (platform::audio::AudioOutput* output = platform::audio::audioOutput()) {
        output->makeContextCurrent(s.alcContext);
        output->processContext(s.alcContext);
    }
    s.alcContext = nullptr;
}

} // namespace

void enableambient()
{
    state().ambient = true;
    session().setCategory(AudioSession::Category::Ambient, AudioSession::MIX_WITH_OTHERS);
}

void disableambient()
{
    state().ambient = false;
    session().setCategory(AudioSession::Category::SoloAmbient, AudioSession::DUCK_OTHERS);
}

bool hasexternalmusicplaying() { return session().isOtherAudioPlaying(); }

void fixinterrupt()
{
    // A nonzero id means the handler is already subscribed. Adding it again would deliver each
    // notice twice and lose the first id.
    if (state().observer != 0) return;
    state().observer = session().addObserver(onAudioSessionEvent);
}

void onAudioSessionEvent(const platform::audio::SessionNotice& notice)
{
    if (notice.name != platform::audio::INTERRUPTION_NOTICE) return;
    zorvane::lang::trace("Interruption notification received!");
    if (notice.type == platform::audio::INTERRUPTION_BEGAN) {
        began();
    } else {
        // Every interruption type other than the begin value lands here, and does nothing unless
        // an interruption is open.
        ended();
    }
}

void resetNativeState() { state() = State{}; }

bool isAmbient() { return state().ambient; }

} // namespace iosaudio

int extension_ios_audio_register_prims()
{
    using zorvane::lang::Args;
    using zorvane::lang::Value;
    using zorvane::native::registerPrimitive;
    registerPrimitive("iosaudio", "iosaudio_fixinterrupt", 0, [](const Args&) {
        iosaudio::fixinterrupt();
        return Value();
    });
    registerPrimitive("iosaudio", "iosaudio_enableambient", 0, [](const Args&) {
        iosaudio::enableambient();
        return Value();
    });
    registerPrimitive("iosaudio", "iosaudio_disableambient", 0, [](const Args&) {
        iosaudio::disableambient();
        return Value();
    });
    registerPrimitive("iosaudio", "iosaudio_hasexternalmusicplaying", 0,
                      [](const Args&) { return Value(iosaudio::hasexternalmusicplaying()); });
    return 0;
}
