#pragma once
// Start-up of the skin core: GDI+, the caption icon, the cursors, the
// module options, the control families' attachers and hooks that the
// containers run (container.hpp) and the drop-shadow window class
// (drop_shadow.hpp). Run once at program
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

// Starts the module; the options and the containers' family operations go
// back to their start-up values.
const SkinResources& InitSkinModule();
const SkinResources& SkinModuleResources();
// Ends what InitSkinModule started that must not outlive the program's
// message loop: the fades and GDI+. The program calls it once its loop has
// ended (never a window procedure); calling it again does nothing, and a
// later InitSkinModule starts again.
void ShutdownSkinModule();

}  // namespace skin::core
