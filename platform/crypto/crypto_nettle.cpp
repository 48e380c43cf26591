// The digests and ciphers from nettle, natively.

#include <nettle/arcfour.h>
#include <nettle/des.h>
#include <nettle/hmac.h>
#include <nettle/md5.h>
#include <nettle/pbkdf2.h>
#include <nettle/sha2.h>

#include "platform/crypto/cipher.hpp"
#include "platform/crypto/digest.hpp"

namespace crypto {

namespace {

const std::uint8_t* Data(std::string_view bytes) { return reinterpret_cast<const std::uint8_t*>(bytes.data()); }
// Chosen for a non-const string, such as the output buffers below; a view takes the read-only
// overload.
std::uint8_t* Data(std::string& bytes) { return reinterpret_cast<std::uint8_t*>(bytes.data()); }

template <void (*Run)(const des_ctx*, size_t, std::uint8_t*, const std::uint8_t*)>
std::optional<std::string> DesEcb(const DesKey& key, std::string_view bytes) {
  // Nettle asserts on a partial block, so the length is settled first. 12 bytes give nothing,
  // while empty input passes and gives an empty string.
  if (bytes.size() % DES_BLOCK_SIZE != 0) return std::nullopt;
  des_ctx ctx;
  // A weak key is refused by nettle's key check but is still a key: the
  // schedule is set up either way.
  des_set_key(&ctx, key.data());
  std::string out(bytes.size(), '\0');
  // Run is des_encrypt or des_decrypt; both work from the same key schedule, so only this argument
  // sets the direction.
  Run(&ctx, bytes.size(), Data(out), Data(bytes));
  return out;
}

// One whole-message digest through nettle's init, update and digest calls.
template <class Context, std::size_t N, void (*Init)(Context*), void (*Update)(Context*, size_t, const std::uint8_t*),
          void (*Finish)(Context*, size_t, std::uint8_t*)>
std::array<std::uint8_t, N> Digest(std::string_view bytes) {
  Context ctx;
  Init(&ctx);
  Update(&ctx, bytes.size(), Data(bytes));
  std::array<std::uint8_t, N> out;
  // Writes exactly N bytes, so N has to match the digest of the chosen Context: 16 for MD5, 32 for
  // SHA-256.
  Finish(&ctx, out.size(), out.data());
  return out;
}

}  // namespace

Md5Digest Md5(std::string_view bytes) { return Digest<md5_ctx, 16, md5_init, md5_update, md5_digest>(bytes); }

Sha256Digest Sha256(std::string_view bytes) {
  return Digest<sha256_ctx, 32, sha256_init, sha256_update, sha256_digest>(bytes);
}

Sha256Digest HmacSha256(std::string_view key, std::string_view message) {
  hmac_sha256_ctx ctx;
  hmac_sha256_set_key(&ctx, key.size(), Data(key));
  hmac_sha256_update(&ctx, message.size(), Data(message));
  Sha256Digest out;
  hmac_sha256_digest(&ctx, out.size(), out.data());
  return out;
}

Sha256Digest Pbkdf2Sha256(std::string_view password, std::string_view salt, std::uint32_t iterations) {
  Sha256Digest out;
  // Nettle asserts that iterations is above zero. The 32 bytes wanted are one HMAC-SHA-256 block,
  // so the cost is a single chain of that many rounds.
  pbkdf2_hmac_sha256(password.size(), Data(password), iterations, salt.size(), Data(salt), out.size(), out.data());
  return out;
}

std::optional<std::string> DesEcbEncrypt(const DesKey& key, std::string_view bytes) {
  return DesEcb<des_encrypt>(key, bytes);
}

std::optional<std::string> DesEcbDecrypt(const DesKey& key, std::string_view bytes) {
  return DesEcb<des_decrypt>(key, bytes);
}

std::optional<std::string> Rc4(std::string_view key, std::string_view bytes) {
  // Nettle itself would take shorter and longer keys; this check holds callers to the declared
  // range, so a 5-byte key gives nothing.
  if (key.size() < kRc4MinKeyBytes || key.size() > kRc4MaxKeyBytes) return std::nullopt;
  // A new context for each call starts the keystream from its beginning, which is what lets a
  // second call with the same key undo the first. A long text therefore cannot be split over
  // several calls.
  arcfour_ctx ctx;
  arcfour_set_key(&ctx, key.size(), Data(key));
  std::string out(bytes.size(), '\0');
  arcfour_crypt(&ctx, bytes.size(), Data(out), Data(bytes));
  return out;
}

}  // namespace crypto
