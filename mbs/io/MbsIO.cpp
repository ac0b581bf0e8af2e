/*
 * Serves the scalar reads that the inline path turns down: through the source's virtual reads when
 * no bytes are exposed, otherwise from whatever exposed bytes the field still covers.
 */
#include "mbs/io/MbsIO.h"

namespace mbs::io {

bool MbsIO::readBoolOutside(int32_t address)
{
    if (!inPlace) return readBoolAt(address);
    return address >= 0 && address < inPlaceSize && inPlace[address] != 0;
}

double MbsIO::readFloatOutside(int32_t address)
{
    return inPlace ? static_cast<double>(bitCast<float>(partialWordAt(address))) : readFloatAt(address);
}

int32_t MbsIO::readIntOutside(int32_t address)
{
    return inPlace ? static_cast<int32_t>(partialWordAt(address)) : readIntAt(address);
}

uint32_t MbsIO::partialWordAt(int32_t address) const
{
    uint32_t word = 0;
    // The 64-bit counter keeps address + 4 from overflowing. With 10 bytes exposed, a word at 8
    // takes bytes 8 and 9 as its upper half and zeros below.
    for (int64_t at = address; at < int64_t(address) + 4; ++at)
        word = (word << 8) | (at >= 0 && at < inPlaceSize ? inPlace[at] : 0u);
    return word;
}

} // namespace mbs::io
