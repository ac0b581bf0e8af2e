#pragma once

#include "platform/audio/AudioSession.h"

// The audio-session library: the ambient categories, other programs' audio, and the observer
// that silences the program's sound during an interruption and brings it back afterwards.
namespace iosaudio {

void enableambient();
void disableambient();
bool hasexternalmusicplaying();
// Installs the interruption observer; later calls (a game restart's boot scene) keep the one.
void fixinterrupt();
// The observer's handler, for every notice of the session.
void onAudioSessionEvent(const platform::audio::SessionNotice& notice);
// Back to the start state: not ambient, nothing interrupted, no observer (tests).
void resetNativeState();
bool isAmbient();

} // namespace iosaudio

// Registers the library's primitives; the program entry calls it right after the haptics one.
int extension_ios_audio_register_prims();
