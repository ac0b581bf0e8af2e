/*
 * Checks the colour filters that scripts can create, by comparing filtered pixels with pixels
 * worked out from the expected matrices. A table pairs each creating call with its matrix, and
 * byRows applies that matrix independently of the engine. One test sends the table through an
 * actor's image, another filters single pixels with exact results, and the last shows that filters
 * do not share a matrix.
 */
#include "support/EngineGames.h"
#include "support/EngineHarness.h"
#include "support/ScriptApiCall.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/models/Actor.h"
#include "zorvane/utils/ColorMatrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace script_filters_test {

using namespace zorvane;
using behavior::Script;
using lang::Value;
using testsupport::callApi;

namespace {

using Rows = std::array<double, 20>;

// Four rows of five, for red, green, blue and alpha: four weights, then an offset. The ones at
// indices 0, 6, 12 and 18 pass each channel through unchanged.
constexpr Rows IDENTITY = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

// The colour-matrix rule: each channel a weighted sum of the source channels plus an offset,
// clamped to 0..255.
uint32_t byRows(const Rows& m, uint32_t argb)
{
    // Channels are unpacked in the order of the matrix columns, with alpha last although it sits
    // in the top byte. The return line packs them back accordingly.
    const double in[4] = {double(argb >> 16 & 255), double(argb >> 8 & 255), double(argb & 255), double(argb >> 24)};
    uint32_t out[4];
    for (int row = 0; row < 4; ++row) {
        double v = m[row * 5 + 4];
        for (int col = 0; col < 4; ++col) v += m[row * 5 + col] * in[col];
        // Rounding and clamping happen on a signed number before the unsigned conversion. A
        // brightness sum of 200 + 255 = 455 becomes 255, and a negative sum becomes 0 instead of
        // wrapping round.
        out[row] = uint32_t(std::clamp(std::lround(v), 0L, 255L));
    }
    return out[3] << 24 | out[0] << 16 | out[1] << 8 | out[2];
}

// Each byte is compared on its own as a signed number, and a difference of one is allowed, so two
// ways of rounding the same sum still agree.
bool within1(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs(int(a >> shift & 255) - int(b >> shift & 255)) > 1) return false;
    }
    return true;
}

struct FilterCase {
    const char* name;
    lang::Args args;
    Rows rows;
};

// The last three entries use arguments at which a filter must change nothing: saturation 100, hue
// 0 and a tint whose second argument is 0. Brightness 100 adds the full 255 to each colour channel
// and leaves alpha alone.
const FilterCase FILTERS[] = {
    {"createNegativeFilter", {}, {-1, 0, 0, 0, 255, 0, -1, 0, 0, 255, 0, 0, -1, 0, 255, 0, 0, 0, 1, 0}},
    {"createGrayscaleFilter", {}, {0.5, 0.5, 0.5, 0, 0, 0.5, 0.5, 0.5, 0, 0, 0.5, 0.5, 0.5, 0, 0, 0, 0, 0, 1, 0}},
    {"createSepiaFilter", {}, {0.34, 0.33, 0.33, 0, 30, 0.33, 0.34, 0.33, 0, 20, 0.33, 0.33, 0.34, 0, 0, 0, 0, 0, 1, 0}},
    {"createBrightnessFilter", {100}, {1, 0, 0, 0, 255, 0, 1, 0, 0, 255, 0, 0, 1, 0, 255, 0, 0, 0, 1, 0}},
    {"createSaturationFilter", {100}, IDENTITY},
    {"createHueFilter", {0}, IDENTITY},
    {"createTintFilter", {0xFF0000, 0}, IDENTITY},
};

} // namespace

TEST(ScriptFilters, FiltersOnAnActorChangeItsPixelsAsTheirMatricesSay)
{
    auto description = testsupport::crateGame();
    // The crate's images are loaded with an atlas that every scene keeps.
    description.atlases.push_back({.id = 1, .name = "All", .members = {10}, .allScenes = true});
    description.sprites.front().atlasID = 1;
    testsupport::placeCrate(description, 7, 100, 100);
    testsupport::EngineHarness game(description, {.sceneID = 1});
    auto crate = game.engine().getActor(7);
    ASSERT_TRUE(crate);
    auto original = Script::getImageForActor(crate);
    ASSERT_TRUE(original);
    ASSERT_EQ(original->width(), 32);
    // The copy keeps the unfiltered pixels as the source for every case, whatever happens later to
    // the actor's own image.
    original = original->clone();

    for (const FilterCase& c : FILTERS) {
        SCOPED_TRACE(c.name);
        auto filter = callApi(c.name, c.args).as<utils::ColorMatrixFilter>();
        ASSERT_TRUE(filter);
        // Without this the filter of the previous case would still be set, and the pixels would
        // not follow the rows of this case alone.
        crate->clearFilters();
        crate->setFilter({filter->current()});
        auto shown = Script::getImageForActor(crate);
        ASSERT_TRUE(shown);
        ASSERT_EQ(shown->pixels().size(), original->pixels().size());
        // Mismatches are counted, so a wrong matrix gives one failure per filter and not one per
        // pixel.
        int wrong = 0;
        for (std::size_t i = 0; i < shown->pixels().size(); ++i) {
            if (!within1(shown->pixels()[i], byRows(c.rows, original->pixels()[i]))) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(ScriptFilters, TheFixedMatricesGiveTheColoursTheirRowsPromise)
{
    struct Case {
        const char* filter;
        uint32_t in, out;
    };
    // Negating 0x33 gives 255 - 51 = 204, which is 0xCC, and alpha 0x80 stays. The grey weights
    // add up to 1.5, so 0x64 becomes 0.5 x 300 = 150, or 0x96, a lone red of 40 becomes 20, and
    // white reaches 382.5 and is clamped to 255.
    const Case cases[] = {
        {"createNegativeFilter", 0xFF000000, 0xFFFFFFFF},
        {"createNegativeFilter", 0x80336699, 0x80CC9966},
        {"createGrayscaleFilter", 0xFF646464, 0xFF969696},
        {"createGrayscaleFilter", 0xFF280000, 0xFF141414},
        {"createGrayscaleFilter", 0xFFFFFFFF, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        auto image = platform::image::PixelImage::create(1, 1, true, c.in);
        // The image is changed in place, so the result is read from the same object that was
        // passed in.
        callApi("filterImage", {image, callApi(c.filter)});
        EXPECT_EQ(image->getPixel32(0, 0), c.out);
    }
}

TEST(ScriptFilters, EachCallMakesAFilterOfItsOwn)
{
    auto first = Script::createSepiaFilter();
    auto second = Script::createSepiaFilter();
    EXPECT_NE(first->matrix, second->matrix);
    (*first->matrix)[0] = 9;
    // A matrix shared between calls would carry the 9 over to the second filter.
    EXPECT_DOUBLE_EQ((*second->matrix)[0], 0.34);
}

} // namespace script_filters_test
