/*
 * Keeps the table of skinned windows and the links that lead from a window or control back to its
 * place in it. Records are addressed by 1-based index, and windows and controls carry such indices
 * as window properties. Dropping a record shifts the later indices, so RenumberSkinRecords has to
 * follow before those properties are right again. The remaining functions look a record up and
 * then lay out its caption buttons or status bar, or store its size limits or close effect.
 */
#include "skin/window_records.hpp"

#include <memory>
#include <utility>

#include "platform/win32/property_names.hpp"
#include "skin/control_records.hpp"

namespace skin::core {

namespace {

// The records are held by pointer, so a record's address survives growth and erasing in the table;
// it ends when that record is dropped. Only indices shift.
std::vector<std::unique_ptr<SkinWindowRecord>>& Table() {
  static std::vector<std::unique_ptr<SkinWindowRecord>> table;
  return table;
}

void SetIndexProperty(HWND window, const wchar_t* name, int value) { SetNumberProperty(window, name, value); }

// Common controls carry their links under their own names.
std::pair<const wchar_t*, const wchar_t*> IndexPropertiesOf(ControlFamily family) {
  // The first name holds the control's own position, the second its window's index. Separate names
  // let one control carry both kinds of link at once.
  if (family == ControlFamily::kCommonControls)
    return {win32::property::kCommonOwnIndex, win32::property::kCommonWindowIndex};
  return {win32::property::kOwnIndex, win32::property::kWindowIndex};
}

RECT ClientRect(HWND window) {
  // Zeroed first, so a failed call gives an empty rectangle instead of stray values.
  RECT client{};
  GetClientRect(window, &client);
  return client;
}

std::vector<int> StatusWidths(const SkinWindowRecord& record) {
  std::vector<int> widths;
  for (const StatusBarItem& item : record.status_items) widths.push_back(item.width);
  return widths;
}

void LayoutCaption(SkinWindowRecord& record) {
  auto kinds = CaptionButtonKinds(record);
  CaptionLayout layout = LayoutCaptionButtons(record.strip, kinds, ClientRect(record.window).right);
  record.strip = layout.strip;
  // The kinds were collected in button order, so layout entry i belongs to button i. Tool ids
  // start at 1: button 0 has tool 1.
  for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
    CaptionButtonRecord& button = record.caption_buttons[i];
    button.bounds = layout.buttons[i];
    record.caption_tooltips.NewToolRect(static_cast<UINT>(i + 1), AsRECT(button.bounds));
    record.caption_tooltips.UpdateTipText(static_cast<UINT>(i + 1), button.tooltip);
  }
}

void LayoutStatus(SkinWindowRecord& record) {
  RECT client = ClientRect(record.window);
  LayoutStatusBar(record.status_bar, StatusWidths(record), record.framed, client.right, client.bottom);
}

void BuildStatus(SkinWindowRecord& record, int height, const std::optional<std::vector<StatusBarItem>>& items) {
  record.status_bar_height = height;
  RECT client = ClientRect(record.window);
  // Set before StatusWidths reads it below. A given but empty list stays empty; only a missing one
  // becomes the single sharing item.
  record.status_items = items.value_or(std::vector<StatusBarItem>{StatusBarItem{kShareWidth}});
  record.status_bar =
      BuildStatusBar(height, StatusWidths(record), items.has_value(), record.framed, client.right, client.bottom);
}

}  // namespace

int FamilyList::Add(HWND control) {
  // A lone blank entry is reused, so the first control gets 1 and the second 2. Duplicates are not
  // checked here; RegisterSkinControl calls Find first.
  if (entries_.size() == 1 && entries_[0].window == nullptr) {
    entries_[0].window = control;
    return 1;
  }
  entries_.push_back({control});
  return Count();
}

int FamilyList::Find(HWND control) const {
  for (int i = 1; i <= Count(); ++i) {
    // The null test keeps a null control from matching a blanked entry.
    if (control && At(i).window == control) return i;
  }
  return 0;
}

void FamilyList::Remove(int index) {
  if (index < 1 || index > Count()) return;
  entries_.erase(entries_.begin() + (index - 1));
  // Keeps the list from ever being empty, which Add relies on to fill the blank entry. The
  // position properties of controls that moved down are not rewritten here.
  if (entries_.empty()) entries_.push_back(ControlEntry{});
}

std::vector<CaptionButtonKind> CaptionButtonKinds(const SkinWindowRecord& record) {
  std::vector<CaptionButtonKind> kinds;
  for (const CaptionButtonRecord& button : record.caption_buttons) kinds.push_back(button.kind);
  return kinds;
}

int FindSkinWindowIndex(HWND window) {
  auto& table = Table();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i]->window == window) return static_cast<int>(i) + 1;
  }
  return 0;
}

