#pragma once
// Skinned toolbars and transparent children.
//
// Toolbars: every toolbar of a skinned window (or container) is registered
// in the window's common-control list and drawn button by button by the
// skin over the picture behind it: a rounded fill for the pressed, checked
// and hot buttons, the icons of the toolbar's image list (greyed for a
// disabled button), separators, drop-down arrows and the captions. The
// image list stays the toolbar's: the skin only reads it ("Kj_wtjb") and
// never destroys it. A toolbar repaints in full after mouse, size or erase
// events and otherwise copies its last picture back from the window's
// composition. Edit and combo boxes placed on a toolbar are skinned with
// the toolbar's window.
//
// Transparent children: a child with WS_EX_TRANSPARENT that is not an edit
// box erases with the skinned picture behind it and, after painting
// itself, copies its look into the window's composition. UI thread only.

#include <windows.h>

#include <optional>
#include <string>

#include "skin/core/colour.hpp"

namespace skin::core {

// The entry of a registered common control (toolbars here).
struct SkinCommonControlRecord {
  HWND window = nullptr;
  COLORREF background_color = 0;  // the control's own background, the key that makes it transparent
  std::string font_name = "宋体";
  float font_size = 12;
  int font_style = 0;
  bool needs_full_repaint = false;  // toolbars: the next paint draws every button anew
  bool mouse_tracked = false;       // a WM_MOUSELEAVE is asked for and has not come yet
  int kind = 0;
};

// Registers every toolbar among parent's direct children (also while
// auto-attach is off); the window is found from each toolbar.
void AttachSkinToToolbars(int window_index, HWND parent);
// Registers one control of a skinned window in its common-control list;
// its record, or nullptr when it lies in no skinned window or refuses the
// subclass. Registering again does nothing. The background colour defaults
// to COLOR_BTNFACE.
struct CommonControlOptions {
  std::optional<COLORREF> background_color{};
  std::optional<int> kind{};
};
SkinCommonControlRecord* AttachSkinToToolbar(HWND control, const CommonControlOptions& options = {});
SkinCommonControlRecord* FindSkinCommonControl(HWND control);
int SkinCommonControlRecordCount();
// The next paint of every common control of the skinned window with that
// index draws it anew.
void MarkSkinCommonControlsForRepaint(int window_index);

// Paints the whole toolbar now and stores its picture in the composition.
void PaintSkinToolbar(HWND toolbar);
// Paints the button with that 0-based index into `dc` in the toolbar's
// client coordinates; `hot` for the button under the mouse.
void PaintToolbarButton(HWND toolbar, int index, HDC dc, bool hot);
// Draws `icon` greyed at (x, y) at its own size: only its coloured pixels
// are kept, as their grey.
void DrawGreyedIcon(HDC dc, int x, int y, HICON icon, bool indeterminate);

// Subclasses parent's transparent children that are neither edit boxes nor
// rich edits, once each; nothing while auto-attach is off.
void AttachSkinToTransparentChildren(int window_index, HWND parent);
bool IsSkinnedTransparentChild(HWND child);
int SkinTransparentChildCount();

}  // namespace skin::core
