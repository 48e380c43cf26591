#pragma once
// CRC-32 (IEEE 802.3: reflected polynomial 0xEDB88320, initial value and
// final xor 0xFFFFFFFF), the checksum of the program's own file formats.

#include <cstdint>
#include <string_view>

namespace crypto {

std::uint32_t Crc32(std::string_view bytes);

}  // namespace crypto
