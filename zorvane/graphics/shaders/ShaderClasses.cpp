/*
 * Makes the shader classes known to the script side under one package name. Each registration
 * pairs a factory, which turns the script's argument list into a constructor call, with the
 * operations a script may call on the object. Arguments are read by position and missing ones are
 * filled with defaults here, so the order of the indexes is part of the script interface. The
 * effects go through one helper that names BasicShader as their parent.
 */
#include "zorvane/graphics/shaders/ShaderClasses.h"

#include "zorvane/graphics/ScriptArguments.h"
#include "zorvane/graphics/shaders/BloomShader.h"
#include "zorvane/graphics/shaders/BlurShader.h"
#include "zorvane/graphics/shaders/CSBShader.h"
#include "zorvane/graphics/shaders/ExternalShader.h"
#include "zorvane/graphics/shaders/GrainShader.h"
#include "zorvane/graphics/shaders/GrayscaleShader.h"
#include "zorvane/graphics/shaders/HueShader.h"
#include "zorvane/graphics/shaders/InlineShader.h"
#include "zorvane/graphics/shaders/InvertShader.h"
#include "zorvane/graphics/shaders/ScanlineShader.h"
#include "zorvane/graphics/shaders/SepiaShader.h"
#include "zorvane/graphics/shaders/SharpenShader.h"
#include "zorvane/graphics/shaders/TintShader.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/lang/ValueMap.h"

