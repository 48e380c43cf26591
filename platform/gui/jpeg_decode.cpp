// JPEG through libjpeg. Kept apart from <windows.h>, whose "boolean" is not
// libjpeg's.
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "platform/gui/picture.hpp"

namespace gui {

namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

[[noreturn]] void OnFatalError(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void OnMessage(j_common_ptr, int) {}  // warnings in damaged files are not reported

// libjpeg reports fatal errors by the jump back to setjmp; every object of
// this function that the jump could leave half-changed lives in memory that
// the caller owns (`out`) or that libjpeg itself is given by address.
bool DecodeJpegInto(const unsigned char* data, unsigned long size, Picture* out) {
  jpeg_decompress_struct cinfo;
  ErrorManager errors;
  cinfo.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnFatalError;
  errors.base.emit_message = OnMessage;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, size);
  jpeg_read_header(&cinfo, TRUE);
  if (cinfo.image_width == 0 || cinfo.image_height == 0 ||
      static_cast<std::int64_t>(cinfo.image_width) * cinfo.image_height > kMaxPicturePixels) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  cinfo.out_color_space = JCS_EXT_BGRA;  // 0xAARRGGBB in memory, alpha 255: already "premultiplied"
  jpeg_start_decompress(&cinfo);
  out->width = static_cast<int>(cinfo.output_width);
  out->height = static_cast<int>(cinfo.output_height);
  out->frames.resize(1);
  std::vector<std::uint32_t>& pixels = out->frames[0].pixels;
  pixels.assign(static_cast<std::size_t>(out->width) * out->height, 0);
  while (cinfo.output_scanline < cinfo.output_height) {
    std::size_t first = static_cast<std::size_t>(cinfo.output_scanline) * out->width;
    JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels.data() + first);
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

}  // namespace

std::optional<Picture> DecodeJpeg(std::string_view bytes) {
  if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
      static_cast<unsigned char>(bytes[1]) != 0xD8 || bytes.size() > 0xFFFFFFFFull) {
    return std::nullopt;
  }
  Picture picture;
  if (!DecodeJpegInto(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()),
                      &picture)) {
    return std::nullopt;
  }
  return picture;
}

}  // namespace gui
