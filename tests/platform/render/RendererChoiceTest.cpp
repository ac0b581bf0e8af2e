/*
 * Checks that the renderer choice depends on a current GL context: with one it picks gles2,
 * without one it falls back to software and adds the reason to the caller's list.
 */
#include "platform/render/RendererChoice.h"

#include "support/platform/GlFixture.h"
#include "zorvane/lang/Trace.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace renderer_choice_test {

using namespace platform;

namespace {

using RendererChoice = testsupport::GlFixture;

} // namespace

TEST_F(RendererChoice, FallsBackToSoftwareWithoutAContextAndSaysWhy)
{
    {
        auto chosen = render::chooseRenderer();
        EXPECT_EQ(chosen->name(), "gles2");
    }
    SDL_GL_MakeCurrent(context->window(), nullptr);
    std::vector<std::string> failures;
    zorvane::lang::TraceCapture capture;
    auto chosen = render::chooseRenderer(&failures);
    EXPECT_EQ(chosen->name(), "software");
    EXPECT_EQ(failures, std::vector<std::string>{"gles2: no GL context is current"});
    // Bound again, since the test took the context away from the fixture.
    context->makeCurrent();
}

} // namespace renderer_choice_test
