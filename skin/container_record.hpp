#pragma once
// The record the skin keeps for every registered container (a tab control,
// a group box, a panel, a toolbar with children). Containers live in the
// containers family list of their window's record, in the order they were
// registered; a container carries its place there in "Hw_lbID" and its
// window's index in "Hw_FuID". Unlike the other families, a container that
// goes away leaves the list, and the containers after it move down and
// learn their new places, so a reused handle never finds a stale record.
//
// The container's procedure writes the record, the painters read it and
// clear its flags after a full repaint, and a child that moves or resizes
// marks its container stale. UI thread only. Texts are GBK.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/subclass.hpp"
#include "skin/core/colour.hpp"
#include "skin/window_records.hpp"

namespace skin::core {

enum class ContainerKind : int { kOther = 0, kGroupBox = 1, kTabControl = 2 };

// A child laid out along its container's top or left on every resize.
struct DockedChild {
  HWND window = nullptr;
  int top = 0, left = 0;
  bool full_width = false;
};

struct SkinContainerRecord {
  HWND window = nullptr;
  ColorRef background_color = 0;  // 0: the container's background is not filled
  std::uint8_t background_alpha = 255;
  bool framed = false;  // drawn as a framed, rounded panel
  win32::SubclassId subclass = 0;
  bool stale = false;                       // the next paint composes the background anew
  bool child_moved = false;                 // a skinned child moved or resized since the last full paint
  int client_width = 0, client_height = 0;  // at the last full paint; children are cut at them
  ContainerKind kind = ContainerKind::kOther;
  bool skin_background = true;     // false: the container's own procedure paints it
  std::string font_name = "宋体";  // group boxes and tab controls
  int font_size = 12;
  int font_style = 0;  // GDI+ style bits
  std::vector<DockedChild> docked_children{DockedChild{}};

  // Both flags ask for a full repaint.
  bool NeedsFullPaint() const { return stale || child_moved; }
};

// The 1-based place of the window in the containers of the window record
// with that index; 0 when it is none of them or the index names no record.
int FindSkinContainerIndex(int window_index, HWND window);
// The container record at that place, nullptr when there is none.
SkinContainerRecord* SkinContainerAt(int window_index, int container_index);
// The container's record through its properties, checked against the
// window itself; nullptr when it is not a registered container.
SkinContainerRecord* FindSkinContainer(HWND container);

// Registers the record (its window set) as a container of the window
// record with that index and sets its properties; its 1-based place, 0
// when there is no such record. A container registered before keeps its
// record and place.
int AddSkinContainer(int window_index, std::shared_ptr<SkinContainerRecord> record);
// Forgets a container: its properties go, the containers after it move
// down. Nothing for a window that is not a registered container.
void RemoveSkinContainer(HWND container);

// Called as a control is about to move or resize: a registered container
// parent that is not a skinned panel repaints in full next time.
void MarkContainerBackgroundStale(HWND control);

}  // namespace skin::core
