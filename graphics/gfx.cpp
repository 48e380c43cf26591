// The operations of the graphics layer that do more than forward.
#include "graphics/gfx.hpp"

#include <cmath>
#include <cstring>

namespace graphics {

// Zero-filled at start. DrawImageAlpha writes the diagonal before it hands the matrix to GDI+, and
// relies on the other entries as they stand, so a value written elsewhere would tint what it
// draws. There is one matrix for all graphics objects, and it holds the last alpha used.
flat::ColorMatrix GfxColorMatrix{};

namespace {

using flat::FlatApi;

// GDI+ takes string lengths as a signed int. The count is in UTF-16 units, so a character outside
// the basic plane counts as two.
int Length(std::u16string_view text) { return static_cast<int>(text.size()); }

// A buffer for a record of `size` bytes that GDI+ fills, aligned for the
// pointers inside it.
class RecordBuffer {
 public:
  // Rounds up to whole 8-byte words and adds one spare: 20 bytes give 27 / 8 = 3, plus 1, so 4
  // words or 32 bytes. Size 0 still yields one word, so there is always storage behind As(). The
  // words start at zero, so fields GDI+ leaves alone read as zero.
  explicit RecordBuffer(std::size_t size) : words_((size + 7) / 8 + 1, 0) {}
  template <class T>
  T* As() {
    // The pointer belongs to the buffer and dies with it, so callers copy out what they want to
    // keep before the buffer leaves scope.
    return reinterpret_cast<T*>(words_.data());
  }
  const char* Bytes() const { return reinterpret_cast<const char*>(words_.data()); }

