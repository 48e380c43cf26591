#pragma once
// Start-up of the skin core: GDI+, the caption icon, the cursors, the
// module options and the drop-shadow window class. Run once at program
// entry before any window is skinned; safe to call again. UI thread only.

#include <windows.h>

#include <cstdint>

namespace skin::core {

struct SkinResources {
  std::uintptr_t gdiplus_token = 0;
  HICON default_icon = nullptr;  // drawn at the left of every skinned caption; may be null
  HCURSOR hand_cursor = nullptr, ibeam_cursor = nullptr, size_we_cursor = nullptr;
  bool shadow_class_registered = false;
};

// Starts the module; the options go back to their start-up values.
const SkinResources& InitSkinModule();
const SkinResources& SkinModuleResources();
// Ends what InitSkinModule started that must not outlive the program's
// message loop: the fades and GDI+. The program calls it once its loop has
// ended (never a window procedure); calling it again does nothing, and a
// later InitSkinModule starts again.
void ShutdownSkinModule();

// The drop-shadow window class "yinyWindow": a shadow window names the
// window it belongs to in its property "Yyck_Glck"; a left click on it
// drags that window when the window's record says so.
inline constexpr const wchar_t* kShadowWindowClass = L"yinyWindow";
bool RegisterShadowWindowClass();
HWND CreateShadowWindow(HWND owner);

}  // namespace skin::core
