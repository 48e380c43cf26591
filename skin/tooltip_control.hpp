#pragma once
// One common-controls tool-tip window ("tooltips_class32") with the
// rectangular tools of one owner window; the tip window watches the owner's
// mouse itself (TTF_SUBCLASS). The tip window is owned by the owner window,
// so it goes when the owner goes, and the object destroys it when the object
// goes first; a second Create replaces the first window. Move-only. UI
// thread only; texts GBK.

#include <windows.h>

#include <string>
#include <string_view>

namespace skin::core {

class TooltipControl {
 public:
  TooltipControl() = default;
  ~TooltipControl();
  TooltipControl(TooltipControl&& other) noexcept;
  TooltipControl& operator=(TooltipControl&& other) noexcept;
  TooltipControl(const TooltipControl&) = delete;
  TooltipControl& operator=(const TooltipControl&) = delete;

  // The tip window for `owner` (balloon tips when asked); long tips wrap
  // at 600 pixels.
  HWND Create(HWND owner, bool balloon = false);
  HWND Handle() const { return tip_; }

  // A tool over `rect` (the owner's whole client area when not given).
  void AddTool(UINT id, std::string_view text, const RECT* rect = nullptr);
  // A tool whose text the owner is asked for each time it shows.
  void AddToolTextAsked(UINT id, const RECT& rect);
  void DelTool(UINT id);
  int ToolCount() const;
  void NewToolRect(UINT id, const RECT& rect);
  void UpdateTipText(UINT id, std::string_view text);
  void SetTipBkColor(COLORREF color);
  void SetTipTextColor(COLORREF color);
  void SetMaxTipWidth(int width);

 private:
  void Release();
  LRESULT SendTool(UINT message, UINT id, const RECT& rect, const wchar_t* text) const;

  HWND tip_ = nullptr;
  HWND owner_ = nullptr;
};

}  // namespace skin::core