 private:
  std::vector<std::uint64_t> words_;
};

// GDI+ reads a null matrix as no transformation, so an optional argument can be passed on without
// building an identity matrix.
const flat::GpMatrix* MatrixOrNone(const GfxMatrix* matrix) { return matrix ? matrix->GetNativeHandle() : nullptr; }

}  // namespace

// ---- matrices and regions -------------------------------------------------------

bool GfxMatrix::GetElements(std::vector<float>& elements) {
  // GDI+ writes exactly six floats: m11, m12, m21, m22, dx, dy. The vector must have that size
  // before its address is handed over, and after a failure the caller finds six zeros in it.
  elements.assign(6, 0.0f);
  return detail::Call(&FlatApi::GdipGetMatrixElements, self_(), elements.data()) == kOk;
}

float GfxMatrix::GetOffsetX() {
  std::vector<float> elements;
  // Index 4 is dx, the horizontal translation. A failed read gives 0, which looks like a matrix
  // without an offset; GfxLastStatus tells the two apart.
  return GetElements(elements) ? elements[4] : 0.0f;
}

float GfxMatrix::GetOffsetY() {
  std::vector<float> elements;
  return GetElements(elements) ? elements[5] : 0.0f;
}

namespace {
// Shared by the float and the integer version, which differ only in the rectangle type and the
// GDI+ function in `slot`. It asks for the number of rectangles first, sizes the vector to it,
// then has GDI+ fill it. Both calls must get the same matrix, since the number of rectangles
// depends on the transformation.
template <class Rect, class Fn>
int Scans(Fn slot, flat::GpRegion* region, const GfxMatrix& matrix, std::vector<Rect>& scans) {
  flat::UINT count = 0;
  // When the count fails, `scans` keeps its old contents and the result is 0.
  if (detail::Call(&FlatApi::GdipGetRegionScansCount, region, &count, matrix.GetNativeHandle()) != kOk) return 0;
  scans.assign(count, Rect{});
  // In and out parameter: GDI+ may overwrite it with the number it wrote. The function returns the
  // count of the first call, so the result always equals the size of `scans`.
  flat::INT filled = static_cast<flat::INT>(count);
  detail::Call(slot, region, scans.data(), &filled, matrix.GetNativeHandle());
  return static_cast<int>(count);
}
}  // namespace

int GfxRegion::GetScans(const GfxMatrix& matrix, std::vector<GfxRectF>& scans) {
  return Scans(&FlatApi::GdipGetRegionScans, self_(), matrix, scans);
}
int GfxRegion::GetScansI(const GfxMatrix& matrix, std::vector<GfxRect>& scans) {
  return Scans(&FlatApi::GdipGetRegionScansI, self_(), matrix, scans);
}

// ---- paths ------------------------------------------------------------------------

bool GfxGraphicsPath::Create(flat::GpFillMode fill_mode) {
  return CreateInto(*this, &FlatApi::GdipCreatePath, fill_mode);
}

// Builds the outline from four quarter ellipses, one in each corner. `rounding` is the percentage
// of the width and height that a corner's whole ellipse takes up, so the corner radius is half of
// that. At 100 the four ellipses coincide and, for whole-number sides, the figure becomes one full
// ellipse.
bool GfxGraphicsPath::AddRoundRectangle(float x, float y, float width, float height, int rounding) {
  const int p = rounding < 1 ? 1 : rounding > 100 ? 100 : rounding;
  // The ellipse size is cut to whole units. For a 200 by 50 rectangle at the origin with rounding
  // 20, cw is 40 and ch is 10, so right is 160 and bottom is 40.
  const float cw = std::trunc(width * static_cast<float>(p) / 100.0f);
  const float ch = std::trunc(height * static_cast<float>(p) / 100.0f);
  const float right = (x + width) - cw;
  const float bottom = (y + height) - ch;
  // The corners clockwise from the top right; GDI+ joins them with the sides.
  const flat::GpStatus kept = GfxLastStatus;
  // GDI+ measures angles clockwise from the x axis, so 270 with a sweep of 90 runs from the top of
  // the ellipse to its right side. Each later arc starts where the side from the one before it
  // ends; in another order the joining lines would cross the figure.
  detail::Call(&FlatApi::GdipAddPathArc, self_(), right, y, cw, ch, 270.0f, 90.0f);
  detail::Call(&FlatApi::GdipAddPathArc, self_(), right, bottom, cw, ch, 0.0f, 90.0f);
  detail::Call(&FlatApi::GdipAddPathArc, self_(), x, bottom, cw, ch, 90.0f, 90.0f);
  detail::Call(&FlatApi::GdipAddPathArc, self_(), x, y, cw, ch, 180.0f, 90.0f);
  GfxLastStatus = kept;  // only the closing of the figure reports
  return CloseFigure();
}

namespace {
// Shared by the float and integer layouts, which differ in the rectangle type and the GDI+
// function. A null format leaves GDI+ to its default one.
template <class Rect, class Fn>
bool AddPathString(Fn slot, flat::GpPath* path, std::u16string_view text, const GfxFontFamily& family, int em_size,
                   const Rect& layout, int style, const GfxStringFormat* format) {
  // A string_view need not end in a null, so the text is copied into a string that does. The copy
  // lives until the GDI+ call has returned.
  const std::u16string terminated(text);
  return detail::Call(slot, path, terminated.c_str(), Length(text), family.GetNativeHandle(), style,
                      static_cast<float>(em_size), &layout, format ? format->GetNativeHandle() : nullptr) == kOk;
}
}  // namespace

bool GfxGraphicsPath::AddString(std::string_view text, const GfxFontFamily& family, int em_size, const GfxRectF& layout,
                                int style, const GfxStringFormat* format) {
  // The wide string is a temporary that lives until the end of this statement, so the view made
  // from it stays valid throughout the call. The other narrow-text methods that hand on to a wide
  // version rely on the same.
  return AddStringW(TextToWide(text), family, em_size, layout, style, format);
}
bool GfxGraphicsPath::AddStringW(std::u16string_view text, const GfxFontFamily& family, int em_size,
                                 const GfxRectF& layout, int style, const GfxStringFormat* format) {
  return AddPathString(&FlatApi::GdipAddPathString, self_(), text, family, em_size, layout, style, format);
}
bool GfxGraphicsPath::AddStringI(std::string_view text, const GfxFontFamily& family, int em_size, const GfxRect& layout,
                                 int style, const GfxStringFormat* format) {
  return AddStringIW(TextToWide(text), family, em_size, layout, style, format);
}
bool GfxGraphicsPath::AddStringIW(std::u16string_view text, const GfxFontFamily& family, int em_size,
                                  const GfxRect& layout, int style, const GfxStringFormat* format) {
  return AddPathString(&FlatApi::GdipAddPathStringI, self_(), text, family, em_size, layout, style, format);
}

// Fills points and types together through one GDI+ record. An empty path empties both vectors and
// returns false although GfxLastStatus is kOk, so callers that must tell an empty path from an
// error have to look at the status or at data.count.
bool GfxGraphicsPath::GetPathData(GfxPathData& data) {
  flat::INT count = 0;
  if (detail::Call(&FlatApi::GdipGetPointCount, self_(), &count) != kOk) return false;
  data.count = count;
  data.points.assign(static_cast<std::size_t>(count), GfxPointF{});
  data.types.assign(static_cast<std::size_t>(count), '\0');
  if (count == 0) return false;
  // The record only points into the two vectors, which must already have `count` elements and must
  // not be resized before the call returns.
  flat::GpPathData native{count, data.points.data(), reinterpret_cast<flat::BYTE*>(data.types.data())};
  return detail::Call(&FlatApi::GdipGetPathData, self_(), &native) == kOk;
}

namespace {
// The count given, else the path's point count; 0 when there is none.
int PointCountOr(flat::GpPath* path, std::optional<int> count) {
  if (count) return *count;
  flat::INT n = 0;
  return detail::Call(&FlatApi::GdipGetPointCount, path, &n) == kOk ? n : 0;
}
}  // namespace

// The vector is sized to the same `n` that GDI+ is told, so GDI+ has no reason to write past its
// end. When `n` is zero or negative the method returns false and leaves `types` as it was; the two
// point getters below work the same way.
bool GfxGraphicsPath::GetPathTypes(Bytes& types, std::optional<int> count) {
  const int n = PointCountOr(self_(), count);
  if (n <= 0) return false;
  types.assign(static_cast<std::size_t>(n), '\0');
  return detail::Call(&FlatApi::GdipGetPathTypes, self_(), reinterpret_cast<flat::BYTE*>(types.data()), n) == kOk;
}
bool GfxGraphicsPath::GetPathPoints(std::vector<GfxPointF>& points, std::optional<int> count) {
  const int n = PointCountOr(self_(), count);
  if (n <= 0) return false;
  points.assign(static_cast<std::size_t>(n), GfxPointF{});
  return detail::Call(&FlatApi::GdipGetPathPoints, self_(), points.data(), n) == kOk;
}
bool GfxGraphicsPath::GetPathPointsI(std::vector<GfxPoint>& points, std::optional<int> count) {
  const int n = PointCountOr(self_(), count);
  if (n <= 0) return false;
  points.assign(static_cast<std::size_t>(n), GfxPoint{});
  return detail::Call(&FlatApi::GdipGetPathPointsI, self_(), points.data(), n) == kOk;
}

// A pen widens the bounds by what its stroke would cover, and a matrix gives them as they are
// after the transformation. Both may be null. A failure yields a rectangle of zeros.
GfxRectF GfxGraphicsPath::GdipGetPathWorldBounds(const GfxMatrix* matrix, const GfxPen* pen) {
  GfxRectF bounds{};
  if (detail::Call(&FlatApi::GdipGetPathWorldBounds, self_(), &bounds, MatrixOrNone(matrix),
                   pen ? pen->GetNativeHandle() : nullptr) != kOk) {
    // Drops whatever GDI+ may have written before it failed.
    bounds = {};
  }
  return bounds;
}

// ---- fonts, families and string formats ----------------------------------------------

flat::GpFontCollection* GfxFontCollection::self_() {
  // The collection of installed fonts is opened on first use and the handle kept. While the handle
  // is still null, the next call tries again.
  if (!handle_) detail::Call(&FlatApi::GdipNewInstalledFontCollection, &handle_);
  return handle_;
}

// Offers GDI+ room for `count` families and returns how many it found. The vector always has
// `count` entries after a valid call, so with room for 10 and 3 found, the result is 3 and entries
// 3 to 9 are empty wrappers.
int GfxFontCollection::GetFamilies(int count, std::vector<GfxFontFamily>& families) {
  if (count < 1) {
    GfxLastStatus = kInvalidParameter;
    return 0;
  }
  // Clearing first destroys the wrappers of an earlier call; resize alone would keep those that
  // fit, and their old families would show up in entries that are not filled this time.
  families.clear();
  families.resize(static_cast<std::size_t>(count));
  std::vector<flat::GpFontFamily*> handles(static_cast<std::size_t>(count), nullptr);
  flat::INT found = 0;
  // detail::Call overwrites GfxLastStatus, so the old value is set aside here and put back after
  // the call. The local `status` still decides whether the list is used.
  const flat::GpStatus kept = GfxLastStatus;
  const flat::GpStatus status =
      detail::Call(&FlatApi::GdipGetFontCollectionFamilyList, self_(), count, handles.data(), &found);
  GfxLastStatus = kept;  // the list's status is not reported
  if (status != kOk) return 0;
  // The collection keeps its families: each wrapper gets a clone of its own.
  for (int i = 0; i < found && i < count; ++i) {
    flat::GpFontFamily* own = nullptr;
    if (detail::Call(&FlatApi::GdipCloneFontFamily, handles[static_cast<std::size_t>(i)], &own) == kOk) {
      families[static_cast<std::size_t>(i)].SetNativeHandle(own);
    }
  }
  return found;
}

bool GfxFontFamily::Create(std::string_view name, const GfxFontCollection* collection) {
  return CreateW(TextToWide(name), collection);
}
bool GfxFontFamily::CreateW(std::u16string_view name, const GfxFontCollection* collection) {
  const std::u16string terminated(name);
  return CreateInto(*this, &FlatApi::GdipCreateFontFamilyFromName, terminated.c_str(),
                    collection ? collection->GetNativeHandle() : nullptr);
}

std::string GfxFontFamily::GetFamilyName() { return WideToText(GetFamilyNameW()); }

std::u16string GfxFontFamily::GetFamilyNameW() {
  // GDI+ asks for a buffer of this size and writes the name with its closing null into it.
  std::u16string name(32, u'\0');  // LF_FACESIZE characters
  if (detail::Call(&FlatApi::GdipGetFamilyName, self_(), name.data(), flat::LANGID{0}) != kOk) return {};
  // Cuts the name at the first null, so that size() is the length of the name and not 32. Without
  // a null the whole buffer counts as the name.
  name.resize(name.find(u'\0') == std::u16string::npos ? name.size() : name.find(u'\0'));
  return name;
}

bool GfxFont::CreateFromFamily(const GfxFontFamily& family, float em_size, int style, flat::GpUnit unit) {
  return CreateInto(*this, &FlatApi::GdipCreateFont, family.GetNativeHandle(), em_size, style, unit);
}

bool GfxFont::Create(std::string_view family_name, float em_size, int style, flat::GpUnit unit) {
  return CreateW(TextToWide(family_name), em_size, style, unit);
}

bool GfxFont::CreateW(std::u16string_view family_name, float em_size, int style, flat::GpUnit unit) {
  // The font keeps what it needs of its family: the family goes at once.
  GfxFontFamily family;
  family.CreateW(family_name);
  return CreateFromFamily(family, em_size, style, unit);
}

// Without a LOGFONT the font currently selected into the device context is used. GDI+ handles
// TrueType fonts, so a context that still has a bitmap font selected makes the creation fail.
bool GfxFont::CreateFromLogfontA(flat::HDC hdc, const void* logfont) {
  return logfont ? CreateInto(*this, &FlatApi::GdipCreateFontFromLogfontA, hdc, logfont)
                 : CreateInto(*this, &FlatApi::GdipCreateFontFromDC, hdc);
}

bool GfxFont::CreateFromLogfontW(flat::HDC hdc, const void* logfont) {
  return logfont ? CreateInto(*this, &FlatApi::GdipCreateFontFromLogfontW, hdc, logfont)
                 : CreateInto(*this, &FlatApi::GdipCreateFontFromDC, hdc);
}

bool GfxStringFormat::Create(int format_flags, flat::LANGID language) {
  return CreateInto(*this, &FlatApi::GdipCreateStringFormat, format_flags, language);
}

namespace {
// GDI+'s generic formats belong to GDI+: the wrapper takes a clone of one,
// which it may release like any other format.
template <auto Generic>
bool OwnGenericFormat(GfxStringFormat& wrapper) {
  // `shared` is only borrowed and must not be released here. The wrapper is touched once the clone
  // has succeeded, so a failure leaves its present format in place.
  flat::GpStringFormat* shared = nullptr;
  if (detail::Call(Generic, &shared) != kOk) return false;
  flat::GpStringFormat* own = nullptr;
  if (detail::Call(&FlatApi::GdipCloneStringFormat, shared, &own) != kOk) return false;
  wrapper.SetNativeHandle(own);
  return true;
}
}  // namespace

bool GfxStringFormat::GenericTypographic() {
  return OwnGenericFormat<&FlatApi::GdipStringFormatGetGenericTypographic>(*this);
}
bool GfxStringFormat::GdipStringFormatGetGenericDefault() {
  return OwnGenericFormat<&FlatApi::GdipStringFormatGetGenericDefault>(*this);
}

// Returns the number of tab stops and sizes `stops` to it. `first_offset` is written by the second
// call alone, so it keeps the caller's value when the count cannot be read.
int GfxStringFormat::GetTabStops(float& first_offset, std::vector<float>& stops) {
  flat::INT count = 0;
  if (detail::Call(&FlatApi::GdipGetStringFormatTabStopCount, self_(), &count) != kOk) return 0;
  stops.assign(static_cast<std::size_t>(count), 0.0f);
  detail::Call(&FlatApi::GdipGetStringFormatTabStops, self_(), count, &first_offset, stops.data());
  return count;
}

// ---- images and bitmaps -------------------------------------------------------------

namespace {

// Encoder parameters in GDI+'s own variable-length record; the values stay
// in `source`, which must outlive the record.
class NativeEncoderParameters {
 public:
  // The record is a header followed by one EncoderParameter for each entry, so its size is the
  // offset of the first parameter plus the parameters themselves. With an offset of 8 and 32 bytes
  // a parameter, as on 64-bit Windows, two parameters take 72 bytes. A null source needs no record
  // and asks for size 0.
  explicit NativeEncoderParameters(const GfxEncoderParameters* source)
      : buffer_(source ? offsetof(flat::EncoderParameters, parameter) +
                             sizeof(flat::EncoderParameter) * source->parameters.size()
                       : 0) {
    if (!source) return;
    auto* record = buffer_.As<flat::EncoderParameters>();
    record->count = static_cast<flat::UINT>(source->parameters.size());
    // The struct declares one parameter, but the buffer has room for all of them, so `out` steps
    // on through the rest of it.
    flat::EncoderParameter* out = record->parameter;  // count of them follow
    for (const GfxEncoderParameter& p : source->parameters) {
      out->guid = TextToGuid(p.category);
      out->number_of_values = p.number_of_values;
      out->type = p.value_type;
      // Only the pointer goes into the record. GDI+ declares the field non-const, hence the cast.
      // Changing or destroying `source` before the GDI+ call would leave the pointer dangling.
      out->value = const_cast<char*>(p.value.data());
      ++out;
    }
    given_ = true;
  }
  // Null when no parameters were given, which GDI+ takes as a request for the encoder's defaults.
  // A source with an empty list is different: it yields a record with count 0.
  const flat::EncoderParameters* Get() { return given_ ? buffer_.As<flat::EncoderParameters>() : nullptr; }

