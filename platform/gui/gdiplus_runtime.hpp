#pragma once
// GDI+ loaded at run time by name: the few flat-interface functions the
// picture decoder needs, found with GetProcAddress in "gdiplus.dll". GDI+ is
// started on first use and stays started for the life of the process (it is
// reference-counted, so the skin may start and stop its own token beside it).

#include <windows.h>
#include <objidl.h>

namespace gui::detail {

struct GpImage;
using GpStatus = int;
inline constexpr GpStatus kGpOk = 0;

struct GpRect {
  INT x, y, width, height;
};

struct GpBitmapData {
  UINT width;
  UINT height;
  INT stride;
  INT pixel_format;
  void* scan0;
  UINT_PTR reserved;
};

struct GpPropertyItem {
  ULONG id;
  ULONG length;
  WORD type;
  void* value;
};

inline constexpr INT kPixelFormat32bppPARGB = 0x000E200B;
inline constexpr UINT kImageLockModeRead = 1;
inline constexpr ULONG kPropertyTagFrameDelay = 0x5100;

struct GdiplusApi {
  GpStatus(WINAPI* CreateBitmapFromStream)(IStream*, GpImage**);
  GpStatus(WINAPI* DisposeImage)(GpImage*);
  GpStatus(WINAPI* GetImageWidth)(GpImage*, UINT*);
  GpStatus(WINAPI* GetImageHeight)(GpImage*, UINT*);
  GpStatus(WINAPI* ImageGetFrameDimensionsCount)(GpImage*, UINT*);
  GpStatus(WINAPI* ImageGetFrameDimensionsList)(GpImage*, GUID*, UINT);
  GpStatus(WINAPI* ImageGetFrameCount)(GpImage*, const GUID*, UINT*);
  GpStatus(WINAPI* ImageSelectActiveFrame)(GpImage*, const GUID*, UINT);
  GpStatus(WINAPI* GetPropertyItemSize)(GpImage*, ULONG, UINT*);
  GpStatus(WINAPI* GetPropertyItem)(GpImage*, ULONG, UINT, GpPropertyItem*);
  GpStatus(WINAPI* BitmapLockBits)(GpImage*, const GpRect*, UINT, INT, GpBitmapData*);
  GpStatus(WINAPI* BitmapUnlockBits)(GpImage*, GpBitmapData*);
};

// The started interface, or nullptr when GDI+ cannot be loaded or started.
const GdiplusApi* Gdiplus();

}  // namespace gui::detail
