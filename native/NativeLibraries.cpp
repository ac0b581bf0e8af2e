/*
 * Runs the registration functions of the four native libraries in turn, so their primitives can be
 * found by name afterwards.
 */
#include "native/NativeLibraries.h"

#include "native/device/DeviceLibrary.h"
#include "native/gamecenter/GameCenterLibrary.h"
#include "native/iosaudio/AudioSessionLibrary.h"
#include "native/taptic/TapticLibrary.h"

namespace native {

void registerNativeLibraries()
{
    taptic_register_prims();
    extension_ios_audio_register_prims();
    native_register_prims();
    gamecenter_register_prims();
}

} // namespace native
