#include "app/ApplicationMain.h"
#include "app/CommandLine.h"
#include "app/EmbeddedConfig.h"
#include "native/NativeLibraries.h"
#include "scripts/ScriptClasses.h"
#include "zorvane/EngineClasses.h"
#include "zorvane/native/NativeClasses.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

// The asset folder when none is named: the first of the places app::assetFolderPlaces gives, from
// the program's own file, read from /proc/self/exe, so that a start through PATH or a symbolic
// link finds the same folder from any current folder.
std::optional<std::filesystem::path> defaultAssets(const char* argv0, std::string& error)
{
#ifdef __EMSCRIPTEN__
    // The page's data packages unpack there (tools/web.sh).
    (void)argv0;
    (void)error;
    return "/assets";
#else
    std::error_code ec;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) program = std::filesystem::weakly_canonical(std::filesystem::path(argv0), ec);
    if (ec) program = argv0;
    return app::firstAssetFolder(app::assetFolderPlaces(program, GLOAMWHIRL_INSTALLED_ASSETS), error);
#endif
}

} // namespace

// Program entry: registers the native libraries' primitives, what the build embedded and the classes reached by name,
// reads the command line and runs the start-up. An error that escapes it ends the program with "Error <text>" and -1,
// after the saves waiting in memory are written.
int main(int argc, char** argv)
{
    // Each line reaches a terminal, a pipe or a log file as it is printed, not when a buffer fills
    // or the program ends: what the game said before a hang or a kill is there to read.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    std::string error;
    auto options = app::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "%s\nOptions:\n%s", error.c_str(), app::commandLineHelp());
        return 2;
    }
    if (options->help) {
        std::printf("Usage: %s [options]\n%s", argv[0], app::commandLineHelp());
        return 0;
    }
    if (options->version) {
        std::printf("Gloamwhirl %s\n", GLOAMWHIRL_VERSION);
        return 0;
    }
    if (!options->assets) {
        options->assets = defaultAssets(argv[0], error);
        if (!options->assets) {
            std::printf("Error %s\n", error.c_str());
            return 1;
        }
    }
    try {
        // The primitive tables first: the classes look their primitives up as they start.
        native::registerNativeLibraries();
        app::registerEmbeddedConfig();
        zorvane::registerEngineClasses();
        scripts::registerScriptClasses();
        zorvane::native::loadNativePrimitives();
        app::ApplicationMain::options = *options;
#ifdef __EMSCRIPTEN__
        // On the page main() only starts the game: the browser's frames drive it from then on,
        // and a page is never shut down (its saves are kept as they are written).
        return app::ApplicationMain::main();
#else
        return app::ApplicationMain::shutdown(app::ApplicationMain::main());
#endif
    } catch (const std::exception& failure) {
        return app::ApplicationMain::endWithError(failure.what());
    }
}
