/*
 * Keeps one record per skinned window in a single table, and creates, finds and erases those
 * records. ApplyWindowSkin fills a record from the options, stores it, lays out caption and status
 * bar, runs the attachers and last subclasses the window; CleanUpSkinWindow frees what the record
 * holds and erases it. Positions count from 1 and 0 means none. They are also written as
 * properties on windows and controls, so a removal has to end in RewriteIndices. A record pointer
 * survives growth of the table but not the record's own removal, while an index can change
 * whenever another record goes.
 */
#include "skin/skin_window.hpp"

#include <memory>
#include <utility>

#include "platform/win32/property_names.hpp"
#include "skin/background_painter.hpp"
#include "skin/caption_paint.hpp"
#include "skin/container.hpp"
#include "skin/control_records.hpp"
#include "skin/control_paint.hpp"
#include "skin/core/background.hpp"
#include "skin/edit_box.hpp"
#include "skin/fade_engine.hpp"
#include "skin/form_window.hpp"
#include "skin/push_button.hpp"
#include "skin/skin_button.hpp"
#include "skin/toolbar.hpp"

namespace skin::core {

namespace {

std::vector<std::unique_ptr<SkinWindowRecord>>& Table() {
  static std::vector<std::unique_ptr<SkinWindowRecord>> table;
  return table;
}

void SetIndexProperty(HWND window, const wchar_t* name, int value) { SetNumberProperty(window, name, value); }

// Common controls carry their links under their own names.
std::pair<const wchar_t*, const wchar_t*> IndexPropertiesOf(ControlFamily family) {
  // First is the control's position in its family list, second the index of its window. With
  // separate names, a control listed as a common control and in another family keeps both pairs.
  if (family == ControlFamily::kCommonControls)
    return {win32::property::kCommonOwnIndex, win32::property::kCommonWindowIndex};
  return {win32::property::kOwnIndex, win32::property::kWindowIndex};
}

RECT ClientRect(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return client;
}

// Turns sizes into edges: x 10 and width 28 give left 10 and right 38.
RECT ToRect(const Rect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

std::vector<CaptionButtonKind> KindsOf(const SkinWindowRecord& record) {
  std::vector<CaptionButtonKind> kinds;
  for (const CaptionButtonRecord& button : record.caption_buttons) kinds.push_back(button.kind);
  return kinds;
}

std::vector<int> StatusWidths(const SkinWindowRecord& record) {
  std::vector<int> widths;
  for (const StatusBarItem& item : record.status_items) widths.push_back(item.width);
  return widths;
}

// Places the buttons for the present client width and moves their tooltips along. The strip goes
// in as it was and comes back updated, so each layout builds on the last. Results match the
// buttons by position, and a tool id is that position plus one, as in ApplyWindowSkin.
void LayoutCaption(SkinWindowRecord& record) {
  auto kinds = KindsOf(record);
  CaptionLayout layout = LayoutCaptionButtons(record.strip, kinds, ClientRect(record.window).right);
  record.strip = layout.strip;
  for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
    CaptionButtonRecord& button = record.caption_buttons[i];
    button.bounds = layout.buttons[i];
    record.caption_tooltips.NewToolRect(static_cast<UINT>(i + 1), ToRect(button.bounds));
    record.caption_tooltips.UpdateTipText(static_cast<UINT>(i + 1), button.tooltip);
  }
}

void LayoutStatus(SkinWindowRecord& record) {
  RECT client = ClientRect(record.window);
  LayoutStatusBar(record.status_bar, StatusWidths(record), record.framed, client.right, client.bottom);
}

// Without items the bar gets a single one of width kShareWidth. A list that is given but empty
// stays empty, and has_value passes that difference on to the builder.
void BuildStatus(SkinWindowRecord& record, int height, const std::optional<std::vector<StatusBarItem>>& items) {
  record.status_bar_height = height;
  RECT client = ClientRect(record.window);
  record.status_items = items.value_or(std::vector<StatusBarItem>{StatusBarItem{kShareWidth}});
  record.status_bar =
      BuildStatusBar(height, StatusWidths(record), items.has_value(), record.framed, client.right, client.bottom);
}

// Every window or control under a skinned window that carries its index
// gets the new one: those outside the family lists too (transparent
// children, overlay scroll bars, custom-drawn controls).
struct Renumbering {
  int index;
};

// Enumeration reaches nested descendants too, so the ancestor lookup decides which of them take
// this index. A property that reads 0 is not written, so no child gains a link it did not have.
BOOL CALLBACK RenumberDescendant(HWND child, LPARAM lparam) {
  const auto& r = *reinterpret_cast<const Renumbering*>(lparam);
  for (const wchar_t* name : {win32::property::kWindowIndex, win32::property::kCommonWindowIndex}) {
    if (IndexProperty(child, name) != 0 && FindSkinnedAncestorIndex(child) == r.index) {
      SetIndexProperty(child, name, r.index);
    }
  }
  return TRUE;
}

// The records after a removed one move down: their windows and controls
// learn their new indices (the controls' own positions in their lists stay).
void RewriteIndices() {
  // With three records and the second removed, the old third stands at i = 1 and becomes index 2;
  // its window, listed controls and descendants get that number. Records before the gap are
  // written again with the value they had.
  auto& table = Table();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const int index = static_cast<int>(i) + 1;
    SkinWindowRecord& record = *table[i];
    SetIndexProperty(record.window, win32::property::kOwnIndex, index);
    for (std::size_t f = 0; f < record.families.size(); ++f) {
      const FamilyList& list = record.families[f];
      const wchar_t* window_index = IndexPropertiesOf(static_cast<ControlFamily>(f)).second;
      for (int e = 1; e <= list.Count(); ++e) {
        if (HWND control = list.At(e).window; control && IsWindow(control)) {
          SetIndexProperty(control, window_index, index);
        }
      }
    }
    Renumbering renumbering{index};
    EnumChildWindows(record.window, RenumberDescendant, reinterpret_cast<LPARAM>(&renumbering));
  }
  // With no record left there is no index to hand out. Otherwise the registered controls follow
  // the ancestor lookup, not a record's lists.
  if (table.empty()) return;
  ForEachRegisteredControl([](int, HWND control) {
    if (IsWindow(control)) SetIndexProperty(control, win32::property::kWindowIndex, FindSkinnedAncestorIndex(control));
  });
}

void AddCaptionButton(SkinWindowRecord& record, CaptionButtonKind kind, const char* tip) {
  CaptionButtonRecord button;
  button.kind = kind;
  button.width = CaptionButtonStripWidth(kind);
  button.tooltip = tip;
  record.caption_buttons.push_back(std::move(button));
}

}  // namespace

