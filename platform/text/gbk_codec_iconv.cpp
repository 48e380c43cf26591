// Code page 936 through iconv, for the native build.
#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/text/gbk.hpp"

namespace text::detail {

namespace {

// Owns one iconv descriptor for one direction and closes it at the end. Copying is disabled
// because two owners would close the same descriptor. The descriptor carries conversion state, so
// one object must not run in two threads at once.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    // Throwing from the constructor means the destructor does not run, so the invalid descriptor
    // is never passed to iconv_close.
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
  }
  ~Iconv() { iconv_close(cd_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // Converts as much as possible; on a character it cannot convert it calls
  // `skip(in, left, out)`, which must consume input and may write output.
  template <typename Skip>
  std::string Run(const char* in, std::size_t left, std::size_t out_per_in, Skip skip) {
    // Puts the descriptor back in its initial state, since it is reused and an earlier run may
    // have left state behind.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    // The size is only a first estimate. The extra 8 bytes keep it above zero for empty input, so
    // doubling always makes room.
    std::string out(left * out_per_in + 8, '\0');
    char* src = const_cast<char*>(in);
    char* dst = out.data();
    std::size_t room = out.size();
    while (left > 0) {
      // iconv moves src and dst and lowers left and room as it goes, even when it fails, so the
      // next round continues where this one stopped.
      if (iconv(cd_, &src, &left, &dst, &room) != static_cast<std::size_t>(-1)) break;
      if (errno == E2BIG) {
        std::size_t used = dst - out.data();
        out.resize(out.size() * 2);
        // resize may move the buffer, so dst is rebuilt from its offset.
        dst = out.data() + used;
        room = out.size() - used;
        continue;
      }
      std::string repl;
      // If skip consumed nothing, the loop would meet the same character forever.
      skip(src, left, repl);
      if (repl.size() > room) {
        std::size_t used = dst - out.data();
        out.resize(out.size() + repl.size() + 16);
        dst = out.data() + used;
        room = out.size() - used;
      }
      std::memcpy(dst, repl.data(), repl.size());
      dst += repl.size();
      room -= repl.size();
    }
    out.resize(dst - out.data());
    return out;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::u16string DecodeCp936(std::string_view gbk) {
  // One descriptor per thread, opened on first use. Naming the byte order keeps iconv from writing
  // a byte-order mark.
  thread_local Iconv cd("UTF-16LE", "CP936");
  std::string bytes = cd.Run(gbk.data(), gbk.size(), 2, [](char*& src, std::size_t& left, std::string& repl) {
    std::size_t n = IsGbkLeadByte(static_cast<unsigned char>(*src)) && left >= 2 ? 2 : 1;
    src += n;
    left -= n;
    // "?" as a little-endian UTF-16 unit. The explicit length is needed because the second byte is
    // zero.
    repl.assign("?\0", 2);
  });
  std::u16string out(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Joining the bytes by hand gives the same result on any host byte order; the unsigned casts
    // prevent sign extension.
    out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                   (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  }
  return out;
}

std::string EncodeCp936(std::u16string_view utf16) {
  thread_local Iconv cd("CP936", "UTF-16LE");
  std::string le(utf16.size() * 2, '\0');
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    le[2 * i] = static_cast<char>(utf16[i] & 0xFF);
    le[2 * i + 1] = static_cast<char>(utf16[i] >> 8);
  }
  // One output byte per input byte is enough, as a two-byte unit becomes at most two GBK bytes.
  return cd.Run(le.data(), le.size(), 1, [](char*& src, std::size_t& left, std::string& repl) {
    // One UTF-16 unit, or a whole surrogate pair, becomes one "?".
    unsigned hi = static_cast<unsigned char>(src[1]);
    // The high byte comes second in little-endian order; D8 to DB marks the first half of a
    // surrogate pair.
    std::size_t n = (hi >= 0xD8 && hi <= 0xDB && left >= 4) ? 4 : std::min<std::size_t>(2, left);
    src += n;
    left -= n;
    repl = "?";
  });
}

}  // namespace text::detail