int SkinWindowCount() { return static_cast<int>(Table().size()); }

SkinWindowRecord* SkinRecordAt(int index) {
  if (index < 1 || index > SkinWindowCount()) return nullptr;
  return Table()[index - 1].get();
}

SkinWindowRecord* SkinRecordOf(HWND window) {
  if (!window) return nullptr;
  SkinWindowRecord* record = SkinRecordAt(IndexProperty(window, win32::property::kOwnIndex));
  // The property may be out of date. With windows A, B and C at 1 to 3, dropping A leaves B
  // carrying 2, where C's record now lies; the comparison gives nullptr for B until renumbering
  // writes 1.
  return record && record->window == window ? record : nullptr;
}

// Only stores the record: SkinRecordOf finds it once the window's property holds the returned
// index.
int AddSkinRecord(std::unique_ptr<SkinWindowRecord> record) {
  Table().push_back(std::move(record));
  return SkinWindowCount();
}

void DropSkinRecord(int index) {
  if (index < 1 || index > SkinWindowCount()) return;
  Table().erase(Table().begin() + (index - 1));
}

void RenumberSkinRecords() {
  for (int index = 1; index <= SkinWindowCount(); ++index) {
    SkinWindowRecord& record = *SkinRecordAt(index);
    SetIndexProperty(record.window, win32::property::kOwnIndex, index);
    for (std::size_t f = 0; f < record.families.size(); ++f) {
      const FamilyList& list = record.families[f];
      // families is indexed by the enum's value, so f converts straight back to its family.
      const wchar_t* window_index = IndexPropertiesOf(static_cast<ControlFamily>(f)).second;
      for (int e = 1; e <= list.Count(); ++e) {
        // Blanked places and controls already destroyed are passed over.
        if (HWND control = list.At(e).window; control && IsWindow(control)) {
          SetIndexProperty(control, window_index, index);
        }
      }
    }
  }
}

int RegisterSkinControl(int window_index, ControlFamily family, HWND control) {
  SkinWindowRecord* record = SkinRecordAt(window_index);
  if (!record || !control) return 0;
  FamilyList& list = record->Family(family);
  int position = list.Find(control);
  // Registering a control again in the same list keeps its position and just rewrites its
  // properties.
  if (position == 0) position = list.Add(control);
  auto [own, window] = IndexPropertiesOf(family);
  SetIndexProperty(control, own, position);
  SetIndexProperty(control, window, window_index);
  return position;
}

void ForgetFamilyPlace(HWND control, ControlFamily family) {
  auto [own, window] = IndexPropertiesOf(family);
  // The window index must be read before the properties are removed below. If it names no record,
  // there is no list to blank, but the properties still go.
  if (SkinWindowRecord* record = SkinRecordAt(static_cast<int>(NumberProperty(control, window)))) {
    // Blanked, not removed: the later controls keep their positions.
    FamilyList& list = record->Family(family);
    if (int position = list.Find(control)) list.At(position).window = nullptr;
  }
  RemovePropW(control, own);
  RemovePropW(control, window);
}

void LayoutCaptionButtons(int index) {
  if (SkinWindowRecord* record = SkinRecordAt(index)) LayoutCaption(*record);
}

void BuildStatusBar(int index, int height, const std::optional<std::vector<StatusBarItem>>& items) {
  if (SkinWindowRecord* record = SkinRecordAt(index)) BuildStatus(*record, height, items);
}

void LayoutStatusBar(int index) {
  if (SkinWindowRecord* record = SkinRecordAt(index)) LayoutStatus(*record);
}

bool SetSkinWindowSizeLimits(HWND window, std::optional<int> min_width, std::optional<int> min_height,
                             std::optional<int> max_width, std::optional<int> max_height) {
  SkinWindowRecord* record = SkinRecordOf(window);
  if (!record) return false;
  record->size_limits_set = true;
  // A limit not given returns to its default instead of keeping an earlier value: a call with only
  // min_width 300 sets min_height back to 150. The screen size is read once, at this call.
  record->min_width = min_width.value_or(200);
  record->min_height = min_height.value_or(150);
  record->max_width = max_width.value_or(GetSystemMetrics(SM_CXSCREEN));
  record->max_height = max_height.value_or(GetSystemMetrics(SM_CYSCREEN));
  return true;
}

bool SetSkinWindowCloseEffect(HWND window, int effect) {
  SkinWindowRecord* record = SkinRecordOf(window);
  // Checked before the cast, so the record never holds a value the check refuses.
  if (!record || !ValidCloseEffect(effect)) return false;
  record->close_effect = static_cast<CloseEffect>(effect);
  return true;
}

}  // namespace skin::core
