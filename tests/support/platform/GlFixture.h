#pragma once

#include "platform/render/gles2/GlContext.h"
#include "platform/render/gles2/Gles2Renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testsupport {

// A headless GL context of 128 x 128 pixels with a renderer drawing into it.
class GlFixture : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Keep the video subsystem and the GL driver loaded until the program ends: a driver
        // unloaded between tests leaves its own caches behind as leaks LeakSanitizer cannot
        // name, so its suppressions could not match them.
        static const bool kept = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
        (void)kept;
    }

    void SetUp() override
    {
        std::string why;
        context = platform::render::gles2::GlContext::createHeadless(128, 128, &why);
        ASSERT_TRUE(context) << why;
        renderer = platform::render::gles2::Gles2Renderer::create(&why);
        ASSERT_TRUE(renderer) << why;
    }

    void TearDown() override
    {
        renderer.reset(); // its GL objects go while the context is still there
        context.reset();
    }

    std::unique_ptr<platform::render::gles2::GlContext> context;
    std::unique_ptr<platform::render::gles2::Gles2Renderer> renderer;
};

} // namespace testsupport
