/*
 * Turns the program's arguments into a ProgramOptions record and works out where the asset folder
 * lies. parseCommandLine walks the arguments once and passes values to small strict parsers that
 * return nothing for text they cannot use in full. Mistakes come back as an empty result with a
 * message in error, not as exceptions of its own. The folder search is separate: assetFolderPlaces
 * lists the candidates and firstAssetFolder picks from them.
 */
#include "app/CommandLine.h"

#include "zorvane/lang/NumberText.h"

#include <charconv>
#include <filesystem>
#include <system_error>
#include <string_view>

namespace app {

namespace {

// The whole text must be a number from 0 to 100000: "12px" is refused because 2 of its 4
// characters were read. Writing the test as !(value >= 0) also turns away NaN, which value < 0
// would let through.
std::optional<double> number(std::string_view text)
{
    const auto read = zorvane::lang::leadingNumber(text);
    if (!read || read->length != text.size() || !(read->value >= 0) || read->value > 100000) return std::nullopt;
    return read->value;
}

// Accepts least to 100000. from_chars skips no spaces and takes no plus sign, reports overflow
// through ec, and leaves end short of the text's end for input like "12a".
std::optional<int> wholeNumber(std::string_view text, int least)
{
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < least || value > 100000) return std::nullopt;
    return value;
}

// Empty parts are kept, so "1,,2" gives three and an empty text gives one; callers rely on the
// count to spot malformed input. The parts point into text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// "640x960" gives 640 and 960; "640x" fails on its empty second part. One dimension may already be
// stored on failure, which does no harm because parseCommandLine then drops the whole record.
bool parseWindow(std::string_view text, ProgramOptions& options)
{
    const auto parts = split(text, 'x');
    if (parts.size() != 2) return false;
    options.windowWidth = wholeNumber(parts[0], 1);
    options.windowHeight = wholeNumber(parts[1], 1);
    return options.windowWidth && options.windowHeight;
}

// Exactly four numbers, in the order left, top, right, bottom. Fractions and zero are allowed, and
// the option is set after all four have been read.
bool parseInsets(std::string_view text, ProgramOptions& options)
{
    const auto parts = split(text, ',');
    if (parts.size() != 4) return false;
    std::optional<double> v[4];
    for (int i = 0; i < 4; ++i) {
        v[i] = number(parts[static_cast<std::size_t>(i)]);
        if (!v[i]) return false;
    }
    options.insets = platform::device::Insets{*v[0], *v[1], *v[2], *v[3]};
    return true;
}

} // namespace

// The first mistake ends the parsing. An option given twice keeps its later value.
std::optional<ProgramOptions> parseCommandLine(const std::vector<std::string>& args, std::string& error)
{
    ProgramOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        if (arg == "--play-sounds") {
            options.playSounds = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--version") {
            options.version = true;
            continue;
        }
        // An option that takes a value must be named here and have its own branch below, since the
        // last branch treats whatever remains as --assets.
        const bool takesValue = arg == "--frames" || arg == "--screenshot" || arg == "--window" || arg == "--insets" ||
                                arg == "--assets";
        if (!takesValue) {
            error = "unknown option " + arg;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        // Steps over the value, so the loop does not read it as an option.
        const std::string& value = args[++i];
        bool ok = true;
        if (arg == "--frames") {
            options.frames = wholeNumber(value, 1);
            ok = options.frames.has_value();
        } else if (arg == "--screenshot") {
            options.screenshot = value;
            ok = !value.empty();
        } else if (arg == "--window") {
            ok = parseWindow(value, options);
        } else if (arg == "--insets") {
            ok = parseInsets(value, options);
        } else {
            options.assets = value;
            ok = !value.empty();
        }
        if (!ok) {
            error = "bad value for " + arg + ": " + value;
            return std::nullopt;
        }
    }
    return options;
}

// With the program at /opt/game/bin/run and installed as ../share, the first place is
// /opt/game/share. If the current folder cannot be read, "." stands in for it instead of an
// exception.
std::vector<std::filesystem::path> assetFolderPlaces(const std::filesystem::path& program, const std::filesystem::path& installed)
{
    std::error_code ec;
    std::filesystem::path current = std::filesystem::current_path(ec);
    if (ec) current = ".";
    return {(program.parent_path() / installed).lexically_normal(), (program.parent_path() / "assets").lexically_normal(),
            current / "assets"};
}

// The error code keeps is_directory from throwing, so a place that cannot be examined is passed
// over like a missing one.
std::optional<std::filesystem::path> firstAssetFolder(const std::vector<std::filesystem::path>& places, std::string& error)
{
    std::error_code ec;
    for (const auto& place : places) {
        if (std::filesystem::is_directory(place, ec)) return place;
    }
    error = "No asset folder is found; looked in";
    for (std::size_t i = 0; i < places.size(); ++i) error += (i == 0 ? " " : ", ") + places[i].string();
    error += " (--assets names another)";
    return std::nullopt;
}

// Kept by hand beside parseCommandLine: an option added or changed there needs its line here.
const char* commandLineHelp()
{
    return "  --headless            draw offscreen, open no window\n"
           "  --frames N            stop after N frames\n"
           "  --screenshot FILE     write the last frame as a PNG when the program stops\n"
           "  --window WxH          the emulated device screen in pixels (default 640x960);\n"
           "                        the window shows it whole, scaled down to fit the display\n"
           "  --insets l,t,r,b      the emulated safe-area insets in pixels (default none)\n"
           "  --assets DIR          the asset folder (default: the installed one, else assets\n"
           "                        beside the program)\n"
           "  --play-sounds         play every sound of the game once after loading, then stop\n"
           "  --version             print the program's version, then stop\n"
           "  --help                print these options, then stop\n";
}

} // namespace app