// The record owns these memory DCs. CleanUpSkinWindow releases them earlier and leaves nulls, so
// no handle is released twice.
SkinWindowRecord::~SkinWindowRecord() {
  ReleaseMemoryDc(frame_buffer_dc);
  ReleaseMemoryDc(caption_cache_dc);
  ReleaseMemoryDc(composite_dc);
}

// Returns the position, counted from 1. A lone blank entry is filled; in a longer list blanks stay
// blank, so A, blank, C plus D gives 4. Duplicates are not looked for here, which is why
// RegisterSkinControl calls Find first.
int FamilyList::Add(HWND control) {
  if (entries_.size() == 1 && entries_[0].window == nullptr) {
    entries_[0].window = control;
    return 1;
  }
  entries_.push_back({control});
  return Count();
}

// A null control matches nothing, otherwise it would hit the blanked entries.
int FamilyList::Find(HWND control) const {
  for (int i = 1; i <= Count(); ++i) {
    if (control && At(i).window == control) return i;
  }
  return 0;
}

// Later entries move down one position, unlike the blanking in ForgetFamilyPlace, and their
// properties are not touched here. An emptied list gets one blank entry back, which Add then
// fills.
void FamilyList::Remove(int index) {
  if (index < 1 || index > Count()) return;
  entries_.erase(entries_.begin() + (index - 1));
  if (entries_.empty()) entries_.push_back(ControlEntry{});
}

