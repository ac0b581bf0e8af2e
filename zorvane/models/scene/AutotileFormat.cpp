/*
 * Turns a corner set per neighbour mask into a compact list of distinct variants plus an index
 * from mask to variant. Masks without a set are marked first and redirected once all variants are
 * known, so every final index points into the list.
 */
#include "zorvane/models/scene/AutotileFormat.h"

#include "zorvane/lang/Trace.h"

namespace zorvane::models::scene {

AutotileFormat::AutotileFormat(std::string name, int32_t id, int32_t tilesAcross, int32_t tilesDown,
                               std::vector<CornersPtr> corners)
    : name(std::move(name)), id(id), tilesAcross(tilesAcross), tilesDown(tilesDown)
{
    if (corners.size() != MASKS)
        lang::trace("Autotile format " + std::to_string(id) + " lists " + std::to_string(corners.size()) +
                    " neighbour masks instead of 256.");
    // Pads a short list with null sets, which then count as missing, and drops entries past 256.
    corners.resize(MASKS);
    int missing = 0;
    for (int m = 0; m < MASKS; ++m) {
        if (!corners[m]) {
            ++missing;
            animIndex[m] = -1;
            continue;
        }
        int32_t index = -1;
        for (int32_t v = 0; v < static_cast<int32_t>(animCorners.size()); ++v) {
            // Compares pointers, not contents: sets A, B, A for masks 0 to 2 give indexes 0, 1, 0.
            if (animCorners[v] == corners[m]) index = v;
        }
        if (index < 0) {
            index = static_cast<int32_t>(animCorners.size());
            animCorners.push_back(corners[m]);
        }
        animIndex[m] = index;
    }
    if (missing > 0) {
        lang::trace("Autotile format " + std::to_string(id) + " has no corner set for " + std::to_string(missing) +
                    " neighbour masks; they draw the first variant.");
        // Without any corner set there is still one blank variant, so every index stays valid.
        if (animCorners.empty()) animCorners.push_back(std::make_shared<Corners>());
        for (int32_t& index : animIndex) {
            if (index < 0) index = 0;
        }
    }
    autotileArrayLength = static_cast<int32_t>(animCorners.size());
    // Read after the redirection, so it cannot be -1 even when mask 255 has no set.
    defaultAnimationIndex = animIndex[MASKS - 1];
}

} // namespace zorvane::models::scene
