/*
 * Builds small shader programs in a live GL context and checks how GlProgram reports the outcome.
 * The length of the report tells how far the build got: two entries after a failed compile, three
 * after a failed link, none after success. The last test also ties the life of the GL program to
 * the C++ object.
 */
#include "platform/render/gles2/GlProgram.h"

#include "support/platform/GlFixture.h"

#include <gtest/gtest.h>

namespace gl_program_test {

using platform::render::gles2::GlProgram;
using platform::render::gles2::ShaderSource;
using GlProgramTest = testsupport::GlFixture;

namespace {

const std::string VERTEX = "attribute vec4 aVertex; void main() { gl_Position = aVertex; }";
const std::string FRAGMENT = "precision mediump float; void main() { gl_FragColor = vec4(1.0); }";

} // namespace

TEST_F(GlProgramTest, ReportsTheStageThatDoesNotCompileWithItsSourceAndStopsThere)
{
    const std::string broken = "void main() { nonsense }";
    GlProgram program({{VERTEX, false}, {broken, true}});
    EXPECT_FALSE(program.linked());
    // No validate status follows the source, as it does after a failed link.
    ASSERT_EQ(program.report().size(), 2u);
    EXPECT_FALSE(program.report()[0].empty());
    EXPECT_EQ(program.report()[1], "From source:\n" + broken);
    EXPECT_EQ(program.uniform("anything"), -1);
}

TEST_F(GlProgramTest, ReportsALinkFailureWithTheValidateStatusAndTheGlError)
{
    struct Case {
        const char* name;
        std::vector<ShaderSource> stages;
    };
    // Reads a varying that VERTEX does not declare, so the fault shows up at linking, not at
    // compiling.
    const std::string reads = "precision mediump float; varying vec2 vMissing; void main() { gl_FragColor = vec4(vMissing, 0.0, 1.0); }";
    const Case cases[] = {
        {"a varying the vertex stage lacks", {{VERTEX, false}, {reads, true}}},
        {"no stage", {}},
        {"only a vertex stage", {{VERTEX, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlProgram program(c.stages);
        EXPECT_FALSE(program.linked());
        ASSERT_EQ(program.report().size(), 3u);
        EXPECT_EQ(program.report()[1], "VALIDATE_STATUS: 0");
        // A search from position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(program.report()[2].rfind("ERROR: ", 0), 0u);
    }
}

TEST_F(GlProgramTest, ALinkedProgramReportsNothingAndIsFreedWithItsOwner)
{
    GLuint id = 0;
    {
        GlProgram program({{VERTEX, false}, {FRAGMENT, true}});
        EXPECT_TRUE(program.linked());
        EXPECT_TRUE(program.report().empty());
        EXPECT_EQ(program.attribute("aVertex"), 0);
        // Kept outside the scope, so the name can be queried after the destructor has run.
        id = program.id();
        EXPECT_TRUE(glIsProgram(id));
    }
    EXPECT_FALSE(glIsProgram(id));
}

} // namespace gl_program_test
