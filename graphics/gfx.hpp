#pragma once
// The graphics object layer: one wrapper class per GDI+ object kind over the
// flat interface of flat_api.hpp.
//
// Ownership, once for every class. A wrapper owns the native object it holds
// and releases it exactly once: by its release operation (Delete, Dispose),
// when it is destroyed, when it is moved onto, or when SetNativeHandle gives
// it another object. Wrappers move and never copy, so two wrappers never
// share an object; a second one is made with Clone (GDI+ makes a new native
// object, or for some kinds answers the same pointer with one more
// reference, which the second wrapper then owns). Every operation that
// makes an object (create, load, clone, an object getter) gives it to its
// wrapper or target, which releases what it held before; font families and
// pictures included. The font collection alone owns nothing: GDI+ keeps the
// installed fonts. A wrapper that holds nothing is empty; its operations
// pass handle 0 and GDI+ refuses them (kInvalidParameter).
//
// Status. Every call stores GDI+'s status in GfxLastStatus. Actions return
// true exactly when GDI+ answered Ok; getters return the value (0 on
// failure); predicates return false on failure. Releasing an empty wrapper
// returns false and leaves GfxLastStatus as it was. An operation made of
// several calls succeeds only when the calls it needs did. Nothing raises or
// shows a message.
//
// Texts are GBK (code page 936, whatever the machine's code pages) and are
// converted to UTF-16 only on their way into GDI+; the operations ending in
// "W" take UTF-16 as it is. GUIDs travel as texts "{XXXXXXXX-XXXX-XXXX-
// XXXX-XXXXXXXXXXXX}" in upper-case hexadecimal.
//
// The operations nothing special is done in are generated from
// flat_functions.inc: each takes the arguments of its flat function after
// the wrapper's own handle, with wrappers where GDI+ wants objects. The
// operations below them in each class do more and are written out.
//
// Threads: GDI+ objects are used by the thread that holds their wrapper;
// GfxLastStatus is each thread's own. GfxColorMatrix is a plain global, so
// DrawImageAlpha is for the UI thread only.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "graphics/flat_api.hpp"

