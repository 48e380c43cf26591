// The digests and ciphers from the system on Windows: CNG (bcrypt), and
// the base CryptoAPI for RC4.

#include <windows.h>
#include <bcrypt.h>
#include <wincrypt.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <vector>

#include "platform/crypto/cipher.hpp"
#include "platform/crypto/digest.hpp"

namespace crypto {

namespace {

// A system without these algorithms cannot run the program at all: every
// database is opened through them. Failing loudly beats a wrong digest.
void Check(NTSTATUS status, const char* what) {
  if (BCRYPT_SUCCESS(status)) return;
  std::fprintf(stderr, "bcrypt %s failed: 0x%08lx\n", what, static_cast<unsigned long>(status));
  std::fflush(stderr);
  // Not abort(): that may stop at an error box no one answers.
  std::_Exit(70);
}

PUCHAR Data(std::string_view bytes) {
  // The API takes non-const buffers for input it only reads.
  return reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data()));
}

ULONG Size(std::string_view bytes) {
  if (bytes.size() > 0xFFFFFFFFu) Check(STATUS_INVALID_PARAMETER, "input size");
  return static_cast<ULONG>(bytes.size());
}

// An algorithm provider, opened once for the process on first use (CNG
// handles may be shared between threads) and closed when the process ends
// normally, after its workers have stopped.
class Provider {
 public:
  Provider(LPCWSTR id, ULONG flags, LPCWSTR chaining = nullptr) {
    Check(BCryptOpenAlgorithmProvider(&handle_, id, nullptr, flags), "open");
    if (chaining) {
      Check(BCryptSetProperty(handle_, BCRYPT_CHAINING_MODE, reinterpret_cast<PUCHAR>(const_cast<LPWSTR>(chaining)),
                              static_cast<ULONG>((wcslen(chaining) + 1) * sizeof(wchar_t)), 0),
            "chaining mode");
    }
  }
  Provider(const Provider&) = delete;
  Provider& operator=(const Provider&) = delete;
  ~Provider() { BCryptCloseAlgorithmProvider(handle_, 0); }
  BCRYPT_ALG_HANDLE get() const { return handle_; }

 private:
  BCRYPT_ALG_HANDLE handle_ = nullptr;
};

const Provider& Md5Provider() {
  static const Provider p(BCRYPT_MD5_ALGORITHM, 0);
  return p;
}
const Provider& Sha256Provider() {
  static const Provider p(BCRYPT_SHA256_ALGORITHM, 0);
  return p;
}
const Provider& HmacSha256Provider() {
  static const Provider p(BCRYPT_SHA256_ALGORITHM, BCRYPT_ALG_HANDLE_HMAC_FLAG);
  return p;
}

// The digest of `message` (keyed for an HMAC provider).
template <std::size_t N>
std::array<std::uint8_t, N> Hash(const Provider& provider, std::string_view key, std::string_view message) {
  BCRYPT_HASH_HANDLE hash = nullptr;
  Check(BCryptCreateHash(provider.get(), &hash, nullptr, 0, key.empty() ? nullptr : Data(key), Size(key), 0),
        "create hash");
  std::array<std::uint8_t, N> out;
  NTSTATUS status = message.empty() ? 0 : BCryptHashData(hash, Data(message), Size(message), 0);
  if (BCRYPT_SUCCESS(status)) status = BCryptFinishHash(hash, out.data(), static_cast<ULONG>(N), 0);
  BCryptDestroyHash(hash);
  Check(status, "hash");
  return out;
}

