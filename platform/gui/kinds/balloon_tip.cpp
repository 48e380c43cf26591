// Balloon tips: one tooltip window of the form's, made with the first tip,
// asking the form for each text just before it shows.
#include "platform/gui/kinds/balloon_tip.hpp"

#include <windows.h>
#include <commctrl.h>

#include "platform/gui/internal.hpp"
#include "platform/win32/wide.hpp"

namespace gui {

using detail::StateOf;
using win32::Narrow;
using win32::Wide;

void BalloonTip::SetTip(const Control& target, std::string_view text) {
  if (!detail::InForm(*s_) || !s_->component_alive || !s_->form->hwnd) return;
  if (StateOf(target).pending) {
    // Its window takes the tip when it is made.
    if (text.empty()) {
      s_->waiting_tips.erase(&target);
    } else {
      s_->waiting_tips[&target] = Wide(text);
    }
    return;
  }
  if (!target.Hwnd()) return;
  HWND form = s_->form->hwnd;
  if (!s_->tooltip) {
    s_->tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                  WS_POPUP | TTS_NOPREFIX | TTS_BALLOON | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, form, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!s_->tooltip) return;
    if (!s_->tooltip_binding) s_->tooltip_binding = std::make_unique<detail::ControlBinding>(this);
    s_->tooltip_binding->Bind(s_->tooltip);
    // Lines break where the text says ("\r\n"), not by width.
    SendMessageW(s_->tooltip, TTM_SETMAXTIPWIDTH, 0, 2000);
  }
  HWND tool = target.Hwnd();
  TOOLINFOW info{};
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = form;  // receives the question for the text just before the tip shows
  info.uId = reinterpret_cast<UINT_PTR>(tool);
  info.lpszText = LPSTR_TEXTCALLBACKW;
  auto it = s_->tips.find(tool);
  if (text.empty()) {
    if (it != s_->tips.end()) {
      SendMessageW(s_->tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
      s_->tips.erase(it);
    }
    return;
  }
  if (it == s_->tips.end()) {
    if (!SendMessageW(s_->tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info))) return;
  }
  s_->tips[tool] = Wide(text);
}

std::string BalloonTip::TipText(const Control& target) const {
  if (!detail::InForm(*s_)) return {};
  if (StateOf(target).pending) {
    auto waiting = s_->waiting_tips.find(&target);
    return waiting == s_->waiting_tips.end() ? std::string() : Narrow(waiting->second);
  }
  auto it = s_->tips.find(target.Hwnd());
  return it == s_->tips.end() ? std::string() : Narrow(it->second);
}

}  // namespace gui