namespace graphics {

using flat::ARGB;
using GfxPointF = flat::GpPointF;
using GfxPoint = flat::GpPoint;
using GfxRectF = flat::GpRectF;
using GfxRect = flat::GpRect;
using GfxSizeF = flat::GpSizeF;
using GfxCharacterRange = flat::CharacterRange;
using Bytes = std::string;  // a byte set

inline constexpr flat::PixelFormat kPixelFormat32bppARGB = 2498570;
inline constexpr flat::PixelFormat kPixelFormat32bppPARGB = 925707;  // colours premultiplied by alpha
inline constexpr flat::UINT kImageLockModeRead = 1;
inline constexpr flat::GpUnit kUnitPixel = 2;
inline constexpr const char* kImageFormatPng = "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr const char* kImageFormatBmp = "{B96B3CAB-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr const char* kImageFormatJpeg = "{B96B3CAE-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr const char* kFrameDimensionTime = "{6AEDBD6D-3FB5-418A-83A6-7F45229DC872}";

// The 5 x 5 colour matrix that GfxGraphics::DrawImageAlpha fills.
extern flat::ColorMatrix GfxColorMatrix;

// Text and GUID conversions (code page 936 both ways).
std::u16string TextToWide(std::string_view text);
std::string WideToText(std::u16string_view wide);
std::string GuidToText(const flat::GUID& guid);
flat::GUID TextToGuid(std::string_view text);  // all zero when the text is no GUID

// Marks the wrapper classes, whose arguments reach GDI+ as their handles.
class GfxObjectBase {
 public:
  // Memory from GDI+'s own heap (nullptr without GDI+), for buffers that
  // GDI+ is to free or that must come from it.
  static void* Alloc(std::size_t size) {
    const flat::FlatApi* api = flat::ActiveFlatApi();
    return api && api->GdipAlloc ? api->GdipAlloc(size) : nullptr;
  }
  static void Free(void* memory) {
    const flat::FlatApi* api = flat::ActiveFlatApi();
    if (memory && api && api->GdipFree) api->GdipFree(memory);
  }
};

template <class NativeT, auto ReleaseSlot>
class GfxObject : public GfxObjectBase {
 public:
  using Native = NativeT;

  GfxObject() = default;
  GfxObject(const GfxObject&) = delete;
  GfxObject& operator=(const GfxObject&) = delete;
  GfxObject(GfxObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  GfxObject& operator=(GfxObject&& other) noexcept {
    if (this != &other) SetNativeHandle(std::exchange(other.handle_, nullptr));
    return *this;
  }
  ~GfxObject() { Drop(); }

  Native* GetNativeHandle() const { return handle_; }
  bool IsEmpty() const { return handle_ == nullptr; }
  // Takes over `handle`, a reference the caller owns; the one held before
  // is released, also when GDI+ gave the same pointer again.
  void SetNativeHandle(Native* handle) {
    Drop();
    handle_ = handle;
  }
  // Gives the object up without releasing it: the caller owns it now.
  Native* Detach() { return std::exchange(handle_, nullptr); }

 protected:
  // The class's release operation (Delete or Dispose).
  bool ReleaseObject() {
    if (!handle_) return false;
    return detail::Call(ReleaseSlot, std::exchange(handle_, nullptr)) == kOk;
  }
  Native* self_() const { return handle_; }

 private:
  // Released once, whatever GDI+ answers: the handle is gone either way.
  void Drop() {
    if (handle_) detail::Call(ReleaseSlot, std::exchange(handle_, nullptr));
  }
  Native* handle_ = nullptr;
};

// Calls a function that makes an object (written to its last parameter) and
// gives the object to `wrapper`, which releases what it held. True on Ok.
template <class W, class Fn, class... A>
bool CreateInto(W& wrapper, Fn flat::FlatApi::*slot, A&&... args) {
  std::remove_pointer_t<typename detail::LastParameter<Fn>::type> made = nullptr;
  if (detail::Call(slot, std::forward<A>(args)..., &made) != kOk) return false;
  wrapper.SetNativeHandle(made);
  return true;
}

// A new wrapper over GDI+'s copy (made with `Slot`) of what `source` holds.
template <auto Slot, class W>
W CloneOf(const W& source) {
  W copy;
  CreateInto(copy, Slot, source.GetNativeHandle());
  return copy;
}

// The generated members (kinds as in flat_functions.inc).
#define GFX_MEMBER_F(member, name)                                                    \
  template <class... A>                                                               \
  bool member(A&&... a) {                                                             \
    return detail::Call(&flat::FlatApi::name, self_(), std::forward<A>(a)...) == kOk; \
  }
#define GFX_MEMBER_G(member, name)                                                                 \
  template <class... A>                                                                            \
  auto member(A&&... a) {                                                                          \
    detail::OutValue<&flat::FlatApi::name> out{};                                                  \
    if (detail::Call(&flat::FlatApi::name, self_(), std::forward<A>(a)..., &out) != kOk) out = {}; \
    return out;                                                                                    \
  }
#define GFX_MEMBER_P(member, name)                                                                      \
  template <class... A>                                                                                 \
  bool member(A&&... a) {                                                                               \
    flat::BOOL out = 0;                                                                                 \
    return detail::Call(&flat::FlatApi::name, self_(), std::forward<A>(a)..., &out) == kOk && out != 0; \
  }
#define GFX_MEMBER_O(member, name)                                                   \
  template <class T, class... A>                                                     \
  bool member(T& target, A&&... a) {                                                 \
    return CreateInto(target, &flat::FlatApi::name, self_(), std::forward<A>(a)...); \
  }
#define GFX_MEMBER_C(member, name)                                         \
  template <class... A>                                                    \
  bool member(A&&... a) {                                                  \
    return CreateInto(*this, &flat::FlatApi::name, std::forward<A>(a)...); \
  }
#define GFX_MEMBER_S(member, name)                                           \
  template <class... A>                                                      \
  bool member(A&&... a) {                                                    \
    return detail::Call(&flat::FlatApi::name, std::forward<A>(a)...) == kOk; \
  }
#define GFX_MEMBER_H(member, name)
#define GFX_MEMBERS(kind, member, name, params) GFX_MEMBER_##kind(member, name)

// The about-a-point transforms of the classes that have a transform:
// ScaleAt and RotateAt about `centre`, each step in `order` (0 prepend,
// 1 append) with the class's own translate, scale and rotate functions.
namespace detail {
// True only when all three steps were done; GfxLastStatus then says Ok,
// else it keeps the first step's failure (a half-done transform is no
// success).
template <auto Translate, auto Transform, class H, class... A>
bool TransformAbout(H* handle, GfxPointF centre, flat::GpMatrixOrder order, A... transform) {
  const float dx = order == 1 ? -centre.x : centre.x;
  const float dy = order == 1 ? -centre.y : centre.y;
  flat::GpStatus status = Call(Translate, handle, dx, dy, order);
  if (status == kOk) status = Call(Transform, handle, transform..., order);
  if (status == kOk) status = Call(Translate, handle, -dx, -dy, order);
  return status == kOk;
}
}  // namespace detail
#define GFX_ABOUT_A_POINT(translate, scale, rotate)                                                                  \
  bool ScaleAt(float sx, float sy, GfxPointF centre, flat::GpMatrixOrder order = 0) {                                \
    return detail::TransformAbout<&flat::FlatApi::translate, &flat::FlatApi::scale>(self_(), centre, order, sx, sy); \
  }                                                                                                                  \
  bool RotateAt(float angle, GfxPointF centre, flat::GpMatrixOrder order = 0) {                                      \
    return detail::TransformAbout<&flat::FlatApi::translate, &flat::FlatApi::rotate>(self_(), centre, order, angle); \
  }

// A byte set on movable global memory with a COM stream over it, so that
// GDI+ can read a picture from bytes and write one into bytes. The memory
// lives as long as any reference to the stream: GDI+ keeps one while it
// decodes a picture lazily, so the picture's bytes outlive this object if
// they must. Windows only; elsewhere every operation finds no stream.
class GfxMemoryStream {
 public:
  GfxMemoryStream() = default;
  GfxMemoryStream(const GfxMemoryStream&) = delete;
  GfxMemoryStream& operator=(const GfxMemoryStream&) = delete;
  GfxMemoryStream(GfxMemoryStream&& other) noexcept
      : global_(std::exchange(other.global_, nullptr)), stream_(std::exchange(other.stream_, nullptr)) {}
  GfxMemoryStream& operator=(GfxMemoryStream&& other) noexcept;
  ~GfxMemoryStream() { Release(); }

  // A new stream over a copy of the first `size` bytes (all when not given;
  // never more than there are). Returns the stream, or nullptr.
  IStream* Open(std::string_view bytes, std::optional<std::size_t> size = std::nullopt);
  void Release();
  std::size_t GetSize() const;
  IStream* GetStream() const { return stream_; }
  void* GetGlobal() const { return global_; }
  // Takes the caller's reference to `stream` over; true when it is a stream
  // on global memory.
  bool Attach(IStream* stream);
  Bytes GetBytes() const;

 private:
  void* global_ = nullptr;
  IStream* stream_ = nullptr;
};

class GfxMatrix : public GfxObject<flat::GpMatrix, &flat::FlatApi::GdipDeleteMatrix> {
 public:
#define GFX_MATRIX GFX_MEMBERS
#include "graphics/flat_functions.inc"
  bool Delete() { return ReleaseObject(); }
  GfxMatrix Clone() const { return CloneOf<&flat::FlatApi::GdipCloneMatrix>(*this); }
  // m11, m12, m21, m22, dx, dy.
  bool GetElements(std::vector<float>& elements);
  float GetOffsetX();
  float GetOffsetY();
  bool Reset() { return GdipSetMatrixElements(1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f); }
  GFX_ABOUT_A_POINT(GdipTranslateMatrix, GdipScaleMatrix, GdipRotateMatrix)
};

class GfxRegion : public GfxObject<flat::GpRegion, &flat::FlatApi::GdipDeleteRegion> {
 public:
#define GFX_REGION GFX_MEMBERS
#include "graphics/flat_functions.inc"
  bool Delete() { return ReleaseObject(); }
  GfxRegion Clone() const { return CloneOf<&flat::FlatApi::GdipCloneRegion>(*this); }
  int GetScans(const GfxMatrix& matrix, std::vector<GfxRectF>& scans);
  int GetScansI(const GfxMatrix& matrix, std::vector<GfxRect>& scans);
};

class GfxFontCollection;
class GfxFontFamily;
class GfxStringFormat;
class GfxPen;

struct GfxPathData {
  int count = 0;
  std::vector<GfxPointF> points;
  Bytes types;  // one GDI+ point-type byte per point
};

class GfxGraphicsPath : public GfxObject<flat::GpPath, &flat::FlatApi::GdipDeletePath> {
 public:
#define GFX_PATH GFX_MEMBERS
#include "graphics/flat_functions.inc"
  bool Delete() { return ReleaseObject(); }
  GfxGraphicsPath Clone() const { return CloneOf<&flat::FlatApi::GdipClonePath>(*this); }
  bool Create(flat::GpFillMode fill_mode = 0);
  // A rectangle with corners rounded by `rounding` percent (1 to 100) of its
  // width and height.
  bool AddRoundRectangle(float x, float y, float width, float height, int rounding);
  bool AddString(std::string_view text, const GfxFontFamily& family, int em_size, const GfxRectF& layout, int style = 0,
                 const GfxStringFormat* format = nullptr);
  bool AddStringW(std::u16string_view text, const GfxFontFamily& family, int em_size, const GfxRectF& layout,
                  int style = 0, const GfxStringFormat* format = nullptr);
  bool AddStringI(std::string_view text, const GfxFontFamily& family, int em_size, const GfxRect& layout, int style = 0,
                  const GfxStringFormat* format = nullptr);
  bool AddStringIW(std::u16string_view text, const GfxFontFamily& family, int em_size, const GfxRect& layout,
                   int style = 0, const GfxStringFormat* format = nullptr);
  bool GetPathData(GfxPathData& data);
  bool GetPathTypes(Bytes& types, std::optional<int> count = std::nullopt);
  bool GetPathPoints(std::vector<GfxPointF>& points, std::optional<int> count = std::nullopt);
  bool GetPathPointsI(std::vector<GfxPoint>& points, std::optional<int> count = std::nullopt);
  // The bounds of the path, transformed by `matrix` and widened by `pen`
  // where they are given and hold objects.
  GfxRectF GdipGetPathWorldBounds(const GfxMatrix* matrix = nullptr, const GfxPen* pen = nullptr);
};

// Not owned: GDI+'s collection of the installed fonts is never released.
// Empty, it stands for the installed fonts.
class GfxFontCollection : public GfxObjectBase {
 public:
  flat::GpFontCollection* GetNativeHandle() const { return handle_; }
  void SetNativeHandle(flat::GpFontCollection* handle) { handle_ = handle; }
#define GFX_FONT_COLLECTION GFX_MEMBERS
#include "graphics/flat_functions.inc"
  // Up to `count` families of the collection into `families` (replaced by
  // `count` wrappers); returns how many GDI+ found.
  int GetFamilies(int count, std::vector<GfxFontFamily>& families);

 private:
  flat::GpFontCollection* self_();
  flat::GpFontCollection* handle_ = nullptr;
};

class GfxFontFamily : public GfxObject<flat::GpFontFamily, &flat::FlatApi::GdipDeleteFontFamily> {
 public:
#define GFX_FONT_FAMILY GFX_MEMBERS
#include "graphics/flat_functions.inc"
  bool Delete() { return ReleaseObject(); }
  GfxFontFamily Clone() const { return CloneOf<&flat::FlatApi::GdipCloneFontFamily>(*this); }
  // The family of that name in `collection` (the installed fonts when none).
  bool Create(std::string_view name, const GfxFontCollection* collection = nullptr);
  bool CreateW(std::u16string_view name, const GfxFontCollection* collection = nullptr);
  std::string GetFamilyName();
  std::u16string GetFamilyNameW();
};

class GfxFont : public GfxObject<flat::GpFont, &flat::FlatApi::GdipDeleteFont> {
 public:
#define GFX_FONT GFX_MEMBERS
#include "graphics/flat_functions.inc"
  bool Delete() { return ReleaseObject(); }
  GfxFont Clone() const { return CloneOf<&flat::FlatApi::GdipCloneFont>(*this); }
  bool CreateFromFamily(const GfxFontFamily& family, float em_size, int style = 0, flat::GpUnit unit = 0);
  // The installed face of that name; style and unit 0 are regular and world.
  bool Create(std::string_view family_name, float em_size, int style = 0, flat::GpUnit unit = 0);
  bool CreateW(std::u16string_view family_name, float em_size, int style = 0, flat::GpUnit unit = 0);
  // The system's default GUI font on the screen (Windows only).
  bool CreateDefault();
  // The font `hfont` (when given and readable) or the one selected in `hdc`.
  bool CreateFromHdc(flat::HDC hdc, void* hfont = nullptr);
  bool CreateFromLogfontA(flat::HDC hdc, const void* logfont);
  bool CreateFromLogfontW(flat::HDC hdc, const void* logfont);
};

class GfxStringFormat : public GfxObject<flat::GpStringFormat, &flat::FlatApi::GdipDeleteStringFormat> {
 public:
#define GFX_STRING_FORMAT GFX_MEMBERS
#include "graphics/flat_functions.inc"
  bool Delete() { return ReleaseObject(); }
  GfxStringFormat Clone() const { return CloneOf<&flat::FlatApi::GdipCloneStringFormat>(*this); }
  bool Create(int format_flags = 0, flat::LANGID language = 0);
  // GDI+'s generic formats, as formats of this wrapper's own.
  bool GenericTypographic();
  bool GdipStringFormatGetGenericDefault();
  // The tab stops; returns their count.
  int GetTabStops(float& first_offset, std::vector<float>& stops);
};

struct GfxEncoderParameter {
  std::string category;  // GUID text
  std::uint32_t number_of_values = 0;
  std::uint32_t value_type = 0;
  Bytes value;
};
struct GfxEncoderParameters {
  std::vector<GfxEncoderParameter> parameters;
};
struct GfxCodecInfo {
  std::string class_id, format_id;  // GUID texts
  std::string codec_name, dll_name, format_description, filename_extension, mime_type;
  std::uint32_t flags = 0, version = 0, signature_count = 0, signature_size = 0;
  Bytes signature_pattern, signature_mask;
};
struct GfxPropertyItem {
  std::uint32_t id = 0;
  std::uint32_t length = 0;
  std::uint32_t type = 0;
  Bytes value;
};
struct GfxPalette {
  std::uint32_t flags = 0;
  std::uint32_t count = 0;
  std::vector<ARGB> entries;
};

// The installed image encoders; returns their count (0 and `codecs`
// untouched on failure).
int ListImageEncoders(std::vector<GfxCodecInfo>& codecs);
// The class id of the encoder whose format id is exactly `format`, or "".
std::string FindEncoderClassId(std::string_view format);

class GfxImage : public GfxObject<flat::GpImage, &flat::FlatApi::GdipDisposeImage> {
 public:
  GfxImage() = default;
  GfxImage(GfxImage&&) noexcept = default;
  GfxImage& operator=(GfxImage&&) noexcept = default;
  ~GfxImage() { Dispose(); }  // the image before the stream it reads from

#define GFX_IMAGE GFX_MEMBERS
#include "graphics/flat_functions.inc"
  // Takes over `image`; the picture held before goes with its stream.
  void SetNativeHandle(flat::GpImage* image) {
    Dispose();
    GfxObject::SetNativeHandle(image);
  }
  bool Dispose();
  bool LoadFromFile(std::string_view file, bool use_icm = false);
  bool LoadFromFileW(std::u16string_view file, bool use_icm = false);
  // The picture in `bytes`, read through a stream this image keeps.
  bool LoadFromBytes(std::string_view bytes, bool use_icm = false);
  bool Clone(GfxImage& target) const;
  // Without a format: the picture's own (SaveToFile, SaveToBytes) or BMP
  // (SaveToFileW).
  bool SaveToFile(std::string_view file, std::optional<std::string_view> format = std::nullopt,
                  const GfxEncoderParameters* parameters = nullptr);
  bool SaveToFileW(std::u16string_view file, std::optional<std::string_view> format = std::nullopt,
                   const GfxEncoderParameters* parameters = nullptr);
  // The encoded picture; empty when no encoder has the format.
  Bytes SaveToBytes(std::optional<std::string_view> format = std::nullopt,
                    const GfxEncoderParameters* parameters = nullptr);
  bool SaveAdd(const GfxEncoderParameters& parameters);
  bool SaveAddImage(GfxImage& other, const GfxEncoderParameters& parameters);
  bool GetEncoderParameters(std::string_view format, GfxEncoderParameters& parameters);
  std::string GetRawFormat();
  flat::UINT GetFrameCount(std::string_view dimension);
  bool GetFrameDimensions(std::vector<std::string>& dimensions);
  bool SelectActiveFrame(std::string_view dimension, flat::UINT index);
  // Frame delays in hundredths of a second, as GDI+ keeps them.
  bool GetFrameDelays(std::vector<std::int32_t>& delays);
  bool GetPropertyItem(std::uint32_t id, GfxPropertyItem& item);
  bool SetPropertyItem(const GfxPropertyItem& item);
  int GetPropertyIds(std::vector<std::uint32_t>& ids);
  bool GetPalette(GfxPalette& palette);
  bool SetPalette(GfxPalette& palette);

 protected:
  // As an image, or as a bitmap (which GDI+ decodes at once).
  bool LoadFile(std::u16string_view file, bool use_icm, bool as_bitmap);
  bool LoadFromStream(std::string_view bytes, bool use_icm, bool as_bitmap);
  GfxMemoryStream stream_;
};

class GfxBitmap : public GfxImage {
 public:
#define GFX_BITMAP GFX_MEMBERS
#include "graphics/flat_functions.inc"
  bool FromFile(std::string_view file, bool use_icm = false);
  bool FromFileW(std::u16string_view file, bool use_icm = false);
  bool FromBytes(std::string_view bytes, bool use_icm = false);
  bool Create(int width, int height, flat::PixelFormat format = kPixelFormat32bppARGB);
  bool FromHBitmap(flat::HBITMAP bitmap, flat::HPALETTE palette = nullptr);
  // A new HBITMAP the caller owns, or nullptr.
  flat::HBITMAP GetHBitmap(ARGB background = 0);
  bool CloneArea(const GfxRectF& area, flat::PixelFormat format, GfxBitmap& target);
  GfxBitmap Clone() const {
    GfxBitmap copy;
    GfxImage::Clone(copy);
    return copy;
  }
  // The picture turned by `angle` degrees about its centre into a new
  // bitmap of the turned size (or `size`), on `background` where given.
  bool Rotate(float angle, GfxBitmap& target, std::optional<ARGB> background = std::nullopt,
              std::optional<flat::InterpolationMode> interpolation = std::nullopt,
              std::optional<GfxSizeF> size = std::nullopt);
  static GfxSizeF GetRotatedSize(float width, float height, int angle);

 private:
  flat::GpBitmap* self_() const { return static_cast<flat::GpBitmap*>(GetNativeHandle()); }
};

class GfxBrush : public GfxObject<flat::GpBrush, &flat::FlatApi::GdipDeleteBrush> {
 public:
#define GFX_BRUSH GFX_MEMBERS
#include "graphics/flat_functions.inc"
  bool Delete() { return ReleaseObject(); }
};

// The brush kinds: the same object as a GpBrush and as its own kind.
template <class Kind>
class GfxBrushOf : public GfxBrush {
 protected:
  Kind* self_() const { return static_cast<Kind*>(GetNativeHandle()); }
};

class GfxSolidBrush : public GfxBrushOf<flat::GpSolidFill> {
 public:
#define GFX_SOLID_BRUSH GFX_MEMBERS
#include "graphics/flat_functions.inc"
  GfxSolidBrush Clone() const { return CloneOf<&flat::FlatApi::GdipCloneBrush>(*this); }
};

class GfxLinearGradientBrush : public GfxBrushOf<flat::GpLineGradient> {
 public:
#define GFX_LINE_BRUSH GFX_MEMBERS
#include "graphics/flat_functions.inc"
  GfxLinearGradientBrush Clone() const { return CloneOf<&flat::FlatApi::GdipCloneBrush>(*this); }
  // From `start` in `start_color` to `end` in `end_color`, tiled.
  bool Create(GfxPointF start, GfxPointF end, ARGB start_color, ARGB end_color);
  int GetBlend(std::vector<float>& factors, std::vector<float>& positions);
  int GetPresetBlend(std::vector<ARGB>& colors, std::vector<float>& positions);
  GFX_ABOUT_A_POINT(GdipTranslateLineTransform, GdipScaleLineTransform, GdipRotateLineTransform)
};

class GfxPathGradientBrush : public GfxBrushOf<flat::GpPathGradient> {
 public:
#define GFX_PATH_GRADIENT GFX_MEMBERS
#include "graphics/flat_functions.inc"
  GfxPathGradientBrush Clone() const { return CloneOf<&flat::FlatApi::GdipCloneBrush>(*this); }
  // The first `count` colours (all when not given) round the outline.
  bool SetSurroundColors(std::span<const ARGB> colors, std::optional<int> count = std::nullopt);
  bool SetCenterPoint(GfxPointF centre);
  int GetBlend(std::vector<float>& factors, std::vector<float>& positions);
  int GetPresetBlend(std::vector<ARGB>& colors, std::vector<float>& positions);
  GFX_ABOUT_A_POINT(GdipTranslatePathGradientTransform, GdipScalePathGradientTransform, GdipRotatePathGradientTransform)
};

class GfxTextureBrush : public GfxBrushOf<flat::GpTexture> {
 public:
#define GFX_TEXTURE_BRUSH GFX_MEMBERS
#include "graphics/flat_functions.inc"
  GfxTextureBrush Clone() const { return CloneOf<&flat::FlatApi::GdipCloneBrush>(*this); }
  bool Create(const GfxImage& image, flat::GpWrapMode wrap_mode = 0);
  GFX_ABOUT_A_POINT(GdipTranslateTextureTransform, GdipScaleTextureTransform, GdipRotateTextureTransform)
};

class GfxPen : public GfxObject<flat::GpPen, &flat::FlatApi::GdipDeletePen> {
 public:
#define GFX_PEN GFX_MEMBERS
#include "graphics/flat_functions.inc"
  bool Delete() { return ReleaseObject(); }
  GfxPen Clone() const { return CloneOf<&flat::FlatApi::GdipClonePen>(*this); }
  bool Create(ARGB color, float width, flat::GpUnit unit = 0);
  bool CreateFromBrush(const GfxBrush& brush, float width, flat::GpUnit unit = 0);
  int GetDashArray(std::vector<float>& dashes);
  int GetCompoundArray(std::vector<float>& compounds);
  GFX_ABOUT_A_POINT(GdipTranslatePenTransform, GdipScalePenTransform, GdipRotatePenTransform)
};

// The image attributes that DrawImageAlpha draws with.
using GfxImageAttributes = GfxObject<flat::GpImageAttributes, &flat::FlatApi::GdipDisposeImageAttributes>;

class GfxGraphics : public GfxObject<flat::GpGraphics, &flat::FlatApi::GdipDeleteGraphics> {
 public:
#define GFX_GRAPHICS GFX_MEMBERS
#include "graphics/flat_functions.inc"
  bool Delete();
  GFX_ABOUT_A_POINT(GdipTranslateWorldTransform, GdipScaleWorldTransform, GdipRotateWorldTransform)
  bool FromHwnd(flat::HWND window, bool use_icm = false);
  bool FromHdc(flat::HDC dc, std::optional<flat::HANDLE> device = std::nullopt);
  bool FromImage(const GfxImage& image);
  bool SetClipPath(const GfxGraphicsPath& path, flat::CombineMode mode = 0);
  bool SetClipRect(float x, float y, float width, float height, flat::CombineMode mode = 0);
  bool FillRectangleRect(const GfxBrush& brush, const GfxRectF& rect);
  // An empty format wrapper means GDI+'s default format.
  bool DrawString(std::string_view text, const GfxFont& font, const GfxBrush& brush, const GfxRectF& layout,
                  const GfxStringFormat* format = nullptr);
  bool DrawStringW(std::u16string_view text, const GfxFont& font, const GfxBrush& brush, const GfxRectF& layout,
                   const GfxStringFormat* format = nullptr);
  bool MeasureString(std::string_view text, const GfxFont& font, const GfxRectF& layout, const GfxStringFormat* format,
                     GfxRectF& bounds);
  bool MeasureStringW(std::u16string_view text, const GfxFont& font, const GfxRectF& layout,
                      const GfxStringFormat* format, GfxRectF& bounds);
  // The `count` character ranges that `format` carries, measured into
  // `regions` (replaced by `count` region wrappers on success).
  bool MeasureCharacterRanges(std::string_view text, const GfxFont& font, const GfxRectF& layout,
                              const GfxStringFormat& format, int count, std::vector<GfxRegion>& regions);
  bool MeasureCharacterRangesW(std::u16string_view text, const GfxFont& font, const GfxRectF& layout,
                               const GfxStringFormat& format, int count, std::vector<GfxRegion>& regions);
  bool DrawDriverString(std::string_view text, const GfxFont& font, const GfxBrush& brush,
                        std::span<const GfxPointF> positions, int flags = 1, const GfxMatrix* matrix = nullptr);
  bool DrawDriverStringW(std::u16string_view text, const GfxFont& font, const GfxBrush& brush,
                         std::span<const GfxPointF> positions, int flags = 1, const GfxMatrix* matrix = nullptr);
  // At (x, y) in the picture's own size.
  bool DrawImage(const GfxImage& image, float x, float y);
  // The whole picture into the rectangle.
  bool DrawImageRect(GfxImage& image, float x, float y, float width, float height, flat::GpUnit unit = kUnitPixel);
  // Into the parallelogram of its upper-left, upper-right and lower-left corners.
  bool DrawImagePoints(const GfxImage& image, float x0, float y0, float x1, float y1, float x2, float y2);
  bool DrawImagePointsI(const GfxImage& image, int x0, int y0, int x1, int y1, int x2, int y2);
  bool DrawImagePointsRect(const GfxImage& image, float x0, float y0, float x1, float y1, float x2, float y2, float sx,
                           float sy, float sw, float sh, flat::GpUnit unit = kUnitPixel,
                           const GfxImageAttributes* attributes = nullptr);
  bool DrawImagePointsRectI(const GfxImage& image, int x0, int y0, int x1, int y1, int x2, int y2, int sx, int sy,
                            int sw, int sh, flat::GpUnit unit = kUnitPixel,
                            const GfxImageAttributes* attributes = nullptr);
  bool GdipDrawImageRectRect(const GfxImage& image, float dx, float dy, float dw, float dh, float sx, float sy,
                             float sw, float sh, flat::GpUnit unit = kUnitPixel,
                             const GfxImageAttributes* attributes = nullptr);
  // The source rectangle into the destination with its alpha scaled by
  // `alpha` (through GfxColorMatrix and image attributes of this graphics).
  bool DrawImageAlpha(const GfxImage& image, float dx, float dy, float dw, float dh, float sx, float sy, float sw,
                      float sh, float alpha = 1.0f);

 private:
  GfxImageAttributes attributes_;
};

#undef GFX_MEMBER_F
#undef GFX_MEMBER_G
#undef GFX_MEMBER_P
#undef GFX_MEMBER_O
#undef GFX_MEMBER_C
#undef GFX_MEMBER_S
#undef GFX_MEMBER_H
#undef GFX_MEMBERS
#undef GFX_ABOUT_A_POINT

}  // namespace graphics
