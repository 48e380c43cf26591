# Compiler settings shared by every target of the project.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

option(WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
option(ENABLE_SANITIZERS "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

# The product configuration the program is built as: the lottery name and
# the edition word. The tests run every configuration whatever is chosen.
set(PRODUCT_NAMES "福彩3DZorbin" "福彩3DTavrin" "排列3Zorbin" "排列3Tavrin")
set(PRODUCT "福彩3DZorbin" CACHE STRING "Product configuration the program is built as")
set_property(CACHE PRODUCT PROPERTY STRINGS ${PRODUCT_NAMES})
if(NOT PRODUCT IN_LIST PRODUCT_NAMES)
  # Back to the default in the cache, so that the next configure without
  # the setting works again.
  set(wrong_product "${PRODUCT}")
  set(PRODUCT "福彩3DZorbin" CACHE STRING "Product configuration the program is built as" FORCE)
  message(FATAL_ERROR "PRODUCT is \"${wrong_product}\"; it is one of: ${PRODUCT_NAMES}")
endif()
# Each product has a run directory of its own (the program and every file
# it needs beside it), so that building one product leaves the others'
# programs as they were: run/<folder> of the build folder, the folder in
# the order of PRODUCT_NAMES. Kept in the cache for scripts/run.
set(PRODUCT_FOLDERS "3d-zorbin" "3d-tavrin" "p3-zorbin" "p3-tavrin")
list(FIND PRODUCT_NAMES "${PRODUCT}" product_index)
list(GET PRODUCT_FOLDERS ${product_index} PRODUCT_FOLDER)
set(RUN_DIRECTORY "${CMAKE_BINARY_DIR}/run/${PRODUCT_FOLDER}" CACHE INTERNAL
    "The run directory of the product the program is built as")

# The fuzzing build (clang, for libFuzzer) only builds and runs the fuzz
# targets; clang keeps literals in UTF-8, which the file readers under test
# never look at.
option(ENABLE_FUZZING "Build the libFuzzer targets (clang)" OFF)
set(FUZZ_SECONDS 30 CACHE STRING "How long each fuzz target runs in the tests (seconds)")
# libFuzzer takes -max_total_time=0 (or a text it cannot read) as no limit:
# the run would last until its time-out.
if(NOT FUZZ_SECONDS MATCHES "^[1-9][0-9]*$")
  set(wrong_seconds "${FUZZ_SECONDS}")
  set(FUZZ_SECONDS 30 CACHE STRING "How long each fuzz target runs in the tests (seconds)" FORCE)
  message(FATAL_ERROR "FUZZ_SECONDS is \"${wrong_seconds}\"; it is a whole number of seconds, 1 or more")
endif()
if(ENABLE_FUZZING)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# The program's text is GBK throughout: sources are UTF-8, narrow literals
# become GBK bytes, so std::string always holds GBK.
add_compile_options(-finput-charset=UTF-8 -Wall -Wextra)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-fexec-charset=GBK)
elseif(NOT ENABLE_FUZZING)
  message(FATAL_ERROR "The program builds with GCC: only GCC turns literals into GBK")
endif()
if(WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()
# GCC 12 reports overlapping copies inside std::string's own operator+ when
# it optimises at -O3 (a false positive of that version).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()

if(ENABLE_SANITIZERS)
  if(CMAKE_CROSSCOMPILING)
    message(FATAL_ERROR "Sanitizers are available in the native build only")
  endif()
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(WIN32)
  # The program and its tests carry their runtime with them: no DLL beside the .exe.
  add_link_options(-static -static-libgcc -static-libstdc++)
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
endif()

# Every include is written from the project root: "platform/text/gbk.hpp".
include_directories(${PROJECT_SOURCE_DIR})
