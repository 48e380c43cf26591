/*
 * Turns a record table and its credentials into one block of bytes and back. EncodeDatabase
 * selects everything and leaves the writing to EncodeRecords, which measures the output first and
 * then fills it through a moving pointer. DecodeDatabase goes from cheap checks to costly ones:
 * magic, size, version, checksum, header, password, then the records. Making and checking
 * credentials share Verifier, whose cache is common to all threads and guarded by a mutex.
 */
#include "platform/recorddb/database_file.hpp"

#include <cstring>
#include <map>
#include <numeric>
#include <mutex>
#include <random>
#include <tuple>

#include "platform/crypto/crc32.hpp"
#include "platform/crypto/digest.hpp"

namespace recorddb {

namespace {

constexpr char kMagic[8] = {'T', 'D', 'R', 'E', 'C', 'D', 'B', '\x1A'};
constexpr std::uint16_t kVersion = 1;
// 8 magic + 2 version + 2 field count + 4 record count + 4 iterations + 16 salt + 32 verifier =
// 68; the field names start here.
constexpr std::size_t kHeaderBytes = 68;
// Used for new credentials only. Decoding takes the count from the file, so changing this keeps
// existing files readable.
constexpr std::uint32_t kIterations = 1000;
// A forged iteration count must not make opening a file take minutes.
constexpr std::uint32_t kMaxIterations = 200000;

// A cursor over borrowed bytes, which must outlive it and the views it hands out. A read that does
// not fit returns false and leaves both the position and the output unchanged.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  std::size_t left() const { return bytes_.size() - pos_; }
  bool Bytes(std::size_t n, std::string_view& out) {
    // Comparing with what is left, rather than adding n to pos_, cannot overflow.
    if (n > left()) return false;
    out = bytes_.substr(pos_, n);
    pos_ += n;
    return true;
  }
  bool U8(std::uint8_t& v) {
    if (left() < 1) return false;
    v = static_cast<std::uint8_t>(bytes_[pos_++]);
    return true;
  }
  bool U16(std::uint16_t& v) {
    if (left() < 2) return false;
    v = static_cast<std::uint16_t>(Byte(0) | (Byte(1) << 8));
    pos_ += 2;
    return true;
  }
  bool U32(std::uint32_t& v) {
    if (left() < 4) return false;
    v = Byte(0) | (Byte(1) << 8) | (Byte(2) << 16) | (static_cast<std::uint32_t>(Byte(3)) << 24);
    pos_ += 4;
    return true;
  }

