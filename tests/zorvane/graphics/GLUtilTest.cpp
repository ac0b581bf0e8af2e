/*
 * Checks the texture size limit taken from GL and the helpers that create, upload and clear
 * texture pictures. The limit is static state settled by the first initialize, so tests that touch
 * it call resetStatics before and after. One fixture supplies a real GL context; the plain tests
 * run without it.
 */
#include "zorvane/graphics/GLUtil.h"

#include "support/platform/GlFixture.h"
#include "zorvane/lang/Trace.h"

#include <gtest/gtest.h>

namespace gl_util_test {

using zorvane::graphics::GLUtil;

class GLUtilOnGl : public testsupport::GlFixture {
protected:
    void SetUp() override
    {
        GlFixture::SetUp();
        // Without this reset a limit settled by an earlier test would stay, and initialize would
        // trace nothing.
        GLUtil::resetStatics();
    }
    void TearDown() override
    {
        GLUtil::resetStatics();
        GlFixture::TearDown();
    }
};

TEST_F(GLUtilOnGl, SettlesHalfTheLargestTextureSideAtMostTheCapOnceAndSaysWhatGlGave)
{
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    zorvane::lang::TraceCapture traces;
    GLUtil::initialize();
    // The second call must add no trace line, which the single expected line below proves.
    GLUtil::initialize();
    EXPECT_EQ(traces.lines(), std::vector<std::string>{"GL value of MAX_TEXTURE_SIZE: " + std::to_string(size)});
    EXPECT_EQ(GLUtil::textureMaxSize, std::min(size / 2, GLUtil::MAX_TEXTURE_CAP));
}

TEST(GLUtil, WithoutAGlContextTheTextureLimitIsZero)
{
    GLUtil::resetStatics();
    zorvane::lang::TraceCapture traces;
    GLUtil::initialize();
    EXPECT_EQ(traces.lines(), std::vector<std::string>{"GL value of MAX_TEXTURE_SIZE: null"});
    EXPECT_EQ(GLUtil::textureMaxSize, 0);
    GLUtil::resetStatics();
}

TEST(GLUtil, TexturePicturesAreTransparentSquaresThatKeepTheirPixels)
{
    auto texture = GLUtil::createNewTexture(8);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 8);
    EXPECT_EQ(texture->getPixel32(7, 7), 0u);
    texture->fillRect(texture->rect(), 0xFF123456);
    GLUtil::uploadTexture(texture, true);
    EXPECT_TRUE(texture->readable());
    GLUtil::clearTexture(texture);
    EXPECT_EQ(texture->getPixel32(3, 3), 0u);
    // A side of zero gives no picture, and clearing a null picture is accepted.
    EXPECT_EQ(GLUtil::createNewTexture(0), nullptr);
    GLUtil::clearTexture(nullptr);
}

} // namespace gl_util_test
