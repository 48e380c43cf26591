#pragma once
// Message digests used by the program's files: MD5 (RFC 1321) for the
// passwords and requests the program derives, SHA-256 (FIPS 180-4) with
// HMAC and PBKDF2 (RFC 2104, RFC 8018) for the password verifiers that
// databases store in place of a password. Portable; no state between calls.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace crypto {

using Md5Digest = std::array<std::uint8_t, 16>;
using Sha256Digest = std::array<std::uint8_t, 32>;

Md5Digest Md5(std::string_view bytes);
Sha256Digest Sha256(std::string_view bytes);
Sha256Digest HmacSha256(std::string_view key, std::string_view message);

// PBKDF2-HMAC-SHA256 with a 32-byte output (one block).
Sha256Digest Pbkdf2Sha256(std::string_view password, std::string_view salt, std::uint32_t iterations);

// Lower-case hexadecimal text of the bytes.
template <std::size_t N>
std::string ToHex(const std::array<std::uint8_t, N>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(2 * N);
  for (std::uint8_t b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

}  // namespace crypto
