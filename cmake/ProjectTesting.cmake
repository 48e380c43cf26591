# Tests are GoogleTest programs. Each program is one CTest test that writes
# its cases to test-results/<name>.xml; scripts/test tallies the cases, and
# a program that ends without its result file counts as failed.
# Windows test programs run under Wine through CMAKE_CROSSCOMPILING_EMULATOR.

enable_testing()

set(TEST_TIMEOUT_SECONDS 180 CACHE STRING "Time-out of one test program")
set(TEST_RESULTS_DIR "${CMAKE_BINARY_DIR}/test-results")

# The Windows tests share one display. Every Windows test program takes one
# slot of it; a program that reads the screen back or moves the pointer
# takes all of them, so no other window comes or goes during its pixel
# checks. The slots are a CTest resource, so that plain ctest in the build
# folder keeps the rule too.
set(DISPLAY_SLOTS 64)
if(WIN32)
  set(CTEST_RESOURCE_SPEC_FILE "${CMAKE_BINARY_DIR}/test-resources.json")
  file(WRITE "${CTEST_RESOURCE_SPEC_FILE}"
       "{\"version\": {\"major\": 1, \"minor\": 0},\n"
       " \"local\": [{\"display\": [{\"id\": \"0\", \"slots\": ${DISPLAY_SLOTS}}]}]}\n")
endif()

# project_add_test(<name> [READS_SCREEN] SOURCES <files...> LIBS <targets...>)
#   READS_SCREEN: the program reads pixels from the screen or moves the
#   pointer, and runs alone on the display.
function(project_add_test name)
  cmake_parse_arguments(ARG "READS_SCREEN" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${name}
           COMMAND ${name} --gtest_output=xml:test-results/${name}.xml
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${TEST_TIMEOUT_SECONDS})
  if(WIN32)
    if(ARG_READS_SCREEN)
      set_tests_properties(${name} PROPERTIES RESOURCE_GROUPS "display:${DISPLAY_SLOTS}")
    else()
      set_tests_properties(${name} PROPERTIES RESOURCE_GROUPS "display:1")
    endif()
  endif()
endfunction()

# project_add_fuzz_target(<target> SOURCES <files...> LIBS <targets...> [NEEDS <targets...>])
#   A libFuzzer program (fuzzing build only) that joins fuzz_targets, with
#   what its tests need to run (NEEDS, such as the data tool that writes
#   its seeds).
function(project_add_fuzz_target target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;NEEDS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzz_targets ${target} ${ARG_NEEDS})
endfunction()

# project_add_fuzz_test(<name> <fuzz target> [<libFuzzer options, corpus folders>...])
#   Runs the fuzz target for FUZZ_SECONDS, each input within 10 seconds,
#   under the label fuzz. Its time-out follows FUZZ_SECONDS, with room for
#   loading the corpus and for the last input.
function(project_add_fuzz_test name target)
  add_test(NAME ${name}
           COMMAND ${target} -max_total_time=${FUZZ_SECONDS} -timeout=10 -print_final_stats=1 ${ARGN})
  math(EXPR timeout "${FUZZ_SECONDS} + 120")
  set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout} LABELS fuzz)
endfunction()