 private:
  // Does no bounds check; callers test left() first. The cast to unsigned char keeps a byte such
  // as 0xFF from being sign-extended over the higher bits.
  std::uint32_t Byte(std::size_t i) const { return static_cast<unsigned char>(bytes_[pos_ + i]); }
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

// Reads only the salt and iterations of `c`, so both must be set before the call; c.verifier plays
// no part.
crypto::Sha256Digest Verifier(std::string_view password, const Credentials& c) {
  // Databases copied from one another share their credentials, so the same
  // check recurs many times a run: remember the ones already computed.
  using Key = std::tuple<std::string, std::array<std::uint8_t, 16>, std::uint32_t>;
  static std::mutex mutex;
  static std::map<Key, crypto::Sha256Digest> known;
  Key key{std::string(password), c.salt, c.iterations};
  {
    std::lock_guard<std::mutex> lock(mutex);
    // The digest is copied out while the lock is held, so a clear() in another thread cannot pull
    // it away.
    if (auto it = known.find(key); it != known.end()) return it->second;
  }
  // Runs unlocked so that a slow derivation does not block other threads. Two threads may derive
  // the same key; the results are equal and emplace keeps the first.
  crypto::Sha256Digest v = crypto::Pbkdf2Sha256(
      password, std::string_view(reinterpret_cast<const char*>(c.salt.data()), c.salt.size()), c.iterations);
  std::lock_guard<std::mutex> lock(mutex);
  // Bounds the cache: it grows to 65 entries, and the next new key empties it first.
  if (known.size() > 64) known.clear();
  known.emplace(std::move(key), v);
  return v;
}

}  // namespace

std::string_view DescribeOpenError(OpenError error) {
  switch (error) {
    case OpenError::kNone: return "成功";
    case OpenError::kNotFound: return "数据文件不存在";
    case OpenError::kUnreadable: return "数据文件无法读取";
    case OpenError::kNotADatabase: return "不是本软件的数据文件";
    case OpenError::kUnsupportedVersion: return "数据文件的版本较新，本软件无法读取";
    case OpenError::kDamaged: return "数据文件已损坏";
    case OpenError::kWrongPassword: return "数据文件密码错误";
  }
  // Reached only by a value outside the enumerators.
  return "未知错误";
}

Credentials MakeCredentials(std::string_view password) {
  static std::mutex mutex;
  static std::random_device device;
  static std::mt19937_64 generator(device());
  Credentials c;
  c.iterations = kIterations;
  {
    // The generator changes its state on each call, so threads must take turns.
    std::lock_guard<std::mutex> lock(mutex);
    for (auto& b : c.salt) b = static_cast<std::uint8_t>(generator());
  }
  // Has to come last, as it is derived from the salt and iterations set above.
  c.verifier = Verifier(password, c);
  return c;
}

bool CheckPassword(const Credentials& credentials, std::string_view password) {
  crypto::Sha256Digest v = Verifier(password, credentials);
  // Compare without an early exit.
  std::uint8_t diff = 0;
  // Differing bits survive the XOR and stay set in diff: 0x5A against 0x5B leaves 1, whatever the
  // later bytes are.
  for (std::size_t i = 0; i < v.size(); ++i) diff |= static_cast<std::uint8_t>(v[i] ^ credentials.verifier[i]);
  return diff == 0;
}

// `names` needs one entry per column, in the same order: the decoder reads as many fields per
// record as there are names.
std::string EncodeRecords(const RecordTable& table, std::span<const std::uint32_t> records,
                          std::span<const std::size_t> columns, const std::vector<std::string>& names,
                          const Credentials& c) {
  // Must equal exactly what is written below, since the writes through `at` are not checked in
  // general. Two records of three columns take 68 + 2 * (1 + 6) + 4 = 86 bytes before names and
  // texts are added.
  std::size_t size = kHeaderBytes + records.size() * (1 + 2 * columns.size()) + 4;
  for (const std::string& name : names) size += 1 + name.size();
  const RecordTable::Texts texts = table.texts();
  for (std::uint32_t r : records) {
    for (std::size_t f : columns) size += texts.Field(r, f).size();
  }
  // Sized once and filled in place: a history is some ten thousand records.
  std::string out(size, '\0');
  char* at = out.data();
  const auto put = [&at](std::string_view bytes) {
    // An empty view may hold a null pointer, which memcpy must not be given.
    if (!bytes.empty()) std::memcpy(at, bytes.data(), bytes.size());
    at += bytes.size();
  };
  const auto put_u16 = [&at](std::uint16_t v) {
    *at++ = static_cast<char>(v & 0xFF);
    *at++ = static_cast<char>(v >> 8);
  };
  const auto put_u32 = [&at](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) *at++ = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put(std::string_view(kMagic, sizeof kMagic));
  put_u16(kVersion);
  put_u16(static_cast<std::uint16_t>(names.size()));
  put_u32(static_cast<std::uint32_t>(records.size()));
  put_u32(c.iterations);
  put(std::string_view(reinterpret_cast<const char*>(c.salt.data()), c.salt.size()));
  put(std::string_view(reinterpret_cast<const char*>(c.verifier.data()), c.verifier.size()));
  for (const std::string& name : names) {
    *at++ = static_cast<char>(name.size());
    put(name);
  }
  // Most texts are a few bytes: they move eight bytes at once where both
  // sides have the room, the bytes past the text written over next.
  const char* const out_end = out.data() + size;
  const auto put_text = [&](std::string_view v) {
    // A 3-byte text copies 8 bytes but advances by 3, so the next write covers the other 5. After
    // the last text, the checksum covers the surplus, because the copy never passes out_end.
    if (v.size() <= 8 && v.data() + 8 <= texts.end && at + 8 <= out_end) {
      std::memcpy(at, v.data(), 8);
      at += v.size();
    } else {
      put(v);
    }
  };
  for (std::uint32_t r : records) {
    *at++ = table.IsDeleted(r) ? 1 : 0;
    for (std::size_t f : columns) {
      const std::string_view v = texts.Field(r, f);
      put_u16(static_cast<std::uint16_t>(v.size()));
      put_text(v);
    }
  }
  // Written last, over everything before it, header included.
  put_u32(crypto::Crc32(std::string_view(out.data(), size - 4)));
  return out;
}

// Filters nothing: records marked deleted are written too, with their flag set.
std::string EncodeDatabase(const RecordTable& table, const Credentials& c) {
  std::vector<std::uint32_t> records(table.record_count());
  std::iota(records.begin(), records.end(), std::uint32_t{0});
  std::vector<std::size_t> columns(table.field_count());
  std::iota(columns.begin(), columns.end(), std::size_t{0});
  return EncodeRecords(table, records, columns, table.field_names(), c);
}

// `table` is replaced only on success, but `c` already holds the file's values when the password
// turns out wrong.
OpenError DecodeDatabase(std::string_view bytes, const std::string_view* password, RecordTable& table,
                         Credentials& c) {
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    return OpenError::kNotADatabase;
  }
  // At least 72 bytes from here on, so the fixed-size reads of version and checksum below cannot
  // fail.
  if (bytes.size() < kHeaderBytes + 4) return OpenError::kDamaged;
  Reader head(bytes.substr(sizeof kMagic));
  std::uint16_t version = 0;
  head.U16(version);
  // Tested before the checksum, so a newer format is reported as such even if its layout differs.
  // Version 0 counts as damage.
  if (version != kVersion) return version > kVersion ? OpenError::kUnsupportedVersion : OpenError::kDamaged;

