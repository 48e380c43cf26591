#pragma once
// The record the skin keeps for one control of a family (an edit box, a
// combo box, a toolbar...): an object bound to the control by subclass
// through the control base, whose window procedure is the family's.
//
//   struct SkinEditRecord : SkinControl<SkinEditRecord> { bool focused = false; ... };
//
// The record is found with controls::ControlOf<SkinEditRecord>(window).
// It takes no entry of the control registry: the registry numbers the
// custom-drawn controls the skin reaches by index, and a record marks its
// control with nothing itself (the family sets the properties it wants).
// A control may carry records of several families; each finds its own.
//
// When the control is destroyed the family's procedure sees WM_NCDESTROY
// first; then the record lets go of the window: its place in the family
// list of its skinned window is blanked and the index properties its family
// set go (a record of no family had none).

#include <windows.h>

#include <optional>

#include "controls/base/control_base.hpp"
#include "platform/win32/subclass.hpp"

namespace skin::core {

enum class ControlFamily;  // window_records.hpp
void ForgetFamilyPlace(HWND control, ControlFamily family);  // window_records.hpp

template <class Record>
class SkinControl : public controls::ControlBase {
 public:
  using Procedure = LRESULT (*)(Record&, const win32::WindowMessage&);

  ~SkinControl() override { Detach(); }

  // Subclasses the control with the family's procedure; false when the
  // control refuses (another thread's, none) or the record is bound.
  bool Bind(HWND control, Procedure procedure, std::optional<ControlFamily> family) {
    procedure_ = procedure;
    family_.reset();  // a refused control loses nothing it had
    if (!AttachSubclassed(control)) return false;
    family_ = family;
    return true;
  }

 protected:
  SkinControl() : ControlBase(controls::kNoProperties, controls::Listing::kUnlisted) {}

 private:
  LRESULT WindowProc(const win32::WindowMessage& m) override {
    return procedure_(static_cast<Record&>(*this), m);
  }
  void OnDetach() override {
    if (family_) ForgetFamilyPlace(Window(), *family_);
  }

  Procedure procedure_ = nullptr;
  std::optional<ControlFamily> family_;
};

}  // namespace skin::core
