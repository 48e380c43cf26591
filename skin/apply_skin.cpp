/*
 * Turns a plain window into a skinned one by filling a record from the options, handing it to the
 * shared record table and then working through the index it gets back. Status bar, caption layout
 * and the family attachers are all called with that index, so they run after the record is stored;
 * the form procedure goes in last. The late attachers start from a control instead and reach the
 * skin through its window, and the caption style call changes a stored record and repaints the
 * title.
 */
#include "skin/apply_skin.hpp"

#include <memory>
#include <utility>

#include "platform/win32/property_names.hpp"
#include "skin/background_painter.hpp"
#include "skin/caption_paint.hpp"
#include "skin/common_control.hpp"
#include "skin/container.hpp"
#include "skin/control_records.hpp"
#include "skin/core/background.hpp"
#include "skin/form_window.hpp"
#include "skin/window_records.hpp"

namespace skin::core {

namespace {

// The order of calls is the order of the buttons from left to right and of their tooltip ids. The
// bounds stay at their defaults until LayoutCaptionButtons fills them in.
void AddCaptionButton(SkinWindowRecord& record, CaptionButtonKind kind, const char* tip) {
  CaptionButtonRecord button;
  button.kind = kind;
  button.width = CaptionButtonStripWidth(kind);
  button.tooltip = tip;
  record.caption_buttons.push_back(std::move(button));
}

}  // namespace

void AttachSkinToContainerOnce(HWND container, const ContainerOptions& options) {
  // The container family keeps its own "once": a registered container is left alone.
  AttachSkinToContainer(container, {.skin_background = options.owns_background.value_or(true),
                                    .background_alpha = options.alpha.value_or(255),
                                    .frame = options.mode.value_or(0) != 0});
}

void AttachSkinToCommonControl(HWND control, std::optional<ColorRef> back_color,
                               const std::string& /*container_picture*/, std::optional<std::uint8_t> container_alpha) {
  const int index = FindSkinnedAncestorIndex(control);
  SkinWindowRecord* record = SkinRecordAt(index);
  // Without a skinned ancestor the record is null. The skinned window itself is refused too, as is
  // a control that already has a record, so a repeated call registers nothing.
  if (!record || !IsWindow(control) || control == record->window || FindSkinCommonControl(control)) return;
  // A control with children becomes a container as well, as a late container does.
  AttachSkinToToolbar(control, {.background_color = back_color, .container_alpha = container_alpha.value_or(255)});
}

void ApplyWindowSkin(HWND window, const WindowSkinOptions& options) {
  if (!IsWindow(window) || FindSkinWindowIndex(window) != 0) return;  // a window is skinned once
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  // With WS_CLIPCHILDREN set, Windows would cut the children's areas out of the window's own
  // painting. The local style keeps the original bits for the box checks below.
  SetWindowLongPtrW(window, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_CLIPCHILDREN));
  RECT client{};
  GetClientRect(window, &client);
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
  // Needs a frame as well: with framed given as false there is no close button, whatever
  // no_close_button says.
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

  if (record->has_help_button) AddCaptionButton(*record, CaptionButtonKind::kHelp, "帮助");
  if (record->has_menu_button) AddCaptionButton(*record, CaptionButtonKind::kMainMenu, "主菜单");
  if (record->has_minimize_button) AddCaptionButton(*record, CaptionButtonKind::kMinimize, "最小化");
  if (record->has_maximize_button) AddCaptionButton(*record, CaptionButtonKind::kMaximize, "最大化");
  if (record->has_close_button) AddCaptionButton(*record, CaptionButtonKind::kClose, "关闭");
  record->strip = InitialCaptionStrip(CaptionButtonKinds(*record), client.right);

  // The style is read again, because the local copy may still hold WS_CLIPCHILDREN and would bring
  // it back.
  SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) | WS_SYSMENU);
  const int index = AddSkinRecord(std::move(record));
  // The unique_ptr has been moved from, so from here the record is reached through the table.
  SkinWindowRecord& stored = *SkinRecordAt(index);
  stored.frame_composition = true;
  stored.client_width = client.right;
  stored.client_height = client.bottom;
  // Not given counts as false here but as true for the record's framed flag, so a window framed by
  // default gets no tooltips.
  if (options.framed.value_or(false)) {
    stored.caption_tooltips.Create(window);
    for (std::size_t i = 0; i < stored.caption_buttons.size(); ++i) {
      const CaptionButtonRecord& button = stored.caption_buttons[i];
      RECT area = AsRECT(button.bounds);
      stored.caption_tooltips.AddTool(static_cast<UINT>(i + 1), button.tooltip, &area);
    }
  }
  LayoutCaptionButtons(index);
  if (options.status_bar_height > 0) {
    BuildStatusBar(index, options.status_bar_height, options.status_items);
    stored.status_text_color = 0;
    stored.status_glow_color = 0xFFFFFF;
    stored.status_font_name = "宋体";
    stored.status_font_size = 12;
  }
  LayoutStatusBar(index);
  // The attachers get the index and not the record, so the record must already be in the table.
  for (const FamilyAttacher& attach : ContainerOperations().attachers) {
    if (attach) attach(index, window);
  }
  stored.setup_complete = true;
  SetNumberProperty(window, win32::property::kOwnIndex, index);
  // Installed after the setup, so messages sent to the window meanwhile do not reach the form
  // procedure with a half-filled record.
  stored.subclass = win32::Subclass(window, SkinFormWindowProc);
}

// Values not given keep what the record holds: a call with just font_size = 9 leaves the font name
// and the colours alone.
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

}  // namespace skin::core
