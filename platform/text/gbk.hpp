#pragma once
// GBK text: the program's one text encoding. std::string holds GBK bytes;
// lengths and cuts count bytes, so a Chinese character counts two. Text is
// converted to UTF-16 only where it meets Windows, always as code page 936.

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace text {

// A lead byte takes the byte after it into the same character.
constexpr bool IsGbkLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

// Bytes of the character that starts at `pos`: 2 for a lead byte with a byte
// after it, else 1 (a lead byte at the very end stands alone).
constexpr std::size_t GbkCharBytes(std::string_view s, std::size_t pos) {
  return IsGbkLeadByte(static_cast<unsigned char>(s[pos])) && pos + 1 < s.size() ? 2 : 1;
}

// Number of characters (not bytes) in the text.
std::size_t GbkCharCount(std::string_view s);

// The longest prefix of at most `max_bytes` bytes that does not split a
// two-byte character.
std::string_view GbkCutBytes(std::string_view s, std::size_t max_bytes);

// Characters of a GBK text, each as a view of its one or two bytes:
//   for (std::string_view ch : GbkChars(s)) ...
class GbkChars {
 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    iterator() = default;
    iterator(std::string_view s, std::size_t pos) : s_(s), pos_(pos) {}
    std::string_view operator*() const { return s_.substr(pos_, GbkCharBytes(s_, pos_)); }
    iterator& operator++() { pos_ += GbkCharBytes(s_, pos_); return *this; }
    iterator operator++(int) { iterator old = *this; ++*this; return old; }
    friend bool operator==(const iterator& a, const iterator& b) { return a.pos_ == b.pos_; }
    // Byte offset of the current character.
    std::size_t offset() const { return pos_; }

   private:
    std::string_view s_;
    std::size_t pos_ = 0;
  };

  explicit GbkChars(std::string_view s) : s_(s) {}
  iterator begin() const { return {s_, 0}; }
  iterator end() const { return {s_, s_.size()}; }

 private:
  std::string_view s_;
};

// Conversions. Bytes that do not form a GBK character (a lead byte at the
// end, a lead byte with an invalid second byte, an unassigned pair) become
// "?", as do UTF-16 characters that GBK cannot represent.
std::u16string GbkToUtf16(std::string_view gbk);
std::string Utf16ToGbk(std::u16string_view utf16);

// Number of bytes the UTF-16 text takes once converted to GBK.
std::size_t GbkByteLength(std::u16string_view utf16);

// UTF-8, for text that arrives as UTF-8 (published data files) and for
// printing GBK text readably on a UTF-8 terminal or log.
std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);

// UTF-16 <-> UTF-8, portable. Invalid sequences become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);
std::u16string Utf8ToUtf16(std::string_view utf8);

namespace detail {
// The code page 936 backend of the conversions: iconv natively,
// MultiByteToWideChar/WideCharToMultiByte on Windows. The decoder receives
// only well-formed GBK (every lead byte followed by a valid second byte).
std::u16string DecodeCp936(std::string_view wellformed_gbk);
std::string EncodeCp936(std::u16string_view utf16);
}  // namespace detail

}  // namespace text
