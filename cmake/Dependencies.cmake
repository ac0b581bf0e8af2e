# Every dependency is a Debian package installed by tools/install-deps.sh.
find_package(PkgConfig REQUIRED)
find_package(box2d 2.4 REQUIRED CONFIG)
find_package(SDL2 REQUIRED CONFIG)
find_package(nlohmann_json 3 REQUIRED CONFIG)
find_package(pugixml REQUIRED CONFIG)
find_package(Threads REQUIRED)
# The window's state as the X11 window manager keeps it, and its class (platform/app/sdl).
find_package(X11)

pkg_check_modules(ZV_PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(ZV_ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(ZV_JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(ZV_VORBIS REQUIRED IMPORTED_TARGET vorbis vorbisfile vorbisenc ogg)
pkg_check_modules(ZV_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(ZV_HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(ZV_CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(ZV_PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
pkg_check_modules(ZV_CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(ZV_OPENAL REQUIRED IMPORTED_TARGET openal)
# Only for its error handler: OpenAL Soft opens ALSA itself.
pkg_check_modules(ZV_ALSA REQUIRED IMPORTED_TARGET alsa)
pkg_check_modules(ZV_GLES REQUIRED IMPORTED_TARGET glesv2 egl)

add_library(zorvane_deps INTERFACE)
target_link_libraries(zorvane_deps INTERFACE
  box2d::box2d SDL2::SDL2 nlohmann_json::nlohmann_json pugixml::pugixml
  PkgConfig::ZV_PNG PkgConfig::ZV_ZLIB PkgConfig::ZV_JPEG PkgConfig::ZV_VORBIS PkgConfig::ZV_FREETYPE PkgConfig::ZV_HARFBUZZ
  PkgConfig::ZV_CAIRO PkgConfig::ZV_PIXMAN PkgConfig::ZV_CURL PkgConfig::ZV_OPENAL PkgConfig::ZV_ALSA PkgConfig::ZV_GLES
  Threads::Threads)
if(X11_FOUND)
  target_link_libraries(zorvane_deps INTERFACE X11::X11)
endif()
