function(zorvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports std::variant and std::optional members as maybe-uninitialized once
    # inlining at -O2 crosses their constructors; the reports are false and bury real ones.
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
  if(ZORVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(ZORVANE_SANITIZE)
  # Line tables (-g1) are all the sanitizers' reports need and cost far less to build than full
  # debug info. Asserts stay on. Test code itself runs once per case and is left unoptimised;
  # the engine library, which runs every frame of the tests, is optimised a little (see the root
  # CMakeLists.txt).
  add_compile_options(-g1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  add_compile_definitions(ZORVANE_SANITIZED=1)
endif()

if(ZORVANE_LIBFUZZER)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZORVANE_LIBFUZZER needs clang")
  endif()
  # Every target is compiled with the fuzzers' coverage hooks. The fuzz targets link libFuzzer,
  # which defines them; the other programs (tools/build_sample_pack, the game, the tests) find
  # them only in a sanitizer's runtime, and without one they do not link.
  if(NOT ZORVANE_SANITIZE)
    message(FATAL_ERROR "ZORVANE_LIBFUZZER=ON needs ZORVANE_SANITIZE=ON: the coverage hooks the "
      "fuzzers compile into the engine are defined only by libFuzzer, in the fuzz targets, and by "
      "the sanitizers' runtime, so without the sanitizers tools/build_sample_pack, the game and "
      "the tests would not link")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Harness code (tests and benchmarks) runs the engine rather than being what is tested: the
# undefined-behaviour checks and the fuzzers' coverage stay on the engine, the scripts and the
# builder, and harness code is checked by AddressSanitizer alone, which keeps its build about a
# third shorter.
set(ZORVANE_HARNESS_OPTIONS "")
if(ZORVANE_SANITIZE)
  list(APPEND ZORVANE_HARNESS_OPTIONS -fno-sanitize=undefined)
endif()
if(ZORVANE_LIBFUZZER)
  list(APPEND ZORVANE_HARNESS_OPTIONS -fno-sanitize=fuzzer-no-link)
endif()
