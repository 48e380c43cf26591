// The third-party libraries link and work in this build.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <boost/regex.hpp>

extern "C" {
#include <jpeglib.h>
}

namespace {

// Sends a small image through libjpeg and back, all in memory. JPEG is lossy, so only the
// dimensions and the component count are compared, not the pixels.
TEST(Dependencies, JpegEncodesAndDecodesInMemory) {
  constexpr int kWidth = 16, kHeight = 8;
  std::vector<unsigned char> pixels(kWidth * kHeight * 3);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 7);

  // Starting from null and zero makes jpeg_mem_dest allocate the buffer itself; it then belongs to
  // the caller and is released with std::free at the end.
  unsigned char* encoded = nullptr;
  unsigned long encoded_size = 0;
  {
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_mem_dest(&c, &encoded, &encoded_size);
    c.image_width = kWidth;
    c.image_height = kHeight;
    c.input_components = 3;
    // Set before jpeg_set_defaults, which chooses the file's colour space from it.
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
      JSAMPROW row = &pixels[c.next_scanline * kWidth * 3];
      jpeg_write_scanlines(&c, &row, 1);
    }
    // Flushes the remaining data and stores the final buffer and size, so both are read only after
    // this.
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
  }
  ASSERT_GT(encoded_size, 0u);

  jpeg_decompress_struct d{};
  jpeg_error_mgr err{};
  d.err = jpeg_std_error(&err);
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, encoded, encoded_size);
  ASSERT_EQ(jpeg_read_header(&d, TRUE), JPEG_HEADER_OK);
  jpeg_start_decompress(&d);
  EXPECT_EQ(d.output_width, static_cast<JDIMENSION>(kWidth));
  EXPECT_EQ(d.output_height, static_cast<JDIMENSION>(kHeight));
  EXPECT_EQ(d.output_components, 3);
  std::vector<unsigned char> row(kWidth * 3);
  JSAMPROW p = row.data();
  while (d.output_scanline < d.output_height) jpeg_read_scanlines(&d, &p, 1);
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  std::free(encoded);
}

TEST(Dependencies, BoostRegexReplacesOnDigitText) {
  // The back-reference \1 needs the same digit again: 11 and 66 match, while 345 has no such pair
  // and stays unchanged.
  const boost::regex same_digit_twice("([0-9])\\1");
  EXPECT_EQ(boost::regex_replace(std::string("112 345 668"), same_digit_twice, "<$1$1>"),
            "<11>2 345 <66>8");
}

}  // namespace
