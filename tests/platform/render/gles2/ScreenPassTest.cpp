/*
 * Checks that a ScreenPass holds one capture texture at a time: making a new one releases the old
 * texture and framebuffer, and dropping it leaves none.
 */
#include "platform/render/gles2/ScreenPass.h"

#include "support/platform/GlFixture.h"

#include <gtest/gtest.h>

namespace screen_pass_test {

using platform::render::gles2::ScreenPass;
using ScreenPassTest = testsupport::GlFixture;

TEST_F(ScreenPassTest, ReplacingTheCaptureTextureFreesTheOldOne)
{
    ScreenPass pass;
    pass.makeTexture(16, 16);
    // Both names are read before the second makeTexture, because the object that holds them is
    // replaced there.
    GLuint texture = pass.texture()->texture();
    GLuint framebuffer = pass.texture()->framebuffer();
    pass.makeTexture(32, 8);
    // The old names are free again, unless the new texture took them over.
    if (pass.texture()->texture() != texture) {
        EXPECT_FALSE(glIsTexture(texture));
    }
    if (pass.texture()->framebuffer() != framebuffer) {
        EXPECT_FALSE(glIsFramebuffer(framebuffer));
    }
    EXPECT_EQ(pass.texture()->width(), 32);
    pass.dropTexture();
    EXPECT_EQ(pass.texture(), nullptr);
}

} // namespace screen_pass_test
