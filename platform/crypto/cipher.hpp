#pragma once
// The ciphers of the data exchange: DES in ECB mode (FIPS 46-3) for the
// history files a data server sends, RC4 for the texts the program keeps
// enciphered. Both are legacy ciphers, kept because the data they read was
// made with them; nothing new is protected with them. Portable; no state
// between calls.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace crypto {

using DesKey = std::array<std::uint8_t, 8>;

// DES-ECB over 8-byte blocks, no padding. Nothing when the length is not a
// multiple of 8 (such a body is not one of ours).
std::optional<std::string> DesEcbEncrypt(const DesKey& key, std::string_view bytes);
std::optional<std::string> DesEcbDecrypt(const DesKey& key, std::string_view bytes);

// RC4 keystream xor the bytes: the same call enciphers and deciphers. The
// key is 10 to 16 bytes (80 to 128 bits: shorter keys some providers salt
// on their own, giving another keystream); any other gives nothing.
inline constexpr std::size_t kRc4MinKeyBytes = 10;
inline constexpr std::size_t kRc4MaxKeyBytes = 16;
std::optional<std::string> Rc4(std::string_view key, std::string_view bytes);

}  // namespace crypto
