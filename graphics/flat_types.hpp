#pragma once
// The types of the GDI+ flat interface, as the 64-bit library lays them out.
//
// Everything here is plain C++ so that the graphics layer, its function
// table and a fake behind that table build and run on any platform. The
// names are GDI+'s own, inside graphics::flat, so that the table of flat
// functions reads like GDI+'s declarations. Native objects are opaque: the
// layer only ever holds pointers to them. The records that GDI+ reads or
// fills are the real structures (pointer-sized fields included), checked
// with sizeof below; nothing is laid out by hand as bytes.

#include <cstddef>
#include <cstdint>

struct IStream;  // the COM stream interface of <objidl.h>

namespace graphics::flat {

static_assert(sizeof(void*) == 8, "the graphics layer is built for 64-bit Windows");

using REAL = float;
using INT = std::int32_t;
using UINT = std::uint32_t;
using UINT16 = std::uint16_t;
using BOOL = std::int32_t;
using BYTE = std::uint8_t;
using WCHAR = char16_t;
using ARGB = std::uint32_t;
using LANGID = std::uint16_t;
using PROPID = std::uint32_t;
using GpStatus = std::int32_t;

// Enumerations are C enums (32-bit) in GDI+; the values pass through.
using GpUnit = INT;
using GpMatrixOrder = INT;
using GpFillMode = INT;
using GpWrapMode = INT;
using GpBrushType = INT;
using GpLineCap = INT;
using GpDashCap = INT;
using GpLineJoin = INT;
using GpPenAlignment = INT;
using GpPenType = INT;
using GpDashStyle = INT;
using GpCoordinateSpace = INT;
using GpFlushIntention = INT;
using CompositingMode = INT;
using CompositingQuality = INT;
using SmoothingMode = INT;
using TextRenderingHint = INT;
using InterpolationMode = INT;
using PixelOffsetMode = INT;
using CombineMode = INT;
using StringAlignment = INT;
using StringTrimming = INT;
using StringDigitSubstitute = INT;
using LinearGradientMode = INT;
using RotateFlipType = INT;
using ImageType = INT;
using WarpMode = INT;
using ColorAdjustType = INT;
using ColorMatrixFlags = INT;
using PixelFormat = INT;
using GraphicsState = UINT;
using GraphicsContainer = UINT;

// Win32 handles and records that the flat interface only passes along.
using HDC = void*;
using HWND = void*;
using HBITMAP = void*;
using HICON = void*;
using HPALETTE = void*;
using HRGN = void*;
using HANDLE = void*;
using HINSTANCE = void*;
using LOGFONTA = void;
using LOGFONTW = void;
using BITMAPINFO = void;
using DrawImageAbort = BOOL (*)(void*);
using GetThumbnailImageAbort = BOOL (*)(void*);

// Native objects. The brush and image kinds derive as they do in GDI+, so
// a bitmap goes wherever an image is asked for and a solid fill wherever a
// brush is.
struct GpGraphics {};
struct GpImage {};
struct GpBitmap : GpImage {};
struct GpCachedBitmap {};
struct GpImageAttributes {};
struct GpBrush {};
struct GpSolidFill : GpBrush {};
struct GpLineGradient : GpBrush {};
struct GpPathGradient : GpBrush {};
struct GpTexture : GpBrush {};
struct GpPen {};
struct GpFont {};
struct GpFontFamily {};
struct GpFontCollection {};
struct GpStringFormat {};
struct GpPath {};
struct GpRegion {};
struct GpMatrix {};

struct GUID {
  std::uint32_t data1;
  std::uint16_t data2;
  std::uint16_t data3;
  std::uint8_t data4[8];
};
using CLSID = GUID;

struct GpPointF {
  REAL x, y;
};
struct GpPoint {
  INT x, y;
};
struct GpRectF {
  REAL x, y, width, height;
};
struct GpRect {
  INT x, y, width, height;
};
struct GpSizeF {
  REAL width, height;
};
struct CharacterRange {
  INT first, length;
};

struct GpPathData {
  INT count;
  GpPointF* points;
  BYTE* types;
};

struct BitmapData {
  UINT width;
  UINT height;
  INT stride;
  PixelFormat pixel_format;
  void* scan0;
  std::uintptr_t reserved;
};

struct PropertyItem {
  PROPID id;
  std::uint32_t length;  // bytes of value
  std::uint16_t type;
  void* value;
};

struct EncoderParameter {
  GUID guid;
  std::uint32_t number_of_values;
  std::uint32_t type;
  void* value;
};

struct EncoderParameters {
  UINT count;
  EncoderParameter parameter[1];  // count of them, GDI+'s variable-length record
};

struct ImageCodecInfo {
  CLSID clsid;
  GUID format_id;
  const WCHAR* codec_name;
  const WCHAR* dll_name;
  const WCHAR* format_description;
  const WCHAR* filename_extension;
  const WCHAR* mime_type;
  std::uint32_t flags;
  std::uint32_t version;
  std::uint32_t sig_count;
  std::uint32_t sig_size;
  const BYTE* sig_pattern;
  const BYTE* sig_mask;
};

struct ColorPalette {
  UINT flags;
  UINT count;
  ARGB entries[1];  // count of them
};

struct ColorMatrix {
  REAL m[5][5];
};

struct GdiplusStartupInput {
  UINT version;
  void* debug_event_callback;
  BOOL suppress_background_thread;
  BOOL suppress_external_codecs;
};

// The x64 sizes and offsets, as the 64-bit GDI+ reads and writes them.
static_assert(sizeof(GUID) == 16);
static_assert(sizeof(GpPathData) == 24 && offsetof(GpPathData, points) == 8);
static_assert(sizeof(BitmapData) == 32 && offsetof(BitmapData, scan0) == 16);
static_assert(sizeof(PropertyItem) == 24 && offsetof(PropertyItem, value) == 16);
static_assert(sizeof(EncoderParameter) == 32 && offsetof(EncoderParameter, value) == 24);
static_assert(sizeof(EncoderParameters) == 40 && offsetof(EncoderParameters, parameter) == 8);
static_assert(sizeof(ImageCodecInfo) == 104 && offsetof(ImageCodecInfo, sig_pattern) == 88);
static_assert(sizeof(ColorPalette) == 12);
static_assert(sizeof(ColorMatrix) == 100);
static_assert(sizeof(GdiplusStartupInput) == 24);

}  // namespace graphics::flat
