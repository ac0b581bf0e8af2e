#pragma once

#include <map>
#include <memory>
#include <string>

namespace platform::text {

class FontFace;

// The outline fonts text fields draw with, opened on first use and kept. The device names
// "_sans", "_serif" and "_typewriter" map to the system's DejaVu faces; any other name is
// tried as a font file path and falls back to "_sans". The one instance is shared by all text
// fields; reset() closes every font (tests, restart).
class FontLibrary {
public:
    static FontLibrary& shared();
    static void reset();

    // Null, after one trace, when neither the font nor the fallback can be opened.
    FontFace* face(const std::string& name, bool bold);

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

private:
    FontFace* open(const std::string& path);

    struct Library;
    std::unique_ptr<Library> library;
    std::map<std::string, std::unique_ptr<FontFace>> faces; // by file path; null when it failed
};

} // namespace platform::text
