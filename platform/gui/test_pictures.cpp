/*
 * Builds PNG and GIF files byte by byte and captures what windows show as plain pixel arrays. The
 * encoders append to a string through small byte-order helpers: big-endian for PNG, little-endian
 * for GIF and for deflate lengths. The window readers differ only in the rectangle they measure
 * and the drawing they pass to Capture, which owns the bitmap and copies its bits out. SavePng
 * joins the two halves by encoding a captured picture to disk.
 */
#include "platform/gui/test_pictures.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "platform/crypto/crc32.hpp"
#include "platform/win32/gdi.hpp"

namespace testpictures {

namespace {

void PutBigEndian32(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v >> 24));
  out.push_back(static_cast<char>(v >> 16));
  out.push_back(static_cast<char>(v >> 8));
  out.push_back(static_cast<char>(v));
}

void PutLittleEndian16(std::string& out, unsigned v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// Appends one chunk: length, type, data, checksum. The length counts the data alone while the CRC
// covers type and data, so an empty IEND has length 0 but still a CRC over its four letters. The
// type must have at least four characters.
void PngChunk(std::string& out, const char* type, const std::string& data) {
  PutBigEndian32(out, static_cast<std::uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  out += body;
  PutBigEndian32(out, crypto::Crc32(body));
}

// zlib data made of stored (uncompressed) deflate blocks.
std::string StoredZlib(const std::string& raw) {
  std::string out("\x78\x01", 2);
  std::size_t pos = 0;
  // The body runs once even for empty input, because the stream needs a final block. 70000 bytes
  // give a block of 65535 and a last one of 4465.
  do {
    std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
    bool last = pos + n == raw.size();
    out.push_back(last ? 1 : 0);
    PutLittleEndian16(out, static_cast<unsigned>(n));
    // A stored block repeats its length as a ones' complement, which a decoder checks: length 5 is
    // written 05 00 FA FF.
    PutLittleEndian16(out, static_cast<unsigned>(~n & 0xFFFF));
    out.append(raw, pos, n);
    pos += n;
  } while (pos < raw.size());
  // Adler-32 of the uncompressed bytes, which ends the zlib stream. For the single byte 97, a and
  // b both become 98, giving 0x00620062.
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  PutBigEndian32(out, (b << 16) | a);
  return out;
}

Pixels FromDib(const std::uint32_t* bits, int width, int height) {
  Pixels p;
  p.width = width;
  p.height = height;
  p.rgb.resize(static_cast<std::size_t>(width) * height);
  // GDI gives the top byte of a 32-bit pixel no colour meaning, so it is cleared to let values
  // compare equal to 0xRRGGBB.
  for (std::size_t i = 0; i < p.rgb.size(); ++i) p.rgb[i] = bits[i] & 0xFFFFFF;
  return p;
}

// Runs `draw` on a memory DC holding a fresh 32-bit picture of the size.
template <typename Draw>
Pixels Capture(int width, int height, Draw draw) {
  // An empty area, such as a minimised window's client area, gives a 0 x 0 picture and draw is not
  // called.
  if (width <= 0 || height <= 0) return {};
  std::uint32_t* bits = nullptr;
  const win32::Bitmap bitmap = win32::MakeDibSection(width, height, &bits);
  const win32::MemoryDc dc;
  if (!bitmap || !dc) return {};
  const win32::Selected selected(dc, bitmap);
  draw(dc.get());
  // GDI may batch drawing calls, so they must be flushed before the bitmap's memory is read
  // directly.
  GdiFlush();
  Pixels p = FromDib(bits, width, height);
  return p;
}

}  // namespace

std::string MakePng(int width, int height, const std::function<std::uint32_t(int, int)>& argb, bool alpha) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  PutBigEndian32(header, static_cast<std::uint32_t>(width));
  PutBigEndian32(header, static_cast<std::uint32_t>(height));
  header += std::string("\x08", 1);
  // PNG colour type 6 is RGBA, 2 is RGB; it must agree with the 4 or 3 bytes written per pixel
  // below.
  header.push_back(alpha ? 6 : 2);
  header += std::string("\0\0\0", 3);
  PngChunk(png, "IHDR", header);
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < width; ++x) {
      std::uint32_t c = argb(x, y);
      raw.push_back(static_cast<char>(c >> 16));
      raw.push_back(static_cast<char>(c >> 8));
      raw.push_back(static_cast<char>(c));
      if (alpha) raw.push_back(static_cast<char>(c >> 24));
    }
  }
  PngChunk(png, "IDAT", StoredZlib(raw));
  PngChunk(png, "IEND", "");
  return png;
}

