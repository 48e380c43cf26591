/*
 * Applies the portable hit-test and layout rules to a live window: each entry point looks up the
 * record by index, copies what the rule needs into plain values and acts on the answer. Cursor
 * feedback and presses both go through GeometryOf, so the edge that shows a sizing cursor is
 * judged from the same figures as the edge that starts a size loop. Nothing is cached between
 * calls. Moving, sizing and laying out children send messages that can change the record, so
 * values needed later are copied out first.
 */
#include "skin/frame_hit.hpp"

#include <windowsx.h>

#include <vector>

#include "skin/core/frame_hit.hpp"
#include "skin/window_records.hpp"

namespace skin::core {

namespace {

// BeginFrameDragOrSize adds the edge to SC_SIZE as a plain number, so the enum must keep the WMSZ_
// values: kBottomRight is 8 and gives 0xF008. A renumbered enum would pull the wrong edge.
static_assert(static_cast<int>(SizingEdge::kLeft) == WMSZ_LEFT && static_cast<int>(SizingEdge::kRight) == WMSZ_RIGHT &&
              static_cast<int>(SizingEdge::kTop) == WMSZ_TOP &&
              static_cast<int>(SizingEdge::kTopLeft) == WMSZ_TOPLEFT &&
              static_cast<int>(SizingEdge::kTopRight) == WMSZ_TOPRIGHT &&
              static_cast<int>(SizingEdge::kBottom) == WMSZ_BOTTOM &&
              static_cast<int>(SizingEdge::kBottomLeft) == WMSZ_BOTTOMLEFT &&
              static_cast<int>(SizingEdge::kBottomRight) == WMSZ_BOTTOMRIGHT);

// Mouse coordinates travel as signed 16-bit words.
POINT PointOf(LPARAM lparam) { return {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}; }

FrameGeometry GeometryOf(const SkinWindowRecord& record, const RECT& client) {
  FrameGeometry g;
  g.width = client.right - client.left;
  g.height = client.bottom - client.top;
  g.caption_height = record.caption_height;
  g.strip = record.strip;
  g.status_bar_height = record.status_bar_height;
  g.framed = record.framed;
  g.resizable = record.resizable;
  g.drag_from_client = record.drag_from_client;
  g.maximized = record.maximized;
  g.minimized = record.minimized;
  return g;
}

// The null instance selects the system's shared cursors, which must not be destroyed after use.
void ShowSizingCursor(SizingEdge edge) {
  const wchar_t* id = nullptr;
  switch (CursorOf(edge)) {
    case SizingCursor::kWestEast:
      id = IDC_SIZEWE;
      break;
    case SizingCursor::kNorthSouth:
      id = IDC_SIZENS;
      break;
    case SizingCursor::kNorthWestSouthEast:
      id = IDC_SIZENWSE;
      break;
    case SizingCursor::kNorthEastSouthWest:
      id = IDC_SIZENESW;
      break;
    case SizingCursor::kNone:
      return;
  }
  SetCursor(LoadCursorW(nullptr, id));
}

// Keeps the order of caption_buttons, so a 1-based hit in this list is also the button's place in
// the record.
std::vector<Rect> ButtonRects(const SkinWindowRecord& record) {
  std::vector<Rect> rects;
  for (const CaptionButtonRecord& button : record.caption_buttons) rects.push_back(button.bounds);
  return rects;
}

}  // namespace

bool PointInCaptionStrip(int window_index, LPARAM lparam) {
  const SkinWindowRecord* record = SkinRecordAt(window_index);
  const POINT p = PointOf(lparam);
  return record && PointInCaptionStrip(record->strip, p.x, p.y);
}

int HitTestCaptionButton(int window_index, int x, int y) {
  const SkinWindowRecord* record = SkinRecordAt(window_index);
  return record ? HitTestCaptionButton(record->strip, ButtonRects(*record), x, y) : 0;
}

void SetSizingCursor(int window_index, LPARAM lparam, const RECT& client) {
  const SkinWindowRecord* record = SkinRecordAt(window_index);
  if (!record) return;
  const POINT p = PointOf(lparam);
  ShowSizingCursor(SizingCursorEdge(GeometryOf(*record, client), p.x, p.y));
}

void BeginFrameDragOrSize(int window_index, LPARAM lparam, const RECT& client) {
  SkinWindowRecord* record = SkinRecordAt(window_index);
  if (!record) return;
  const POINT p = PointOf(lparam);
  const FramePress press = DecideFramePress(GeometryOf(*record, client), p.x, p.y);
  // Copied out because the record may not outlive the SendMessageW calls below.
  const HWND window = record->window;
  // The loops start from where the press was, in screen coordinates.
  POINT at = p;
  // Only the copy is converted: the child lookup below still needs `p` in client coordinates.
  ClientToScreen(window, &at);
  // Each coordinate is cut to 16 bits. A monitor left of the primary gives negative values, which
  // survive as signed words: -5 travels as 0xFFFB.
  const LPARAM screen = MAKELPARAM(at.x, at.y);
  switch (press.kind) {
    case FramePress::Kind::kSize:
      // Set before the loop starts, since the record cannot be written after it.
      record->recompose_needed = true;
      ShowSizingCursor(press.edge);
      ReleaseCapture();
      // The record may be gone when the loop returns: it is not touched again.
      SendMessageW(window, WM_SYSCOMMAND, SC_SIZE + static_cast<WPARAM>(press.edge), screen);
      break;
    case FramePress::Kind::kMoveIfBareForm:
      // The call returns the window itself only when no visible child lies under the point.
      if (ChildWindowFromPointEx(window, p, CWP_SKIPINVISIBLE) != window) return;  // a control's press
      ReleaseCapture();
      // SC_MOVE with HTCAPTION in its low bits (0xF012) starts the move as a mouse drag on a
      // caption would, without waiting for arrow keys.
      SendMessageW(window, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, screen);
      break;
    case FramePress::Kind::kNothing:
      break;
  }
}

int HitTestStatusBarItem(int window_index, int x, int y) {
  const SkinWindowRecord* record = SkinRecordAt(window_index);
  if (!record) return 0;
  return HitTestStatusBarItem(record->status_bar_height, record->status_bar.bar, record->status_bar.items, x, y);
}

int FindMaximizeButton(int window_index) {
  const SkinWindowRecord* record = SkinRecordAt(window_index);
  if (!record) return 0;
  std::vector<CaptionButtonKind> kinds;
  for (const CaptionButtonRecord& button : record->caption_buttons) kinds.push_back(button.kind);
  return FindMaximizeButton(kinds);
}

void LayOutDockedChildren(int window_index) {
  const SkinWindowRecord* record = SkinRecordAt(window_index);
  if (!record || record->docked_children.empty()) return;
  RECT client{};
  GetClientRect(record->window, &client);
  // Read before the first MoveWindow, for the same reason as the list below.
  const int status = record->status_bar_height;
  // A child's size handler may change the list: the layout works on a copy.
  const std::vector<SkinWindowRecord::DockedChild> children = record->docked_children;
  for (const SkinWindowRecord::DockedChild& child : children) {
    // An earlier child's size handler may have destroyed this one, so the handle is tested just
    // before use.
    if (!child.window || !IsWindow(child.window)) continue;
    // A client rectangle starts at 0,0, so right and bottom serve as width and height.
    const Rect r = DockedChildPlace(client.right, client.bottom, status, child.top, child.left, child.full_width);
    MoveWindow(child.window, r.x, r.y, r.width, r.height, TRUE);
  }
}

}  // namespace skin::core
