// DES-ECB of cipher.hpp: nettle natively, the system's CNG on Windows.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/cipher.hpp"

#ifdef _WIN32
#include <windows.h>
// After windows.h, whose types it uses.
#include <bcrypt.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#else
#include <nettle/des.h>
#endif

namespace crypto {

namespace {

#ifdef _WIN32

void Check(NTSTATUS status, const char* what) {
  if (BCRYPT_SUCCESS(status)) return;
  std::fprintf(stderr, "bcrypt %s failed: 0x%08lx\n", what, static_cast<unsigned long>(status));
  std::fflush(stderr);
  std::_Exit(70);
}

// Single DES as triple DES (EDE) with the one key three times, which is the
// same cipher, and ECB as CBC over one block from a zero vector under a
// fresh key, which is the same mode: not every CNG has plain DES or ECB for
// it (Wine's has neither), all have triple DES in CBC. The provider is
// opened once and never closed (its handle may be shared between threads).
std::optional<std::string> DesEcb(const DesKey& key, std::string_view bytes, bool encrypt) {
  static const BCRYPT_ALG_HANDLE des3 = [] {
    BCRYPT_ALG_HANDLE h = nullptr;
    Check(BCryptOpenAlgorithmProvider(&h, BCRYPT_3DES_ALGORITHM, nullptr, 0), "open");
    const wchar_t* mode = BCRYPT_CHAIN_MODE_CBC;
    Check(BCryptSetProperty(h, BCRYPT_CHAINING_MODE, reinterpret_cast<PUCHAR>(const_cast<wchar_t*>(mode)),
                            static_cast<ULONG>((std::wcslen(mode) + 1) * sizeof(wchar_t)), 0),
          "chaining mode");
    return h;
  }();
  if (bytes.size() % 8 != 0) return std::nullopt;
  std::array<UCHAR, 24> thrice{};
  for (std::size_t i = 0; i < thrice.size(); ++i) thrice[i] = key[i % 8];
  std::string out(bytes.size(), '\0');
  for (std::size_t at = 0; at < bytes.size(); at += 8) {
    BCRYPT_KEY_HANDLE k = nullptr;
    Check(BCryptGenerateSymmetricKey(des3, &k, nullptr, 0, thrice.data(), static_cast<ULONG>(thrice.size()), 0), "key");
    std::array<UCHAR, 8> iv{};
    std::array<UCHAR, 8> in{};
    for (std::size_t i = 0; i < 8; ++i) in[i] = static_cast<UCHAR>(bytes[at + i]);
    ULONG written = 0;
    auto* dst = reinterpret_cast<PUCHAR>(out.data() + at);
    const NTSTATUS status = encrypt ? BCryptEncrypt(k, in.data(), 8, nullptr, iv.data(), 8, dst, 8, &written, 0)
                                    : BCryptDecrypt(k, in.data(), 8, nullptr, iv.data(), 8, dst, 8, &written, 0);
    BCryptDestroyKey(k);
    Check(status, "crypt");
    if (written != 8) Check(STATUS_INVALID_PARAMETER, "crypt size");
  }
  return out;
}

#else

std::optional<std::string> DesEcb(const DesKey& key, std::string_view bytes, bool encrypt) {
  if (bytes.size() % DES_BLOCK_SIZE != 0) return std::nullopt;
  des_ctx ctx;
  // A weak key is refused by nettle's key check but is still a key: the
  // schedule is set up either way.
  des_set_key(&ctx, key.data());
  std::string out(bytes.size(), '\0');
  auto* dst = reinterpret_cast<std::uint8_t*>(out.data());
  const auto* src = reinterpret_cast<const std::uint8_t*>(bytes.data());
  if (encrypt) {
    des_encrypt(&ctx, bytes.size(), dst, src);
  } else {
    des_decrypt(&ctx, bytes.size(), dst, src);
  }
  return out;
}

#endif

}  // namespace

std::optional<std::string> DesEcbEncrypt(const DesKey& key, std::string_view bytes) { return DesEcb(key, bytes, true); }

std::optional<std::string> DesEcbDecrypt(const DesKey& key, std::string_view bytes) {
  return DesEcb(key, bytes, false);
}

}  // namespace crypto
