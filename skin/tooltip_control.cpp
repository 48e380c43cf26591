/*
 * Wraps one tool-tip window and turns each call into a message to it. Create must come first,
 * because it sets both the tip window and the owner under which the tools are registered; without
 * a tip window the calls send nothing. A tool is identified by the owner together with its id, so
 * later calls must repeat the id given when it was added.
 */
#include "skin/tooltip_control.hpp"

#include <commctrl.h>

#include <utility>

#include "platform/win32/wide.hpp"

namespace skin::core {

TooltipControl::~TooltipControl() { Release(); }

// The source is left with null handles, so its destructor destroys nothing.
TooltipControl::TooltipControl(TooltipControl&& other) noexcept
    : tip_(std::exchange(other.tip_, nullptr)), owner_(std::exchange(other.owner_, nullptr)) {}

TooltipControl& TooltipControl::operator=(TooltipControl&& other) noexcept {
  if (this != &other) {
    Release();
    tip_ = std::exchange(other.tip_, nullptr);
    owner_ = std::exchange(other.owner_, nullptr);
  }
  return *this;
}

void TooltipControl::Release() {
  // The window may already have gone with its owner, so the handle is tested before it is
  // destroyed.
  if (tip_ && IsWindow(tip_)) DestroyWindow(tip_);
  tip_ = nullptr;
}

HWND TooltipControl::Create(HWND owner, bool balloon) {
  Release();
  owner_ = owner;
  DWORD style = TTS_ALWAYSTIP | (balloon ? TTS_BALLOON : 0);
  tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, L"", style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                         CW_USEDEFAULT, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
  // Needs `tip_` from the line above. A maximum width is also what makes the control break long
  // texts into lines.
  SetMaxTipWidth(600);
  return tip_;
}

LRESULT TooltipControl::SendTool(UINT message, UINT id, const RECT& rect, const wchar_t* text) const {
  // Covers a failed Create as well as an object that has no window yet.
  if (!tip_) return 0;
  TOOLINFOW info{};
  // The size without the structure's last field, which common controls before version 6 accept
  // too.
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  info.uFlags = TTF_SUBCLASS;
  info.hwnd = owner_;
  info.uId = id;
  info.rect = rect;
  info.lpszText = const_cast<wchar_t*>(text);
  return SendMessageW(tip_, message, 0, reinterpret_cast<LPARAM>(&info));
}

void TooltipControl::AddTool(UINT id, std::string_view text, const RECT* rect) {
  RECT area{};
  if (rect) {
    area = *rect;
  } else {
    GetClientRect(owner_, &area);
  }
  // The wide text is a temporary that lives until the end of this statement, long enough because
  // SendMessageW returns after the message is handled.
  SendTool(TTM_ADDTOOLW, id, area, win32::Wide(text).c_str());
}

void TooltipControl::AddToolTextAsked(UINT id, const RECT& rect) {
  // This special pointer value makes the tip window ask the owner by notification instead of
  // storing a text.
  SendTool(TTM_ADDTOOLW, id, rect, LPSTR_TEXTCALLBACKW);
}
void TooltipControl::DelTool(UINT id) { SendTool(TTM_DELTOOLW, id, {}, nullptr); }
int TooltipControl::ToolCount() const {
  return tip_ ? static_cast<int>(SendMessageW(tip_, TTM_GETTOOLCOUNT, 0, 0)) : 0;
}
void TooltipControl::NewToolRect(UINT id, const RECT& rect) { SendTool(TTM_NEWTOOLRECTW, id, rect, nullptr); }
void TooltipControl::UpdateTipText(UINT id, std::string_view text) {
  SendTool(TTM_UPDATETIPTEXTW, id, {}, win32::Wide(text).c_str());
}
void TooltipControl::SetTipBkColor(COLORREF color) {
  if (tip_) SendMessageW(tip_, TTM_SETTIPBKCOLOR, color, 0);
}
void TooltipControl::SetTipTextColor(COLORREF color) {
  if (tip_) SendMessageW(tip_, TTM_SETTIPTEXTCOLOR, color, 0);
}
void TooltipControl::SetMaxTipWidth(int width) {
  if (tip_) SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, width);
}

}  // namespace skin::core
