/*
 * Runs the four lookup steps of the native service classes in turn, so that their primitives can
 * be called afterwards.
 */
#include "zorvane/native/NativeClasses.h"

#include "zorvane/gamecenter/GameCenter.h"
#include "zorvane/native/IOSAudio.h"
#include "zorvane/native/Native.h"
#include "zorvane/native/Taptic.h"

namespace zorvane::native {

void loadNativePrimitives()
{
    Taptic::loadPrimitives();
    IOSAudio::loadPrimitives();
    Native::loadPrimitives();
    gamecenter::GameCenter::loadPrimitives();
}

} // namespace zorvane::native
