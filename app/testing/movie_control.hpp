#pragma once
// A small movie control of the tests' own in place of the system's: an
// OLE control with an automation interface that keeps its properties and
// logs its method calls, registered for the test's process only. A host
// created with kTestMovieId (a class id in braces) gets it.

#include <windows.h>

#include <string>
#include <vector>

namespace apptest {

inline constexpr const char* kTestMovieId = "{6B1D1A52-3C1E-4C55-9E0B-5D2A7E4C9F10}";

// What the test control saw.
struct ControlLog {
  std::vector<std::string> calls;  // "Name(arg,arg)" and "Name=value"
  std::vector<UINT> messages;      // mouse and key messages its window received
  int live_objects = 0;
};
ControlLog& MovieControlLog();

// Registers the control's class and its window class for this process
// (OLE must be started: InitFlashHostModule); false when it cannot be.
bool RegisterTestMovieControl();
void RevokeTestMovieControl();

}  // namespace apptest
