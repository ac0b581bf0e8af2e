# The browser build (emcmake): the engine, the scripts and the game as one page.
#
# The libraries come from the sysroot that tools/web-deps.sh builds from Debian's source packages
# (ZORVANE_WEB_SYSROOT); OpenAL, GLES2/WebGL and EGL are emscripten's own. The page runs on one
# thread, so it needs no SharedArrayBuffer and no special headers from its host.
set(ZORVANE_WEB_SYSROOT "" CACHE PATH "The browser's libraries, as tools/web-deps.sh installs them")
if(NOT ZORVANE_WEB_SYSROOT OR NOT EXISTS "${ZORVANE_WEB_SYSROOT}/include/SDL2/SDL.h")
  message(FATAL_ERROR "ZORVANE_WEB_SYSROOT must name the browser sysroot with SDL2 in it (tools/web-deps.sh prints it); "
    "it is \"${ZORVANE_WEB_SYSROOT}\"")
endif()
# Emscripten's toolchain looks only under its own root: the sysroot joins it.
list(APPEND CMAKE_FIND_ROOT_PATH "${ZORVANE_WEB_SYSROOT}")
list(APPEND CMAKE_PREFIX_PATH "${ZORVANE_WEB_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR} "${ZORVANE_WEB_SYSROOT}/lib/pkgconfig:${ZORVANE_WEB_SYSROOT}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

find_package(PkgConfig REQUIRED)
# From the sysroot only: emscripten's own root has an SDL2 package that would fetch a port.
foreach(package box2d SDL2 pugixml)
  find_package(${package} REQUIRED CONFIG PATHS "${ZORVANE_WEB_SYSROOT}/lib/cmake" NO_DEFAULT_PATH)
endforeach()
if(box2d_VERSION VERSION_LESS 2.4)
  message(FATAL_ERROR "The browser sysroot's Box2D is ${box2d_VERSION}; 2.4 is needed")
endif()
pkg_check_modules(ZV_PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(ZV_ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(ZV_JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(ZV_VORBIS REQUIRED IMPORTED_TARGET vorbisfile vorbis ogg)
pkg_check_modules(ZV_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(ZV_HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
# Images drawn into images (text, shapes, transitions, script pixels) go through cairo's image
# surfaces on the GL path too.
pkg_check_modules(ZV_CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(ZV_PIXMAN REQUIRED IMPORTED_TARGET pixman-1)

# nlohmann-json is headers only, from Debian's -dev package. Its folder alone is put on the
# include path, not the host's whole /usr/include, whose headers would shadow the browser's.
if(EXISTS "${ZORVANE_WEB_SYSROOT}/include/nlohmann/json.hpp")
  set(ZORVANE_WEB_JSON_INCLUDE "${ZORVANE_WEB_SYSROOT}/include")
else()
  find_path(ZORVANE_HOST_JSON nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH REQUIRED)
  set(ZORVANE_WEB_JSON_INCLUDE "${CMAKE_BINARY_DIR}/json-include")
  file(MAKE_DIRECTORY "${ZORVANE_WEB_JSON_INCLUDE}")
  file(CREATE_LINK "${ZORVANE_HOST_JSON}/nlohmann" "${ZORVANE_WEB_JSON_INCLUDE}/nlohmann" SYMBOLIC)
endif()
add_library(zorvane_web_json INTERFACE)
target_include_directories(zorvane_web_json SYSTEM INTERFACE "${ZORVANE_WEB_JSON_INCLUDE}")

if(TARGET SDL2::SDL2-static)
  set(ZORVANE_WEB_SDL SDL2::SDL2-static)
else()
  set(ZORVANE_WEB_SDL SDL2::SDL2)
endif()

# -O2 for the compile and the link: a frame here is as quick as with -O3, and the module smaller
# (2.32 against 2.40 MB compressed).
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# Errors travel as C++ exceptions through the engine and the scripts: WebAssembly's own
# exception handling keeps them about as cheap as natively.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

add_library(zorvane_deps INTERFACE)
target_link_libraries(zorvane_deps INTERFACE
  box2d::box2d ${ZORVANE_WEB_SDL} zorvane_web_json pugixml::pugixml
  PkgConfig::ZV_PNG PkgConfig::ZV_ZLIB PkgConfig::ZV_JPEG PkgConfig::ZV_VORBIS PkgConfig::ZV_FREETYPE
  PkgConfig::ZV_HARFBUZZ PkgConfig::ZV_CAIRO PkgConfig::ZV_PIXMAN)
target_link_options(zorvane_deps INTERFACE -lopenal -lGL -lidbfs.js)

# What the page cannot use: the network transfers (the page does not use the network layer) and
# the desktop's opener of web addresses. The software renderer is not chosen on the page (a page
# without WebGL shows its message instead), though its image drawing serves the GL path.
set(ZORVANE_WEB_LEAVES_OUT "/platform/net/(curl|desktop)/")

# The program as the page's script and module: emcc writes gloamwhirl.js and gloamwhirl.wasm,
# the page (app/web/index.html) is our own. tools/web.sh puts them together in build/web/.
function(zorvane_web_program target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
    # The renderer draws its batches from client-side arrays, which WebGL has not: emscripten
    # copies them into buffers of its own at each draw.
    -sFULL_ES2=1
    -sFORCE_FILESYSTEM=1
    -sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency]
    "--pre-js=${CMAKE_SOURCE_DIR}/app/web/page-storage.js"
    "--pre-js=${CMAKE_SOURCE_DIR}/app/web/page-sound.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    "${CMAKE_SOURCE_DIR}/app/web/page-storage.js" "${CMAKE_SOURCE_DIR}/app/web/page-sound.js")
endfunction()
