/*
 * Fills a flat function table with captureless lambdas, which reach the one live FakeGdiplus
 * through a file-wide pointer because a plain function pointer carries no state. Creating calls go
 * through MakeInto or CloneInto to Make, which enters a new handle in the object map; deleting
 * calls go through Drop to Release, which counts against that entry. Many functions that take an
 * object ask Holds first, so a handle already released yields InvalidParameter. The constructor
 * installs the table and the destructor puts the earlier one back, so the fake functions work only
 * between the two.
 */
#include "graphics/testing/fake_flat_api.hpp"

#include <sstream>

namespace graphics::testing {

namespace {

// Current() dereferences this unchecked, so no fake function may run while it is null.
FakeGdiplus* current = nullptr;

using flat::GpStatus;

template <class T>
GpStatus MakeInto(T** out, const char* kind) {
  // Tested before Make, so a refused call leaves no object behind for Live() to count.
  if (!out) return kInvalidParameter;
  *out = static_cast<T*>(FakeGdiplus::Current().Make(kind));
  return kOk;
}

// A copy of a live object of the fake, or InvalidParameter.
template <class T>
GpStatus CloneInto(const void* source, T** out, const char* kind) {
  // A failed clone leaves *out untouched. A good one copies nothing from the source: it is a new
  // handle that needs its own release, even when the source is the shared format.
  if (!FakeGdiplus::Current().Holds(source)) return kInvalidParameter;
  return MakeInto(out, kind);
}

GpStatus Drop(const void* handle) { return FakeGdiplus::Current().Release(handle); }

GpStatus Alive(const void* handle) { return FakeGdiplus::Current().Holds(handle) ? kOk : kInvalidParameter; }

template <class... A>
void Record(const char* name, A... args) {
  // Numbers take the stream's default form, so an arc of 0, 0, 10, 10, 180, 90 is kept as
  // "GdipAddPathArc(0, 0, 10, 10, 180, 90)", without trailing zeros.
  std::ostringstream line;
  line << name << '(';
  const char* separator = "";
  ((line << separator << args, separator = ", "), ...);
  line << ')';
  FakeGdiplus::Current().calls.push_back(line.str());
}

}  // namespace

FakeGdiplus& FakeGdiplus::Current() { return *current; }

void* FakeGdiplus::Make(const char* kind) {
  // Each object is its own allocation, so its address stays valid as the vector grows. Release
  // does not free it: a freed address could be handed out again, and a second release of the old
  // object would then pass for the first of a new one.
  storage_.push_back(std::make_unique<std::uint64_t>(0));
  void* handle = storage_.back().get();
  objects_[handle] = Object{kind, 0};
  return handle;
}

flat::GpStatus FakeGdiplus::Release(const void* handle) {
  // Null is refused but not counted as a bad release.
  if (!handle) return kInvalidParameter;
  auto it = objects_.find(handle);
  if (it == objects_.end()) {
    ++bad_releases_;
    return kInvalidParameter;
  }
  // The entry stays in the map, so a double release is still recognised. It returns kOk all the
  // same; only the counter shows it.
  if (++it->second.releases > 1) ++bad_releases_;
  return kOk;
}

bool FakeGdiplus::Holds(const void* handle) const {
  // The shared format is never in the map and needs its own test. The null check keeps a null
  // handle from matching while shared_format is unset.
  if (handle && handle == shared_format) return true;
  auto it = objects_.find(handle);
  return it != objects_.end() && it->second.releases == 0;
}

int FakeGdiplus::Live() const {
  int live = 0;
  // With three objects made, one released once and another twice, this gives 1, while Made() stays
  // 3 and BadReleases() is 1.
  for (const auto& [handle, object] : objects_) live += object.releases == 0 ? 1 : 0;
  return live;
}

// Zero can mean not yet released or never made; releases of the shared format show only in the bad
// count.
int FakeGdiplus::ReleasesOf(const void* handle) const {
  auto it = objects_.find(handle);
  return it == objects_.end() ? 0 : it->second.releases;
}

FakeGdiplus::FakeGdiplus() {
  using namespace flat;
  // Creation, cloning and release of every kind.
  api.GdipCreateMatrix = [](GpMatrix** m) { return MakeInto(m, "matrix"); };
  api.GdipCloneMatrix = [](GpMatrix* s, GpMatrix** m) { return CloneInto(s, m, "matrix"); };
  api.GdipDeleteMatrix = [](GpMatrix* m) { return Drop(m); };
  api.GdipCreateRegion = [](GpRegion** r) { return MakeInto(r, "region"); };
  api.GdipCloneRegion = [](GpRegion* s, GpRegion** r) { return CloneInto(s, r, "region"); };
  api.GdipDeleteRegion = [](GpRegion* r) { return Drop(r); };
  api.GdipCreatePath = [](GpFillMode, GpPath** p) { return MakeInto(p, "path"); };
  api.GdipClonePath = [](GpPath* s, GpPath** p) { return CloneInto(s, p, "path"); };
  api.GdipDeletePath = [](GpPath* p) { return Drop(p); };
  api.GdipCreateFontFamilyFromName = [](const WCHAR* name, GpFontCollection*, GpFontFamily** f) {
    return name && name[0] ? MakeInto(f, "family") : GpStatus{14};  // FontFamilyNotFound
  };
  api.GdipCloneFontFamily = [](GpFontFamily* s, GpFontFamily** f) { return CloneInto(s, f, "family"); };
  api.GdipDeleteFontFamily = [](GpFontFamily* f) { return Drop(f); };
  api.GdipCreateFont = [](const GpFontFamily* family, REAL size, INT style, GpUnit unit, GpFont** f) {
    // Recorded before the family is checked, so a refused creation also appears in calls.
    Record("GdipCreateFont", size, style, unit);
    return Alive(family) == kOk ? MakeInto(f, "font") : kInvalidParameter;
  };
  api.GdipCloneFont = [](GpFont* s, GpFont** f) { return CloneInto(s, f, "font"); };
  api.GdipDeleteFont = [](GpFont* f) { return Drop(f); };
  api.GdipCreateStringFormat = [](INT, LANGID, GpStringFormat** f) { return MakeInto(f, "format"); };
  api.GdipCloneStringFormat = [](const GpStringFormat* s, GpStringFormat** f) { return CloneInto(s, f, "format"); };
  api.GdipDeleteStringFormat = [](GpStringFormat* f) { return Drop(f); };
  // Hands out the same pointer each time without Make, so neither Live() nor Made() changes.
  api.GdipStringFormatGetGenericTypographic = [](GpStringFormat** f) {
    *f = static_cast<GpStringFormat*>(Current().shared_format);
    return kOk;
  };
  api.GdipCreateBitmapFromScan0 = [](INT w, INT h, INT, PixelFormat, BYTE*, GpBitmap** b) {
    return w > 0 && h > 0 ? MakeInto(b, "image") : kInvalidParameter;
  };
  api.GdipCloneImage = [](GpImage* s, GpImage** i) { return CloneInto(s, i, "image"); };
  api.GdipDisposeImage = [](GpImage* i) { return Drop(i); };
  api.GdipCreateSolidFill = [](ARGB, GpSolidFill** b) { return MakeInto(b, "brush"); };
  api.GdipCreateLineBrush = [](const GpPointF*, const GpPointF*, ARGB, ARGB, GpWrapMode wrap, GpLineGradient** b) {
    Record("GdipCreateLineBrush", wrap);
    return MakeInto(b, "brush");
  };
  api.GdipCreatePathGradientFromPath = [](const GpPath* p, GpPathGradient** b) {
    return Alive(p) == kOk ? MakeInto(b, "brush") : kInvalidParameter;
  };
  api.GdipCreateTexture = [](GpImage* i, GpWrapMode, GpTexture** b) {
    return Alive(i) == kOk ? MakeInto(b, "brush") : kInvalidParameter;
  };
  api.GdipCloneBrush = [](GpBrush* s, GpBrush** b) { return CloneInto(s, b, "brush"); };
  api.GdipDeleteBrush = [](GpBrush* b) { return Drop(b); };
  api.GdipCreatePen1 = [](ARGB, REAL width, GpUnit unit, GpPen** p) {
    Record("GdipCreatePen1", width, unit);
    return MakeInto(p, "pen");
  };
  api.GdipClonePen = [](GpPen* s, GpPen** p) { return CloneInto(s, p, "pen"); };
  api.GdipDeletePen = [](GpPen* p) { return Drop(p); };
  api.GdipCreateFromHDC = [](HDC, GpGraphics** g) { return MakeInto(g, "graphics"); };
  api.GdipGetImageGraphicsContext = [](GpImage* i, GpGraphics** g) {
    return Alive(i) == kOk ? MakeInto(g, "graphics") : kInvalidParameter;
  };
  api.GdipDeleteGraphics = [](GpGraphics* g) { return Drop(g); };
  api.GdipCreateImageAttributes = [](GpImageAttributes** a) { return MakeInto(a, "attributes"); };
  api.GdipDisposeImageAttributes = [](GpImageAttributes* a) { return Drop(a); };

  // The calls some operations are made of.
  api.GdipAddPathArc = [](GpPath* p, REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep) {
    Record("GdipAddPathArc", x, y, w, h, start, sweep);
    return Alive(p);
  };
  api.GdipClosePathFigure = [](GpPath* p) { return Alive(p); };
  api.GdipSetPathGradientSurroundColorsWithCount = [](GpPathGradient* b, const ARGB*, INT* count) {
    Record("GdipSetPathGradientSurroundColorsWithCount", *count);
    return Alive(b);
  };
  api.GdipSetImageAttributesColorMatrix = [](GpImageAttributes* a, ColorAdjustType, BOOL, const ColorMatrix* m,
                                             const ColorMatrix*, ColorMatrixFlags) {
    Record("GdipSetImageAttributesColorMatrix", m->m[0][0], m->m[3][3], m->m[4][4]);
    return Alive(a);
  };
  api.GdipDrawImageRectRect = [](GpGraphics* g, GpImage*, REAL dx, REAL dy, REAL dw, REAL dh, REAL sx, REAL sy, REAL sw,
                                 REAL sh, GpUnit unit, const GpImageAttributes* a, DrawImageAbort, void*) {
    // The attributes are recorded as a word, since an address would differ from run to run.
    Record("GdipDrawImageRectRect", dx, dy, dw, dh, sx, sy, sw, sh, unit, a ? "attributes" : "none");
    return Alive(g);
  };
  // Every image measures 40 by 30, whatever size it was created with.
  api.GdipGetImageWidth = [](GpImage* i, UINT* w) {
    *w = 40;
    return Alive(i);
  };
  api.GdipGetImageHeight = [](GpImage* i, UINT* h) {
    *h = 30;
    return Alive(i);
  };
  // Must be read before SetActiveFlatApi replaces it, or the destructor would reinstall this
  // object's own table.
  previous_ = flat::ActiveFlatApi();
  current = this;
  flat::SetActiveFlatApi(&api);
}

FakeGdiplus::~FakeGdiplus() {
  // The api member dies with this object, so the active pointer has to leave it here.
  flat::SetActiveFlatApi(previous_);
  current = nullptr;
}

}  // namespace graphics::testing
