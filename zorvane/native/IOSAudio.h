#pragma once

#include "zorvane/native/Primitives.h"

namespace zorvane::native {

// The audio session for the game's scripts and start-up: mix with other programs' audio (the
// ambient category) and come back after interruptions.
class IOSAudio {
public:
    inline static Primitive iosaudio_fixinterrupt;
    inline static Primitive iosaudio_enableambient;
    inline static Primitive iosaudio_disableambient;
    inline static Primitive iosaudio_hasexternalmusicplaying;

    // Looks the primitives up once at start-up (library "iosaudio").
    static void loadPrimitives();
    static void enableAmbient();
    static void disableAmbient();
    static void fixInterrupt();
    // Asked afresh at every read; false when the primitive answers nothing.
    static bool get_hasExternalMusicPlaying();
    static bool hasExternalMusicPlaying() { return get_hasExternalMusicPlaying(); }
};

} // namespace zorvane::native
