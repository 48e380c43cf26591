#pragma once
// Skinned list-type controls: list boxes, the drop-down lists that are
// children of their combo boxes, list views, tree views, IP-address
// controls and date-time pickers among the direct children of a skinned
// window or container. Each gets one record, found through the control,
// and one subclass (control_records.hpp) in front of SkinListWindowProc
// through which it paints itself into a memory DC holding the window's
// picture behind it, so that it looks transparent; the skin draws its
// one-pixel border and keeps the overlay scroll bars in step. Tree views
// are drawn by the skin itself (tree_view.hpp). The control's own input
// handling (clicks, wheel, keys) is untouched: every message reaches it.
//
// Lifetime: attaching twice does nothing; the record and the subclass go
// when the control is destroyed, so a reused handle never finds a stale
// record. UI thread only.

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/win32/subclass.hpp"
#include "skin/core/colour.hpp"
#include "skin/core/list_control_rules.hpp"
#include "skin/list_record.hpp"

namespace skin::core {

// The operations of the overlay scroll bars: their family's
// (overlay_scroll.hpp) unless others are set (all optional; without them a
// list keeps no overlays); nullopt sets the family's again.
struct ListOverlayOperations {
  // A new overlay over the control's vertical or horizontal scroll bar.
  std::function<HWND(HWND control, bool vertical, bool visible)> create;
  // Shows, hides and moves the control's overlays (a show flag when given).
  std::function<void(HWND control, std::optional<bool> show)> place;
  // Repaints one overlay of the control with a part hot (0 none).
  std::function<void(HWND control, bool vertical, int hot_part)> paint;
  // The part of an overlay under a packed screen point.
  std::function<int(HWND control, bool vertical, LPARAM point)> hit_test;
};
void SetListOverlayOperations(std::optional<ListOverlayOperations> operations);

// Attaches the list-type controls among the parent's direct children to the
// skinned window with that index; nothing while auto-attach is off.
void AttachSkinToListControls(int window_index, HWND parent);

int SkinListRecordCount();
// The next paint of every list control of the skinned window with that
// index takes the picture behind it anew.
void MarkSkinListsForRepaint(int window_index);

// The procedure every attached control's subclass hands its messages to.
LRESULT SkinListWindowProc(SkinListRecord& record, const win32::WindowMessage& m);

// Paints the control's one-pixel border in its window DC; hovered and
// focused default to the record's.
void PaintListBorder(HWND control, std::optional<bool> hovered = std::nullopt,
                     std::optional<bool> focused = std::nullopt);

void StripListBorderStyles(HWND list);
bool IsOwnerDrawnListBox(HWND window);

}  // namespace skin::core
