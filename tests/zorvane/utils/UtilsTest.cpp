/*
 * Pins down the results of the general helpers for lists, maps, colours, geometry, sound and time,
 * and of the integer rounding and clamping functions. Many expectations fix behaviour at the
 * edges, such as reversed bounds, absent items and out-of-range ratios, so changing a helper there
 * shows up here. Volume, pan, the time flag and the scratch objects are static state shared by all
 * callers, so tests that depend on them reset them first.
 */
#include "zorvane/utils/Mathematics.h"
#include "zorvane/utils/Utils.h"

#include "platform/app/EmbeddedResources.h"
#include "zorvane/lang/ValueMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace utils_test {

using namespace zorvane;
using lang::Value;
using utils::Mathematics;
using utils::Point;
using utils::Utils;

namespace {

// Copies the items out so that comparisons look at the contents; comparing two list pointers would
// only tell whether they are the same list.
std::vector<Value> items(const lang::ListPtr& list) { return *list; }

lang::List abc() { return {Value("a"), Value("b"), Value("c")}; }

} // namespace

TEST(Utils, ComparesUntypedValuesByTheSystemsEquality)
{
    lang::List list = {2, "x", Value(), 2};
    EXPECT_TRUE(Utils::contains(&list, 2.0));
    EXPECT_TRUE(Utils::contains(&list, Value()));
    EXPECT_FALSE(Utils::contains(&list, "2"));
    EXPECT_FALSE(Utils::contains(nullptr, 2));
    EXPECT_EQ(Utils::indexOf(list, 2), 0);
    EXPECT_EQ(Utils::indexOf(list, "y"), -1);
    // Removes both matches, the first and the last item, even though the argument is a double and
    // the items are ints.
    Utils::removeValueFromArray(list, 2.0);
    EXPECT_EQ(list, (lang::List{"x", Value()}));

    lang::ValueMap map;
    map.set("k", 1.0);
    EXPECT_TRUE(Utils::mapContainsValue(map, 1));
    // Returns the other one of the pair. A value that matches neither, like "z" below, gives the
    // first of the two.
    EXPECT_EQ(Utils::swap(1.0, 1, "b"), Value("b"));
    EXPECT_EQ(Utils::swap("z", 1, "b"), Value(1));
}

