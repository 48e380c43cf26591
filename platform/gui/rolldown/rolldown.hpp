#pragma once
// The roll-down menu control: a window class of its own that shows a
// menu::MenuModel. Every visible group shows its caption; the open group
// shows its visible items under it. A click on a caption opens that group
// (one group is open at a time); a click on an item makes it current and
// reports (group, item).
//
// On a form: a row {.name = "卷帘式菜单1", .type = rolldown::kControlType, ...}
// and form->Get<rolldown::RollDownMenu>("卷帘式菜单1"). Elsewhere:
//   HWND h = CreateWindowExW(0, rolldown::kWindowClassName, L"", WS_CHILD | WS_VISIBLE,
//                            x, y, w, h, form, id, instance, nullptr);
//   // or rolldown::Create(form, x, y, w, h, id)
//   rolldown::RollDownMenu* menu = rolldown::RollDownMenu::Attach(h);
//   int g = menu->AddGroup("常 规 表");
//   menu->AddItem(g, "综 合 表");
//   menu->SetOnItemClicked([](int group, int item) { ... });
//
// The control owns its model; reads go through Model(), changes through
// the control, which repaints. Item icons: index 1 marks the selected item,
// 2 the others, -1 none; without an image list the control draws simple
// glyphs for 1 and 2. UI thread only.

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "controls/base/custom_window.hpp"
#include "platform/menu/menu.hpp"

namespace rolldown {

inline constexpr wchar_t kWindowClassName[] = L"PlatformRollDownMenu";
inline constexpr DWORD kDefaultStyle = WS_CHILD | WS_VISIBLE;

// Geometry, in pixels.
inline constexpr int kCaptionHeight = 24;
inline constexpr int kItemHeight = 24;
inline constexpr int kIconSize = 20;  // room for one icon of the image list
inline constexpr int kIconLeft = 6;
inline constexpr int kTextLeft = kIconLeft + kIconSize + 4;

inline constexpr int kSelectedIcon = 1;
inline constexpr int kUnselectedIcon = 2;

// Colours.
inline constexpr COLORREF kBackColour = RGB(0xF4, 0xF8, 0xFC);
inline constexpr COLORREF kCaptionColour = RGB(0x3A, 0x6E, 0xA5);
inline constexpr COLORREF kOpenCaptionColour = RGB(0x2A, 0x55, 0x88);
inline constexpr COLORREF kCaptionTextColour = RGB(0xFF, 0xFF, 0xFF);
inline constexpr COLORREF kTextColour = RGB(0x00, 0x00, 0x00);
inline constexpr COLORREF kDisabledTextColour = RGB(0x80, 0x80, 0x80);
inline constexpr COLORREF kSelectedIconColour = RGB(0xD0, 0x20, 0x20);
inline constexpr COLORREF kUnselectedIconColour = RGB(0x90, 0x90, 0x90);

// What a form row names to host one: {.name = "...", .type = rolldown::kControlType, ...}.
inline constexpr char kControlType[] = "RollDownMenu";

bool RegisterWindowClass();
HWND Create(HWND parent, int x, int y, int width, int height, int control_id = 0, DWORD style = kDefaultStyle);

class RollDownMenu : public controls::CustomWindow {
 public:
  static RollDownMenu* Attach(HWND window);  // nullptr for any other window

  const menu::MenuModel& Model() const { return model_; }

  // --- Building and states (each repaints) ------------------------------------
  int AddGroup(std::string_view caption);
  int AddItem(int group, std::string_view text, int icon = menu::kNoIcon);
  bool DeleteGroup(int group);
  bool SetGroupHidden(int group, bool hidden);
  bool SetOpenGroup(int group);
  bool SetItemIcon(int group, int item, int icon);
  bool SetItemHidden(int group, int item, bool hidden);
  bool SetItemDisabled(int group, int item, bool disabled);
  bool SetCurrent(int group, int item);
  bool SetCurrentItem(int item);
  void SetModel(menu::MenuModel model);
  void Edit(const std::function<void(menu::MenuModel&)>& change);

  // --- Geometry (client coordinates) ---------------------------------------------
  // The row at a point: a caption (item -1) or a visible item of the open
  // group; none below the last row. Hidden items take no room, so a point
  // where one would be lies on the next visible row.
  std::optional<menu::MenuRow> HitTest(int x, int y) const;
  std::optional<RECT> RowRect(const menu::MenuRow& row) const;

  void PaintTo(HDC dc);  // what WM_PAINT and WM_PRINTCLIENT draw

  // --- Events ---------------------------------------------------------------------
  // A left click on an enabled item: it becomes current, then the handler
  // runs. A disabled item ignores the click unless
  // SetDisabledItemsClickable(true), when it acts like any other.
  void SetOnItemClicked(std::function<void(int group, int item)> handler) { on_item_ = std::move(handler); }
  // A left click on the caption of a group that is not open: it opens and
  // becomes the current group (with its first visible item), then the
  // handler runs. A click on the open group's caption changes nothing.
  void SetOnGroupOpened(std::function<void(int group)> handler) { on_group_ = std::move(handler); }
  void SetDisabledItemsClickable(bool clickable) { disabled_clickable_ = clickable; }

  // Icons from an image list (not owned; it must outlive its use here);
  // nullptr for the control's own glyphs.
  void SetImageList(HIMAGELIST images);
  // The mouse pointer over the control; nullptr for the standard arrow.
  void SetPointer(HCURSOR cursor);

  RollDownMenu(const RollDownMenu&) = delete;
  RollDownMenu& operator=(const RollDownMenu&) = delete;

 private:
  friend struct RollDownMenuAccess;
  friend class controls::WindowClass<RollDownMenu>;
  RollDownMenu(HWND window, const CREATESTRUCTW& create);
  ~RollDownMenu() override;
  void Paint(HDC dc, const RECT& area) override;
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam) override;
  void Changed();
  void Click(int x, int y);
  class Impl;

  menu::MenuModel model_;
  std::unique_ptr<Impl> impl_;
  bool disabled_clickable_ = false;
  std::function<void(int, int)> on_item_;
  std::function<void(int)> on_group_;
};

}  // namespace rolldown
