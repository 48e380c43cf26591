#pragma once
// The record of a skinned list-type control (list_control.hpp attaches the
// controls and runs their procedure; the tree painter, tree_view.hpp, reads
// a tree's font, colours and mouse place from it). UI thread only. Texts
// are GBK.

#include <windows.h>

#include <string>

#include "skin/core/colour.hpp"
#include "skin/core/list_control_rules.hpp"
#include "skin/skin_control.hpp"

namespace skin::core {

struct SkinListRecord : SkinControl<SkinListRecord> {
  ListKind kind = ListKind::kListBox;
  bool focused = false;
  bool hovered = false;
  HWND vscroll_overlay = nullptr, hscroll_overlay = nullptr;
  bool needs_repaint = true;
  bool mouse_hovering = false;
  int overlay_hot_part = 0;  // 0 none, 1 thumb, 3 first arrow, 4 second arrow
  // Tree views only: the items' font and colours.
  std::string font_name = "宋体";
  float font_size = 12;
  int font_style = 0;
  ColorRef text_color = 0;
  ColorRef selected_text_color = 0xFFFFFF;
  ColorRef hot_fill_color = 0xFF8800, selected_fill_color = 0xFF8800;
  int mouse_x = -1, mouse_y = -1;  // last client position of the mouse; -1 while it is away
};

// The record of an attached control; nullptr when it has none.
SkinListRecord* FindSkinListRecord(HWND control);

}  // namespace skin::core
