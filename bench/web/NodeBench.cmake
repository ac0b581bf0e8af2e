# The logic step's benchmark compiled to WebAssembly for Node, alone: tools/web-measure-step.sh
# brings this file into an emcmake build of the project of its own (CMAKE_PROJECT_INCLUDE). The
# page's build has no benchmarks, and the others link the data builder, which the browser's C++
# library cannot build; this one reads the game its native build wrote.
function(zorvane_node_bench)
  add_executable(bench_engine_logic_step_time ${CMAKE_SOURCE_DIR}/bench/engine_logic_step_time.cpp)
  target_link_libraries(bench_engine_logic_step_time PRIVATE zorvane)
  zorvane_warnings(bench_engine_logic_step_time)
  # Node's own file system stands in for the browser's, so that the program reads the game
  # folder as the native one does.
  target_link_options(bench_engine_logic_step_time PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1)
endfunction()
# After the whole project is read, when the engine's library and the warning rules exist.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL zorvane_node_bench)
