# Third-party libraries. Natively they come from Debian's packages; for the
# Windows build scripts/setup cross-compiles them into build/deps/windows.

find_package(JPEG REQUIRED)

# Boost.Regex is used header-only. The Windows build sees an include folder
# that holds nothing but boost/, so no other host header leaks into it.
if(CMAKE_CROSSCOMPILING)
  set(BOOST_INCLUDE_DIR "${WINDOWS_DEPS_PREFIX}/boost-include")
else()
  set(BOOST_INCLUDE_DIR "/usr/include")
endif()
if(NOT EXISTS "${BOOST_INCLUDE_DIR}/boost/regex.hpp")
  message(FATAL_ERROR "Boost.Regex headers not found in ${BOOST_INCLUDE_DIR}; run scripts/setup")
endif()
add_library(boost_regex_headers INTERFACE)
target_include_directories(boost_regex_headers SYSTEM INTERFACE "${BOOST_INCLUDE_DIR}")
add_library(deps::boost_regex ALIAS boost_regex_headers)

find_package(GTest REQUIRED)

if(NOT CMAKE_CROSSCOMPILING)
  find_package(benchmark REQUIRED)
endif()

# zlib: Debian's zlib1g-dev natively, libz-mingw-w64-dev for Windows,
# linked statically there so that no zlib DLL has to travel with the program.
if(CMAKE_CROSSCOMPILING)
  set(ZLIB_USE_STATIC_LIBS ON)
endif()
find_package(ZLIB REQUIRED)

# nettle (Debian's nettle-dev) for the digests and ciphers natively; the
# Windows build takes them from the system.
if(NOT CMAKE_CROSSCOMPILING)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
  add_library(deps::nettle ALIAS PkgConfig::NETTLE)
endif()

# cpp-httplib (Debian's libcpp-httplib-dev): the HTTP client natively and the
# data server; the Windows build's client is the system's WinHTTP.
if(NOT CMAKE_CROSSCOMPILING)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  add_library(deps::httplib ALIAS PkgConfig::CPP_HTTPLIB)
endif()