// A symmetric key under `provider`, destroyed with the object.
class Key {
 public:
  Key(const Provider& provider, std::string_view secret) {
    Check(BCryptGenerateSymmetricKey(provider.get(), &handle_, nullptr, 0, Data(secret), Size(secret), 0), "key");
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  ~Key() { BCryptDestroyKey(handle_); }

  // Runs the cipher over `in` into `out` (the same size), with an optional
  // initial vector the call may change.
  void Run(bool encrypt, std::string_view in, char* out, PUCHAR iv = nullptr, ULONG iv_size = 0) const {
    ULONG written = 0;
    auto* dst = reinterpret_cast<PUCHAR>(out);
    const NTSTATUS status = encrypt ? BCryptEncrypt(handle_, Data(in), Size(in), nullptr, iv, iv_size, dst,
                                                    Size(in), &written, 0)
                                    : BCryptDecrypt(handle_, Data(in), Size(in), nullptr, iv, iv_size, dst,
                                                    Size(in), &written, 0);
    Check(status, "crypt");
    if (written != in.size()) Check(STATUS_INVALID_PARAMETER, "crypt size");
  }

 private:
  BCRYPT_KEY_HANDLE handle_ = nullptr;
};

// Single DES as triple DES (EDE) with the one key three times, which is the
// same cipher, and ECB as CBC over one block from a zero vector under a
// fresh key, which is the same mode: not every CNG has plain DES or ECB for
// it (Wine's has neither, and it keeps chaining across calls on one key);
// all have triple DES in CBC.
std::optional<std::string> DesEcb(const DesKey& key, std::string_view bytes, bool encrypt) {
  static const Provider des3(BCRYPT_3DES_ALGORITHM, 0, BCRYPT_CHAIN_MODE_CBC);
  if (bytes.size() % 8 != 0) return std::nullopt;
  const std::string_view once(reinterpret_cast<const char*>(key.data()), key.size());
  std::string thrice;
  for (int i = 0; i < 3; ++i) thrice.append(once);
  std::string out(bytes.size(), '\0');
  for (std::size_t at = 0; at < bytes.size(); at += 8) {
    std::array<UCHAR, 8> iv{};
    Key(des3, thrice).Run(encrypt, bytes.substr(at, 8), out.data() + at, iv.data(), static_cast<ULONG>(iv.size()));
  }
  return out;
}

}  // namespace

Md5Digest Md5(std::string_view bytes) { return Hash<16>(Md5Provider(), {}, bytes); }

Sha256Digest Sha256(std::string_view bytes) { return Hash<32>(Sha256Provider(), {}, bytes); }

Sha256Digest HmacSha256(std::string_view key, std::string_view message) {
  return Hash<32>(HmacSha256Provider(), key, message);
}

Sha256Digest Pbkdf2Sha256(std::string_view password, std::string_view salt, std::uint32_t iterations) {
  Sha256Digest out;
  Check(BCryptDeriveKeyPBKDF2(HmacSha256Provider().get(), password.empty() ? nullptr : Data(password),
                              Size(password), salt.empty() ? nullptr : Data(salt), Size(salt), iterations,
                              out.data(), static_cast<ULONG>(out.size()), 0),
        "PBKDF2");
  return out;
}

std::optional<std::string> DesEcbEncrypt(const DesKey& key, std::string_view bytes) {
  return DesEcb(key, bytes, true);
}

std::optional<std::string> DesEcbDecrypt(const DesKey& key, std::string_view bytes) {
  return DesEcb(key, bytes, false);
}

// RC4 from the base CryptoAPI, whose enhanced provider has it everywhere
// (CNG's RC4 is missing from Wine's).
std::optional<std::string> Rc4(std::string_view key, std::string_view bytes) {
  if (key.size() < kRc4MinKeyBytes || key.size() > kRc4MaxKeyBytes) return std::nullopt;
  struct Context {
    HCRYPTPROV handle = 0;
    Context() {
      if (!CryptAcquireContextW(&handle, nullptr, MS_ENHANCED_PROV_W, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT)) {
        Check(static_cast<NTSTATUS>(0xC0000002L), "RC4 provider");
      }
    }
    ~Context() { CryptReleaseContext(handle, 0); }
  };
  static const Context context;
  struct Blob {
    BLOBHEADER header;
    DWORD size;
    BYTE key[kRc4MaxKeyBytes];
  } blob{};
  blob.header = {PLAINTEXTKEYBLOB, CUR_BLOB_VERSION, 0, CALG_RC4};
  blob.size = static_cast<DWORD>(key.size());
  std::memcpy(blob.key, key.data(), key.size());
  HCRYPTKEY handle = 0;
  // No salt: the key is the bytes given, as the texts were enciphered.
  if (!CryptImportKey(context.handle, reinterpret_cast<const BYTE*>(&blob),
                      static_cast<DWORD>(offsetof(Blob, key) + key.size()), 0, CRYPT_NO_SALT, &handle)) {
    Check(STATUS_INVALID_PARAMETER, "RC4 key");
  }
  std::string out(bytes);
  DWORD length = Size(out);
  const BOOL ok = out.empty() || CryptEncrypt(handle, 0, TRUE, 0, reinterpret_cast<BYTE*>(out.data()), &length, length);
  CryptDestroyKey(handle);
  if (!ok || length != out.size()) Check(STATUS_INVALID_PARAMETER, "RC4");
  return out;
}

}  // namespace crypto
