#pragma once
// The records of one skinned control family, written once for every family
// that keeps state per control (edit boxes, combo boxes, toolbars):
//
//   struct SkinEditRecord : SkinControl<SkinEditRecord> { ... };
//   SkinFamily<SkinEditRecord>& Edits();   // one per family, never freed
//   SkinEditRecord* e = Edits().Attach(window_index, ControlFamily::kEdits, edit, EditProcedure);
//
// Attach binds a record to the control by subclass (skin/skin_control.hpp)
// with the family's procedure, which gets the control's record with every
// message, and registers the control in the family list of its skinned
// window (its position and the window's index in the control's
// properties); a family without a list (no family given) sets the
// properties it wants itself. A control attached before is left alone, so
// no control is ever subclassed twice by one family. A control that
// refuses the subclass (another thread's) gets neither record nor
// properties.
//
// Lifetime: when the control is destroyed its record, its place in the
// family list and its index properties go after the procedure has seen
// WM_NCDESTROY, so a handle reused by a later window never finds a stale
// record. UI thread only.

#include <windows.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "controls/base/control_base.hpp"
#include "platform/win32/property_names.hpp"
#include "platform/win32/subclass.hpp"
#include "skin/skin_control.hpp"
#include "skin/window_records.hpp"

namespace skin::core {

// A property that holds a number (0 when absent), and setting one.
inline INT_PTR NumberProperty(HWND window, const wchar_t* name) {
  return reinterpret_cast<INT_PTR>(GetPropW(window, name));
}
// A 1-based index property ("Hw_lbID", "Hw_FuID", ...); 0 when absent.
inline int IndexProperty(HWND window, const wchar_t* name) { return static_cast<int>(NumberProperty(window, name)); }
inline void SetNumberProperty(HWND window, const wchar_t* name, INT_PTR value) {
  SetPropW(window, name, reinterpret_cast<HANDLE>(value));
}

// Asks for WM_MOUSELEAVE when the mouse leaves the control.
inline void TrackMouseLeave(HWND control) {
  TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, control, 0};
  TrackMouseEvent(&track);
}
// The mouse moves over the control: WM_MOUSELEAVE is asked for, and the
// hover marks of the control's skinned window come back (nullptr without
// one).
inline HoverMarks* TrackHover(HWND control) {
  TrackMouseLeave(control);
  SkinWindowRecord* window = SkinRecordAt(IndexProperty(control, win32::property::kWindowIndex));
  return window ? &window->hover : nullptr;
}
// The mouse left the control: its skinned window no longer holds a control
// painted hovered, so the next control entered repaints.
inline void ForgetPaintedHover(HWND control) {
  if (SkinWindowRecord* window = SkinRecordAt(IndexProperty(control, win32::property::kWindowIndex)))
    window->hover.painted_index = 0;
}

inline RECT WindowRectOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}
// The class name compared exactly, case included.
inline bool HasClassName(HWND window, const wchar_t* name) {
  wchar_t text[64]{};
  GetClassNameW(window, text, 64);
  return lstrcmpW(text, name) == 0;
}

template <class Record>
class SkinFamily {
 public:
  using Procedure = typename SkinControl<Record>::Procedure;

  // The control's record, attached now or before; nullptr when the window
  // index names no skinned window or the control refuses the subclass.
  Record* Attach(int window_index, std::optional<ControlFamily> family, HWND control, Procedure procedure) {
    if (Record* known = Find(control)) return known;
    if (!SkinRecordAt(window_index) || !IsWindow(control)) return nullptr;
    // The records of destroyed controls went from the lookup with their
    // windows; they are freed here, outside their last message.
    std::erase_if(records_, [](const std::unique_ptr<Record>& r) { return !r->Bound(); });
    auto record = std::make_unique<Record>();
    if (!record->Bind(control, procedure, family)) return nullptr;
    records_.push_back(std::move(record));
    if (family) RegisterSkinControl(window_index, *family, control);
    return records_.back().get();
  }

  Record* Find(HWND control) const { return controls::ControlOf<Record>(control); }
  int Count() const {
    return static_cast<int>(std::count_if(records_.begin(), records_.end(), [](const auto& r) { return r->Bound(); }));
  }

 private:
  std::vector<std::unique_ptr<Record>> records_;
};

}  // namespace skin::core
