/*
 * Covers the helpers that save images to disk and load them from embedded data, plus the lookup of
 * asset classes. Saving is confined to the storage folder, which the fixture places one level
 * inside a temporary folder so that escapes to its parent can be detected. Failures are reported
 * through a false or null result together with a trace, so the tests capture traces as well as
 * results.
 */
#include "zorvane/utils/Utils.h"

#include "platform/app/EmbeddedResources.h"
#include "platform/image/ImageCodec.h"
#include "support/TemporaryFolder.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/utils/SharedObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace utils_files_test {

using zorvane::utils::SharedObject;
using zorvane::utils::Utils;
namespace fs = std::filesystem;

namespace {

// Only its type information is used, to give the class registry something to register.
struct AssetMarker {};

class UtilsFiles : public testing::Test {
protected:
    void SetUp() override { SharedObject::setStorageFolder(folder.path() / "storage"); }
    void TearDown() override
    {
        // This runs before the temporary folder member is destroyed, so the shared storage state
        // is reset while its folder still exists.
        SharedObject::reset();
        platform::app::clearEmbeddedTexts();
    }

    static platform::image::PixelImagePtr picture()
    {
        auto image = platform::image::PixelImage::create(3, 2, true, 0xFF112233);
        // One half-transparent pixel among opaque ones shows whether alpha and colour both survive
        // encoding and decoding.
        image->setPixel32(2, 1, 0x80FF0000);
        return image;
    }

    zorvane::testsupport::TemporaryFolder folder;
};

TEST_F(UtilsFiles, SavesImagesOnlyInsideTheStorageFolder)
{
    const auto image = picture();
    // Nothing here creates "shots", so saving has to make missing folders itself.
    ASSERT_TRUE(Utils::saveImage(*image, "shots/first.png"));
    const auto back = platform::image::loadImageFile((folder.path() / "storage/shots/first.png").string());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getPixel32(2, 1), 0x80FF0000u);

    const std::string outside = (folder.path() / "outside.png").string();
    // The paths cover an absolute name, climbing out directly, and climbing out through a
    // subfolder. "shots/.." and the empty path both resolve to the storage folder itself, which is
    // not a file name.
    for (const std::string& path : {outside, std::string("../outside.png"), std::string("shots/../../outside.png"),
                                   std::string("shots/.."), std::string("")}) {
        SCOPED_TRACE(path);
        // A fresh capture for each path keeps an earlier refusal from satisfying a later check.
        zorvane::lang::TraceCapture traces;
        EXPECT_FALSE(Utils::saveImage(*image, path));
        EXPECT_TRUE(traces.contains("saveImage refused"));
    }
    EXPECT_FALSE(fs::exists(folder.path() / "outside.png"));
}

TEST_F(UtilsFiles, AFailedImageWriteIsTracedAndLeavesTheOldFileWhole)
{
    ASSERT_TRUE(Utils::saveImage(*picture(), "kept.png"));
    const auto before = fs::file_size(folder.path() / "storage/kept.png");
    // A folder where the file should go cannot be replaced by a file.
    fs::create_directories(folder.path() / "storage/taken.png/inside");
    zorvane::lang::TraceCapture traces;
    EXPECT_FALSE(Utils::saveImage(*picture(), "taken.png"));
    EXPECT_TRUE(traces.contains("saveImage: cannot write"));
    EXPECT_TRUE(fs::is_directory(folder.path() / "storage/taken.png/inside"));
    EXPECT_EQ(fs::file_size(folder.path() / "storage/kept.png"), before);
}

TEST_F(UtilsFiles, DecodesEmbeddedAndAssetImages)
{
    const auto png = platform::image::encodePng(*picture());
    ASSERT_TRUE(png);
    // Embedded entries are stored under flat names, so "config/splash.png" is found as
    // "config_splash_png".
    platform::app::registerEmbeddedText("config_splash_png", std::string(png->begin(), png->end()));
    platform::app::registerEmbeddedText("config_notes_txt", "not an image");

    auto pending = Utils::getConfigBitmap("config/splash.png");
    const platform::display::BitmapPtr bitmap = pending.get();
    ASSERT_NE(bitmap, nullptr);
    ASSERT_NE(bitmap->bitmapData, nullptr);
    EXPECT_EQ(bitmap->bitmapData->getPixel32(2, 1), 0x80FF0000u);
    // The three failures differ: text that is not an image, an entry never registered, and a
    // missing asset. Each gives null, and together they must leave at least three trace lines.
    zorvane::lang::TraceCapture traces;
    EXPECT_EQ(Utils::getConfigBitmap("config/notes.txt").get(), nullptr);
    EXPECT_EQ(Utils::getConfigBitmap("config/none.png").get(), nullptr);
    EXPECT_EQ(Utils::loadBitmapData("no/such/image.png"), nullptr);
    EXPECT_GE(traces.lines().size(), 3u);
}

TEST_F(UtilsFiles, FindsAssetClassesUnderTheirFlatNames)
{
    // The registered name is a fixed prefix followed by the flattened path. Case is preserved in
    // flattening, so "Logo" does not match "logo".
    zorvane::lang::ClassRegistry::get().add("__ASSET__img_logo_png", typeid(AssetMarker));
    const auto* found = Utils::getAssetClass("img/logo.png");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name(), "__ASSET__img_logo_png");
    EXPECT_EQ(Utils::getAssetClass("img/Logo.png"), nullptr);
}

} // namespace

} // namespace utils_files_test
