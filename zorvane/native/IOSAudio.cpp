/*
 * Forwards audio session calls to primitives of the "iosaudio" library. loadPrimitives fills the
 * static handles that the other methods call, so it has to run before them; the 0 in each load is
 * the primitive's argument count.
 */
#include "zorvane/native/IOSAudio.h"

namespace zorvane::native {

void IOSAudio::loadPrimitives()
{
    iosaudio_fixinterrupt = Primitive::load("iosaudio", "iosaudio_fixinterrupt", 0);
    iosaudio_enableambient = Primitive::load("iosaudio", "iosaudio_enableambient", 0);
    iosaudio_disableambient = Primitive::load("iosaudio", "iosaudio_disableambient", 0);
    iosaudio_hasexternalmusicplaying = Primitive::load("iosaudio", "iosaudio_hasexternalmusicplaying", 0);
}

void IOSAudio::enableAmbient() { iosaudio_enableambient(); }
void IOSAudio::disableAmbient() { iosaudio_disableambient(); }
void IOSAudio::fixInterrupt() { iosaudio_fixinterrupt(); }
bool IOSAudio::get_hasExternalMusicPlaying() { return iosaudio_hasexternalmusicplaying().asBool(); }

} // namespace zorvane::native
