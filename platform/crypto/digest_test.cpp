/*
 * Checks the digests, the DES and RC4 ciphers and the CRC-32 against fixed answers, mostly written
 * as hexadecimal text. The cipher tests also run the way back and pin down the edges: empty input
 * gives an empty result, while a partial DES block or an RC4 key of a refused length gives no
 * result. The CRC is compared as well with a slow bit-by-bit calculation over every prefix of a
 * text.
 */
#include "platform/crypto/digest.hpp"

#include "platform/crypto/cipher.hpp"
#include "platform/crypto/crc32.hpp"

#include <gtest/gtest.h>

#include <string>

namespace crypto {
namespace {

TEST(Digest, Md5KnownAnswers) {
  // The last input is 80 bytes long and the only one here to need two blocks: 80 + 1 + 8 is padded
  // to 128.
  const std::pair<std::string, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [in, hex] : cases) EXPECT_EQ(ToHex(Md5(in)), hex) << in;
}

TEST(Digest, Sha256KnownAnswers) {
  EXPECT_EQ(ToHex(Sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(ToHex(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // These 56 bytes leave no room for the marker and the length in the first block, so the padding
  // runs into a second.
  EXPECT_EQ(ToHex(Sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

TEST(Digest, HmacAndPbkdf2KnownAnswers) {
  // RFC 4231 test cases 1, 2 and 6 (a key longer than the block is hashed first).
  EXPECT_EQ(ToHex(HmacSha256(std::string(20, '\x0b'), "Hi There")),
            "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
  EXPECT_EQ(ToHex(HmacSha256("Jefe", "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  EXPECT_EQ(ToHex(HmacSha256(std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First")),
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
  // RFC 7914 section 11.
  EXPECT_EQ(ToHex(Pbkdf2Sha256("passwd", "salt", 1)),
            "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc");
  // One iteration, as above, never enters the loop of Pbkdf2Sha256; 4096 run it 4095 times and so
  // cover the chaining and the XOR.
  EXPECT_EQ(ToHex(Pbkdf2Sha256("password", "salt", 4096)),
            "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
}

// Reads two digits per byte. A single digit left at the end is dropped: "abc" gives the one byte
// 0xab.
std::string FromHex(std::string_view hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

// The text must give at least key.size() bytes, as bytes[i] is not checked; the 16-digit keys
// below give eight.
DesKey DesKeyOf(std::string_view hex) {
  const std::string bytes = FromHex(hex);
  DesKey key{};
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(bytes[i]);
  return key;
}

TEST(Cipher, DesEcbKnownAnswers) {
  // FIPS 81's example block, and the textbook key schedule example; two
  // blocks in one call are enciphered one by one (ECB).
  const struct {
    const char* key;
    const char* plain;
    const char* cipher;
  } cases[] = {
      {"0123456789abcdef", "4e6f772069732074", "3fa40e8a984d4815"},
      {"133457799bbcdff1", "0123456789abcdef", "85e813540f0ab405"},
      {"0123456789abcdef", "4e6f7720697320744e6f772069732074", "3fa40e8a984d48153fa40e8a984d4815"},
  };
  for (const auto& c : cases) {
    std::optional<std::string> enciphered = DesEcbEncrypt(DesKeyOf(c.key), FromHex(c.plain));
    // Stops the test here when there is no result, since the next line dereferences it.
    ASSERT_TRUE(enciphered) << c.plain;
    EXPECT_EQ(*enciphered, FromHex(c.cipher)) << c.plain;
    EXPECT_EQ(DesEcbDecrypt(DesKeyOf(c.key), FromHex(c.cipher)), std::optional<std::string>(FromHex(c.plain)));
  }
  // Zero bytes are a whole number of blocks, so the answer is an empty string and not a refusal.
  EXPECT_EQ(DesEcbDecrypt(DesKeyOf("0123456789abcdef"), ""), std::optional<std::string>(""));
  // Seven and nine bytes lie on either side of the 8-byte block; neither is padded or cut to fit.
  EXPECT_FALSE(DesEcbDecrypt(DesKeyOf("0123456789abcdef"), "seven b"));
  EXPECT_FALSE(DesEcbEncrypt(DesKeyOf("0123456789abcdef"), "nine byte"));
}

TEST(Cipher, Rc4KnownAnswers) {
  // RFC 6229: the keystream at offset 0 for keys of 80 and 128 bits.
  const struct {
    const char* key;
    const char* stream;
  } cases[] = {
      {"0102030405060708090a", "ede3b04643e586cc907dc21851709902"},
      {"0102030405060708090a0b0c0d0e0f10", "9ac7cc9a609d1ef7b2932899cde41b97"},
  };
  for (const auto& c : cases) {
    // Enciphering zeros shows the keystream itself, because XOR with zero changes nothing.
    EXPECT_EQ(Rc4(FromHex(c.key), std::string(16, '\0')), std::optional<std::string>(FromHex(c.stream))) << c.key;
  }
  // The same call deciphers; a text key as the program keeps one.
  const std::string key = "abcd超级链";
  const std::string plain = "http://example.invalid/ 主页";
  const std::optional<std::string> enciphered = Rc4(key, plain);
  ASSERT_TRUE(enciphered);
  // Without this check, a cipher that handed back its input unchanged would pass the round trip
  // below.
  EXPECT_NE(*enciphered, plain);
  EXPECT_EQ(Rc4(key, *enciphered), std::optional<std::string>(plain));
  EXPECT_EQ(Rc4(key, ""), std::optional<std::string>(""));
  // Keys of 9 and 17 bytes are refused, just outside the 10 and 16 bytes accepted above.
  EXPECT_FALSE(Rc4("012345678", "text"));
  EXPECT_FALSE(Rc4(std::string(17, 'k'), "text"));
}

TEST(Checksum, Crc32KnownAnswers) {
  EXPECT_EQ(Crc32(""), 0u);
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);  // the published check value
  EXPECT_EQ(Crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
  // Lengths around the eight-byte steps agree with the plain bitwise form.
  const std::string text = "The quick brown fox jumps over the lazy dog, twice: the quick brown fox jumps.";
  // Starts at the empty prefix and meets every remainder modulo eight.
  for (std::size_t n = 0; n <= text.size(); ++n) {
    std::uint32_t bitwise = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
      bitwise ^= static_cast<unsigned char>(text[i]);
      // The lowest bit leaves first, and the polynomial is mixed in only when that bit was set.
      for (int k = 0; k < 8; ++k) bitwise = (bitwise & 1) ? 0xEDB88320u ^ (bitwise >> 1) : bitwise >> 1;
    }
    EXPECT_EQ(Crc32(std::string_view(text).substr(0, n)), bitwise ^ 0xFFFFFFFFu) << n;
  }
}

}  // namespace
}  // namespace crypto
