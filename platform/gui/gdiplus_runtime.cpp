/*
 * Resolves a fixed set of GDI+ functions by name and starts the library once, on the first call to
 * Gdiplus(). That call runs StartGdiplus(), which loads the module, fills a static function table
 * through Load() and hands out its address only after startup succeeds. Later calls return the
 * same cached pointer.
 */
#include "platform/gui/gdiplus_runtime.hpp"

#include <mutex>

namespace gui::detail {

namespace {

// Passed by address straight to GdiplusStartup, so field order, types and sizes must match the
// layout GDI+ expects.
struct StartupInput {
  UINT32 version;
  void* debug_event_callback;
  BOOL suppress_background_thread;
  BOOL suppress_external_codecs;
};

using StartupFn = GpStatus(WINAPI*)(ULONG_PTR*, const StartupInput*, void*);

template <typename Fn>
bool Load(HMODULE module, const char* name, Fn& out) {
  out = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  return out != nullptr;
}

const GdiplusApi* StartGdiplus() {
  // The module stays loaded for the life of the process: pictures may be
  // decoded at any time, and GDI+ must not be unloaded behind the skin.
  HMODULE module = LoadLibraryW(L"gdiplus.dll");
  if (!module) return nullptr;
  static GdiplusApi api{};
  StartupFn startup = nullptr;
  // The chain stops at the first missing export, leaving later entries null; the check below keeps
  // such a partly filled table from reaching callers.
  bool ok = Load(module, "GdiplusStartup", startup) &&
            Load(module, "GdipCreateBitmapFromStream", api.CreateBitmapFromStream) &&
            Load(module, "GdipDisposeImage", api.DisposeImage) &&
            Load(module, "GdipGetImageWidth", api.GetImageWidth) &&
            Load(module, "GdipGetImageHeight", api.GetImageHeight) &&
            Load(module, "GdipImageGetFrameDimensionsCount", api.ImageGetFrameDimensionsCount) &&
            Load(module, "GdipImageGetFrameDimensionsList", api.ImageGetFrameDimensionsList) &&
            Load(module, "GdipImageGetFrameCount", api.ImageGetFrameCount) &&
            Load(module, "GdipImageSelectActiveFrame", api.ImageSelectActiveFrame) &&
            Load(module, "GdipGetPropertyItemSize", api.GetPropertyItemSize) &&
            Load(module, "GdipGetPropertyItem", api.GetPropertyItem) &&
            Load(module, "GdipBitmapLockBits", api.BitmapLockBits) &&
            Load(module, "GdipBitmapUnlockBits", api.BitmapUnlockBits);
  if (!ok) return nullptr;
  StartupInput input{1, nullptr, FALSE, FALSE};
  ULONG_PTR token = 0;
  // The output argument may be null only because suppress_background_thread is FALSE.
  if (startup(&token, &input, nullptr) != kGpOk) return nullptr;
  return &api;
}

}  // namespace

const GdiplusApi* Gdiplus() {
  static std::once_flag once;
  static const GdiplusApi* api = nullptr;
  // Concurrent first callers wait here until the attempt ends. A failure is kept too: api stays
  // nullptr and loading is not retried.
  std::call_once(once, [] { api = StartGdiplus(); });
  return api;
}

}  // namespace gui::detail
