#pragma once
// The records of one control family, kept beside the skinned window's
// family lists. Attaching a control subclasses it (platform/win32/
// subclass.hpp) with the family's procedure, which gets the control's
// record with every message, registers the control in its window's family
// list (its "Hw_lbID" and "Hw_FuID") and keeps the record until the control
// is destroyed. Once, for every family that uses it:
//  - attaching a control twice does nothing: one record, one subclass;
//  - a control that refuses the subclass (another thread's) gets no record
//    and stays plain;
//  - on WM_NCDESTROY the procedure sees the message first; then the record
//    is dropped and the control's family-list entry is blanked (its
//    position stays, so later controls keep theirs), so a handle reused by
//    a new window never finds a stale record.
// UI thread only.

#include <windows.h>

#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/win32/subclass.hpp"
#include "skin/skin_window.hpp"

namespace skin::core {

template <class Record>
class FamilyRecords {
 public:
  using Procedure = LRESULT (*)(Record& record, const win32::WindowMessage& m);

  // `family` none: the records are not listed in the window record (the
  // overlay scroll bars, which belong to another family's control).
  explicit FamilyRecords(std::optional<ControlFamily> family) : family_(family) {}
  FamilyRecords(const FamilyRecords&) = delete;
  FamilyRecords& operator=(const FamilyRecords&) = delete;

  // The new record, or nullptr when the window is not skinned, the control
  // has a record already or refuses the subclass.
  Record* Attach(int window_index, HWND control, Record record, Procedure procedure) {
    const SkinWindowRecord* window = SkinRecordAt(window_index);
    if (!window || !control || Find(control)) return nullptr;
    auto held = std::make_shared<Record>(std::move(record));
    const HWND form = window->window;
    const win32::SubclassId id = win32::Subclass(control, [this, held, procedure, form](const win32::WindowMessage& m) {
      const LRESULT result = procedure(*held, m);
      if (m.msg == WM_NCDESTROY) Forget(m.hwnd, form);
      return result;
    });
    if (!id) return nullptr;
    records_.emplace(control, held);
    if (family_) RegisterSkinControl(window_index, *family_, control);
    return held.get();
  }

  // The control's record; nullptr when it has none.
  Record* Find(HWND control) const {
    auto found = records_.find(control);
    return found == records_.end() ? nullptr : found->second.get();
  }
  int Count() const { return static_cast<int>(records_.size()); }

 private:
  void Forget(HWND control, HWND form) {
    records_.erase(control);
    if (!family_) return;
    if (SkinWindowRecord* window = SkinRecordOf(form)) {
      FamilyList& list = window->Family(*family_);
      if (int position = list.Find(control)) list.At(position).window = nullptr;
    }
  }

  std::optional<ControlFamily> family_;
  std::unordered_map<HWND, std::shared_ptr<Record>> records_;
};

}  // namespace skin::core
