#pragma once
// Small steps every window of the program takes the same way.

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "controls/panel/skin_panel.hpp"
#include "platform/gui/form.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/wide.hpp"
#include "skin/apply_skin.hpp"
#include "skin/core/nine_grid_image.hpp"
#include "skin/core/options.hpp"
#include "skin/shell_binding.hpp"

namespace app {

// Closes a window as its caption's close button does (its close effect runs).
inline void CloseWindowBySystemCommand(HWND window) {
  if (window) PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// The whole part of a place or size worked out in fractions.
inline int Cut(double v) { return static_cast<int>(std::trunc(v)); }

// The skin's own look of a button control: its picture beside its text,
// its tip, its body shown while idle when `idle_body`, no text or glow
// colour and no picture of its own. Nothing for a control that is gone; a
// button whose window is not made yet (a hidden panel's) is skinned when it
// is made.
inline void SkinButton(gui::Control& button, std::string_view picture, std::optional<std::string> tip, bool idle_body) {
  skin::core::FormButtonSkin look{
      .icon = std::string(picture), .icon_beside = true, .tip = std::move(tip), .idle_body = idle_body};
  skin::core::ResetNineGridImage(look.picture);
  skin::core::AttachSkinToButton(button, std::move(look));
}

// A panel of a form registered with the skin once, its background filled
// with `background` (the colour of the panel that holds it) at alpha 255;
// `mode` 1 frames it as a rounded panel. A panel whose window is not made
// yet is registered when it is made.
inline void SkinContainer(gui::Control& container, COLORREF background, int mode) {
  skin::core::AttachSkinToContainerOnce(
      container, {.owns_background = true, .background_color = background, .alpha = 255, .mode = mode});
}

// Moves a modal window to the middle of its owner, or of the screen when the
// owner is hidden or there is none.
inline void CentreOverOwner(gui::Form& form, const gui::Form* owner) {
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (owner && owner->Hwnd() && IsWindowVisible(owner->Hwnd())) GetWindowRect(owner->Hwnd(), &area);
  form.Move(area.left + (area.right - area.left - form.Width()) / 2,
            area.top + (area.bottom - area.top - form.Height()) / 2, form.Width(), form.Height());
}

// The skin of a small fixed window (notice, about): its caption of
// `caption_height` with the close button, no resizing, `background`
// stretched over it (empty: none).
inline void ApplyFixedWindowSkin(HWND window, int caption_height, std::string background) {
  skin::core::NineGridImage nine_grid;
  skin::core::ResetNineGridImage(nine_grid);
  skin::core::WindowSkinOptions options;
  options.caption_height = caption_height;
  options.framed = true;
  options.resizable = false;
  options.help_button = false;
  options.main_menu_button = false;
  options.show_caption = true;
  options.tint_below_caption = false;
  options.background = std::move(background);
  options.background_mode = skin::core::BackgroundMode::kStretched;
  options.button_picture = &nine_grid;
  skin::core::ApplyWindowSkin(window, options);
}

// The caption of the main and the about window: the skin's font at 12
// pixels, bold (style bit 1), black, with no glow colour (-1) and no glowing
// text; the font name stays the skin's.
inline skin::core::CaptionStyle DarkCaptionStyle() {
  return {.font_size = 12,
          .text_color = 0x000000,
          .glow_color = static_cast<skin::core::ColorRef>(-1),
          .font_style = 1,
          .glow_text = false};
}

// A skinned panel over a control, kept by its owner for the control's life
// (the panel binds to the control's window when that is made, without a
// nine-grid frame, and takes the style when one is given).
inline std::unique_ptr<controls::SkinPanel> MakeSkinPanel(gui::Control& target,
                                                           const controls::PanelOptions& options,
                                                           std::optional<controls::PanelStyle> style = std::nullopt) {
  auto panel = std::make_unique<controls::SkinPanel>();
  target.WhenWindowMade([panel = panel.get(), options, style](HWND window) {
    skin::core::NineGridImage image;
    skin::core::ResetNineGridImage(image);
    panel->Create(window, options, image);
    if (style) panel->SetStyle(*style);
  });
  return panel;
}

// A press of the left button on `handle` moves `panel` with the mouse (the
// system moves it, as by a caption).
inline void MakeDraggable(gui::Control& handle, gui::Control& panel) {
  handle.On(gui::EventKind::MouseDown, [&panel](gui::Event& e) {
    if (e.button != 1) return;
    ReleaseCapture();
    SendMessageW(panel.Hwnd(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
  });
}

// The size a line of `text` takes in the control's font (its window's).
inline SIZE TextExtentIn(HWND control, std::wstring_view text) {
  SIZE size{};
  const win32::WindowDc dc(control);
  if (!dc.get()) return size;
  const win32::Selected font(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
  return size;
}

// A combo box's list as wide as its widest item needs, never narrower than
// the box, so that no item is cut at the list's right edge. With
// `box_too` the closed box shows each item whole as well: where its item
// field is narrower, the box grows to the left by what it lacks, its right
// edge kept.
inline void FitToItems(gui::Control& box, bool box_too) {
  box.WhenWindowMade([box_too](HWND window) {
    int widest = 0;
    const int count = static_cast<int>(SendMessageW(window, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      const int length = static_cast<int>(SendMessageW(window, CB_GETLBTEXTLEN, i, 0));
      if (length <= 0) continue;
      std::wstring item(static_cast<std::size_t>(length) + 1, L'\0');
      SendMessageW(window, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
      item.resize(static_cast<std::size_t>(length));
      widest = std::max(widest, static_cast<int>(TextExtentIn(window, item).cx));
    }
    RECT r{};
    GetWindowRect(window, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (box_too && GetComboBoxInfo(window, &info)) {
      const int lacking = widest - (info.rcItem.right - info.rcItem.left);
      if (lacking > 0) {
        r.left -= lacking;
        MoveWindow(window, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
      }
    }
    // The list's frame, an item's margins and room for its scroll bar.
    const int needed = widest + 2 * GetSystemMetrics(SM_CXEDGE) + 4 + GetSystemMetrics(SM_CXVSCROLL);
    SendMessageW(window, CB_SETDROPPEDWIDTH, std::max<int>(needed, r.right - r.left), 0);
  });
}

// Opens a web address in the user's browser, or a mail address (with or
// without "mailto:") in the mail program; anything else is ignored (the
// address is configuration, never a command).
void OpenInBrowser(const std::string& address);

}  // namespace app
