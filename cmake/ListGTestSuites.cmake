# Run after a test program is linked: lists its tests and writes the ctest file that runs them,
# one ctest entry per test suite (one process for the whole suite, which spares the start-up and
# leak check of a sanitized program per test) and one per test of a value-parameterised suite,
# whose values are usually whole runs worth spreading over the cores. Each entry's name starts
# with PROGRAM and a dot ("scripts.LevelBossTwo"), since two programs may hold suites of one name.
# In: EXE (the program), PROGRAM (its short name), OUT (the ctest file to write), WORKDIR, TIMEOUT.
execute_process(COMMAND "${EXE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKDIR}"
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${status}):\n${listing}\n${errors}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
set(suite "")
foreach(line IN LISTS lines)
  # A comment follows a typed or parameterised name: "Name.  # GetParam() = ...".
  string(REGEX REPLACE " *#.*$" "" line "${line}")
  if(line STREQUAL "")
    continue()
  endif()
  if(line MATCHES "^ +(.+)$")
    list(APPEND "tests_${suite}" "${CMAKE_MATCH_1}")
  else()
    string(REGEX REPLACE "\\.$" "" suite "${line}")
    list(APPEND suites "${suite}")
  endif()
endforeach()

set(out "")
# One ctest entry `name` running the tests that `filter` selects.
macro(add_entry name filter)
  string(APPEND out "add_test([=[${PROGRAM}.${name}]=] [=[${EXE}]=] [=[--gtest_filter=${filter}]=])\n")
  string(APPEND out "set_tests_properties([=[${PROGRAM}.${name}]=] PROPERTIES WORKING_DIRECTORY [=[${WORKDIR}]=] TIMEOUT ${TIMEOUT})\n")
endmacro()

foreach(suite IN LISTS suites)
  # A value-parameterised test's name holds "/" before its value.
  set(perTest OFF)
  foreach(test IN LISTS "tests_${suite}")
    if(test MATCHES "/")
      set(perTest ON)
    endif()
  endforeach()
  if(perTest)
    foreach(test IN LISTS "tests_${suite}")
      add_entry("${suite}.${test}" "${suite}.${test}")
    endforeach()
  else()
    add_entry("${suite}" "${suite}.*")
  endif()
endforeach()
file(WRITE "${OUT}" "${out}")