  std::string_view body = bytes.substr(0, bytes.size() - 4);
  Reader tail(bytes.substr(bytes.size() - 4));
  std::uint32_t stored_crc = 0;
  tail.U32(stored_crc);
  if (crypto::Crc32(body) != stored_crc) return OpenError::kDamaged;

  Reader in(body.substr(sizeof kMagic + 2));
  std::uint16_t fields = 0;
  std::uint32_t records = 0;
  std::string_view salt, verifier;
  if (!in.U16(fields) || !in.U32(records) || !in.U32(c.iterations) || !in.Bytes(16, salt) ||
      !in.Bytes(32, verifier)) {
    return OpenError::kDamaged;
  }
  // The iteration count must be checked before CheckPassword, which does work in proportion to it.
  if (fields == 0 || fields > 255 || c.iterations == 0 || c.iterations > kMaxIterations) {
    return OpenError::kDamaged;
  }
  std::memcpy(c.salt.data(), salt.data(), 16);
  std::memcpy(c.verifier.data(), verifier.data(), 32);

  std::vector<std::string> names;
  for (std::uint16_t i = 0; i < fields; ++i) {
    std::uint8_t len = 0;
    std::string_view name;
    if (!in.U8(len) || len == 0 || !in.Bytes(len, name)) return OpenError::kDamaged;
    names.emplace_back(name);
  }
  // Every record takes at least one flag byte and two length bytes a field.
  if (records > in.left() / (1 + 2 * static_cast<std::size_t>(fields))) return OpenError::kDamaged;

  if (password && !CheckPassword(c, *password)) return OpenError::kWrongPassword;

  RecordTable result(std::move(names));
  // The bytes left still include flags and lengths, so they are an upper bound for the text.
  result.Reserve(records, in.left());
  std::vector<std::string_view> values(fields);
  for (std::uint32_t r = 0; r < records; ++r) {
    std::uint8_t flags = 0;
    if (!in.U8(flags) || flags > 1) return OpenError::kDamaged;
    for (std::uint16_t f = 0; f < fields; ++f) {
      std::uint16_t len = 0;
      if (!in.U16(len) || !in.Bytes(len, values[f])) return OpenError::kDamaged;
    }
    result.Append(values);
    // Comes after Append so that record r exists.
    if (flags & 1) result.SetDeleted(r, true);
  }
  // Leftover bytes mean the counts do not describe the file, even though its checksum matched.
  if (in.left() != 0) return OpenError::kDamaged;
  table = std::move(result);
  return OpenError::kNone;
}

}  // namespace recorddb