 private:
  RecordBuffer buffer_;
  bool given_ = false;
};

// Bytes of one value of an encoder parameter of GDI+'s value type.
std::size_t EncoderValueUnit(std::uint32_t type) {
  switch (type) {
    case 3:
      return 2;  // short
    case 4:
      return 4;  // long
    case 5:
    case 6:
      return 8;  // rational, long range
    case 8:
      return 16;  // rational range
    default:
      return 1;  // byte, ASCII, undefined
  }
}

// The encoder class id for a format text, or nullopt (and the status
// UnknownImageFormat) when no encoder has that format.
std::optional<flat::CLSID> EncoderFor(std::string_view format) {
  const std::string class_id = FindEncoderClassId(format);
  if (class_id.empty()) {
    // If listing the encoders has itself failed, its status is kept, as it says more about the
    // cause than an unknown format would.
    if (GfxLastStatus == kOk) GfxLastStatus = kUnknownImageFormat;
    return std::nullopt;
  }
  return TextToGuid(class_id);
}

}  // namespace

// GDI+ reports the number of records and the size of the whole block in bytes. The block also
// holds the strings and signatures that the records point to, so it is larger than `count` records
// and must be allocated by `size`. Everything is copied into `codecs` before the block goes out of
// scope.
int ListImageEncoders(std::vector<GfxCodecInfo>& codecs) {
  flat::UINT count = 0, size = 0;
  if (detail::Call(&FlatApi::GdipGetImageEncodersSize, &count, &size) != kOk) return 0;
  RecordBuffer buffer(size);
  auto* infos = buffer.As<flat::ImageCodecInfo>();
  codecs.clear();
  if (count == 0 || detail::Call(&FlatApi::GdipGetImageEncoders, count, size, infos) != kOk) return 0;
  // Turns a missing string into an empty one, since a string_view must not be built from a null
  // pointer.
  auto text = [](const flat::WCHAR* s) { return s ? WideToText(std::u16string_view(s)) : std::string(); };
  for (flat::UINT i = 0; i < count; ++i) {
    const flat::ImageCodecInfo& info = infos[i];
    GfxCodecInfo codec;
    codec.class_id = GuidToText(info.clsid);
    codec.format_id = GuidToText(info.format_id);
    codec.codec_name = text(info.codec_name);
    codec.dll_name = text(info.dll_name);
    codec.format_description = text(info.format_description);
    codec.filename_extension = text(info.filename_extension);
    codec.mime_type = text(info.mime_type);
    codec.flags = info.flags;
    codec.version = info.version;
    codec.signature_count = info.sig_count;
    codec.signature_size = info.sig_size;
    // Pattern and mask are equally long: `sig_count` signatures of `sig_size` bytes, one after
    // another. Two signatures of 3 bytes make 6. They are binary and may contain zeros, so they
    // are copied by length and not as C strings.
    const std::size_t signature_bytes = static_cast<std::size_t>(info.sig_count) * info.sig_size;
    if (info.sig_pattern)
      codec.signature_pattern.assign(reinterpret_cast<const char*>(info.sig_pattern), signature_bytes);
    if (info.sig_mask) codec.signature_mask.assign(reinterpret_cast<const char*>(info.sig_mask), signature_bytes);
    codecs.push_back(std::move(codec));
  }
  return static_cast<int>(count);
}

// Looks up the encoder by its format id and returns its class id, or an empty string when there is
// no match or the list could not be read. The encoders are listed afresh on each call.
std::string FindEncoderClassId(std::string_view format) {
  std::vector<GfxCodecInfo> codecs;
  ListImageEncoders(codecs);
  for (const GfxCodecInfo& codec : codecs) {
    if (codec.format_id == format) return codec.class_id;  // byte for byte: upper-case digits, braces
  }
  return {};
}

bool GfxImage::Dispose() {
  // The image goes before its stream. GDI+ may decode an image late and read from the stream for
  // as long as the image exists, so the other order would pull the data away from a live image.
  const bool released = ReleaseObject();
  stream_.Release();
  return released;
}

bool GfxImage::LoadFromFile(std::string_view file, bool use_icm) { return LoadFromFileW(TextToWide(file), use_icm); }

bool GfxImage::LoadFromFileW(std::u16string_view file, bool use_icm) { return LoadFile(file, use_icm, false); }

// `as_bitmap` picks the GDI+ functions that create a bitmap; the general loader may also return a
// metafile, on which the bitmap operations do not work. `use_icm` picks the variants that apply
// embedded colour profiles. GDI+ keeps the file open, and so locked, until the image is released.
bool GfxImage::LoadFile(std::u16string_view file, bool use_icm, bool as_bitmap) {
  const std::u16string name(file);
  if (as_bitmap) {
    return CreateInto(*this, use_icm ? &FlatApi::GdipCreateBitmapFromFileICM : &FlatApi::GdipCreateBitmapFromFile,
                      name.c_str());
  }
  return CreateInto(*this, use_icm ? &FlatApi::GdipLoadImageFromFileICM : &FlatApi::GdipLoadImageFromFile,
                    name.c_str());
}

bool GfxImage::LoadFromBytes(std::string_view bytes, bool use_icm) { return LoadFromStream(bytes, use_icm, false); }

// Loads from memory through a stream. The choice between bitmap and general image is the same as
// in LoadFile.
bool GfxImage::LoadFromStream(std::string_view bytes, bool use_icm, bool as_bitmap) {
  GfxMemoryStream stream;
  IStream* source = stream.Open(bytes);
  const bool loaded =
      as_bitmap
          ? CreateInto(*this, use_icm ? &FlatApi::GdipCreateBitmapFromStreamICM : &FlatApi::GdipCreateBitmapFromStream,
                       source)
          : CreateInto(*this, use_icm ? &FlatApi::GdipLoadImageFromStreamICM : &FlatApi::GdipLoadImageFromStream,
                       source);
  // A loaded image still needs its stream, so the stream moves into the object and Dispose later
  // releases both. After a failed load stream_ is not touched, and the new stream ends with this
  // function.
  if (loaded) stream_ = std::move(stream);  // the picture held before went with its own stream
  return loaded;
}

bool GfxImage::Clone(GfxImage& target) const { return CreateInto(target, &FlatApi::GdipCloneImage, self_()); }

bool GfxImage::SaveToFile(std::string_view file, std::optional<std::string_view> format,
                          const GfxEncoderParameters* parameters) {
  // Without a format this version saves in the image's own raw format, while SaveToFileW called
  // directly falls back to BMP. The string from GetRawFormat is a temporary, but it lives until
  // the whole statement is done, so the view of it is valid during the call.
  return SaveToFileW(TextToWide(file), format ? *format : std::string_view(GetRawFormat()), parameters);
}

bool GfxImage::SaveToFileW(std::u16string_view file, std::optional<std::string_view> format,
                           const GfxEncoderParameters* parameters) {
  const std::optional<flat::CLSID> encoder = EncoderFor(format ? *format : kImageFormatBmp);
  if (!encoder) return false;
  // `parameters` must stay unchanged until the save has finished, because the native record points
  // at its values.
  NativeEncoderParameters native(parameters);
  const std::u16string name(file);
  return detail::Call(&FlatApi::GdipSaveImageToFile, self_(), name.c_str(), &*encoder, native.Get()) == kOk;
}

Bytes GfxImage::SaveToBytes(std::optional<std::string_view> format, const GfxEncoderParameters* parameters) {
  // Without a format the image's raw format is used. A bitmap made in memory has GDI+'s memory
  // format, for which there is no encoder, so saving one needs an explicit format; otherwise the
  // result is empty and the status is kUnknownImageFormat.
  const std::optional<flat::CLSID> encoder = EncoderFor(format ? std::string(*format) : GetRawFormat());
  if (!encoder) return {};
  GfxMemoryStream stream;
  IStream* target = stream.Open({});  // grows as GDI+ writes
  NativeEncoderParameters native(parameters);
  detail::Call(&FlatApi::GdipSaveImageToStream, self_(), target, &*encoder, native.Get());
  return stream.GetBytes();  // whatever was written, also on failure
}

// Adds a frame to a multi-frame file. GDI+ expects that this image was saved before with the
// parameter that opens a multi-frame file, and that the same image object is used for the frames
// that follow.
bool GfxImage::SaveAdd(const GfxEncoderParameters& parameters) {
  NativeEncoderParameters native(&parameters);
  return detail::Call(&FlatApi::GdipSaveAdd, self_(), native.Get()) == kOk;
}

bool GfxImage::SaveAddImage(GfxImage& other, const GfxEncoderParameters& parameters) {
  NativeEncoderParameters native(&parameters);
  return detail::Call(&FlatApi::GdipSaveAddImage, self_(), other.GetNativeHandle(), native.Get()) == kOk;
}

// Lists what an encoder supports, in the usual two steps of size and data. `parameters` is
// replaced only after both GDI+ calls have succeeded.
bool GfxImage::GetEncoderParameters(std::string_view format, GfxEncoderParameters& parameters) {
  const std::optional<flat::CLSID> encoder = EncoderFor(format);
  const flat::CLSID clsid = encoder.value_or(flat::CLSID{});
  flat::UINT size = 0;
  if (detail::Call(&FlatApi::GdipGetEncoderParameterListSize, self_(), &clsid, &size) != kOk) return false;
  RecordBuffer buffer(size);
  auto* list = buffer.As<flat::EncoderParameters>();
  if (detail::Call(&FlatApi::GdipGetEncoderParameterList, self_(), &clsid, size, list) != kOk) return false;
  parameters.parameters.clear();
  const flat::EncoderParameter* p = list->parameter;  // count of them follow
  for (flat::UINT i = 0; i < list->count; ++i, ++p) {
    GfxEncoderParameter out;
    out.category = GuidToText(p->guid);
    out.number_of_values = p->number_of_values;
    out.value_type = p->type;
    if (p->value) {
      // p->value points into the buffer of this function, so the bytes are copied out. Their
      // number comes from the value count and type: one value of type 6 is 8 bytes.
      out.value.assign(static_cast<const char*>(p->value), p->number_of_values * EncoderValueUnit(p->type));
    }
    parameters.parameters.push_back(std::move(out));
  }
  return true;
}

std::string GfxImage::GetRawFormat() {
  flat::GUID format{};
  detail::Call(&FlatApi::GdipGetImageRawFormat, self_(), &format);
  return GuidToText(format);
}

// `dimension` is the GUID text of a frame dimension, such as those GetFrameDimensions returns. A
// failed call gives 0 frames.
flat::UINT GfxImage::GetFrameCount(std::string_view dimension) {
  const flat::GUID guid = TextToGuid(dimension);
  flat::UINT count = 0;
  return detail::Call(&FlatApi::GdipImageGetFrameCount, self_(), &guid, &count) == kOk ? count : 0;
}

bool GfxImage::GetFrameDimensions(std::vector<std::string>& dimensions) {
  flat::UINT count = 0;
  if (detail::Call(&FlatApi::GdipImageGetFrameDimensionsCount, self_(), &count) != kOk) return false;
  // GDI+ must be told the same count that it reported, so the vector is sized from the first call
  // and the number passed on unchanged. `dimensions` is replaced only once the list has arrived.
  std::vector<flat::GUID> guids(count);
  if (detail::Call(&FlatApi::GdipImageGetFrameDimensionsList, self_(), guids.data(), count) != kOk) return false;
  dimensions.clear();
  for (const flat::GUID& guid : guids) dimensions.push_back(GuidToText(guid));
  return true;
}

bool GfxImage::SelectActiveFrame(std::string_view dimension, flat::UINT index) {
  const flat::GUID guid = TextToGuid(dimension);
  return detail::Call(&FlatApi::GdipImageSelectActiveFrame, self_(), &guid, index) == kOk;
}

bool GfxImage::GetFrameDelays(std::vector<std::int32_t>& delays) {
  GfxPropertyItem item;
  if (!GetPropertyItem(0x5100, item)) return false;  // frame delay
  // The item holds one 4-byte delay after another, so 12 bytes give 3 delays. Left-over bytes that
  // do not make a whole delay are dropped.
  delays.assign(item.value.size() / 4, 0);
  // Copied with memcpy because a byte string promises no alignment for 32-bit numbers. An empty
  // item skips the copy, as the vector's pointer may then be null.
  if (!delays.empty()) std::memcpy(delays.data(), item.value.data(), delays.size() * 4);
  return true;
}

// The reported size covers the record and the value behind it. `item` is written only when both
// calls have succeeded, so a failure leaves the caller's item as it was.
bool GfxImage::GetPropertyItem(std::uint32_t id, GfxPropertyItem& item) {
  flat::UINT size = 0;
  if (detail::Call(&FlatApi::GdipGetPropertyItemSize, self_(), id, &size) != kOk) return false;
  // A size below that of the record would make the unsigned subtraction further down wrap round to
  // a huge length, so it ends here with an error.
  if (size < sizeof(flat::PropertyItem)) {
    GfxLastStatus = kGenericError;
    return false;
  }
  RecordBuffer buffer(size);
  auto* native = buffer.As<flat::PropertyItem>();
  if (detail::Call(&FlatApi::GdipGetPropertyItem, self_(), id, size, native) != kOk) return false;
  item.id = native->id;
  item.length = native->length;
  item.type = native->type;
  // The value follows the record inside the same buffer; never read past it.
  const std::size_t length = std::min<std::size_t>(native->length, size - sizeof(flat::PropertyItem));
  item.value = native->value ? Bytes(static_cast<const char*>(native->value), length) : Bytes();
  return true;
}

bool GfxImage::SetPropertyItem(const GfxPropertyItem& item) {
  // The length is taken from the value itself and not from item.length, so it cannot disagree with
  // the bytes passed. The cast is there because the GDI+ record has a non-const pointer.
  flat::PropertyItem native{item.id, static_cast<std::uint32_t>(item.value.size()),
                            static_cast<std::uint16_t>(item.type), const_cast<char*>(item.value.data())};
  return detail::Call(&FlatApi::GdipSetPropertyItem, self_(), &native) == kOk;
}

int GfxImage::GetPropertyIds(std::vector<std::uint32_t>& ids) {
  flat::UINT count = 0;
  if (detail::Call(&FlatApi::GdipGetPropertyCount, self_(), &count) != kOk) return 0;
  ids.assign(count, 0);
  // An image without properties needs no second call, and the empty vector would have no storage
  // to offer.
  if (count > 0) detail::Call(&FlatApi::GdipGetPropertyIdList, self_(), count, ids.data());
  return static_cast<int>(count);
}

bool GfxImage::GetPalette(GfxPalette& palette) {
  flat::INT size = 0;
  if (detail::Call(&FlatApi::GdipGetImagePaletteSize, self_(), &size) != kOk) return false;
  // Guarantees at least a header and one entry, so that reading flags and count and subtracting
  // the offset below stay within the buffer.
  if (size < static_cast<flat::INT>(offsetof(flat::ColorPalette, entries))) size = sizeof(flat::ColorPalette);
  RecordBuffer buffer(static_cast<std::size_t>(size));
  auto* native = buffer.As<flat::ColorPalette>();
  if (detail::Call(&FlatApi::GdipGetImagePalette, self_(), native, size) != kOk) return false;
  // Number of colours that fit into the block. With the entries starting at byte 8, a size of 1032
  // gives (1032 - 8) / 4 = 256. The copy stops there even if the record claims more colours, while
  // palette.count takes the claimed number.
  const std::size_t room = (static_cast<std::size_t>(size) - offsetof(flat::ColorPalette, entries)) / sizeof(ARGB);
  palette.flags = native->flags;
  palette.count = native->count;
  palette.entries.assign(native->entries, native->entries + std::min<std::size_t>(native->count, room));
  return true;
}

// `palette` is input and output. The count sent is never larger than the number of colours
// present: count 16 with 4 entries sends 4, and palette.count is 4 afterwards unless GDI+ changes
// it. The entries themselves are not written back.
bool GfxImage::SetPalette(GfxPalette& palette) {
  const std::size_t count = std::min<std::size_t>(palette.count, palette.entries.size());
  // Room for one more colour than needed, so that the block holds a complete ColorPalette even for
  // an empty palette, since that struct has one entry built in.
  RecordBuffer buffer(offsetof(flat::ColorPalette, entries) + sizeof(ARGB) * (count + 1));
  auto* native = buffer.As<flat::ColorPalette>();
  native->flags = palette.flags;
  native->count = static_cast<flat::UINT>(count);
  if (count > 0) std::memcpy(native->entries, palette.entries.data(), count * sizeof(ARGB));
  const bool ok = detail::Call(&FlatApi::GdipSetImagePalette, self_(), native) == kOk;
  palette.flags = native->flags;
  palette.count = native->count;
  return ok;
}

bool GfxBitmap::FromFile(std::string_view file, bool use_icm) { return FromFileW(TextToWide(file), use_icm); }

bool GfxBitmap::FromFileW(std::u16string_view file, bool use_icm) { return LoadFile(file, use_icm, true); }

bool GfxBitmap::FromBytes(std::string_view bytes, bool use_icm) { return LoadFromStream(bytes, use_icm, true); }

bool GfxBitmap::Create(int width, int height, flat::PixelFormat format) {
  // With a null pixel pointer and stride 0, GDI+ allocates the pixels itself and frees them with
  // the bitmap.
  return CreateFromScan0(width, height, 0, format, nullptr);
}

bool GfxBitmap::FromHBitmap(flat::HBITMAP bitmap, flat::HPALETTE palette) {
  return CreateInto(*this, &FlatApi::GdipCreateBitmapFromHBITMAP, bitmap, palette);
}

// The handle is a new GDI object that belongs to the caller, who must free it with DeleteObject.
// `background` shows through where the bitmap is transparent. Null means failure.
flat::HBITMAP GfxBitmap::GetHBitmap(ARGB background) {
  flat::HBITMAP out = nullptr;
  if (detail::Call(&FlatApi::GdipCreateHBITMAPFromBitmap, self_(), &out, background) != kOk) return nullptr;
  return out;
}

bool GfxBitmap::CloneArea(const GfxRectF& area, flat::PixelFormat format, GfxBitmap& target) {
  return CreateInto(target, &FlatApi::GdipCloneBitmapArea, area.x, area.y, area.width, area.height, format, self_());
}

// Turns the four corners about the centre and measures both diagonals on each axis; the longer one
// gives the size of the bounding box. For 101 by 51 and 90 degrees, hw is 50 and hh is 25, and the
// corner (-50, 25) moves to (25, 50), giving about 50 by 100.
GfxSizeF GfxBitmap::GetRotatedSize(float width, float height, int angle) {
  const float r = static_cast<float>(angle) * 3.1415926535f / 180.0f;
  const float s = std::sin(r), c = std::cos(r);
  // Half the distance between the centres of the outermost pixels, hence the minus one.
  const float hw = (width - 1) / 2, hh = (height - 1) / 2;
  // Corners 0 and 3 are opposite each other, and so are 1 and 2. The return statement pairs them
  // by these positions, so the order must not change.
  const GfxPointF corners[4] = {{-hw, hh}, {hw, hh}, {-hw, -hh}, {hw, -hh}};
  GfxPointF turned[4];
  for (int i = 0; i < 4; ++i) turned[i] = {c * corners[i].x + s * corners[i].y, -s * corners[i].x + c * corners[i].y};
  return {std::max(std::fabs(turned[3].x - turned[0].x), std::fabs(turned[2].x - turned[1].x)),
          std::max(std::fabs(turned[3].y - turned[0].y), std::fabs(turned[2].y - turned[1].y))};
}

// Draws this bitmap, turned about its centre, into a new one and hands that to `target`. Without a
// given size, the size comes from GetRotatedSize. Everything is built in `result`, so each early
// return leaves `target` unchanged.
bool GfxBitmap::Rotate(float angle, GfxBitmap& target, std::optional<ARGB> background,
                       std::optional<flat::InterpolationMode> interpolation, std::optional<GfxSizeF> size) {
  flat::UINT w = 0, h = 0;
  const flat::GpStatus kept = GfxLastStatus;
  detail::Call(&FlatApi::GdipGetImageWidth, self_(), &w);
  detail::Call(&FlatApi::GdipGetImageHeight, self_(), &h);
  GfxLastStatus = kept;  // the sizes' statuses are not reported
  const GfxSizeF turned =
      size.value_or(GetRotatedSize(static_cast<float>(w), static_cast<float>(h), static_cast<int>(angle)));
  GfxBitmap result;
  if (!result.Create(static_cast<int>(turned.width), static_cast<int>(turned.height))) return false;
  // GDI+ draws an image by its physical size, so source and result need the same resolution for
  // one source pixel to cover one target pixel. This has to happen before FromImage, because the
  // graphics takes over the resolution of the bitmap when it is made.
  float dpi_x = 0, dpi_y = 0;
  detail::Call(&FlatApi::GdipGetImageHorizontalResolution, self_(), &dpi_x);
  detail::Call(&FlatApi::GdipGetImageVerticalResolution, self_(), &dpi_y);
  detail::Call(&FlatApi::GdipBitmapSetResolution, result.self_(), dpi_x, dpi_y);
  GfxGraphics graphics;
  if (!graphics.FromImage(result)) return false;
  // The fill comes before the world transform is set, so it covers the whole upright target and
  // not a turned rectangle.
  if (background) {
    GfxSolidBrush brush;
    if (!brush.Create(*background)) return false;
    graphics.FillRectangle(brush, 0.0f, 0.0f, turned.width, turned.height);
  }
  if (interpolation) graphics.SetInterpolationMode(*interpolation);
  GfxMatrix matrix;
  if (!matrix.GdipCreateMatrix()) return false;
  // Order 0 prepends, so the step added last acts first on the points. Read from the bottom up:
  // centre the picture in the target, move the target's centre to the origin, turn, move back.
  // With a 101 by 51 picture and a 50 by 100 target, the centring shifts by -25.5 and 24.5, which
  // brings the picture's centre (50.5, 25.5) to (25, 50), the target's centre.
  matrix.GdipTranslateMatrix(turned.width / 2, turned.height / 2, 0);
  matrix.GdipRotateMatrix(angle, 0);
  matrix.GdipTranslateMatrix(-turned.width / 2, -turned.height / 2, 0);
  matrix.GdipTranslateMatrix((turned.width - static_cast<float>(w)) / 2, (turned.height - static_cast<float>(h)) / 2,
                             0);
  graphics.GdipSetWorldTransform(matrix);
  const bool drawn = graphics.DrawImage(*this, 0.0f, 0.0f);
  // The tidying calls below set GfxLastStatus again. The status of the drawing is kept here and
  // restored after them, so the caller sees that one.
  const flat::GpStatus status = GfxLastStatus;
  graphics.GdipResetWorldTransform();
  matrix.Delete();
  // The graphics is released while its bitmap is still held by `result`, before the bitmap goes to
  // the caller.
  graphics.Delete();
  GfxLastStatus = status;
  // `target` gets the new bitmap even if the drawing failed; the return value says whether it was
  // drawn.
  target.SetNativeHandle(result.Detach());
  return drawn;
}

// ---- brushes and pens ---------------------------------------------------------------

bool GfxLinearGradientBrush::Create(GfxPointF start, GfxPointF end, ARGB start_color, ARGB end_color) {
  return CreateInto(*this, &FlatApi::GdipCreateLineBrush, &start, &end, start_color, end_color, flat::GpWrapMode{0});
}

namespace {
// Blend factors or preset colours with their positions; returns the count.
template <class Value, class Brush, class CountFn, class GetFn>
int Blend(CountFn count_slot, GetFn get_slot, Brush* brush, std::vector<Value>& values, std::vector<float>& positions) {
  flat::INT count = 0;
  // A result of 0 can mean a failure, in which case both vectors keep their old contents, or a
  // gradient with nothing set, which empties them. GfxLastStatus tells which.
  if (detail::Call(count_slot, brush, &count) != kOk) return 0;
  values.assign(static_cast<std::size_t>(count), Value{});
  positions.assign(static_cast<std::size_t>(count), 0.0f);
  if (count > 0) detail::Call(get_slot, brush, values.data(), positions.data(), count);
  return count;
}
}  // namespace

int GfxLinearGradientBrush::GetBlend(std::vector<float>& factors, std::vector<float>& positions) {
  return Blend(&FlatApi::GdipGetLineBlendCount, &FlatApi::GdipGetLineBlend, self_(), factors, positions);
}
int GfxLinearGradientBrush::GetPresetBlend(std::vector<ARGB>& colors, std::vector<float>& positions) {
  return Blend(&FlatApi::GdipGetLinePresetBlendCount, &FlatApi::GdipGetLinePresetBlend, self_(), colors, positions);
}
int GfxPathGradientBrush::GetBlend(std::vector<float>& factors, std::vector<float>& positions) {
  return Blend(&FlatApi::GdipGetPathGradientBlendCount, &FlatApi::GdipGetPathGradientBlend, self_(), factors,
               positions);
}
int GfxPathGradientBrush::GetPresetBlend(std::vector<ARGB>& colors, std::vector<float>& positions) {
  return Blend(&FlatApi::GdipGetPathGradientPresetBlendCount, &FlatApi::GdipGetPathGradientPresetBlend, self_(), colors,
               positions);
}

bool GfxPathGradientBrush::SetSurroundColors(std::span<const ARGB> colors, std::optional<int> count) {
  // GDI+ takes the count by address and may write back how many colours it used, so it needs a
  // local variable; the number written back is dropped. With 4 colours, a count of 5 or -1 is
  // refused before GDI+ reads the array.
  flat::INT n = count.value_or(static_cast<int>(colors.size()));
  if (n < 0 || static_cast<std::size_t>(n) > colors.size()) {  // never more than the caller has
    GfxLastStatus = kInvalidParameter;
    return false;
  }
  return detail::Call(&FlatApi::GdipSetPathGradientSurroundColorsWithCount, self_(), colors.data(), &n) == kOk;
}

bool GfxPathGradientBrush::SetCenterPoint(GfxPointF centre) {
  return detail::Call(&FlatApi::GdipSetPathGradientCenterPoint, self_(), &centre) == kOk;
}

bool GfxTextureBrush::Create(const GfxImage& image, flat::GpWrapMode wrap_mode) {
  return CreateInto(*this, &FlatApi::GdipCreateTexture, image.GetNativeHandle(), wrap_mode);
}

bool GfxPen::Create(ARGB color, float width, flat::GpUnit unit) {
  return CreateInto(*this, &FlatApi::GdipCreatePen1, color, width, unit);
}

bool GfxPen::CreateFromBrush(const GfxBrush& brush, float width, flat::GpUnit unit) {
  return CreateInto(*this, &FlatApi::GdipCreatePen2, brush.GetNativeHandle(), width, unit);
}

namespace {
// Reads one float array of a pen: the count first, then the values. A pen without such an array
// has count 0, which empties `values` and skips the second call.
template <class CountFn, class GetFn>
int PenArray(CountFn count_slot, GetFn get_slot, flat::GpPen* pen, std::vector<float>& values) {
  flat::INT count = 0;
  if (detail::Call(count_slot, pen, &count) != kOk) return 0;
  values.assign(static_cast<std::size_t>(count), 0.0f);
  if (count > 0) detail::Call(get_slot, pen, values.data(), count);
  return count;
}
}  // namespace

int GfxPen::GetDashArray(std::vector<float>& dashes) {
  return PenArray(&FlatApi::GdipGetPenDashCount, &FlatApi::GdipGetPenDashArray, self_(), dashes);
}
int GfxPen::GetCompoundArray(std::vector<float>& compounds) {
  return PenArray(&FlatApi::GdipGetPenCompoundCount, &FlatApi::GdipGetPenCompoundArray, self_(), compounds);
}

// ---- graphics -----------------------------------------------------------------------

namespace {
// Makes the new graphics in a local object and moves it over only on success, so a failed call
// leaves the present graphics usable. All the From methods go through here.
template <class Fn, class... A>
bool CreateGraphics(GfxGraphics& graphics, Fn slot, A... args) {
  GfxGraphics made;
  if (!CreateInto(made, slot, args...)) return false;
  graphics = std::move(made);
  return true;
}

const flat::GpStringFormat* FormatOrDefault(const GfxStringFormat* format) {
  return format ? format->GetNativeHandle() : nullptr;  // none: GDI+'s default format
}
const flat::GpImageAttributes* AttributesOrNone(const GfxImageAttributes* attributes) {
  return attributes ? attributes->GetNativeHandle() : nullptr;
}
}  // namespace

bool GfxGraphics::Delete() {
  // Drops the cached attributes of DrawImageAlpha, which makes new ones when it finds them empty.
  attributes_.SetNativeHandle(nullptr);
  return ReleaseObject();
}

bool GfxGraphics::FromHwnd(flat::HWND window, bool use_icm) {
  return CreateGraphics(*this, use_icm ? &FlatApi::GdipCreateFromHWNDICM : &FlatApi::GdipCreateFromHWND, window);
}

// With a device handle, such as a printer's, GDI+ can take the device's properties into account;
// without one it goes by the device context alone.
bool GfxGraphics::FromHdc(flat::HDC dc, std::optional<flat::HANDLE> device) {
  return device ? CreateGraphics(*this, &FlatApi::GdipCreateFromHDC2, dc, *device)
                : CreateGraphics(*this, &FlatApi::GdipCreateFromHDC, dc);
}

// The graphics draws straight into the image and does not own it, so the image must outlive it.
// GDI+ refuses images with an indexed pixel format.
bool GfxGraphics::FromImage(const GfxImage& image) {
  return CreateGraphics(*this, &FlatApi::GdipGetImageGraphicsContext, image.GetNativeHandle());
}

bool GfxGraphics::SetClipPath(const GfxGraphicsPath& path, flat::CombineMode mode) {
  return detail::Call(&FlatApi::GdipSetClipPath, self_(), path.GetNativeHandle(), mode) == kOk;
}

bool GfxGraphics::SetClipRect(float x, float y, float width, float height, flat::CombineMode mode) {
  return detail::Call(&FlatApi::GdipSetClipRect, self_(), x, y, width, height, mode) == kOk;
}

bool GfxGraphics::FillRectangleRect(const GfxBrush& brush, const GfxRectF& rect) {
  return FillRectangle(brush, rect.x, rect.y, rect.width, rect.height);
}

bool GfxGraphics::DrawString(std::string_view text, const GfxFont& font, const GfxBrush& brush, const GfxRectF& layout,
                             const GfxStringFormat* format) {
  return DrawStringW(TextToWide(text), font, brush, layout, format);
}

bool GfxGraphics::DrawStringW(std::u16string_view text, const GfxFont& font, const GfxBrush& brush,
                              const GfxRectF& layout, const GfxStringFormat* format) {
  const std::u16string terminated(text);
  return detail::Call(&FlatApi::GdipDrawString, self_(), terminated.c_str(), Length(text), font.GetNativeHandle(),
                      &layout, FormatOrDefault(format), brush.GetNativeHandle()) == kOk;
}

bool GfxGraphics::MeasureString(std::string_view text, const GfxFont& font, const GfxRectF& layout,
                                const GfxStringFormat* format, GfxRectF& bounds) {
  return MeasureStringW(TextToWide(text), font, layout, format, bounds);
}

bool GfxGraphics::MeasureStringW(std::u16string_view text, const GfxFont& font, const GfxRectF& layout,
                                 const GfxStringFormat* format, GfxRectF& bounds) {
  // The two null pointers at the end of the call below decline the number of characters that fit
  // and the number of lines; only the bounding rectangle is wanted.
  const std::u16string terminated(text);
  return detail::Call(&FlatApi::GdipMeasureString, self_(), terminated.c_str(), Length(text), font.GetNativeHandle(),
                      &layout, FormatOrDefault(format), &bounds, nullptr, nullptr) == kOk;
}

bool GfxGraphics::MeasureCharacterRanges(std::string_view text, const GfxFont& font, const GfxRectF& layout,
                                         const GfxStringFormat& format, int count, std::vector<GfxRegion>& regions) {
  return MeasureCharacterRangesW(TextToWide(text), font, layout, format, count, regions);
}

// Gives one region for each character range set on `format`, so `count` should match the number of
// those ranges. `regions` is replaced only when all of it has worked.
bool GfxGraphics::MeasureCharacterRangesW(std::u16string_view text, const GfxFont& font, const GfxRectF& layout,
                                          const GfxStringFormat& format, int count, std::vector<GfxRegion>& regions) {
  if (count < 1) {
    GfxLastStatus = kInvalidParameter;
    return false;
  }
  std::vector<GfxRegion> measured(static_cast<std::size_t>(count));
  // GDI+ fills regions that already exist and does not create them, so each one needs a native
  // region before its handle is collected.
  for (GfxRegion& region : measured) {
    if (!region.GdipCreateRegion()) return false;
  }
  std::vector<flat::GpRegion*> handles;
  // These handles are borrowed: `measured` goes on owning the regions, and must not be changed
  // until the call has returned.
  for (const GfxRegion& region : measured) handles.push_back(region.GetNativeHandle());
  const std::u16string terminated(text);
  if (detail::Call(&FlatApi::GdipMeasureCharacterRanges, self_(), terminated.c_str(), Length(text),
                   font.GetNativeHandle(), &layout, format.GetNativeHandle(), count, handles.data()) != kOk) {
    return false;
  }
  regions = std::move(measured);
  return true;
}

bool GfxGraphics::DrawDriverString(std::string_view text, const GfxFont& font, const GfxBrush& brush,
                                   std::span<const GfxPointF> positions, int flags, const GfxMatrix* matrix) {
  return DrawDriverStringW(TextToWide(text), font, brush, positions, flags, matrix);
}

bool GfxGraphics::DrawDriverStringW(std::u16string_view text, const GfxFont& font, const GfxBrush& brush,
                                    std::span<const GfxPointF> positions, int flags, const GfxMatrix* matrix) {
  // GDI+ reads one position per character (unless told otherwise by the
  // flags): never hand it fewer than that.
  if (positions.size() < text.size() && !(flags & 4)) {
    GfxLastStatus = kInvalidParameter;
    return false;
  }
  const std::u16string terminated(text);
  return detail::Call(&FlatApi::GdipDrawDriverString, self_(),
                      reinterpret_cast<const flat::UINT16*>(terminated.c_str()), Length(text), font.GetNativeHandle(),
                      brush.GetNativeHandle(), positions.data(), flags, MatrixOrNone(matrix)) == kOk;
}

bool GfxGraphics::DrawImage(const GfxImage& image, float x, float y) {
  return detail::Call(&FlatApi::GdipDrawImage, self_(), image.GetNativeHandle(), x, y) == kOk;
}

// Scales the whole image into the rectangle. The source size is read in pixels, so it describes
// the full image when `unit` is the pixel unit.
bool GfxGraphics::DrawImageRect(GfxImage& image, float x, float y, float width, float height, flat::GpUnit unit) {
  const auto source_width = static_cast<float>(image.GetWidth());
  const auto source_height = static_cast<float>(image.GetHeight());
  return GdipDrawImageRectRect(image, x, y, width, height, 0.0f, 0.0f, source_width, source_height, unit);
}

bool GfxGraphics::DrawImagePoints(const GfxImage& image, float x0, float y0, float x1, float y1, float x2, float y2) {
  // The points are where the upper left, upper right and lower left corners go; GDI+ works out the
  // fourth as the second plus the third minus the first. (0, 0), (100, 0) and (20, 50) put the
  // lower right corner at (120, 50), which shears the image.
  const GfxPointF points[3] = {{x0, y0}, {x1, y1}, {x2, y2}};
  return detail::Call(&FlatApi::GdipDrawImagePoints, self_(), image.GetNativeHandle(), points, 3) == kOk;
}

bool GfxGraphics::DrawImagePointsI(const GfxImage& image, int x0, int y0, int x1, int y1, int x2, int y2) {
  const GfxPoint points[3] = {{x0, y0}, {x1, y1}, {x2, y2}};
  return detail::Call(&FlatApi::GdipDrawImagePointsI, self_(), image.GetNativeHandle(), points, 3) == kOk;
}

bool GfxGraphics::DrawImagePointsRect(const GfxImage& image, float x0, float y0, float x1, float y1, float x2, float y2,
                                      float sx, float sy, float sw, float sh, flat::GpUnit unit,
                                      const GfxImageAttributes* attributes) {
  // Same three corners as in DrawImagePoints, but only the part of the image given by sx, sy, sw
  // and sh is drawn, measured in `unit`. The null pointers that end the call mean that there is no
  // callback to abort the drawing.
  const GfxPointF points[3] = {{x0, y0}, {x1, y1}, {x2, y2}};
  return detail::Call(&FlatApi::GdipDrawImagePointsRect, self_(), image.GetNativeHandle(), points, 3, sx, sy, sw, sh,
                      unit, AttributesOrNone(attributes), nullptr, nullptr) == kOk;
}

bool GfxGraphics::DrawImagePointsRectI(const GfxImage& image, int x0, int y0, int x1, int y1, int x2, int y2, int sx,
                                       int sy, int sw, int sh, flat::GpUnit unit,
                                       const GfxImageAttributes* attributes) {
  const GfxPoint points[3] = {{x0, y0}, {x1, y1}, {x2, y2}};
  return detail::Call(&FlatApi::GdipDrawImagePointsRectI, self_(), image.GetNativeHandle(), points, 3, sx, sy, sw, sh,
                      unit, AttributesOrNone(attributes), nullptr, nullptr) == kOk;
}

bool GfxGraphics::GdipDrawImageRectRect(const GfxImage& image, float dx, float dy, float dw, float dh, float sx,
                                        float sy, float sw, float sh, flat::GpUnit unit,
                                        const GfxImageAttributes* attributes) {
  return detail::Call(&FlatApi::GdipDrawImageRectRect, self_(), image.GetNativeHandle(), dx, dy, dw, dh, sx, sy, sw, sh,
                      unit, AttributesOrNone(attributes), nullptr, nullptr) == kOk;
}

// Draws part of an image with its opacity scaled by `alpha`: at 0.5 a pixel of opacity 200 is
// drawn with 100. The source rectangle is in pixels.
bool GfxGraphics::DrawImageAlpha(const GfxImage& image, float dx, float dy, float dw, float dh, float sx, float sy,
                                 float sw, float sh, float alpha) {
  // The graphics keeps one set of image attributes for this, made on first
  // use and released with the graphics.
  if (attributes_.IsEmpty() && !CreateInto(attributes_, &FlatApi::GdipCreateImageAttributes)) return false;
  // Ones on the diagonal leave red, green and blue as they are, and entry 3 scales the opacity.
  // They are set on each call, since the matrix is shared and may hold the alpha of an earlier
  // drawing.
  for (int i : {0, 1, 2, 4}) GfxColorMatrix.m[i][i] = 1.0f;
  GfxColorMatrix.m[3][3] = alpha;
  // The attributes are kept between calls but the matrix is sent each time, because `alpha` may
  // differ from the last call.
  if (detail::Call(&FlatApi::GdipSetImageAttributesColorMatrix, attributes_.GetNativeHandle(), flat::ColorAdjustType{1},
                   flat::BOOL{1}, &GfxColorMatrix, nullptr, flat::ColorMatrixFlags{0}) != kOk) {
    return false;
  }
  return GdipDrawImageRectRect(image, dx, dy, dw, dh, sx, sy, sw, sh, kUnitPixel, &attributes_);
}

GfxMemoryStream& GfxMemoryStream::operator=(GfxMemoryStream&& other) noexcept {
  // Moving an object onto itself must do nothing: Release would otherwise give up the very stream
  // that is being moved.
  if (this != &other) {
    Release();
    // Takes over both handles and leaves null behind, so that the same memory and stream are not
    // released a second time through `other`.
    global_ = std::exchange(other.global_, nullptr);
    stream_ = std::exchange(other.stream_, nullptr);
  }
  return *this;
}

}  // namespace graphics
