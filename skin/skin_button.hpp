#pragma once
// Skinned buttons: the entry each one gets in its window's buttons list, the
// attach of the automatic radio buttons and the procedure that paints them
// pseudo-transparently (background_painter.hpp) with the radio painter.
// Push buttons, check boxes and their painters join later; until then they
// keep the plain look. UI thread only.

#include <windows.h>

#include <string>

#include "platform/win32/subclass.hpp"
#include "skin/core/radio_check.hpp"

namespace skin::core {

enum class SkinButtonKind : int {
  kAnimated = 0,
  kStandard = 1,
  kAccent = 3,
  kRadio = 4,
  kCheckBox = 5,
  kPictureToggle = 7,
};

struct SkinButtonRecord {
  HWND window = nullptr;
  SkinButtonKind kind = SkinButtonKind::kAnimated;
  std::string text;
  bool focused = false;
  bool pressed = false;
  bool checked_at_attach = false;
  HWND parent = nullptr;
  ControlText font;  // name, size and style of the control's font
  win32::SubclassId subclass = 0;
};

// The style tests of the attach.
bool IsAutoRadioButton(HWND window);
bool IsCheckBoxStyle(HWND window);

// The font of a control: "宋体" at 12 pixels when it has none.
ControlText GetControlFontInfo(HWND control);

// Attaches the automatic radio buttons among the parent's direct children
// to the skinned window with that index (once each); nothing while
// auto-attach is off.
void AttachSkinToCheckBoxesAndRadios(int window_index, HWND parent);

// Paints an attached radio button now with the owner-draw state bits.
void PaintRadioButton(HWND button, unsigned state);

}  // namespace skin::core
