// Decoding of the picture formats other than JPEG through GDI+, frame by
// frame for animated GIFs.
#include "platform/gui/picture.hpp"

#include <windows.h>
#include <objidl.h>

#include <cstring>
#include <deque>
#include <mutex>
#include <string>

#include "platform/gui/gdiplus_runtime.hpp"

namespace gui {

namespace {

using detail::GdiplusApi;
using detail::GpImage;
using detail::kGpOk;

// A GIF frame delay of 0 or 1 hundredths means "as fast as possible", which
// every viewer shows at a tenth of a second.
int FrameDelayMs(std::uint32_t hundredths) {
  std::int64_t ms = static_cast<std::int64_t>(hundredths) * 10;
  if (ms < 20) return 100;
  return ms > 60000 ? 60000 : static_cast<int>(ms);
}

std::vector<std::uint32_t> FrameDelays(const GdiplusApi& gp, GpImage* image, UINT frames) {
  std::vector<std::uint32_t> delays(frames, 0);
  UINT size = 0;
  if (gp.GetPropertyItemSize(image, detail::kPropertyTagFrameDelay, &size) != kGpOk ||
      size < sizeof(detail::GpPropertyItem)) {
    return delays;
  }
  std::vector<std::uint64_t> buffer((size + 7) / 8);
  auto* item = reinterpret_cast<detail::GpPropertyItem*>(buffer.data());
  if (gp.GetPropertyItem(image, detail::kPropertyTagFrameDelay, size, item) != kGpOk || !item->value) return delays;
  std::size_t count = item->length / 4;
  for (std::size_t i = 0; i < frames && i < count; ++i) {
    std::memcpy(&delays[i], static_cast<const char*>(item->value) + 4 * i, 4);
  }
  return delays;
}

bool CopyFrame(const GdiplusApi& gp, GpImage* image, int width, int height, PictureFrame& frame) {
  detail::GpRect all{0, 0, width, height};
  detail::GpBitmapData data{};
  if (gp.BitmapLockBits(image, &all, detail::kImageLockModeRead, detail::kPixelFormat32bppPARGB, &data) != kGpOk) {
    return false;
  }
  frame.pixels.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const char* row = static_cast<const char*>(data.scan0) + static_cast<std::ptrdiff_t>(data.stride) * y;
    std::memcpy(frame.pixels.data() + static_cast<std::size_t>(y) * width, row, static_cast<std::size_t>(width) * 4);
  }
  gp.BitmapUnlockBits(image, &data);
  return true;
}

std::optional<Picture> DecodeImage(const GdiplusApi& gp, GpImage* image) {
  UINT width = 0, height = 0;
  if (gp.GetImageWidth(image, &width) != kGpOk || gp.GetImageHeight(image, &height) != kGpOk || width == 0 ||
      height == 0 || static_cast<std::int64_t>(width) * height > kMaxPicturePixels) {
    return std::nullopt;
  }
  UINT frames = 1;
  GUID dimension{};
  UINT dimensions = 0;
  bool animated = gp.ImageGetFrameDimensionsCount(image, &dimensions) == kGpOk && dimensions > 0 &&
                  gp.ImageGetFrameDimensionsList(image, &dimension, 1) == kGpOk &&
                  gp.ImageGetFrameCount(image, &dimension, &frames) == kGpOk && frames > 1;
  if (!animated) frames = 1;
  // All frames together stay within the limit; later frames are dropped.
  std::int64_t per_frame = static_cast<std::int64_t>(width) * height;
  if (per_frame * frames > kMaxPicturePixels) frames = static_cast<UINT>(kMaxPicturePixels / per_frame);

  Picture picture;
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  std::vector<std::uint32_t> delays = animated ? FrameDelays(gp, image, frames) : std::vector<std::uint32_t>(1, 0);
  for (UINT i = 0; i < frames; ++i) {
    if (animated && gp.ImageSelectActiveFrame(image, &dimension, i) != kGpOk) break;
    PictureFrame frame;
    if (!CopyFrame(gp, image, picture.width, picture.height, frame)) break;
    frame.delay_ms = animated ? FrameDelayMs(delays[i]) : 0;
    picture.frames.push_back(std::move(frame));
  }
  if (picture.frames.empty()) return std::nullopt;
  return picture;
}

std::optional<Picture> DecodeWithGdiplus(std::string_view bytes) {
  const GdiplusApi* gp = detail::Gdiplus();
  if (!gp || bytes.empty() || bytes.size() > 0x7FFFFFFF) return std::nullopt;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!memory) return std::nullopt;
  void* target = GlobalLock(memory);
  if (!target) {
    GlobalFree(memory);
    return std::nullopt;
  }
  std::memcpy(target, bytes.data(), bytes.size());
  GlobalUnlock(memory);
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {  // the stream frees the memory
    GlobalFree(memory);
    return std::nullopt;
  }
  std::optional<Picture> picture;
  GpImage* image = nullptr;
  if (gp->CreateBitmapFromStream(stream, &image) == kGpOk && image) {
    picture = DecodeImage(*gp, image);
    gp->DisposeImage(image);
  }
  stream->Release();
  return picture;
}

}  // namespace

bool GdiplusAvailable() { return detail::Gdiplus() != nullptr; }

std::optional<Picture> DecodePicture(std::string_view bytes) {
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xD8) {
    return DecodeJpeg(bytes);
  }
  return DecodeWithGdiplus(bytes);
}

namespace {

constexpr std::size_t kMaxCachedPictures = 64;

std::int64_t PixelsOf(const Picture* picture) {
  return picture ? static_cast<std::int64_t>(picture->width) * picture->height *
                       static_cast<std::int64_t>(picture->frames.size())
                 : 0;
}

}  // namespace

std::shared_ptr<const Picture> SharedPicture(std::string_view bytes) {
  struct Entry {
    std::string bytes;
    std::shared_ptr<const Picture> picture;
  };
  static std::mutex mutex;
  static std::deque<Entry> cache;  // the most recent last
  {
    const std::lock_guard<std::mutex> lock(mutex);
    for (auto it = cache.begin(); it != cache.end(); ++it) {
      if (it->bytes != bytes) continue;
      Entry found = std::move(*it);
      cache.erase(it);
      cache.push_back(std::move(found));
      return cache.back().picture;
    }
  }
  std::optional<Picture> decoded = DecodePicture(bytes);
  std::shared_ptr<const Picture> picture =
      decoded ? std::make_shared<const Picture>(std::move(*decoded)) : nullptr;
  if (PixelsOf(picture.get()) > kMaxCachedPicturePixels) return picture;
  const std::lock_guard<std::mutex> lock(mutex);
  cache.push_back({std::string(bytes), picture});
  std::int64_t total = 0;
  for (const Entry& e : cache) total += PixelsOf(e.picture.get());
  while (total > kMaxCachedPicturePixels || cache.size() > kMaxCachedPictures) {
    total -= PixelsOf(cache.front().picture.get());
    cache.pop_front();
  }
  return picture;
}

}  // namespace gui
