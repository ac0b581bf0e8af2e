/*
 * Turns a shader file into the vertex and fragment programs of a pass. readShaderFile fetches the
 * text and hands it to parseShaderFile, which goes by the path's suffix alone: plain text becomes
 * the fragment program as it is, while XML goes through readDocument, which takes each program out
 * with programOf. Each failure leaves a trace naming the path and yields nothing, so a caller gets
 * both programs or none.
 */
#include "zorvane/graphics/shaders/ShaderFile.h"

#include "zorvane/io/Assets.h"
#include "zorvane/lang/Trace.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>

namespace zorvane::graphics::shaders {

namespace {

const std::string XML_SUFFIX = ".glslx";

bool isBlank(const char* text)
{
    return std::all_of(text, text + std::char_traits<char>::length(text),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

// The program an element holds: its one text or character-data section. Nothing when it holds
// anything else (an element, two sections) or nothing at all.
std::optional<std::string> programOf(const pugi::xml_node& element)
{
    std::optional<std::string> program;
    for (const pugi::xml_node& child : element.children()) {
        bool text = child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata;
        // Blank text around the program is layout and is skipped, but a blank character-data
        // section still counts as a program.
        if (child.type() == pugi::node_comment || (child.type() == pugi::node_pcdata && isBlank(child.value())))
            continue;
        // A second section is refused, not joined: text, then a comment, then more text is two
        // sections and gives nothing.
        if (!text || program)
            return std::nullopt;
        program = child.value();
    }
    return program;
}

std::optional<PassSources> readDocument(const std::string& path, const std::string& text, const std::string& defaultVertex)
{
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_string(text.c_str());
    if (!parsed) {
        lang::trace("Shader file " + path + " is not XML: " + parsed.description());
        return std::nullopt;
    }
    pugi::xml_node top = document.document_element();
    pugi::xml_node fragment = top.child("fragment");
    if (!fragment) {
        lang::trace("Shader file " + path + " has no fragment program");
        return std::nullopt;
    }
    PassSources sources{defaultVertex, {}};
    auto fragmentProgram = programOf(fragment);
    if (!fragmentProgram) {
        lang::trace("Shader file " + path + ": the fragment element does not hold just its program");
        return std::nullopt;
    }
    sources.fragment = *fragmentProgram;
    // The default set above gives way only to a well-formed vertex element; a bad one fails the
    // whole file and does not fall back to the default.
    if (pugi::xml_node vertex = top.child("vertex")) {
        auto vertexProgram = programOf(vertex);
        if (!vertexProgram) {
            lang::trace("Shader file " + path + ": the vertex element does not hold just its program");
            return std::nullopt;
        }
        sources.vertex = *vertexProgram;
    }
    return sources;
}

} // namespace

std::optional<PassSources> readShaderFile(const std::string& path, const std::string& defaultVertex)
{
    std::optional<std::string> text = io::Assets::text(path);
    if (!text) {
        lang::trace("Shader file not found: " + path);
        return std::nullopt;
    }
    return parseShaderFile(path, *text, defaultVertex);
}

std::optional<PassSources> parseShaderFile(const std::string& path, const std::string& text,
                                           const std::string& defaultVertex)
{
    // The length test comes first so that the unsigned subtraction cannot wrap. For "blur.glslx",
    // 10 characters, the 6 from index 4 are compared; case matters.
    bool xml = path.size() > XML_SUFFIX.size() && path.compare(path.size() - XML_SUFFIX.size(), XML_SUFFIX.size(), XML_SUFFIX) == 0;
    if (!xml)
        return PassSources{defaultVertex, text};
    return readDocument(path, text, defaultVertex);
}

} // namespace zorvane::graphics::shaders
