#pragma once
// Faults of the program in its use of the forms layer.

#include <functional>
#include <string>

namespace gui {

// ---- Faults of the program ------------------------------------------------
// A window that asks its form for a control the form does not declare, or
// as what it is not (Form::Get), or calls an operation that a control
// without a window cannot do (SetText on a timer), has a fault that would
// otherwise only show as a feature that silently does nothing. Such a call
// reports the fault here, naming the form, the control and the call, and
// then does nothing. The default report goes to the debugger's output and
// to standard error; tests install a hook that fails the test
// (platform/gui/strict_test_hook.cpp, linked into the GUI tests). UI thread
// only, like the calls that report.
using FaultHook = std::function<void(const std::string& report)>;
// Installs `hook` (empty: the default report) and answers the one before.
FaultHook SetFaultHook(FaultHook hook);
void ReportFault(const std::string& report);

}  // namespace gui
