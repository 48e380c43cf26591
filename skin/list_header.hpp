#pragma once
// Skinned column headers ("SysHeader32"): the headers among the direct
// children of a skinned window or container and the header of every list
// view among them. Each gets a record and a subclass that notes hover and
// press and then passes every message on, so sorting clicks, divider drags
// and the list view's notifications work as before; the skin paints every
// item itself over the window's picture behind the header (a wash, a
// gradient, hover and pressed overlays when the header has buttons, a
// fading separator, the item's icon and text). The header's image list
// belongs to whoever set it and is never destroyed here.
//
// Lifetime: attaching twice does nothing; the record goes with the header.
// UI thread only.

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/win32/subclass.hpp"
#include "skin/skin_control.hpp"
#include "skin/core/list_header_layout.hpp"

namespace skin::core {

struct SkinHeaderRecord : SkinControl<SkinHeaderRecord> {
  bool buttons = false;  // HDS_BUTTONS at attachment: items look clickable
  HeaderHover hover;
  int pressed_item = 0;  // 1-based, 0 none
  std::string font_name = "宋体";
  int font_style = 0;
  float font_size = 12;
};

// Attaches the headers among the parent's direct children and those of the
// list views among them; nothing while auto-attach is off.
void AttachSkinToHeaders(int window_index, HWND parent);

SkinHeaderRecord* FindSkinHeaderRecord(HWND header);
int SkinHeaderRecordCount();

// The procedure an attached header's subclass hands its messages to.
LRESULT SkinHeaderWindowProc(SkinHeaderRecord& record, const win32::WindowMessage& m);

// 1-based index of the item under the mouse position in lParam, 0 none.
int HitTestHeader(HWND header, LPARAM lparam);
// Paints every item of the header onto its window.
void PaintHeader(HWND header);

// The width of the text in that font, in whole pixels.
int MeasureStringGdiPlus(std::string_view text, const std::string& font_name, float font_size, int font_style);

}  // namespace skin::core
