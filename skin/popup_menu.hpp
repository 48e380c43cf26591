#pragma once
// Skinned popup menus: while one of the skin's menus is open its menu window
// is subclassed to draw a skinned frame; its items are sized and drawn from
// WM_MEASUREITEM and WM_DRAWITEM (also where no menu-start event arrives), and
// the hook goes when the menu ends.
//
// The menu window is caught by a one-event WinEvent hook installed when a
// skin menu is about to pop up (WM_INITMENUPOPUP reaches the owner before the
// menu window exists). Where the system sends no popup-start event, the hook
// would wait for nothing: it is also removed when the owner hears that its
// menu ended (WM_UNINITMENUPOPUP, WM_EXITMENULOOP) or is destroyed, so no hook
// outlives its menu. The first item drawn names the menu window too
// (SkinMenuWindowOfItem). UI thread only.

#include <windows.h>

#include "platform/win32/subclass.hpp"

namespace skin::core {

// Installs the hook (once: a hook already waiting is kept). The owner watched
// for the menu's end is the given window, else the thread's menu owner
// (GetGUIThreadInfo), else the first window that measures a skin menu item.
void InstallMenuPopupHook();
void InstallMenuPopupHook(HWND owner);
void RemoveMenuPopupHook();
bool MenuPopupHookInstalled();
// The hook's event: a popup-start event of a "#32768" window skins that
// window; any event removes the hook.
void OnMenuPopupStart(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG child, DWORD thread, DWORD time);

// Subclasses a menu window once (its "Hw_hProc" property marks it) and paints
// its frame; a window already subclassed is only repainted.
void SubclassPopupMenu(HWND menu_window);
bool IsSkinnedPopupMenu(HWND menu_window);
// The subclass: WM_NCPAINT paints the skin's frame instead of the system's.
LRESULT SkinMenuWindowProc(const win32::WindowMessage& m);
// Near-white frame with a thin dark outline washed with the accent colour,
// outside the menu's client area and scroll bars.
void PaintPopupMenuFrame(HWND menu_window);
// The menu window an owner-drawn item is drawn in, skinned; nothing when the
// item's DC belongs to no menu window.
void SkinMenuWindowOfItem(const DRAWITEMSTRUCT& item);

// Menu items of the skin's menus get the table's width and height (a
// separator 12 pixels); any other item keeps what the system proposed.
// `window` is the menu's owner.
void MeasureSkinMenuItem(HWND window, MEASUREITEMSTRUCT& item);

}  // namespace skin::core
