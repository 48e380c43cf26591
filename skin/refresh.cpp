/*
 * Sets out-of-date flags in the records of controls and then invalidates the controls, painting
 * nothing itself. One entry point works from a single control, finding its window's record through
 * index properties on the control; the other starts from a form and walks its list family.
 */
#include "skin/refresh.hpp"

#include "platform/win32/property_names.hpp"
#include "skin/common_control_record.hpp"
#include "skin/container_record.hpp"
#include "skin/control_paint.hpp"
#include "skin/control_records.hpp"
#include "skin/list_control.hpp"
#include "skin/window_records.hpp"

namespace skin::core {

namespace {

// The first family of the control's window that holds it keeps its picture
// anew; a custom-drawn control is told to redraw.
void MarkPictureStale(HWND control) {
  // A registered common control names its window under its own property.
  int window_index = IndexProperty(control, win32::property::kWindowIndex);
  if (window_index < 1) window_index = IndexProperty(control, win32::property::kCommonWindowIndex);
  // With no record at this index, the search falls through to the custom-drawn controls below.
  if (SkinWindowRecord* record = SkinRecordAt(window_index)) {
    FamilyList& containers = record->Family(ControlFamily::kContainers);
    // Places count from 1, so 0 means the control is not in the family.
    if (const int c = containers.Find(control)) {
      if (SkinContainerRecord* container = containers.At(c).container.get()) {
        container->stale = true;
        container->child_moved = true;
      }
      // The first family listing the control ends the search, even when its record pointer is null
      // and no flag was set.
      return;
    }
    if (record->Family(ControlFamily::kCommonControls).Find(control)) {
      if (SkinCommonControlRecord* common = FindSkinCommonControl(control)) common->needs_full_repaint = true;
      return;
    }
    if (record->Family(ControlFamily::kListControls).Find(control)) {
      if (SkinListRecord* list = FindSkinListRecord(control)) list->needs_repaint = true;
      return;
    }
  }
  ForEachRegisteredControl([control](int entry, HWND window) {
    if (window == control) SetControlRedrawFlag(entry);
  });
}

}  // namespace

void RefreshSkinnedControl(HWND control, bool with_children) {
  // Also stops a null handle, for which InvalidateRect would invalidate every window on the
  // desktop.
  if (!IsWindow(control)) return;
  MarkPictureStale(control);
  InvalidateRect(control, nullptr, TRUE);
  if (with_children) InvalidateVisibleChildren(control);
}

void RepaintListViews(HWND form) {
  SkinWindowRecord* record = SkinRecordOf(form);
  if (!record) return;
  const FamilyList& lists = record->Family(ControlFamily::kListControls);
  for (int e = 1; e <= lists.Count(); ++e) {
    HWND control = lists.At(e).window;
    // Entries may hold a null window, so the handle is tested before use.
    if (!control || !IsWindowVisible(control) || !HasClassName(control, L"SysListView32")) continue;
    if (SkinListRecord* list = FindSkinListRecord(control)) list->needs_repaint = true;
    InvalidateRect(control, nullptr, TRUE);
  }
}

}  // namespace skin::core
