# Tests are GoogleTest programs. Each program is one CTest test that writes
# its cases to test-results/<name>.xml; scripts/test tallies the cases.
# Windows test programs run under Wine through CMAKE_CROSSCOMPILING_EMULATOR.

enable_testing()

set(TEST_TIMEOUT_SECONDS 180 CACHE STRING "Time-out of one test program")
set(TEST_RESULTS_DIR "${CMAKE_BINARY_DIR}/test-results")

# project_add_test(<name> SOURCES <files...> LIBS <targets...>)
function(project_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${name}
           COMMAND ${name} --gtest_output=xml:test-results/${name}.xml
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${TEST_TIMEOUT_SECONDS})
endfunction()
