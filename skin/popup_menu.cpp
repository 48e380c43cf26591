/*
 * Gives popup menu windows a skinned frame and sets the size of their items. A menu window comes
 * in by one of two ways, the popup-start event or the DC of an item being drawn, and both end in
 * SubclassPopupMenu, which marks the window and paints its frame; later WM_NCPAINT messages paint
 * it again. The hook, the watched owner and the id of that watch share one static state without a
 * lock. RemoveMenuPopupHook resets all three together, whether the event or the owner's end comes
 * first.
 */
#include "skin/popup_menu.hpp"

#include "graphics/gfx.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/property_names.hpp"
#include "skin/background_painter.hpp"
#include "skin/core/options.hpp"
#include "skin/core/owner_draw_layout.hpp"
#include "skin/core/paint_helpers.hpp"
#include "skin/menu_table.hpp"

namespace skin::core {

namespace {

using namespace graphics;

constexpr ColorRef kTintColor = 0;  // the skin's tint, black: covered by the white veil
constexpr UINT kSeparatorHeight = 12;

// A hook may wait with no owner known yet, but an owner is watched only while there is a hook. All
// fields are empty when nothing is installed.
struct HookState {
  HWINEVENTHOOK hook = nullptr;
  HWND owner = nullptr;  // watched for the end of its menu
  win32::SubclassId watch = 0;
};
HookState& Hook() {
  static HookState state;
  return state;
}

void CALLBACK MenuPopupHookThunk(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG child, DWORD thread,
                                 DWORD time) {
  OnMenuPopupStart(hook, event, window, object, child, thread, time);
}

// Menu windows have the system class "#32768". A null window or a failed name query counts as no
// menu window.
bool IsMenuWindow(HWND window) {
  wchar_t name[256] = {};
  return window && GetClassNameW(window, name, 256) > 0 && lstrcmpW(name, L"#32768") == 0;
}

// The thread's menu owner while it is in a menu loop.
HWND MenuOwnerOfThread() {
  GUITHREADINFO info{};
  // GetGUIThreadInfo fails unless the structure's size is filled in first.
  info.cbSize = sizeof(info);
  if (!GetGUIThreadInfo(GetCurrentThreadId(), &info)) return nullptr;
  return info.hwndMenuOwner;
}

// The client area widened by the visible scroll bars, centred in the window
// rectangle, in window coordinates.
RECT InnerRectInWindow(HWND window) {
  // Centring takes opposite borders as equal. A 200 x 120 window with a 184 x 104 client gives
  // left 8 and top 8; a visible vertical bar 10 wide makes the width 194 and left 3.
  RECT outer{}, client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  LONG width = client.right, height = client.bottom;
  auto bar = [window](LONG id) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof(info);
    GetScrollBarInfo(window, id, &info);
    return info;
  };
  if (style & WS_VSCROLL) {
    const SCROLLBARINFO v = bar(OBJID_VSCROLL);
    // A window can have the scroll style while the bar itself is hidden, so only a bar that shows
    // widens the area.
    if (!(v.rgstate[0] & STATE_SYSTEM_INVISIBLE)) width += v.rcScrollBar.right - v.rcScrollBar.left;
  }
  if (style & WS_HSCROLL) {
    const SCROLLBARINFO h = bar(OBJID_HSCROLL);
    if (!(h.rgstate[0] & STATE_SYSTEM_INVISIBLE)) height += h.rcScrollBar.bottom - h.rcScrollBar.top;
  }
  const LONG left = (outer.right - outer.left - width) / 2, top = (outer.bottom - outer.top - height) / 2;
  return {left, top, left + width, top + height};
}

// The hook goes when the owner's menu ends or the owner does.
void WatchMenuOwner(HWND owner) {
  HookState& state = Hook();
  // Does nothing without a hook, without an owner, or when this owner is already watched. The
  // subclass is checked as well as the handle, so a watch that has been lost is set up again.
  if (!state.hook || !owner || (state.owner == owner && win32::IsSubclassed(owner, state.watch))) return;
  // The old owner is released first, or its menu messages would still remove a hook that now
  // serves another.
  if (state.watch) win32::RemoveSubclass(state.owner, state.watch);
  state.owner = owner;
  state.watch = win32::Subclass(owner, [](const win32::WindowMessage& m) -> LRESULT {
    if (m.msg == WM_UNINITMENUPOPUP || m.msg == WM_EXITMENULOOP || m.msg == WM_NCDESTROY) RemoveMenuPopupHook();
    return win32::CallNext(m);
  });
}

}  // namespace

void InstallMenuPopupHook() { InstallMenuPopupHook(MenuOwnerOfThread()); }

