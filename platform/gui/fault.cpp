/*
 * Keeps one process-wide hook in a function-local static, so it exists from its first use, even
 * during static initialisation elsewhere; a report goes to that hook alone, or to two text outputs
 * while it is empty.
 */
#include "platform/gui/fault.hpp"

#include <windows.h>

#include <cstdio>
#include <utility>

#include "platform/win32/wide.hpp"

namespace gui {

namespace {

FaultHook& InstalledFaultHook() {
  static FaultHook hook;
  return hook;
}

}  // namespace

FaultHook SetFaultHook(FaultHook hook) { return std::exchange(InstalledFaultHook(), std::move(hook)); }

void ReportFault(const std::string& report) {
  // A copy: the hook may install another.
  if (FaultHook hook = InstalledFaultHook()) {
    hook(report);
    return;
  }
  const std::wstring line = L"gui fault: " + win32::Wide(report) + L"\n";
  OutputDebugStringW(line.c_str());
  std::fputs(("gui fault: " + report + "\n").c_str(), stderr);
}

}  // namespace gui
