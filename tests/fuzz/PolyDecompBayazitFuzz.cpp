// Region outlines from the scene data, split into convex pieces: arbitrary outlines (crossing
// edges, repeated or collinear points, huge or non-finite coordinates) must end without a
// crash or a hang, and every piece reported has at least three vertices.
#include "zorvane/utils/PolyDecompBayazit.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using zorvane::utils::PolyPoint;
    std::vector<PolyPoint> outline;
    // Small integer coordinates from the first bytes make real shapes likely; a byte of 0xFF
    // switches the rest to raw doubles.
    std::size_t i = 0;
    for (; i + 1 < size && outline.size() < 64 && data[i] != 0xFF; i += 2) {
        outline.push_back({static_cast<double>(data[i] % 32), static_cast<double>(data[i + 1] % 32)});
    }
    for (i += 1; i + 16 <= size && outline.size() < 64; i += 16) {
        PolyPoint p;
        std::memcpy(&p.x, data + i, 8);
        std::memcpy(&p.y, data + i + 8, 8);
        outline.push_back(p);
    }
    zorvane::utils::PolyDecompBayazit(outline).decompose([](const zorvane::utils::PolyDecompBayazit& piece) {
        if (piece.points.size() < 3) std::abort();
    });
    return 0;
}
