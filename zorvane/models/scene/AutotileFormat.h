#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "zorvane/models/scene/Corners.h"

namespace zorvane::models::scene {

// The neighbour flags of an autotile cell: set where the neighbour differs from the cell.
struct Autotile {
    static constexpr int32_t NO_AUTOTILE_DATA = 0;
    static constexpr int32_t CORNER_TL = 1;
    static constexpr int32_t CORNER_TR = 2;
    static constexpr int32_t CORNER_BR = 4;
    static constexpr int32_t CORNER_BL = 8;
    static constexpr int32_t SIDE_L = 16;
    static constexpr int32_t SIDE_T = 32;
    static constexpr int32_t SIDE_R = 64;
    static constexpr int32_t SIDE_B = 128;
};

using CornersPtr = std::shared_ptr<const Corners>;

// One autotile rule set: for each of the 256 neighbour masks the variant to draw, and for
// each variant its corner pieces. Variants are numbered in the order in which distinct corner
// sets (by identity) first appear by ascending mask.
class AutotileFormat {
public:
    static constexpr int MASKS = 256;

    // `corners` holds the corner set of each mask. A list shorter than 256 or a mask without a
    // corner set is traced; such masks draw the variant of mask 0.
    AutotileFormat(std::string name, int32_t id, int32_t tilesAcross, int32_t tilesDown, std::vector<CornersPtr> corners);

    int32_t autotileArrayLength = 0;
    int32_t defaultAnimationIndex = 0;
    std::string name;
    int32_t id;
    int32_t tilesAcross;
    int32_t tilesDown;
    std::array<int32_t, MASKS> animIndex{};
    std::vector<CornersPtr> animCorners; // never null entries
};

using AutotileFormatPtr = std::shared_ptr<AutotileFormat>;

} // namespace zorvane::models::scene