std::string MakeGif(int width, int height, const std::vector<std::uint32_t>& frame_colours, int delay_hundredths) {
  // Four palette entries, frame i painted with entry i.
  std::string gif = "GIF89a";
  PutLittleEndian16(gif, static_cast<unsigned>(width));
  PutLittleEndian16(gif, static_cast<unsigned>(height));
  gif.push_back(static_cast<char>(0xF1));  // global table of 2^(1+1) entries
  gif.push_back(0);
  gif.push_back(0);
  for (int i = 0; i < 4; ++i) {
    // Colours past the fourth are ignored here and by the frame loop; missing ones become black,
    // as the table must have four entries.
    std::uint32_t c = i < static_cast<int>(frame_colours.size()) ? frame_colours[i] : 0;
    gif.push_back(static_cast<char>(c >> 16));
    gif.push_back(static_cast<char>(c >> 8));
    gif.push_back(static_cast<char>(c));
  }
  // The looping extension; its count of 0 means repeat for ever.
  gif += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
  for (std::size_t f = 0; f < frame_colours.size() && f < 4; ++f) {
    gif += std::string("\x21\xF9\x04\x00", 4);
    PutLittleEndian16(gif, static_cast<unsigned>(delay_hundredths));
    gif += std::string("\x00\x00", 2);
    gif.push_back(0x2C);
    PutLittleEndian16(gif, 0);
    PutLittleEndian16(gif, 0);
    PutLittleEndian16(gif, static_cast<unsigned>(width));
    PutLittleEndian16(gif, static_cast<unsigned>(height));
    gif.push_back(0);
    gif.push_back(2);  // LZW minimum code size: codes of 3 bits, clear 4, end 5
    // Every two pixels a clear code, so the code table never grows past
    // what 3-bit codes can name: the data needs no real compression.
    std::string data;
    std::uint32_t acc = 0;
    int bits = 0;
    auto put = [&](unsigned code) {
      // Packs codes lowest bit first. A two-pixel frame 1 has the codes 4, 1, 1, 5: the first
      // three make 9 bits, of which 0x4C goes out, and the end code joins the leftover bit as 0x0A
      // in the final flush.
      acc |= code << bits;
      bits += 3;
      while (bits >= 8) {
        data.push_back(static_cast<char>(acc & 0xFF));
        acc >>= 8;
        bits -= 8;
      }
    };
    long pixels = static_cast<long>(width) * height;
    for (long p = 0; p < pixels; ++p) {
      if (p % 2 == 0) put(4);
      put(static_cast<unsigned>(f));
    }
    put(5);
    if (bits > 0) data.push_back(static_cast<char>(acc & 0xFF));
    // GIF data travels in sub-blocks of at most 255 bytes, each led by its length; the zero byte
    // after the loop ends them.
    for (std::size_t pos = 0; pos < data.size(); pos += 255) {
      std::size_t n = std::min<std::size_t>(255, data.size() - pos);
      gif.push_back(static_cast<char>(n));
      gif.append(data, pos, n);
    }
    gif.push_back(0);
  }
  gif.push_back(0x3B);
  return gif;
}

Pixels PrintClient(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  // A client rectangle starts at 0, 0, so right and bottom are already its width and height.
  return Capture(r.right, r.bottom, [&](HDC dc) {
    SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
  });
}

Pixels ReadWindow(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return Capture(r.right, r.bottom, [&](HDC dc) {
    HDC window = GetDC(hwnd);
    BitBlt(dc, 0, 0, r.right, r.bottom, window, 0, 0, SRCCOPY);
    ReleaseDC(hwnd, window);
  });
}

Pixels ReadDc(HDC source, int width, int height) {
  return Capture(width, height, [&](HDC dc) { BitBlt(dc, 0, 0, width, height, source, 0, 0, SRCCOPY); });
}

Pixels PrintWholeWindow(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  // With flags 0 PrintWindow draws the frame and title too, so the size comes from the window
  // rectangle, not the client one.
  return Capture(r.right - r.left, r.bottom - r.top, [&](HDC dc) { PrintWindow(hwnd, dc, 0); });
}

Pixels ReadScreen(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return Capture(r.right - r.left, r.bottom - r.top, [&](HDC dc) {
    HDC screen = GetDC(nullptr);
    // The window rectangle is in screen coordinates, which are the source offset here. Another
    // window lying on top is captured as well.
    BitBlt(dc, 0, 0, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
  });
}

bool SavePng(const Pixels& pixels, const std::filesystem::path& file) {
  // Written without alpha, since the captured pixels have a zero top byte and would come out fully
  // transparent.
  std::string png = MakePng(pixels.width, pixels.height, [&](int x, int y) { return pixels.at(x, y); }, false);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift = 0; shift < 24; shift += 8) {
    // Channels are compared as signed ints so that the difference may go negative. 0x102030 and
    // 0x122030 differ by 2 in red: near at tolerance 2, not at 1. The top byte is ignored.
    int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (std::abs(d) > tolerance) return false;
  }
  return true;
}

}  // namespace testpictures
