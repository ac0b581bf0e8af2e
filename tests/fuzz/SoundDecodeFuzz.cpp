// Sound files are outside input: an effect is decoded whole from whatever bytes the asset folder
// holds. Anything but one whole Ogg Vorbis stream must be refused without a crash or a hang.
#include "platform/audio/VorbisDecoder.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    std::string error;
    const auto sound = platform::audio::decodeVorbis({data, size}, error);
    if (sound && sound->samples.size() % static_cast<std::size_t>(sound->channels) != 0) __builtin_trap();
    return 0;
}