void InstallMenuPopupHook(HWND owner) {
  HookState& state = Hook();
  if (!state.hook) {
    // Listens for a single event type in this process, on any thread. Out of context means that
    // the callback arrives through the message loop of the installing thread, which therefore has
    // to pump. If the call fails, the hook stays null and no owner is watched.
    state.hook = SetWinEventHook(EVENT_SYSTEM_MENUPOPUPSTART, EVENT_SYSTEM_MENUPOPUPSTART, nullptr, MenuPopupHookThunk,
                                 GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  }
  // Also runs when the hook was already there, so an owner learned later can still be set.
  WatchMenuOwner(owner);
}

// Harmless when nothing is installed. It must run on the installing thread, as Windows lets no
// other thread unhook.
void RemoveMenuPopupHook() {
  HookState& state = Hook();
  if (state.hook) UnhookWinEvent(state.hook);
  if (state.watch) win32::RemoveSubclass(state.owner, state.watch);
  state = {};
}

bool MenuPopupHookInstalled() { return Hook().hook != nullptr; }

void OnMenuPopupStart(HWINEVENTHOOK, DWORD event, HWND window, LONG, LONG, DWORD, DWORD) {
  if (event == EVENT_SYSTEM_MENUPOPUPSTART && IsMenuWindow(window)) SubclassPopupMenu(window);
  // The hook serves one event only.
  RemoveMenuPopupHook();
}

bool IsSkinnedPopupMenu(HWND menu_window) {
  return GetPropW(menu_window, win32::property::kPreviousProcedure) != nullptr;
}

void SubclassPopupMenu(HWND menu_window) {
  if (!IsWindow(menu_window)) return;
  if (!IsSkinnedPopupMenu(menu_window)) {
    const win32::SubclassId id = win32::Subclass(menu_window, [](const win32::WindowMessage& m) -> LRESULT {
      // The mark goes with the window, since properties have to be removed before a window is
      // destroyed.
      if (m.msg == WM_NCDESTROY) RemovePropW(m.hwnd, win32::property::kPreviousProcedure);
      return SkinMenuWindowProc(m);
    });
    // Marked only if the subclassing worked, so a failed try is repeated at the next call.
    if (id) SetPropW(menu_window, win32::property::kPreviousProcedure, reinterpret_cast<HANDLE>(id));
  }
  PaintPopupMenuFrame(menu_window);
}

LRESULT SkinMenuWindowProc(const win32::WindowMessage& m) {
  if (m.msg == WM_NCPAINT) {
    PaintPopupMenuFrame(m.hwnd);
    // The message stops here; passed on, it would let the system draw its own frame over the
    // skin's.
    return 0;
  }
  return win32::CallNext(m);
}

// Composes the whole window in memory and copies it in one step, so the layers never show one by
// one.
void PaintPopupMenuFrame(HWND menu_window) {
  RECT outer{};
  if (!GetWindowRect(menu_window, &outer)) return;
  const int w = outer.right - outer.left, h = outer.bottom - outer.top;
  if (w < 1 || h < 1) return;
  const RECT inner = InnerRectInWindow(menu_window);
  HDC memory = CreateRegisteredMemoryDc(w, h);
  if (!memory) return;
  {
    GfxGraphics g;
    if (g.FromHdc(memory)) {
      const float fw = static_cast<float>(w), fh = static_cast<float>(h);
      GfxSolidBrush tint, veil;
      if (tint.Create(ColorRefToArgb(kTintColor, 255))) g.FillRectangle(tint, 0.0f, 0.0f, fw, fh);
      // White at 254 of 255 over black leaves 254 in each channel, the near-white of the frame.
      if (veil.Create(ColorRefToArgb(0xFFFFFF, 254))) g.FillRectangle(veil, 0.0f, 0.0f, fw, fh);
      GfxGraphicsPath outline;
      // One less than the size puts the right and bottom lines on the last pixels: 199 for a width
      // of 200.
      if (outline.Create() && outline.AddRectangle(0.0f, 0.0f, fw - 1, fh - 1)) {
        Outline(g, outline, ColorRefToArgb(0, 150));
        Outline(g, outline, ColorRefToArgb(SkinModuleOptions().accent_color, 60));
      }
    }
  }
  {
    win32::WindowDc window_dc = win32::WindowDc::Whole(menu_window);
    // Without the exclusion the copy would wipe out the items and scroll bars. The DC covers the
    // whole window, so window coordinates fit.
    ExcludeClipRect(window_dc, inner.left, inner.top, inner.right, inner.bottom);
    BitBlt(window_dc, 0, 0, w, h, memory, 0, 0, SRCCOPY);
  }
  ReleaseMemoryDc(memory);
}

void SkinMenuWindowOfItem(const DRAWITEMSTRUCT& item) {
  if (item.CtlType != ODT_MENU || !item.hDC) return;
  HWND window = WindowFromDC(item.hDC);
  // The check for an existing mark matters here: without it, each item drawn would repaint the
  // frame.
  if (IsMenuWindow(window) && !IsSkinnedPopupMenu(window)) SubclassPopupMenu(window);
}

void MeasureSkinMenuItem(HWND window, MEASUREITEMSTRUCT& item) {
  const MenuItemRef ref = DecodeMenuItemData(item.itemData);
  const auto& table = SkinMenuTable();
  // Menu numbers start at 1, so with one record only 1 passes; 0, -1 and 2 keep the proposed size.
  if (ref.menu < 1 || ref.menu > static_cast<int>(table.size())) return;
  // The menu is about to show: where the hook's installation found no menu
  // loop yet, the window measuring its items is the owner to watch.
  WatchMenuOwner(window);
  const SkinMenuRecord& menu = table[ref.menu - 1];
  // An item number past the list is no error: it gets the menu's normal height.
  const bool separator =
      ref.item >= 1 && ref.item <= static_cast<int>(menu.items.size()) && menu.items[ref.item - 1].separator;
  item.itemWidth = static_cast<UINT>(menu.item_width);
  item.itemHeight = separator ? kSeparatorHeight : static_cast<UINT>(menu.item_height);
}

}  // namespace skin::core
