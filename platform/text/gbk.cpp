/*
 * Measures and cuts GBK text and converts it to and from UTF-16 and UTF-8. UTF-16 is the hub: GBK
 * and UTF-8 are converted into each other only by way of it. Pure ASCII skips the code page
 * backend, and other GBK input is first repaired so that the backend gets whole characters. Damage
 * shows as "?" on the GBK side and as U+FFFD in the UTF-8 and UTF-16 conversions.
 */
#include "platform/text/gbk.hpp"

#include <cstdint>

namespace text {

// The walk has to start at byte 0, because a second byte can have the same value as a lead byte. A
// lead byte at the very end counts as one character.
std::size_t GbkCharCount(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < s.size(); pos += GbkCharBytes(s, pos)) ++count;
  return count;
}

// With two-byte characters and a limit of 3, the first ends at 2 and the next would end at 4, so 2
// bytes are returned. The result is a view into the caller's bytes and must not outlive them.
std::string_view GbkCutBytes(std::string_view s, std::size_t max_bytes) {
  if (max_bytes >= s.size()) return s;
  std::size_t pos = 0;
  while (pos < s.size()) {
    std::size_t next = pos + GbkCharBytes(s, pos);
    if (next > max_bytes) break;
    pos = next;
  }
  return s.substr(0, pos);
}

namespace {

// This range overlaps ASCII letters and brackets, so the test means something only for the byte
// right after a lead byte.
constexpr bool IsGbkTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }

// Replaces every malformed character by "?" so that both backends see the
// same well-formed input and so decode it alike.
std::string WellFormed(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t pos = 0; pos < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[pos]);
    if (!IsGbkLeadByte(b)) {
      out.push_back(s[pos]);
      ++pos;
    } else if (pos + 1 < s.size() && IsGbkTrailByte(static_cast<unsigned char>(s[pos + 1]))) {
      out.append(s.substr(pos, 2));
      pos += 2;
    } else {
      // A lead byte and its bad second byte become a single "?", which keeps the character count
      // equal to what GbkCharCount gives for the input.
      out.push_back('?');
      pos += pos + 1 < s.size() ? 2 : 1;
    }
  }
  return out;
}

// Expects no surrogates; the caller replaces them first. U+20AC takes the three-byte branch and
// gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Expects at most U+10FFFF. U+1F600 leaves 0xF600 after the subtraction and gives D83D DE00.
void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
  } else {
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
}

}  // namespace

std::u16string GbkToUtf16(std::string_view gbk) {
  bool ascii = true;
  for (char c : gbk) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  // Widening byte by byte is right only below 0x80, where GBK and UTF-16 agree. Empty text also
  // returns here.
  if (ascii) return std::u16string(gbk.begin(), gbk.end());
  return detail::DecodeCp936(WellFormed(gbk));
}

std::string Utf16ToGbk(std::u16string_view utf16) {
  bool ascii = true;
  for (char16_t c : utf16) ascii = ascii && c < 0x80;
  if (ascii) {
    std::string out;
    out.reserve(utf16.size());
    for (char16_t c : utf16) out.push_back(static_cast<char>(c));
    return out;
  }
  return detail::EncodeCp936(utf16);
}

// Runs the full conversion to get the length, so a character GBK lacks counts as one byte, its
// "?".
std::size_t GbkByteLength(std::u16string_view utf16) { return Utf16ToGbk(utf16).size(); }

std::string Utf16ToUtf8(std::u16string_view s) {
  std::string out;
  // Three bytes per unit is the upper bound: a surrogate pair takes four bytes but uses two units.
  out.reserve(s.size() * 3);
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    // Valid pairs must be tested first, so that the branch below sees only unpaired surrogates.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    // A length of 0 marks a byte that cannot start a sequence, such as a continuation byte.
    std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      AppendUtf16(out, 0xFFFD);
      ++i;
      continue;
    }
    char32_t c = len == 1 ? b : b & (0x7F >> len);
    bool ok = true;
    for (std::size_t k = 1; k < len; ++k) {
      unsigned char t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) { ok = false; break; }
      c = (c << 6) | (t & 0x3F);
    }
    // Smallest code point for each length, indexed by len. It rejects overlong forms: C0 80
    // decodes to 0, which is below 0x80.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (!ok || c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      AppendUtf16(out, 0xFFFD);
      // Only one byte is skipped, so valid text right after a broken lead byte is kept: E4 41
      // gives U+FFFD and "A".
      ++i;
      continue;
    }
    AppendUtf16(out, c);
    i += len;
  }
  return out;
}

std::string GbkToUtf8(std::string_view gbk) { return Utf16ToUtf8(GbkToUtf16(gbk)); }
std::string Utf8ToGbk(std::string_view utf8) { return Utf16ToGbk(Utf8ToUtf16(utf8)); }

}  // namespace text
