/*
 * Takes shader effects from their constructors to drawn pixels, on a stage that draws a list of
 * passes and hands back the frame. An effect keeps its settings as named numbers and has a model,
 * the pass that does the drawing. Combining links effects, and the chain of the last one lists the
 * passes in drawing order. Trace captures are opened before the calls whose messages they check.
 */
#include "zorvane/graphics/shaders/BasicShader.h"

#include "support/TemporaryFolder.h"
#include "support/graphics/PassStage.h"
#include "zorvane/graphics/shaders/BloomShader.h"
#include "zorvane/graphics/shaders/CSBShader.h"
#include "zorvane/graphics/shaders/ExternalShader.h"
#include "zorvane/graphics/shaders/GrainShader.h"
#include "zorvane/graphics/shaders/HueShader.h"
#include "zorvane/graphics/shaders/InlineShader.h"
#include "zorvane/graphics/shaders/InvertShader.h"
#include "zorvane/graphics/shaders/ShaderClasses.h"
#include "zorvane/graphics/shaders/TintShader.h"
#include "zorvane/io/Assets.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/utils/motion/TweenManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <numbers>

namespace basic_shader_test {

using namespace zorvane::graphics::shaders;
using zorvane::utils::motion::TweenManager;
using BasicShaderTest = testsupport::PassStage;

TEST_F(BasicShaderTest, EffectsStartWithTheirArgumentsOrTheirDefaults)
{
    struct Case {
        const char* name;
        BasicShaderPtr shader;
        std::map<std::string, double> properties;
    };
    // The tint splits 0xFF8000 into 0xFF, 0x80 and 0x00 over 255, giving 1, 128 / 255 and 0. The
    // csb name is matched by exact case: "Contrast" is not taken for contrast, so its 0.5 lands in
    // brightness. An angle counts as degrees unless the second argument is false: 180 becomes pi,
    // while 1 stays 1.
    const Case cases[] = {
        {"grain 0.1, coloured", std::make_shared<GrainShader>(0.1, true),
         {{"grainamount", 0.1}, {"colored", 1}, {"coloramount", 0.6}, {"grainsize", 1.6}, {"lumamount", 1}}},
        {"bloom", std::make_shared<BloomShader>(), {{"currPixelWeight", 0.25}, {"sampleX", -1}, {"sampleY", -1}}},
        {"csb saturation", CSBShader::create("saturation", 0.5), {{"saturation", 0.5}, {"contrast", 1}, {"brightness", 1}}},
        {"csb Contrast", CSBShader::create("Contrast", 0.5), {{"brightness", 0.5}, {"contrast", 1}, {"saturation", 1}}},
        {"tint", std::make_shared<TintShader>(0xFF8000), {{"red", 1}, {"green", 128 / 255.0}, {"blue", 0}, {"amount", 1}}},
        {"hue in degrees", std::make_shared<HueShader>(180), {{"hue", std::numbers::pi}}},
        {"hue in radians", std::make_shared<HueShader>(1, false), {{"hue", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [name, value] : c.properties)
            EXPECT_DOUBLE_EQ(c.shader->getProperty(name), value) << name;
    }
    auto tint = std::make_shared<TintShader>(0xFF8000, 0.3);
    // The top byte, 0x12, is ignored: red comes from 0x34 and blue from 0x78. The amount given at
    // construction must survive a colour change.
    tint->setColor(0x12345678);
    EXPECT_DOUBLE_EQ(tint->getProperty("red"), 0x34 / 255.0);
    EXPECT_DOUBLE_EQ(tint->getProperty("blue"), 0x78 / 255.0);
    EXPECT_DOUBLE_EQ(tint->getProperty("amount"), 0.3);
}

TEST_F(BasicShaderTest, TweensAPropertyOnlyOnceItHasBeenSet)
{
    auto shader = std::make_shared<InlineShader>(R"(precision mediump float;
uniform float level;
void main() { gl_FragColor = vec4(level); }
)");
    // With no value set there is no number to start from, so the call is dropped and the property
    // still reads -1.
    shader->tweenProperty("level", 1);
    EXPECT_EQ(shader->getProperty("level"), -1);
    shader->setProperty("level", 0);
    shader->tweenProperty("level", 1);
    // The default duration is 1000 ms and linear, so 500 ms takes the value halfway from 0 to 1.
    TweenManager::update(500);
    EXPECT_DOUBLE_EQ(shader->getProperty("level"), 0.5);
    // A duration of 0 sets the end value at once, with no update in between.
    shader->tweenProperty("level", 0.2, 0);
    EXPECT_DOUBLE_EQ(shader->getProperty("level"), 0.2);
}

TEST_F(BasicShaderTest, ACombinedChainDrawsEachPassIntoTheNext)
{
    // Tint to flat red, then invert: cyan.
    auto first = std::make_shared<TintShader>(0xFF0000, 1.0);
    auto second = std::make_shared<InvertShader>();
    EXPECT_EQ(first->combine(second), second);
    ASSERT_EQ(second->chain().size(), 2u);
    EXPECT_EQ(second->chain().front(), first->model);
    // The engine installs the whole chain and captures into its first pass.
    EXPECT_EQ(draw(second->chain())->getPixel32(10, 10), 0xFF00FFFFu);
    // Enabling the first alone installs it alone: it draws into a texture nothing shows.
    EXPECT_EQ(first->chain().size(), 1u);
}

TEST_F(BasicShaderTest, CombiningAgainMovesTheLinkAndALoopIsRefused)
{
    auto a = std::make_shared<InvertShader>();
    auto b = std::make_shared<InvertShader>();
    auto c = std::make_shared<InvertShader>();
    a->combine(b);
    // An effect has one target and one parent. Giving a the new target c must also clear the
    // parent held by b, or b's chain would still draw a first.
    a->combine(c);
    EXPECT_EQ(b->multipassParent, nullptr);
    EXPECT_EQ(c->multipassParent, a);
    // The link forward is weak and has to be locked to be read; the parent is a shared pointer, so
    // the end of a chain keeps the earlier effects alive.
    EXPECT_EQ(a->multipassTarget.lock(), c);
    b->combine(c); // c leaves a for b
    EXPECT_EQ(a->multipassTarget.lock(), nullptr);
    EXPECT_EQ(c->multipassParent, b);

    zorvane::lang::TraceCapture traces;
    // b is already c's parent, so linking c to b would make the chain endless, as would linking c
    // to itself. Both calls are refused and leave the links alone: b still leads to c.
    c->combine(b);
    c->combine(c);
    EXPECT_EQ(traces.lines(), (std::vector<std::string>(2, "Shaders cannot be combined into a loop")));
    EXPECT_EQ(b->multipassTarget.lock(), c);
    EXPECT_EQ(c->multipassTarget.lock(), nullptr);
    EXPECT_EQ(c->chain().size(), 2u);
}

TEST_F(BasicShaderTest, AShaderWhoseProgramDoesNotBuildIsNotEnabledAndSaysSo)
{
    zorvane::lang::TraceCapture traces;
    auto broken = std::make_shared<InlineShader>("not a program");
    auto fine = std::make_shared<InvertShader>();
    broken->combine(fine);
    // Drops what building and combining traced, so that only the message from enable is compared.
    // The last effect builds by itself; the refusal comes from the broken pass ahead of it in the
    // chain.
    traces.clear();
    EXPECT_FALSE(fine->enable());
    EXPECT_EQ(traces.lines(), std::vector<std::string>{"Shader not enabled: its program is missing or did not build"});
}

TEST_F(BasicShaderTest, ReadsShaderFilesAndRefusesBrokenOnesWithoutThrowing)
{
    zorvane::testsupport::TemporaryFolder folder;
    std::filesystem::create_directories(folder.path() / "assets/data");
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder.path() / "assets/data" / name) << text;
    };
    const std::string red = "precision mediump float; void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }";
    const std::string vertex = "attribute vec4 aVertex; void main() { gl_Position = vec4(aVertex.xy * 0.5, 0.0, 1.0); }";
    write("red.glsl", red);
    write("red.glslx", "<shader><fragment><![CDATA[" + red + "]]></fragment></shader>");
    // Line breaks around the CDATA section are allowed, whereas an element beside the text, as in
    // mixed.glslx, gets the file refused.
    write("half.glslx", "<shader>\n  <vertex>" + vertex + "</vertex>\n  <fragment>\n<![CDATA[" + red + "]]>\n</fragment></shader>");
    write("nofragment.glslx", "<shader><vertex>" + vertex + "</vertex></shader>");
    write("mixed.glslx", "<shader><fragment><b/>" + red + "</fragment></shader>");
    write("broken.glslx", "<shader><fragment>");
    // A path of just the suffix is a plain text file.
    std::ofstream(folder.path() / ".glslx") << red;
    zorvane::io::Assets::setRoot(folder.path().string());

    for (const char* path : {"assets/data/red.glsl", "assets/data/red.glslx", ".glslx"}) {
        SCOPED_TRACE(path);
        auto pass = std::make_shared<PostProcess>(nullptr, path);
        ASSERT_TRUE(pass->usable());
        EXPECT_EQ(pixelAfter(pass, 0, 0), 0xFFFF0000u);
    }
    // Its own vertex program draws the quad at half size: the corners keep the cleared black.
    auto half = std::make_shared<ExternalShader>("half.glslx");
    // Scaling by 0.5 leaves the quad on the middle half of the 32 x 32 frame, so (0, 0) lies
    // outside it and (16, 16) inside.
    EXPECT_EQ(pixelAfter(half->model, 0, 0), 0xFF000000u);
    EXPECT_EQ(pixelAfter(half->model, 16, 16), 0xFFFF0000u);

    zorvane::lang::TraceCapture traces;
    for (const char* name : {"missing.glslx", "nofragment.glslx", "mixed.glslx", "broken.glslx"}) {
        SCOPED_TRACE(name);
        BasicShaderPtr shader;
        // A bad file still yields an effect with a model, so callers can hold it and ask; the
        // failure shows in usable(), in enable() and in the trace.
        EXPECT_NO_THROW(shader = std::make_shared<ExternalShader>(name));
        EXPECT_FALSE(shader->model->usable());
        EXPECT_FALSE(shader->enable());
    }
    EXPECT_TRUE(traces.contains("Shader file not found: assets/data/missing.glslx"));
    EXPECT_TRUE(traces.contains("Shader file assets/data/nofragment.glslx has no fragment program"));
    EXPECT_TRUE(traces.contains("assets/data/mixed.glslx: the fragment element does not hold just its program"));
    EXPECT_TRUE(traces.contains("Shader file assets/data/broken.glslx is not XML"));
    // The asset root is static state; left as it is, it would still point at this test's folder
    // when other tests run.
    zorvane::io::Assets::resetStatics();
}

TEST_F(BasicShaderTest, ScriptsCreateShadersByNameWithTheirDefaults)
{
    registerShaderClasses();
    auto grain = std::dynamic_pointer_cast<GrainShader>(zorvane::lang::createInstance("com.zorvane.graphics.shaders.GrainShader", {}));
    ASSERT_TRUE(grain);
    EXPECT_DOUBLE_EQ(grain->getProperty("grainsize"), 1.6);
    EXPECT_EQ(grain->getProperty("colored"), 0);
    auto hue = zorvane::lang::createInstance("com.zorvane.graphics.shaders.HueShader", {180});
    EXPECT_DOUBLE_EQ(zorvane::lang::getMember(hue, "getProperty").call({"hue"}).asDouble(), std::numbers::pi);
    auto csb = zorvane::lang::createInstance("com.zorvane.graphics.shaders.CSBShader", {});
    // Scripts reach the static create through an instance. An empty Value as the name selects
    // contrast, unlike the unmatched name "Contrast", whose value goes to brightness.
    auto made = zorvane::lang::getMember(csb, "create").call({zorvane::lang::Value(), 0.25});
    EXPECT_EQ(made.as<CSBShader>()->getProperty("contrast"), 0.25);
}

} // namespace basic_shader_test
