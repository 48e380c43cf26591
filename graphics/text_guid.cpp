// Text and GUID conversions of the graphics layer.
#include <cctype>
#include <charconv>
#include <cstdio>

#include "graphics/gfx.hpp"
#include "platform/text/gbk.hpp"

namespace graphics {

// The program's text is GBK whatever the machine's code pages, so both
// directions name code page 936 (platform/text) rather than the ANSI or OEM
// code page.
std::u16string TextToWide(std::string_view text) { return text::GbkToUtf16(text); }
std::string WideToText(std::u16string_view wide) {
  std::size_t end = wide.find(u'\0');  // up to the terminator, like GDI+'s own texts
  return text::Utf16ToGbk(wide.substr(0, end));
}

std::string GuidToText(const flat::GUID& guid) {
  char buffer[40];
  std::snprintf(buffer, sizeof(buffer), "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(guid.data1), guid.data2, guid.data3, guid.data4[0], guid.data4[1], guid.data4[2],
                guid.data4[3], guid.data4[4], guid.data4[5], guid.data4[6], guid.data4[7]);
  return buffer;
}

namespace {

// `digits` hexadecimal digits (either case) at `pos`, or false.
template <class T>
bool Hex(std::string_view text, std::size_t pos, std::size_t digits, T& out) {
  if (pos + digits > text.size()) return false;
  for (std::size_t i = pos; i < pos + digits; ++i) {
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  std::uint64_t value = 0;
  std::from_chars(text.data() + pos, text.data() + pos + digits, value, 16);
  out = static_cast<T>(value);
  return true;
}

}  // namespace

flat::GUID TextToGuid(std::string_view text) {
  // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
  flat::GUID guid{};
  if (text.size() != 38 || text[0] != '{' || text[37] != '}' || text[9] != '-' || text[14] != '-' || text[19] != '-' ||
      text[24] != '-') {
    return {};
  }
  bool ok = Hex(text, 1, 8, guid.data1) && Hex(text, 10, 4, guid.data2) && Hex(text, 15, 4, guid.data3) &&
            Hex(text, 20, 2, guid.data4[0]) && Hex(text, 22, 2, guid.data4[1]);
  for (int i = 0; ok && i < 6; ++i) ok = Hex(text, 25 + 2 * i, 2, guid.data4[2 + i]);
  return ok ? guid : flat::GUID{};
}

}  // namespace graphics
