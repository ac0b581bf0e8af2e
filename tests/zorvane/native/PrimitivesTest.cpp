/*
 * Checks how native functions are looked up by a text key and what a call does when the lookup
 * found nothing. The loaders fill callable slots from a registered table, print a line for a name
 * they miss and leave the failure to the call. Table and slots belong to the whole process, so
 * both lookup tests empty the table first, and registration has to come before loading.
 */
#include "native/NativeLibraries.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/native/NativeClasses.h"
#include "zorvane/native/Native.h"
#include "zorvane/native/Primitives.h"
#include "zorvane/native/Taptic.h"

#include <gtest/gtest.h>

namespace zorvane::native {
namespace {

TEST(Primitives, AreKeyedByNameAndArgumentCount)
{
    struct Case {
        const char* name;
        int argc;
        const char* key;
    };
    const Case cases[] = {{"impact", 1, "impact__1"}, {"selection", 0, "selection__0"}, {"five", 5, "five__5"},
                          {"many", 6, "many__MULT"}};
    for (const Case& c : cases) EXPECT_EQ(primitiveKey(c.name, c.argc), c.key);
}

TEST(Primitives, AMissingOneIsPrintedAtLookupAndRaisesNullFunctionPointerWhenCalled)
{
    clearPrimitives();
    testing::internal::CaptureStdout();
    Taptic::loadPrimitives();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("Primitive not found : impact__1\n"), std::string::npos);
    EXPECT_NE(printed.find("Primitive not found : selection__0\n"), std::string::npos);
    // Nothing is registered here, yet 3 and -1 raise no error: a style out of range returns before
    // the empty slot is called, while style 1 reaches it.
    EXPECT_NO_THROW(Taptic::tapticImpact(3));
    EXPECT_NO_THROW(Taptic::tapticImpact(-1));
    try {
        Taptic::tapticImpact(1);
        ADD_FAILURE() << "no error";
    } catch (const lang::TextError& error) {
        EXPECT_EQ(error.text(), "Null Function Pointer");
    }
}

TEST(Primitives, RegisteredBeforeTheLookupEveryLibraryIsFoundTheLaunchStoryboardToo)
{
    clearPrimitives();
    ::native::registerNativeLibraries();
    testing::internal::CaptureStdout();
    loadNativePrimitives();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "");
    EXPECT_TRUE(Taptic::impactHaptic);
    // Only the slot is tested here, not called.
    EXPECT_TRUE(Native::native_get_safe_inset_bottom);
    // The desktop has no launch picture: its primitive is there and does nothing.
    ASSERT_TRUE(Native::native_system_ui_hide_launch_storyboard);
    EXPECT_TRUE(Native::native_system_ui_hide_launch_storyboard().isNull());
}

} // namespace
} // namespace zorvane::native
