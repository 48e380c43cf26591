#pragma once
// The record of a registered common control (common_control.hpp registers
// the controls and runs their procedure; the toolbar painter, toolbar.hpp,
// reads a toolbar's font and clears its repaint flag). UI thread only.
// Texts are GBK.

#include <windows.h>

#include <string>

#include "skin/skin_control.hpp"

namespace skin::core {

// The entry of a registered common control.
struct SkinCommonControlRecord : SkinControl<SkinCommonControlRecord> {
  COLORREF background_color = 0;  // the control's own background, the key that makes it transparent
  std::string font_name = "宋体";
  float font_size = 12;
  int font_style = 0;
  bool needs_full_repaint = false;  // toolbars: the next paint draws every button anew
  bool mouse_tracked = false;       // a WM_MOUSELEAVE is asked for and has not come yet
  int kind = 0;                     // 1: a drop-button frame is drawn over the control
};

// The record of a registered common control; nullptr when it has none.
SkinCommonControlRecord* FindSkinCommonControl(HWND control);

}  // namespace skin::core
