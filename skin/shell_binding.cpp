/*
 * Applies the program's choices to skinned windows, either straight to a window's record or later,
 * once a form control has its window. The two attach calls hand a lambda with its own copy of the
 * settings to WhenWindowMade, and the lambda calls the core's attach with the finished window.
 */
#include "skin/shell_binding.hpp"

#include <commctrl.h>

#include <iterator>
#include <utility>

#include "platform/gui/form.hpp"
#include "platform/win32/wide.hpp"
#include "skin/container.hpp"
#include "skin/container_record.hpp"
#include "skin/push_button.hpp"

namespace skin::core {

bool SetSkinRecordOptions(HWND window, std::optional<StatusRoutine> item_click,
                          std::optional<StatusRoutine> item_right_click,
                          std::optional<StatusRoutine> item_double_click) {
  SkinWindowRecord* record = SkinRecordOf(window);
  if (!record) return false;
  // Moving from the optional is fine because the arguments came by value; an empty routine that is
  // given does replace the old one.
  if (item_click) record->status_item_click = std::move(*item_click);
  if (item_right_click) record->status_item_right_click = std::move(*item_right_click);
  if (item_double_click) record->status_item_double_click = std::move(*item_double_click);
  return true;
}

void AttachSkinToButton(gui::Control& button, FormButtonSkin skin) {
  if (!button.Exists()) return;
  button.WhenWindowMade([skin = std::move(skin)](HWND window) {
    // This picks the overload for a window handle. `picture` points into the lambda's own copy, so
    // it holds only for the length of this call.
    AttachSkinToButton(window, StandardButtonOptions{.icon = skin.icon,
                                                     .icon_beside = skin.icon_beside,
                                                     .tip = skin.tip.value_or(std::string()),
                                                     .text_color = skin.text_color,
                                                     .glow_color = skin.glow_color,
                                                     .idle_body = skin.idle_body,
                                                     .picture = &skin.picture});
  });
}

void AttachSkinToContainerOnce(gui::Control& container, FormContainerSkin skin) {
  if (!container.Exists()) return;
  // The container family registers a container once; the colour goes to its
  // record, which the core's late attach by picture has no place for.
  container.WhenWindowMade([skin](HWND window) {
    // Only a missing alpha becomes 255; a given 0 stays 0. A missing mode counts as 0, which means
    // no frame.
    AttachSkinToContainer(window, ContainerAttachOptions{.skin_background = skin.owns_background.value_or(true),
                                                         .background_color = skin.background_color,
                                                         .background_alpha = skin.alpha.value_or(255),
                                                         .frame = skin.mode.value_or(0) != 0});
  });
}

std::string SkinButtonTipText(HWND button) {
  const SkinButtonRecord* entry = FindSkinButton(button);
  if (!entry || !entry->tooltip.Handle()) return {};
  // The button's one tool covers its client area (push_button.cpp).
  wchar_t text[256]{};
  TTTOOLINFOW tool{};
  // The size without the trailing reserved member, which older common controls accept too.
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = button;
  tool.uId = 1;
  tool.lpszText = text;
  // The count includes the terminator, so at most 255 characters come back. The zeroed buffer
  // gives an empty text when nothing is copied.
  SendMessageW(entry->tooltip.Handle(), TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
  return win32::Narrow(text);
}

}  // namespace skin::core
