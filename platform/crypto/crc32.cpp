#include "platform/crypto/crc32.hpp"

#include <zlib.h>

#include <algorithm>

namespace crypto {

std::uint32_t Crc32(std::string_view bytes) {
  // zlib takes at most a uInt per call.
  uLong crc = crc32(0L, Z_NULL, 0);
  const auto* p = reinterpret_cast<const Bytef*>(bytes.data());
  for (std::size_t left = bytes.size(); left > 0;) {
    const uInt n = static_cast<uInt>(std::min<std::size_t>(left, 1u << 30));
    crc = crc32(crc, p, n);
    p += n;
    left -= n;
  }
  return static_cast<std::uint32_t>(crc);
}

}  // namespace crypto
