/*
 * Maintains the list of containers in a window's record and the two window properties that lead
 * back to it. A record can be found by searching the list for its window or directly through the
 * properties, so the stored place must match the list position whenever the list changes.
 */
#include "skin/container_record.hpp"

#include <utility>

#include "platform/win32/property_names.hpp"
#include "skin/control_records.hpp"

namespace skin::core {

namespace {

FamilyList* Containers(int window_index) {
  SkinWindowRecord* record = SkinRecordAt(window_index);
  return record ? &record->Family(ControlFamily::kContainers) : nullptr;
}

}  // namespace

int FindSkinContainerIndex(int window_index, HWND window) {
  FamilyList* list = Containers(window_index);
  return list ? list->Find(window) : 0;
}

// Places are 1-based. A place that has no container record attached also gives null.
SkinContainerRecord* SkinContainerAt(int window_index, int container_index) {
  FamilyList* list = Containers(window_index);
  if (!list || container_index < 1 || container_index > list->Count()) return nullptr;
  return list->At(container_index).container.get();
}

SkinContainerRecord* FindSkinContainer(HWND container) {
  if (!container) return nullptr;
  SkinContainerRecord* record = SkinContainerAt(IndexProperty(container, win32::property::kWindowIndex),
                                                IndexProperty(container, win32::property::kOwnIndex));
  // The properties are just numbers, so the record found must name this same window before it is
  // returned.
  return record && record->window == container ? record : nullptr;
}

int AddSkinContainer(int window_index, std::shared_ptr<SkinContainerRecord> record) {
  FamilyList* list = Containers(window_index);
  if (!list || !record || !record->window) return 0;
  // A window listed without a container record goes on to registration and has the record attached
  // there.
  if (int known = list->Find(record->window); known > 0 && list->At(known).container) return known;
  const int place = RegisterSkinControl(window_index, ControlFamily::kContainers, record->window);
  if (place > 0) list->At(place).container = std::move(record);
  return place;
}

void RemoveSkinContainer(HWND container) {
  const int window_index = IndexProperty(container, win32::property::kWindowIndex);
  FamilyList* list = Containers(window_index);
  const int place = list ? list->Find(container) : 0;
  if (place == 0) return;
  list->Remove(place);
  RemovePropW(container, win32::property::kOwnIndex);
  RemovePropW(container, win32::property::kWindowIndex);
  // Removing place 2 of 4 leaves three entries; the windows now at 2 and 3 still carry 3 and 4
  // until this loop rewrites them.
  for (int i = place; i <= list->Count(); ++i) {
    if (HWND later = list->At(i).window)
      SetPropW(later, win32::property::kOwnIndex, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(i)));
  }
}

void MarkContainerBackgroundStale(HWND control) {
  HWND parent = GetParent(control);
  if (!parent || GetPropW(parent, win32::property::kPanelIndex)) return;
  if (SkinContainerRecord* record = FindSkinContainer(parent)) record->child_moved = true;
}

}  // namespace skin::core