// Searches by handle, not by property, so it also finds a window whose property is not set yet or
// already removed. CleanUpSkinWindow depends on that.
int FindSkinWindowIndex(HWND window) {
  auto& table = Table();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i]->window == window) return static_cast<int>(i) + 1;
  }
  return 0;
}

int SkinWindowCount() { return static_cast<int>(Table().size()); }

// Index 0, the answer for an unknown window, is out of range and gives null, so lookups can be
// chained without a check between.
SkinWindowRecord* SkinRecordAt(int index) {
  if (index < 1 || index > SkinWindowCount()) return nullptr;
  return Table()[index - 1].get();
}

// The property gives the position without a search, and the comparison with the stored handle
// rejects a number that no longer fits. While ApplyWindowSkin is still at work the property is not
// set, so the result is null.
SkinWindowRecord* SkinRecordOf(HWND window) {
  if (!window) return nullptr;
  SkinWindowRecord* record = SkinRecordAt(IndexProperty(window, win32::property::kOwnIndex));
  return record && record->window == window ? record : nullptr;
}

// Registering twice gives the same position, since a listed control is found first. Without a
// record or a control the result is 0 and no property is set. The index passed in is written as it
// is, so it must be current.
int RegisterSkinControl(int window_index, ControlFamily family, HWND control) {
  SkinWindowRecord* record = SkinRecordAt(window_index);
  if (!record || !control) return 0;
  FamilyList& list = record->Family(family);
  int position = list.Find(control);
  if (position == 0) position = list.Add(control);
  auto [own, window] = IndexPropertiesOf(family);
  SetIndexProperty(control, own, position);
  SetIndexProperty(control, window, window_index);
  return position;
}

