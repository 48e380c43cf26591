#pragma once
// Shared by the picture tests: what kind of file some bytes are, and what
// they decode to.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/gui/picture.hpp"

namespace restest {

enum class Format { Png, Gif, Jpeg };

inline const char* FormatName(Format f) {
  switch (f) {
    case Format::Png: return "PNG";
    case Format::Gif: return "GIF";
    case Format::Jpeg: return "JPEG";
  }
  return "?";
}

inline std::optional<Format> FormatOf(std::string_view bytes) {
  if (bytes.starts_with("\x89PNG\r\n\x1A\n")) return Format::Png;
  if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a")) return Format::Gif;
  if (bytes.starts_with("\xFF\xD8\xFF")) return Format::Jpeg;
  return std::nullopt;
}

// The bytes are a picture of the given format and size; returns it decoded.
inline std::optional<gui::Picture> ExpectPicture(std::string_view bytes, Format format, int width, int height) {
  std::optional<Format> found = FormatOf(bytes);
  EXPECT_TRUE(found && *found == format) << "not a " << FormatName(format) << " file";
  if (format != Format::Jpeg && !gui::GdiplusAvailable()) {
    ADD_FAILURE() << "GDI+ is needed to decode " << FormatName(format);
    return std::nullopt;
  }
  std::optional<gui::Picture> picture = gui::DecodePicture(bytes);
  EXPECT_TRUE(picture) << "does not decode";
  if (!picture) return std::nullopt;
  EXPECT_EQ(picture->width, width);
  EXPECT_EQ(picture->height, height);
  return picture;
}

inline std::uint32_t Alpha(const gui::Picture& p, int x, int y, int frame = 0) {
  return p.frames[frame].pixels[static_cast<std::size_t>(y) * p.width + x] >> 24;
}

}  // namespace restest