TEST(Utils, StepsThroughListsWithAndWithoutWrapping)
{
    const lang::List list = abc();
    struct Case { const char* current; bool forward; bool wrap; const char* expected; };
    // An absent item such as "z" counts as index -1. Going forward reaches 0, which is "a". Going
    // back reaches -2: with wrapping, adding the length 3 gives 1, which is "b"; without it, the
    // index stops at 0, which is "a".
    const Case cases[] = {
        {"c", true, true, "a"},  {"c", true, false, "c"},  {"z", true, true, "a"},  {"z", true, false, "a"},
        {"a", true, true, "b"},  {"a", false, true, "c"},  {"a", false, false, "a"}, {"z", false, true, "b"},
        {"z", false, false, "a"}, {"c", false, false, "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << (c.forward ? " next" : " prev") << (c.wrap ? " wrap" : ""));
        const Value got = c.forward ? Utils::next(c.current, list, c.wrap) : Utils::prev(c.current, list, c.wrap);
        EXPECT_EQ(got, Value(c.expected));
    }
    const lang::List one = {"a"};
    // With a single item, index -2 plus the length 1 is still -1, so adding the length once is not
    // enough to reach a valid index.
    EXPECT_EQ(Utils::prev("z", one, true), Value("a"));
    EXPECT_TRUE(Utils::next("a", lang::List{}, false).isNull());
}

TEST(Utils, MapHelpersKeepTheMapsOrder)
{
    lang::ValueMap map;
    map.set("one", 1);
    map.set("two", lang::makeList());
    EXPECT_EQ(Utils::mapCount(map), 2);
    EXPECT_EQ(items(Utils::mapToList(map, "keys")), (std::vector<Value>{"one", "two"}));
    // A null mode returns the values instead of the keys.
    EXPECT_EQ(Utils::mapToList(map, Value())->at(0), Value(1));
    const lang::MapPtr copy = Utils::copyMap(map);
    // The copy is shallow, so both maps hold the same list. The clone below has its own, and the
    // two empty lists compare unequal because lists are compared by identity.
    EXPECT_EQ(copy->get("two"), map.get("two"));
    const Value deep = Utils::clone(Value(copy));
    EXPECT_NE(deep.map()->get("two"), map.get("two"));
    EXPECT_TRUE(Utils::toBoolean("true"));
    EXPECT_FALSE(Utils::toBoolean("True"));
    EXPECT_FALSE(Utils::toBoolean(Value()));
}

TEST(Utils, LerpsColoursChannelByChannelTruncatingTowardsZero)
{
    const int32_t black = static_cast<int32_t>(0xFF000000u);
    const int32_t white = -1;
    // Half of the way from 0 to 255 is 127.5, cut to 127.
    const int32_t darkGrey = Utils::colorLerp(black, white, 0.5);
    EXPECT_EQ(Utils::getRed(darkGrey), 127);
    EXPECT_EQ(Utils::getBlue(darkGrey), 127);
    EXPECT_EQ(static_cast<uint32_t>(darkGrey) >> 24, 255u);
    // Going down, the change of -127.5 is cut to -127 before it is added, so 255 becomes 128.
    // Truncating the final channel instead would give 127.
    EXPECT_EQ(Utils::getGreen(Utils::colorLerp(white, black, 0.5)), 128);
    // Ratios outside 0..1 are held at the nearer end, and leaving the ratio out goes all the way
    // to the second colour.
    EXPECT_EQ(Utils::colorLerp(black, white, 1.5), white);
    EXPECT_EQ(Utils::colorLerp(black, white, -1), black);
    EXPECT_EQ(Utils::colorLerp(black, white), white);
}

TEST(Utils, MeasuresAnglesWithItsOwnDegreeConstant)
{
    EXPECT_EQ(Utils::angle(0, 0, 1, 0), 0.0);
    // The exact digits matter: the helper's degree constant differs slightly from 180/pi, and a
    // more precise one would break this comparison. The next line is the same error mirrored, 360
    // - 90.00000000000267.
    EXPECT_EQ(Utils::angle(0, 0, 0, 1), 90.00000000000267);
    EXPECT_EQ(Utils::angle(0, 0, 0, -1), 269.9999999999973);
    Point p;
    // An angle of 90 degrees and a distance of 2 from (1, 1) lead to (1, 3).
    Utils::angleXY(p, 90, 2, 1, 1);
    EXPECT_NEAR(p.x, 1, 1e-12);
    EXPECT_NEAR(p.y, 3, 1e-12);
    Point q(3, 4);
    const Point anchor(0, 0);
    // With default arguments the point keeps its place. Passing 0 and false sets the angle
    // outright, so (3, 4), at distance 5 from the anchor, lands on (5, 0).
    Utils::rotateAround(q, anchor);
    EXPECT_NEAR(q.x, 3, 1e-9);
    EXPECT_NEAR(q.y, 4, 1e-9);
    Utils::rotateAround(q, anchor, 0, false);
    EXPECT_NEAR(q.x, 5, 1e-9);
    EXPECT_NEAR(q.y, 0, 1e-9);
}

TEST(Utils, MovesPointsTowardsTargetsAndAnchors)
{
    Point p(0, 0);
    // The target is 5 away, so a step of 1 covers a fifth of each axis: 3/5 and 4/5. A step longer
    // than the remaining distance lands exactly on the target instead of passing it.
    Utils::stepTowards(p, 3, 4, 1);
    EXPECT_DOUBLE_EQ(p.x, 0.6);
    EXPECT_DOUBLE_EQ(p.y, 0.8);
    Utils::stepTowards(p, 3, 4, 100);
    EXPECT_EQ(p.x, 3.0);
    EXPECT_EQ(p.y, 4.0);
    Point follower(10, 0);
    // The point is pulled in along its line to the anchor until it is 4 away; without a distance
    // it moves onto the anchor.
    Utils::anchorTo(follower, Point(0, 0), 4);
    EXPECT_EQ(follower.x, 4.0);
    Utils::anchorTo(follower, Point(1, 1));
    EXPECT_EQ(follower.x, 1.0);
    EXPECT_EQ(follower.y, 1.0);

    auto map = lang::makeMap();
    map->set("x", 0);
    // The map has no "y" yet; it is taken as 0 and then written back as 2.
    Utils::stepTowards(Value(map), 0, 10, 2);
    EXPECT_EQ(map->get("y"), Value(2.0));
    // The left edge 5 plus the margin 1 gives a lowest allowed x of 6, so 0 is raised to 6.
    Utils::clampInRect(Value(map), 5, 5, 10, 10, 1);
    EXPECT_EQ(map->get("x"), Value(6.0));
}

TEST(Utils, ClampsBetweenBoundsGivenEitherWayRound)
{
    EXPECT_EQ(Utils::clamp(5, 10, 0), 5.0);
    EXPECT_EQ(Utils::clamp(-1, 10, 0), 0.0);
    EXPECT_EQ(Utils::clamp(11, 10, 0), 10.0);
    EXPECT_EQ(Utils::clamp(11, 0, 10), 10.0);
    // Without the limit, 15 would map to 150; the result stops at the end of the target range.
    EXPECT_EQ(Utils::scaleClamp(15, 0, 10, 0, 100), 100.0);
    EXPECT_EQ(Utils::scale(5, 0, 10, 0, 100), 50.0);
    // The step of 10 exceeds the gap of 4, so the result is the target itself. Below, the step of
    // 1 is taken downwards without needing a negative sign.
    EXPECT_EQ(Utils::approach(1, 5, 10), 5.0);
    EXPECT_EQ(Utils::approach(5, 1, 1), 4.0);
    EXPECT_EQ(Utils::sign(-0.1), -1);
    EXPECT_EQ(Utils::sign(0), 0);
    EXPECT_EQ(Utils::lerp(2, 4), 4.0);
}

TEST(Utils, MeasuresGapsBetweenRectanglesAndPoints)
{
    // Rectangles that only touch along an edge count as having no gap. When they are apart on both
    // axes, as with gaps of 3 and 4 below, the distance runs corner to corner: 5.
    EXPECT_EQ(Utils::distanceRects(0, 0, 10, 10, 10, 5, 10, 10), 0.0);
    EXPECT_EQ(Utils::distanceRects(0, 0, 10, 10, 15, 5, 10, 10), 5.0);
    EXPECT_EQ(Utils::distanceRects(0, 0, 10, 10, 13, 14, 10, 10), 5.0);
    EXPECT_EQ(Utils::distanceRects(13, 14, 10, 10, 0, 0, 10, 10), 5.0);
    EXPECT_EQ(Utils::distanceRectPoint(10, 5, 0, 0, 10, 10), 0.0);
    EXPECT_EQ(Utils::distanceRectPoint(13, 14, 0, 0, 10, 10), 5.0);
    EXPECT_EQ(Utils::distanceRectPoint(5, -2, 0, 0, 10, 10), 2.0);
}

TEST(Utils, CountsFramesInEitherDirection)
{
    // The third argument is how many frames to skip, so 1 means steps of 2; 7 would pass the end,
    // so the list stops at 5.
    EXPECT_EQ(items(Utils::frames(1, 6, 1)), (std::vector<Value>{1, 3, 5}));
    EXPECT_EQ(items(Utils::frames(5, 1)), (std::vector<Value>{5, 4, 3, 2, 1}));
    EXPECT_EQ(items(Utils::frames(3, 3)), (std::vector<Value>{3}));
    // A skip of -1 would mean a step of zero and never reach the end, yet the result matches that
    // of no skipping.
    EXPECT_EQ(items(Utils::frames(1, 3, -1)), (std::vector<Value>{1, 2, 3}));
}

TEST(Utils, KeepsVolumeAndPanInRange)
{
    Utils::resetStatics();
    EXPECT_EQ(Utils::setVolume(-5), 0.0);
    // Volume has a lower bound of 0 but is not capped at 1, while pan is limited to 1 at the top.
    EXPECT_EQ(Utils::setVolume(3), 3.0);
    EXPECT_EQ(Utils::_soundTransform.volume, 3.0);
    EXPECT_EQ(Utils::setPan(2), 1.0);
    EXPECT_EQ(Utils::_soundTransform.pan, 1.0);
    Utils::resetStatics();
    EXPECT_EQ(Utils::volume(), 1.0);
}

TEST(Utils, TimeFlagMeasuresSecondsBetweenCalls)
{
    Utils::resetStatics();
    // After a reset the flag stands at zero, so the first call reports the whole 2500 milliseconds
    // as 2.5 seconds. Each call then moves the flag to the given time.
    EXPECT_EQ(Utils::timeFlag(2500), 2.5);
    EXPECT_EQ(Utils::timeFlag(3000), 0.5);
    // Sets the flag to 1 second, so the next call measures 3.0 - 1.0 = 2.0.
    EXPECT_EQ(Utils::set_time(1), 1.0);
    EXPECT_EQ(Utils::timeFlag(3000), 2.0);
    Utils::resetStatics();
}

TEST(Utils, PacksAndUnpacksColoursWithoutMasking)
{
    // A red of 256 is shifted by 16 bits as it stands, giving 256 * 65536 = 16777216 and spilling
    // into the alpha byte.
    EXPECT_EQ(Utils::getColorRGB(256, 0, 0), 16777216);
    EXPECT_EQ(Utils::getColorRGB(0x12, 0x34, 0x56), 0x123456);
    const auto opaque = static_cast<int32_t>(0xFF123456u);
    EXPECT_EQ(Utils::convertColor(opaque), 0x123456);
    EXPECT_EQ(Utils::convertColor(0x123456), 0x123456);
    EXPECT_EQ(Utils::getRed(opaque), 0x12);
    EXPECT_EQ(Utils::getGreen(opaque), 0x34);
}

TEST(Utils, FindsEmbeddedConfigurationByItsFlatName)
{
    platform::app::clearEmbeddedTexts();
    platform::app::registerEmbeddedText("config_game_config_json", "{}");
    // Slashes, hyphens and dots become underscores while letter case is kept, so the capitalised
    // path below finds nothing.
    EXPECT_EQ(Utils::getFlatName("config/game-config.json"), "config_game_config_json");
    EXPECT_EQ(Utils::getConfigText("config/game-config.json"), "{}");
    EXPECT_EQ(Utils::getConfigText("Config/game-config.json"), std::nullopt);
    EXPECT_EQ(Utils::loadText("no/such/file.txt"), "");
    platform::app::clearEmbeddedTexts();
}

TEST(Utils, EndsWarningsWithTheDebugHints)
{
    // Both hints begin with a space, so they can be appended directly to a message.
    EXPECT_EQ(Utils::printCallstackIfAvailable(), " (Run in Debug mode to see the call stack.)");
    EXPECT_EQ(Utils::printExceptionstackIfAvailable(), " (Run in Debug mode to see the exception stack.)");
}

TEST(Utils, ResetGivesNewScratchObjects)
{
    // Holding on to the old pointer keeps its object alive, so a new one cannot reuse the address
    // and look unchanged.
    const utils::PointPtr before = Utils::point;
    Utils::setCamera(3, 4);
    Utils::resetStatics();
    EXPECT_NE(Utils::point, before);
    EXPECT_EQ(Utils::camera->x, 0.0);
    EXPECT_EQ(Utils::zero->y, 0.0);

    const auto sprite = Utils::sprite;
    const auto collision = Utils::collision;
    Utils::stage = platform::display::Stage::create(10, 10);
    Utils::bounds = std::make_shared<utils::Rectangle>();
    Utils::matrix = platform::geom::Matrix::translation(3, 4);
    Utils::resetStatics();
    // Stage and bounds go back to null, whereas sprite and collision are replaced by new objects,
    // so code can use those two right after a reset.
    EXPECT_EQ(Utils::stage, nullptr);
    EXPECT_EQ(Utils::bounds, nullptr);
    EXPECT_EQ(Utils::matrix.tx, 0.0);
    ASSERT_NE(Utils::sprite, nullptr);
    EXPECT_NE(Utils::sprite, sprite);
    ASSERT_NE(Utils::collision, nullptr);
    EXPECT_NE(Utils::collision, collision);
}

TEST(Mathematics, RoundsHalvesAwayFromZeroAndClamps)
{
    EXPECT_EQ(Mathematics::round(2.5), 3);
    EXPECT_EQ(Mathematics::round(-2.5), -3);
    EXPECT_EQ(Mathematics::round(-0.4), 0);
    // NaN and values beyond the int range have no valid integer conversion in C++, so they need
    // defined results: 0 for NaN and the largest int for 1e300.
    EXPECT_EQ(Mathematics::round(std::nan("")), 0);
    EXPECT_EQ(Mathematics::round(1e300), 2147483647);
    EXPECT_EQ(Mathematics::clamp(7, 10, 0), 10);
    EXPECT_EQ(Mathematics::fclamp(-1.5, 0, 1), 0.0);
}

} // namespace utils_test
