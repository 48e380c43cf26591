#pragma once
// The record database file. All integers little-endian.
//
//   offset size  content
//   0      8     magic "TDRECDB\x1A"
//   8      2     format version (1)
//   10     2     field count F (1..255)
//   12     4     record count N
//   16     4     PBKDF2 iteration count of the password verifier
//   20     16    salt
//   36     32    verifier: PBKDF2-HMAC-SHA256(password, salt, iterations)
//   68     ...   F field names: 1-byte length, GBK bytes (1..255)
//   ...    ...   N records: 1 flag byte (bit 0: marked deleted), then per
//                field a 2-byte length and the field's GBK bytes
//   end-4  4     CRC-32 (IEEE) of every byte before it
//
// The password itself is never stored. Decoding checks every count and
// length against the bytes that are there, so a damaged, truncated or
// foreign file is rejected with an error and never read out of bounds.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/recorddb/record_table.hpp"

namespace recorddb {

enum class OpenError {
  kNone,
  kNotFound,            // no such file
  kUnreadable,          // the file exists but cannot be read
  kNotADatabase,        // no database magic: some other file
  kUnsupportedVersion,  // a database of a newer format
  kDamaged,             // checksum or structure wrong: truncated or damaged
  kWrongPassword,
};

// A message for the user, in the program's own language (GBK).
std::string_view DescribeOpenError(OpenError error);

// What protects a database: the salt and the verifier of its password.
struct Credentials {
  std::uint32_t iterations = 0;
  std::array<std::uint8_t, 16> salt{};
  std::array<std::uint8_t, 32> verifier{};
  friend bool operator==(const Credentials&, const Credentials&) = default;
};

// Fresh credentials for a password, with a new random salt.
Credentials MakeCredentials(std::string_view password);
bool CheckPassword(const Credentials& credentials, std::string_view password);

std::string EncodeDatabase(const RecordTable& table, const Credentials& credentials);
// The bytes EncodeDatabase gives for the table that `table.Extract(records,
// columns, names)` makes, without making it.
std::string EncodeRecords(const RecordTable& table, std::span<const std::uint32_t> records,
                          std::span<const std::size_t> columns, const std::vector<std::string>& names,
                          const Credentials& credentials);

// Decodes and checks a file's bytes. With `password` null the password is
// not checked (the caller copies credentials it already verified).
OpenError DecodeDatabase(std::string_view bytes, const std::string_view* password, RecordTable& table,
                         Credentials& credentials);

}  // namespace recorddb