// The window index has to be read before the properties go, since it leads to the list. A control
// without a valid one only loses its properties.
void ForgetFamilyPlace(HWND control, ControlFamily family) {
  auto [own, window] = IndexPropertiesOf(family);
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

void AttachSkinToContainerOnce(HWND container, const ContainerOptions& options) {
  // The container family keeps its own "once": a registered container is left alone.
  AttachSkinToContainer(container, {.skin_background = options.owns_background.value_or(true),
                                    .background_alpha = options.alpha.value_or(255),
                                    .frame = options.mode.value_or(0) != 0});
}

void AttachSkinToCommonControl(HWND control, std::optional<ColorRef> back_color,
                               const std::string& /*container_picture*/, std::optional<std::uint8_t> container_alpha) {
  // Nothing happens without a skinned ancestor, for a window that is gone, for the skinned window
  // itself or for a control attached before.
  const int index = FindSkinnedAncestorIndex(control);
  SkinWindowRecord* record = SkinRecordAt(index);
  if (!record || !IsWindow(control) || control == record->window || FindSkinCommonControl(control)) return;
  // A control with children becomes a container as well, as a late container does.
  AttachSkinToToolbar(control, {.background_color = back_color, .container_alpha = container_alpha.value_or(255)});
}

void ApplyWindowSkin(HWND window, const WindowSkinOptions& options) {
  if (!IsWindow(window) || FindSkinWindowIndex(window) != 0) return;  // a window is skinned once
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  // Without WS_CLIPCHILDREN the window's own drawing also reaches the area under its children. The
  // copy in style stays as read, for the minimize and maximize tests below.
  SetWindowLongPtrW(window, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_CLIPCHILDREN));
  const RECT client = ClientRect(window);
  ModuleOptions& module = SkinModuleOptions();
  module.frame_width = kSkinFrameWidth;

  auto record = std::make_unique<SkinWindowRecord>();
  record->window = window;
  record->caption_height = CaptionHeight(options.caption_height);
  record->has_help_button = options.help_button.value_or(false);
  record->has_menu_button = options.main_menu_button.value_or(false);
  record->has_minimize_button = (style & WS_MINIMIZEBOX) != 0;
  record->has_maximize_button = (style & WS_MAXIMIZEBOX) != 0;
  record->framed = options.framed.value_or(true);
  record->drag_from_client = options.drag_from_client.value_or(true);
  record->has_close_button = !options.no_close_button && record->framed;
  record->resizable = options.resizable.value_or(true);
  record->show_caption = options.show_caption.value_or(true);
  record->hide_caption_icon = options.hide_caption_icon.value_or(false);
  record->tint_below_caption = options.tint_below_caption.value_or(false);
  record->background_mode = options.background_mode.value_or(module.default_background_mode);
  record->tint_color = options.tint_color;
  record->tint_alpha = options.tint_alpha.value_or(255);
  record->max_width = GetSystemMetrics(SM_CXSCREEN);
  record->max_height = GetSystemMetrics(SM_CYSCREEN);

  if (!options.background.empty()) {
    // The mean colour comes first because the band composition takes it as input. Modes without
    // bands keep the picture as given.
    record->background_mean_color = SampleMeanColor(options.background, 2000);
    if (ComposesBands(record->background_mode)) {
      record->background = ComposeBackgroundBands(options.background, record->background_mean_color, std::nullopt,
                                                  record->background_mode == BackgroundMode::kBandRight);
    } else {
      record->background = options.background;
    }
  }
  if (options.button_picture && options.button_picture->IsLoaded()) {
    record->has_background_grid = true;
    record->background_grid = *options.button_picture;
  }

  // The order of these calls fixes each button's place and tool id: with only minimize, maximize
  // and close, close is number 3. They must come before the strip, which is worked out from the
  // finished list.
  if (record->has_help_button) AddCaptionButton(*record, CaptionButtonKind::kHelp, "帮助");
  if (record->has_menu_button) AddCaptionButton(*record, CaptionButtonKind::kMainMenu, "主菜单");
  if (record->has_minimize_button) AddCaptionButton(*record, CaptionButtonKind::kMinimize, "最小化");
  if (record->has_maximize_button) AddCaptionButton(*record, CaptionButtonKind::kMaximize, "最大化");
  if (record->has_close_button) AddCaptionButton(*record, CaptionButtonKind::kClose, "关闭");
  record->strip = InitialCaptionStrip(KindsOf(*record), client.right);

  SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) | WS_SYSMENU);
  Table().push_back(std::move(record));
  const int index = SkinWindowCount();
  // The local pointer is empty after the move. This reference holds even if an attacher adds
  // another window and the table grows.
  SkinWindowRecord& stored = *Table().back();
  stored.frame_composition = true;
  stored.client_width = client.right;
  stored.client_height = client.bottom;
  // Tips are created only when the options ask for a frame outright. The tools are added with the
  // bounds as they stand, and LayoutCaption has to follow to give them their real places.
  if (options.framed.value_or(false)) {
    stored.caption_tooltips.Create(window);
    for (std::size_t i = 0; i < stored.caption_buttons.size(); ++i) {
      const CaptionButtonRecord& button = stored.caption_buttons[i];
      RECT area = ToRect(button.bounds);
      stored.caption_tooltips.AddTool(static_cast<UINT>(i + 1), button.tooltip, &area);
    }
  }
  LayoutCaption(stored);
  if (options.status_bar_height > 0) {
    BuildStatus(stored, options.status_bar_height, options.status_items);
    stored.status_text_color = 0;
    stored.status_glow_color = 0xFFFFFF;
    stored.status_font_name = "宋体";
    stored.status_font_size = 12;
  }
  LayoutStatus(stored);
  // Attachers get the index as an argument because the window does not carry the property yet. The
  // subclass comes after them, so the window procedure starts with a finished record.
  for (const FamilyAttacher& attach : ContainerOperations().attachers) {
    if (attach) attach(index, window);
  }
  stored.setup_complete = true;
  SetIndexProperty(window, win32::property::kOwnIndex, index);
  stored.subclass = win32::Subclass(window, SkinFormWindowProc);
}

