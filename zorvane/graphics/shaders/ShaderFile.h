#pragma once

#include <optional>
#include <string>

namespace zorvane::graphics::shaders {

// The two programs of a full-screen pass.
struct PassSources {
    std::string vertex;
    std::string fragment;
};

// Reads a shader file by its asset path. A path longer than 6 characters that ends in
// ".glslx" names an XML document whose first element holds a `fragment` element and may hold
// a `vertex` element, each with its program as its only content (one text or character-data
// section); any other path names a text file that is the fragment program. A missing vertex
// program is `defaultVertex`. Nothing, with a trace, when the file cannot be read, is not
// such a document, or has no fragment program.
std::optional<PassSources> readShaderFile(const std::string& path, const std::string& defaultVertex);
// The same for a file's text that is already read; `path` decides the kind and names the file
// in traces.
std::optional<PassSources> parseShaderFile(const std::string& path, const std::string& text,
                                           const std::string& defaultVertex);

} // namespace zorvane::graphics::shaders
