#pragma once
// Small steps every window of the program takes the same way.

#include <windows.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "controls/controls.hpp"
#include "platform/gui/form.hpp"
#include "skin/core/nine_grid_image.hpp"
#include "skin/core/options.hpp"
#include "skin/shell_binding.hpp"
#include "skin/skin_window.hpp"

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

// A skin panel over a control, kept by its owner for the control's life
// (the panel binds to the control's window when that is made).
inline std::unique_ptr<controls::SkinPanel> MakeSkinPanel(gui::Control& target,
                                                           const controls::SkinPanelOptions& options) {
  auto panel = std::make_unique<controls::SkinPanel>();
  target.WhenWindowMade([panel = panel.get(), options](HWND window) {
    skin::core::NineGridImage image;
    skin::core::ResetNineGridImage(image);
    panel->Create(window, options, image);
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

// Opens a web address in the user's browser, or a mail address (with or
// without "mailto:") in the mail program; anything else is ignored (the
// address is configuration, never a command).
void OpenInBrowser(const std::string& address);

}  // namespace app
