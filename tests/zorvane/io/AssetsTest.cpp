#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/data/AssetFolder.h"
#include "zorvane/io/Assets.h"

namespace {

using zorvane::io::Assets;

TEST(Assets, ServesBytesHeldInMemoryAheadOfTheFolderUntilReset)
{
    testdata::AssetFolder folder;
    folder.write("assets/data/game.mbs", {1});
    folder.write("assets/data/other.mbs", {9});
    Assets::serve("assets/data/game.mbs", {2, 3});
    Assets::serve("assets/graphics/only-in-memory.fnt", {'<', 'f', '>'});

    EXPECT_EQ(Assets::bytes("assets/data/game.mbs"), (std::vector<uint8_t>{2, 3}));
    EXPECT_EQ(Assets::text("assets/graphics/only-in-memory.fnt"), "<f>");
    EXPECT_EQ(Assets::bytes("assets/data/other.mbs"), std::vector<uint8_t>{9});

    Assets::resetStatics();
    Assets::setRoot(folder.path());
    EXPECT_EQ(Assets::bytes("assets/data/game.mbs"), std::vector<uint8_t>{1});
    EXPECT_FALSE(Assets::bytes("assets/graphics/only-in-memory.fnt"));
}

} // namespace
