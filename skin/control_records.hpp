#pragma once
// The records of one skinned control family, written once for every family
// that keeps state per control (edit boxes, combo boxes, toolbars):
//
//   struct SkinEditRecord { HWND window = nullptr; ... };
//   ControlRecords<SkinEditRecord>& Edits();   // one per family, static
//   SkinEditRecord* e = Edits().Attach(window_index, ControlFamily::kEdits, edit, EditProcedure);
//
// Attach subclasses the control (platform/win32/subclass.hpp) with the
// family's procedure, which gets the control's record with every message,
// and registers the control in the family list of its skinned window (its
// position and the window's index in the control's properties); a family
// without a list (no family given) sets the properties it wants itself. A control
// attached before is left alone, so no control is ever subclassed twice by
// one family. A control that refuses the subclass (another thread's) gets
// neither record nor properties.
//
// Lifetime: when the control is destroyed its record, its place in the
// family list and its index properties go after the procedure has seen
// WM_NCDESTROY, so a handle reused by a later window never finds a stale
// record. UI thread only.

#include <windows.h>

#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/win32/property_names.hpp"
#include "platform/win32/subclass.hpp"
#include "skin/skin_window.hpp"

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
class ControlRecords {
 public:
  using Procedure = LRESULT (*)(Record&, const win32::WindowMessage&);

  // The control's record, attached now or before; nullptr when the window
  // index names no skinned window or the control refuses the subclass.
  Record* Attach(int window_index, std::optional<ControlFamily> family, HWND control, Procedure procedure) {
    if (Record* known = Find(control)) return known;
    if (!SkinRecordAt(window_index) || !IsWindow(control)) return nullptr;
    auto record = std::make_shared<Record>();
    record->window = control;
    const win32::SubclassId id =
        win32::Subclass(control, [this, record, family, procedure](const win32::WindowMessage& m) {
          const LRESULT result = procedure(*record, m);
          if (m.msg == WM_NCDESTROY) Forget(m.hwnd, family);
          return result;
        });
    if (!id) return nullptr;
    records_[control] = record;
    if (family) RegisterSkinControl(window_index, *family, control);
    return record.get();
  }

  Record* Find(HWND control) const {
    auto found = records_.find(control);
    return found == records_.end() ? nullptr : found->second.get();
  }
  int Count() const { return static_cast<int>(records_.size()); }

 private:
  // Only what Attach set goes: a table without a family set no index
  // properties, and the ones another family's table set on the same
  // control stay that family's.
  void Forget(HWND control, std::optional<ControlFamily> family) {
    records_.erase(control);
    if (!family) return;
    const bool common = family == ControlFamily::kCommonControls;
    const wchar_t* own = common ? win32::property::kCommonOwnIndex : win32::property::kOwnIndex;
    const wchar_t* window = common ? win32::property::kCommonWindowIndex : win32::property::kWindowIndex;
    if (SkinWindowRecord* record = SkinRecordAt(static_cast<int>(NumberProperty(control, window)))) {
      // Blanked, not removed: the later controls keep their positions.
      FamilyList& list = record->Family(*family);
      if (int position = list.Find(control)) list.At(position).window = nullptr;
    }
    RemovePropW(control, own);
    RemovePropW(control, window);
  }

  std::unordered_map<HWND, std::shared_ptr<Record>> records_;
};

}  // namespace skin::core
