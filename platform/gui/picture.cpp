// Decoding of the picture formats other than JPEG through GDI+ (the graphics
// layer's binding), frame by frame for animated GIFs.
#include "platform/gui/picture.hpp"

#include <cstring>
#include <deque>
#include <mutex>
#include <string>

#include "graphics/gdiplus.hpp"
#include "graphics/gfx.hpp"

namespace gui {

namespace {

using graphics::GfxBitmap;
using graphics::flat::FlatApi;

// GDI+ is started on first use and stays started for the life of the
// process (the start is counted, so the skin's own start stands beside it;
// the graphics layer stops GDI+ at exit).
bool GdiplusStarted() {
  static const bool started = graphics::StartGdiplus() != 0;
  return started;
}

template <auto... Slots>
bool HasAll(const FlatApi& api) {
  return ((api.*Slots != nullptr) && ...);
}

// The flat functions the decoder calls: GDI+ decodes nothing here unless it
// has them all.
bool HasDecoderFunctions(const FlatApi& api) {
  return HasAll<&FlatApi::GdipCreateBitmapFromStream, &FlatApi::GdipDisposeImage, &FlatApi::GdipGetImageWidth,
                &FlatApi::GdipGetImageHeight, &FlatApi::GdipImageGetFrameDimensionsCount,
                &FlatApi::GdipImageGetFrameDimensionsList, &FlatApi::GdipImageGetFrameCount,
                &FlatApi::GdipImageSelectActiveFrame, &FlatApi::GdipGetPropertyItemSize, &FlatApi::GdipGetPropertyItem,
                &FlatApi::GdipBitmapLockBits, &FlatApi::GdipBitmapUnlockBits>(api);
}

// A GIF frame delay of 0 or 1 hundredths means "as fast as possible", which
// every viewer shows at a tenth of a second.
int FrameDelayMs(std::uint32_t hundredths) {
  std::int64_t ms = static_cast<std::int64_t>(hundredths) * 10;
  if (ms < 20) return 100;
  return ms > 60000 ? 60000 : static_cast<int>(ms);
}

bool CopyFrame(GfxBitmap& image, int width, int height, PictureFrame& frame) {
  graphics::GfxRect all{0, 0, width, height};
  graphics::flat::BitmapData data{};
  if (!image.GdipBitmapLockBits(&all, graphics::kImageLockModeRead, graphics::kPixelFormat32bppPARGB, &data)) {
    return false;
  }
  frame.pixels.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const char* row = static_cast<const char*>(data.scan0) + static_cast<std::ptrdiff_t>(data.stride) * y;
    std::memcpy(frame.pixels.data() + static_cast<std::size_t>(y) * width, row, static_cast<std::size_t>(width) * 4);
  }
  image.GdipBitmapUnlockBits(&data);
  return true;
}

std::optional<Picture> DecodeImage(GfxBitmap& image) {
  const std::uint32_t width = image.GetWidth();
  const std::uint32_t height = image.GetHeight();
  if (width == 0 || height == 0 || static_cast<std::int64_t>(width) * height > kMaxPicturePixels) {
    return std::nullopt;
  }
  std::vector<std::string> dimensions;
  std::uint32_t frames = 1;
  const bool animated = image.GetFrameDimensions(dimensions) && !dimensions.empty() &&
                        (frames = image.GetFrameCount(dimensions.front())) > 1;
  if (!animated) frames = 1;
  // All frames together stay within the limit; later frames are dropped.
  std::int64_t per_frame = static_cast<std::int64_t>(width) * height;
  if (per_frame * frames > kMaxPicturePixels) frames = static_cast<std::uint32_t>(kMaxPicturePixels / per_frame);

  Picture picture;
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  // In hundredths of a second; a frame the list does not reach has none.
  std::vector<std::int32_t> delays;
  if (animated) image.GetFrameDelays(delays);
  delays.resize(frames, 0);
  for (std::uint32_t i = 0; i < frames; ++i) {
    if (animated && !image.SelectActiveFrame(dimensions.front(), i)) break;
    PictureFrame frame;
    if (!CopyFrame(image, picture.width, picture.height, frame)) break;
    frame.delay_ms = animated ? FrameDelayMs(static_cast<std::uint32_t>(delays[i])) : 0;
    picture.frames.push_back(std::move(frame));
  }
  if (picture.frames.empty()) return std::nullopt;
  return picture;
}

std::optional<Picture> DecodeWithGdiplus(std::string_view bytes) {
  if (!GdiplusAvailable() || bytes.empty() || bytes.size() > 0x7FFFFFFF) return std::nullopt;
  GfxBitmap image;  // reads from its own copy of the bytes
  if (!image.FromBytes(bytes)) return std::nullopt;
  return DecodeImage(image);
}

}  // namespace

bool GdiplusAvailable() {
  if (!GdiplusStarted()) return false;
  const FlatApi* api = graphics::flat::ActiveFlatApi();
  return api && HasDecoderFunctions(*api);
}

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
