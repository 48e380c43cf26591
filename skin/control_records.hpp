#pragma once
// The records of one control family: one record per attached control,
// found through the control's handle, and the control's one subclass that
// hands every message to the family's procedure with the record. Written
// once here so that every family keeps its records the same way:
//  - Attach refuses a control that has a record already (attaching twice
//    does nothing, so a procedure never sees its own messages twice) and a
//    control that refuses the subclass (another thread's).
//  - The record lives while its control does: it is dropped after the
//    procedure has seen WM_NCDESTROY, so a handle reused by a new window
//    never finds a stale record; a record stays alive until the message
//    that is running for it returns, also when a handler destroys the
//    control.
// UI thread only.

#include <windows.h>

#include <memory>
#include <unordered_map>

#include "platform/win32/subclass.hpp"

namespace skin::core {

template <class Record>
class ControlRecords {
 public:
  using Procedure = LRESULT (*)(Record& record, const win32::WindowMessage& m);

  // Subclasses the control with the procedure and keeps the record (whose
  // window and subclass fields it fills); nullptr when refused.
  Record* Attach(HWND control, std::shared_ptr<Record> record, Procedure procedure) {
    if (!control || records_.count(control)) return nullptr;
    record->window = control;
    record->subclass =
        win32::Subclass(control, [this, procedure](const win32::WindowMessage& m) { return Dispatch(m, procedure); });
    if (!record->subclass) return nullptr;
    records_[control] = record;
    return record.get();
  }

  // The control's record; nullptr when it has none.
  Record* Find(HWND control) const {
    auto found = records_.find(control);
    return found != records_.end() && found->second->window == control ? found->second.get() : nullptr;
  }
  int Count() const { return static_cast<int>(records_.size()); }

 private:
  LRESULT Dispatch(const win32::WindowMessage& m, Procedure procedure) {
    auto found = records_.find(m.hwnd);
    if (found == records_.end()) return win32::CallNext(m);
    std::shared_ptr<Record> record = found->second;  // alive for the whole message
    LRESULT result = procedure(*record, m);
    if (m.msg == WM_NCDESTROY) records_.erase(m.hwnd);
    return result;
  }

  std::unordered_map<HWND, std::shared_ptr<Record>> records_;
};

}  // namespace skin::core