void CleanUpSkinWindow(HWND window) {
  auto& table = Table();
  if (const int index = FindSkinWindowIndex(window); index > 0) {
    SkinWindowRecord& record = *table[index - 1];
    KillTimer(window, reinterpret_cast<UINT_PTR>(window));
    // The count is read once and the ids run down from it, so a falling count cannot end the loop
    // early.
    for (int id = record.caption_tooltips.ToolCount(); id >= 1; --id) record.caption_tooltips.DelTool(id);
    if (HMENU bar = static_cast<HMENU>(RemovePropW(window, win32::property::kMenuBar)); bar && IsMenu(bar))
      DestroyMenu(bar);
    const FamilyList& edits = record.Family(ControlFamily::kEdits);
    for (int e = 1; e <= edits.Count(); ++e) {
      if (HWND edit = edits.At(e).window; edit && IsWindow(edit)) DeleteColourBrush(edit);
    }
    for (HDC* dc : {&record.frame_buffer_dc, &record.caption_cache_dc, &record.composite_dc}) {
      ReleaseMemoryDc(*dc);
      *dc = nullptr;
    }
    StopFadesOf(window);
    // The handle leaves the record before DestroyWindow, which sends messages at once, so code
    // running then finds no shadow window in it.
    if (HWND shadow = std::exchange(record.shadow_window, nullptr); shadow && IsWindow(shadow)) DestroyWindow(shadow);
    RemovePropW(window, win32::property::kOwnIndex);
    // Looked up again by handle, because the calls above can run code that changes the table; the
    // old number could then erase another record.
    if (const int now = FindSkinWindowIndex(window); now > 0) table.erase(table.begin() + (now - 1));
  }
  RewriteIndices();
}

// Only the fields that are set replace a value; the others keep what earlier calls gave them.
bool SetSkinWindowCaptionStyle(HWND window, const CaptionStyle& style) {
  SkinWindowRecord* record = SkinRecordOf(window);
  if (!record) return false;
  CaptionStyleValues& values = record->caption_style;
  if (style.font_name) values.font_name = *style.font_name;
  if (style.font_size) values.font_size = *style.font_size;
  if (style.text_color) values.text_color = *style.text_color;
  if (style.glow_color) values.glow_color = *style.glow_color;
  if (style.font_style) values.font_style = *style.font_style;
  if (style.glow_text) values.glow_text = *style.glow_text;
  // The title is painted again in the new style (once the form has been composed).
  PaintCaptionTextAndIcon(FindSkinWindowIndex(window), nullptr);
  return true;
}

// Unlike the caption style, a limit left out falls back to its default, not to its earlier value:
// passing only a maximum width of 900 gives a minimum of 200 x 150 and the screen's height as
// maximum.
bool SetSkinWindowSizeLimits(HWND window, std::optional<int> min_width, std::optional<int> min_height,
                             std::optional<int> max_width, std::optional<int> max_height) {
  SkinWindowRecord* record = SkinRecordOf(window);
  if (!record) return false;
  record->size_limits_set = true;
  record->min_width = min_width.value_or(200);
  record->min_height = min_height.value_or(150);
  record->max_width = max_width.value_or(GetSystemMetrics(SM_CXSCREEN));
  record->max_height = max_height.value_or(GetSystemMetrics(SM_CYSCREEN));
  return true;
}

// The number is checked before the cast, and an invalid one leaves the effect as it was.
bool SetSkinWindowCloseEffect(HWND window, int effect) {
  SkinWindowRecord* record = SkinRecordOf(window);
  if (!record || !ValidCloseEffect(effect)) return false;
  record->close_effect = static_cast<CloseEffect>(effect);
  return true;
}

}  // namespace skin::core