namespace zorvane::graphics::shaders {

namespace {

// Must stand before BASIC: constants in one source file are initialised in the order they are
// written, and BASIC is built from this one.
const std::string PACKAGE = "com.zorvane.graphics.shaders.";
const std::string BASIC = PACKAGE + "BasicShader";

// The empty value returned to the script by operations that have no result.
lang::Value nothing() { return {}; }

void registerShader()
{
    // Scripts pass a list of records {src: text, fragment: true for the fragment stage}.
    lang::ClassBuilder<Shader>(PACKAGE + "Shader")
        .factory([](const lang::Args& args) -> lang::ObjectPtr {
            std::vector<platform::render::gles2::ShaderSource> sources;
            // Without a list the sources stay empty, and a Shader object is still made, so the
            // script gets an object whose linked state tells the outcome.
            if (lang::ListPtr list = args.empty() ? nullptr : args[0].list()) {
                for (const lang::Value& entry : *list) {
                    // An entry without src becomes a stage with empty text, so the number of
                    // stages matches the number of entries.
                    lang::Value text = lang::getProperty(entry, "src");
                    sources.push_back({text.isNull() ? std::string() : text.toString(),
                                       lang::getProperty(entry, "fragment").asBool()});
                }
            }
            return std::make_shared<Shader>(sources);
        })
        .operation("attribute", [](Shader& s, const lang::Args& a) { return lang::Value(s.attribute(textArg(a, 0))); })
        .operation("uniform", [](Shader& s, const lang::Args& a) { return lang::Value(s.uniform(textArg(a, 0))); })
        .operation("bind", [](Shader& s, const lang::Args&) {
            s.bind();
            return nothing();
        });
}

void registerPostProcess()
{
    // Registered without a parent class, since a pass is not a BasicShader but what such a shader
    // draws with.
    lang::ClassBuilder<PostProcess>(PACKAGE + "PostProcess")
        .factory([](const lang::Args& a) -> lang::ObjectPtr {
            // Argument 0 is not read and the owner is null, so a pass made by a script has no next
            // pass and draws to the framebuffer bound at that moment. Argument 1 is the program
            // and argument 2 tells whether it is the text itself or a path.
            return std::make_shared<PostProcess>(nullptr, textArg(a, 1), boolArg(a, 2));
        })
        ZV_FIELD(PostProcess, time)
        ZV_FIELD(PostProcess, timeScale)
        .operation("setUniform",
                   [](PostProcess& p, const lang::Args& a) {
                       // A missing value is passed on as an empty one, which PostProcess sends as
                       // 0.
                       p.setUniform(textArg(a, 0), a.size() > 1 ? a[1] : lang::Value());
                       return nothing();
                   })
        .operation("getUniform", [](PostProcess& p, const lang::Args& a) { return lang::Value(p.getUniform(textArg(a, 0))); })
        .operation("tweenUniform",
                   [](PostProcess& p, const lang::Args& a) {
                       auto easing = a.size() > 3 ? a[3].as<utils::motion::EasingFunction>() : nullptr;
                       // The duration is in seconds and is 1 when left out, so a call with only a
                       // name and a target takes one second.
                       p.tweenUniform(textArg(a, 0), numberArg(a, 1), numberArg(a, 2, 1), easing);
                       return nothing();
                   })
        ZV_METHOD(PostProcess, rebuild)
        ZV_METHOD(PostProcess, createTexture)
        ZV_METHOD(PostProcess, capture);
}

// Covers what all effects share. The three properties are given a getter only, so that the links
// between shaders change through operations such as combine and not by assignment.
void registerBasicShader()
{
    // multipassTarget is held weakly and locked on each read, so a script sees null once the
    // target shader is gone.
    lang::ClassBuilder<BasicShader>(BASIC)
        .factory([](const lang::Args&) -> lang::ObjectPtr { return std::make_shared<BasicShader>(); })
        .property<lang::Value>("multipassParent", [](BasicShader& s) { return lang::Value(s.multipassParent); })
        .property<lang::Value>("multipassTarget", [](BasicShader& s) { return lang::Value(s.multipassTarget.lock()); })
        .property<lang::Value>("model", [](BasicShader& s) { return lang::Value(s.model); })
        .operation("setProperty",
                   [](BasicShader& s, const lang::Args& a) {
                       // As in setUniform, a call with only a name passes an empty value on.
                       s.setProperty(textArg(a, 0), a.size() > 1 ? a[1] : lang::Value());
                       return nothing();
                   })
        .operation("getProperty", [](BasicShader& s, const lang::Args& a) { return lang::Value(s.getProperty(textArg(a, 0))); })
        .operation("tweenProperty",
                   [](BasicShader& s, const lang::Args& a) {
                       // Anything that is not an easing curve counts as none: linear.
                       auto easing = a.size() > 3 ? a[3].as<utils::motion::EasingFunction>() : nullptr;
                       s.tweenProperty(textArg(a, 0), numberArg(a, 1), numberArg(a, 2, 1), easing);
                       return nothing();
                   })
        ZV_METHOD(BasicShader, enable)
        ZV_METHOD(BasicShader, disable)
        ZV_METHOD(BasicShader, setTimeScale)
        .operation("combine", [](BasicShader& s, const lang::Args& a) {
            // A call without arguments reaches combine as null.
            return lang::Value(s.combine(a.empty() ? nullptr : a[0].as<BasicShader>()));
        });
}

// Starts the registration of one effect under the package name with BasicShader as its parent. The
// builder is returned so that the caller can chain the effect's own operations. The factory keeps
// its own copy of make, because it runs long after this call has returned.
template <class T>
lang::ClassBuilder<T> kind(const std::string& name, std::function<std::shared_ptr<T>(const lang::Args&)> make)
{
    lang::ClassBuilder<T> builder(PACKAGE + name, BASIC);
    builder.factory([make](const lang::Args& a) -> lang::ObjectPtr { return make(a); });
    return builder;
}

// The fallback numbers for the scanline, grain, colour and hue effects repeat the defaults of
// their constructors. A script call fills every parameter here, so those C++ defaults are not used
// for it; change both places together.
void registerEffects()
{
    kind<ScanlineShader>("ScanlineShader", [](const lang::Args& a) {
        return std::make_shared<ScanlineShader>(numberArg(a, 0, 1));
    }) ZV_METHOD(ScanlineShader, setScale);
    kind<SepiaShader>("SepiaShader", [](const lang::Args&) { return std::make_shared<SepiaShader>(); });
    // The arguments follow the constructor: amount, coloured or not, colour amount, grain size,
    // luminance. A script that gives only 0.1 gets stronger grey grain with the other values at
    // their defaults.
    kind<GrainShader>("GrainShader", [](const lang::Args& a) {
        return std::make_shared<GrainShader>(numberArg(a, 0, 0.05), boolArg(a, 1), numberArg(a, 2, 0.6),
                                             numberArg(a, 3, 1.6), numberArg(a, 4, 1));
    }) ZV_METHOD(GrainShader, enableColor)
        ZV_METHOD(GrainShader, disableColor)
        ZV_METHOD(GrainShader, setGrainAmount)
        ZV_METHOD(GrainShader, setColorAmount)
        ZV_METHOD(GrainShader, setGrainSize)
        ZV_METHOD(GrainShader, setLuminance);
    // Nine numbers by position, with no operations of its own.
    kind<BloomShader>("BloomShader", [](const lang::Args& a) {
        return std::make_shared<BloomShader>(numberArg(a, 0, 0.25), numberArg(a, 1, 0.004), numberArg(a, 2, 4),
                                             numberArg(a, 3, 3), numberArg(a, 4, 0.4), numberArg(a, 5, 0.6),
                                             numberArg(a, 6, 0.012), numberArg(a, 7, 0.009), numberArg(a, 8, 0.0075));
    });
    // The colour is read through colorArg both here and in setColor, and falls back to 0 in both;
    // setColor is written out for that reason.
    kind<TintShader>("TintShader", [](const lang::Args& a) {
        return std::make_shared<TintShader>(colorArg(a, 0, 0), numberArg(a, 1, 1));
    }) ZV_METHOD(TintShader, setAmount)
        .operation("setColor", [](TintShader& s, const lang::Args& a) {
            s.setColor(colorArg(a, 0, 0));
            return nothing();
        });
    // Contrast comes first, then brightness, then saturation, each 1 when left out.
    kind<CSBShader>("CSBShader", [](const lang::Args& a) {
        return std::make_shared<CSBShader>(numberArg(a, 0, 1), numberArg(a, 1, 1), numberArg(a, 2, 1));
    }) ZV_METHOD(CSBShader, setContrast)
        ZV_METHOD(CSBShader, setBrightness)
        ZV_METHOD(CSBShader, setSaturation)
        .operation("create", [](CSBShader&, const lang::Args& a) {
            // Called on an object but does not use it: the result is a new shader, and the one it
            // was called on stays as it is. Without arguments it is a contrast shader at 1.
            return lang::Value(CSBShader::create(textArg(a, 0, "contrast"), numberArg(a, 1, 1)));
        });
    kind<InlineShader>("InlineShader", [](const lang::Args& a) { return std::make_shared<InlineShader>(textArg(a, 0)); });
    kind<GrayscaleShader>("GrayscaleShader", [](const lang::Args&) { return std::make_shared<GrayscaleShader>(); });
    kind<SharpenShader>("SharpenShader", [](const lang::Args& a) {
        return std::make_shared<SharpenShader>(numberArg(a, 0, 2));
    }) ZV_METHOD(SharpenShader, setAmount);
    kind<BlurShader>("BlurShader", [](const lang::Args& a) {
        return std::make_shared<BlurShader>(numberArg(a, 0, 2), numberArg(a, 1, 1), numberArg(a, 2, 1));
    }) ZV_METHOD(BlurShader, setRadius)
        ZV_METHOD(BlurShader, setDirectionX)
        ZV_METHOD(BlurShader, setDirectionY);
    kind<InvertShader>("InvertShader", [](const lang::Args&) { return std::make_shared<InvertShader>(); });
    // Angles from scripts are in degrees unless the second argument is false, here and in setHue
    // alike: 90 alone is sent as about 1.5708.
    kind<HueShader>("HueShader", [](const lang::Args& a) {
        return std::make_shared<HueShader>(numberArg(a, 0), boolArg(a, 1, true));
    }).operation("setHue", [](HueShader& s, const lang::Args& a) {
        s.setHue(numberArg(a, 0), boolArg(a, 1, true));
        return nothing();
    });
    // Takes a name relative to assets/data/, so "a.glslx" is read from "assets/data/a.glslx".
    kind<ExternalShader>("ExternalShader", [](const lang::Args& a) {
        return std::make_shared<ExternalShader>(textArg(a, 0));
    });
}

} // namespace

// The entry point for the whole group. BasicShader is registered ahead of the effects, which name
// it as their parent; a new effect belongs in registerEffects.
void registerShaderClasses()
{
    registerShader();
    registerPostProcess();
    registerBasicShader();
    registerEffects();
}

} // namespace zorvane::graphics::shaders
