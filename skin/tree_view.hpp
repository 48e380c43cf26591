#pragma once
// The skinned tree view's painter: while the module's controls are
// transparent, the list family's procedure (list_control.hpp) hands every
// WM_PAINT of a tree here, and the skin draws the visible items itself over
// the window's picture behind the tree: selection and hot-tracking fills,
// icons of the tree's own image list (never destroyed here: the tree's
// owner keeps it), item texts in the tree's font, check boxes, expand
// buttons and dotted lines, as skin/core/tree_view_layout.hpp places them.
// UI thread only.

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "skin/core/tree_view_layout.hpp"

namespace skin::core {

// Paints the whole client area of an attached tree; nothing for a window
// that has no list record.
void PaintSkinTreeView(HWND tree);

// What the painter lays an item out from, as the tree reports it now.
TreeItemFacts ReadTreeItemFacts(HWND tree, HTREEITEM item);

// The item's text as GBK, at most kTreeItemTextBytes bytes, a longer text
// cut before a character that would not fit whole.
std::string ReadTreeItemText(HWND tree, HTREEITEM item);

}  // namespace skin::core
