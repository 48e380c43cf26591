/*
 * Computes MD5 and SHA-256 over a message held in memory, and builds HMAC on SHA-256 and PBKDF2 on
 * HMAC. Both hashes take the same path: the message is copied and padded to whole 64-byte blocks,
 * each block is loaded as sixteen 32-bit words, and 64 steps mix it into a running state h that is
 * finally written out as bytes. MD5 is little-endian and SHA-256 big-endian at the length field,
 * the word loads and the output alike, so these three must agree within one digest.
 */
#include "platform/crypto/digest.hpp"

#include <cstring>

namespace crypto {

namespace {

// For both rotations n must stay within 1 to 31: at 0 the opposite shift would be by 32, which is
// undefined for a 32-bit value.
constexpr std::uint32_t RotateLeft(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }
constexpr std::uint32_t RotateRight(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Pads the message as both digests do: 0x80, zeros, then the bit length
// (little-endian for MD5, big-endian for SHA-256) to a multiple of 64 bytes.
std::string Padded(std::string_view bytes, bool big_endian_length) {
  std::string m(bytes);
  // Counted from the message alone, before the padding lengthens m.
  std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
  // The marker is added even to a message that already fills its blocks. So 55 bytes still fit one
  // block (55 + 1 + 8 = 64), while 56 bytes need a second and give 128.
  m.push_back(static_cast<char>(0x80));
  while (m.size() % 64 != 56) m.push_back('\0');
  for (int i = 0; i < 8; ++i) {
    // For i = 0 the shift is 56 (highest byte first) or 0 (lowest byte first).
    int shift = big_endian_length ? 56 - 8 * i : 8 * i;
    m.push_back(static_cast<char>((bits >> shift) & 0xFF));
  }
  return m;
}

std::uint32_t LoadLe(const unsigned char* p) {
  // p[3] is widened to unsigned first, because a byte of 0x80 or more shifted by 24 does not fit
  // in the int it would be promoted to.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint32_t LoadBe(const unsigned char* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

}  // namespace

Md5Digest Md5(std::string_view bytes) {
  static constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                     5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                     4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                     6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
  static constexpr std::uint32_t kSine[64] = {
      0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
      0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
      0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
      0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
      0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
      0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
      0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
      0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
  std::uint32_t h[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  const std::string m = Padded(bytes, false);
  // Padding gives at least one block, so an empty message passes through here once too.
  for (std::size_t block = 0; block < m.size(); block += 64) {
    const auto* p = reinterpret_cast<const unsigned char*>(m.data() + block);
    std::uint32_t w[16];
    for (int i = 0; i < 16; ++i) w[i] = LoadLe(p + 4 * i);
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
    for (int i = 0; i < 64; ++i) {
      std::uint32_t f;
      // Index of the message word this step reads. Each round of 16 steps visits all sixteen words
      // in its own order: step 17 reads word (5 * 17 + 1) % 16 = 6.
      int g;
      if (i < 16) { f = (b & c) | (~b & d); g = i; }
      else if (i < 32) { f = (d & b) | (~d & c); g = (5 * i + 1) % 16; }
      else if (i < 48) { f = b ^ c ^ d; g = (3 * i + 5) % 16; }
      else { f = c ^ (b | ~d); g = (7 * i) % 16; }
      // Computed before the variables shift along, as it needs the old a and b. The sums wrap
      // modulo 2^32, which the algorithm relies on.
      std::uint32_t next = b + RotateLeft(a + f + kSine[i] + w[g], kShift[i]);
      a = d;
      d = c;
      c = b;
      b = next;
    }
    h[0] += a; h[1] += b; h[2] += c; h[3] += d;
  }
  Md5Digest out;
  // Lowest byte first: byte 5 is h[1] >> 8.
  for (int i = 0; i < 16; ++i) out[i] = static_cast<std::uint8_t>(h[i / 4] >> (8 * (i % 4)));
  return out;
}

Sha256Digest Sha256(std::string_view bytes) {
  static constexpr std::uint32_t k[64] = {
      0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
      0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
      0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
      0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
      0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
      0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
      0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
      0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
  std::uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                        0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  const std::string m = Padded(bytes, true);
  for (std::size_t block = 0; block < m.size(); block += 64) {
    const auto* p = reinterpret_cast<const unsigned char*>(m.data() + block);
    std::uint32_t w[64];
    for (int i = 0; i < 16; ++i) w[i] = LoadBe(p + 4 * i);
    // Each new word needs those 2, 7, 15 and 16 places back, so the loop has to run upward.
    for (int i = 16; i < 64; ++i) {
      std::uint32_t s0 = RotateRight(w[i - 15], 7) ^ RotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
      std::uint32_t s1 = RotateRight(w[i - 2], 17) ^ RotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
      w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
    for (int i = 0; i < 64; ++i) {
      std::uint32_t s1 = RotateRight(e, 6) ^ RotateRight(e, 11) ^ RotateRight(e, 25);
      std::uint32_t ch = (e & f) ^ (~e & g);
      std::uint32_t t1 = hh + s1 + ch + k[i] + w[i];
      std::uint32_t s0 = RotateRight(a, 2) ^ RotateRight(a, 13) ^ RotateRight(a, 22);
      std::uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
      std::uint32_t t2 = s0 + maj;
      // The order matters: each variable is copied on before it is overwritten, so e takes the old
      // d plus t1 before d takes c.
      hh = g; g = f; f = e; e = d + t1; d = c; c = b; b = a; a = t1 + t2;
    }
    h[0] += a; h[1] += b; h[2] += c; h[3] += d; h[4] += e; h[5] += f; h[6] += g; h[7] += hh;
  }
  Sha256Digest out;
  // Highest byte first: byte 5 is h[1] >> 16.
  for (int i = 0; i < 32; ++i) out[i] = static_cast<std::uint8_t>(h[i / 4] >> (24 - 8 * (i % 4)));
  return out;
}

Sha256Digest HmacSha256(std::string_view key, std::string_view message) {
  std::string k(key);
  // A key of exactly 64 bytes is used as it is; from 65 bytes on its 32-byte hash takes its place.
  if (k.size() > 64) {
    Sha256Digest hashed = Sha256(k);
    k.assign(reinterpret_cast<const char*>(hashed.data()), hashed.size());
  }
  // Fills a short or empty key with zeros to the block size, so the loop below can read 64 bytes.
  k.resize(64, '\0');
  std::string inner(64, '\0'), outer(64, '\0');
  for (int i = 0; i < 64; ++i) {
    inner[i] = static_cast<char>(k[i] ^ 0x36);
    outer[i] = static_cast<char>(k[i] ^ 0x5c);
  }
  inner.append(message);
  Sha256Digest ih = Sha256(inner);
  outer.append(reinterpret_cast<const char*>(ih.data()), ih.size());
  return Sha256(outer);
}

Sha256Digest Pbkdf2Sha256(std::string_view password, std::string_view salt, std::uint32_t iterations) {
  std::string first(salt);
  // The block number 1 in four big-endian bytes. The length is given because the literal starts
  // with a zero byte, which would otherwise end it at once.
  first.append("\0\0\0\1", 4);
  Sha256Digest u = HmacSha256(password, first);
  Sha256Digest t = u;
  // Starts at 1 because the first HMAC is already in u and t. Each further u is the HMAC of the
  // one before, and t gathers the XOR of them all.
  for (std::uint32_t i = 1; i < iterations; ++i) {
    u = HmacSha256(password, std::string_view(reinterpret_cast<const char*>(u.data()), u.size()));
    for (std::size_t j = 0; j < t.size(); ++j) t[j] ^= u[j];
  }
  return t;
}

}  // namespace crypto
