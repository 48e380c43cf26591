/*
 * Round-trips a small database through EncodeDatabase and DecodeDatabase, checks that damaged or
 * forged bytes are refused with a fitting OpenError, and checks that a table's kept numbers follow
 * its changes. The file tests start from SmallDatabase and alter its bytes; WithFixedCrc then
 * renews the checksum where another check has to answer. The table test needs no file, and its
 * steps build on one another, so their order matters.
 */
#include "platform/recorddb/database_file.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/crypto/crc32.hpp"

namespace recorddb {
namespace {

constexpr std::string_view kPassword = "pw";

// The second record has an empty first field and a delete mark, so one small file covers a
// zero-length text and both mark states. Tests that compare bytes keep one result, since every
// call makes new credentials.
std::string SmallDatabase() {
  RecordTable table({"试机号", "期号", "开奖号"});
  table.Append({"073", "2026001", "123"});
  table.Append({"", "2026002", "456"});
  table.SetDeleted(1, true);
  return EncodeDatabase(table, MakeCredentials(kPassword));
}

OpenError Decode(std::string_view bytes) {
  RecordTable table;
  Credentials credentials;
  return DecodeDatabase(bytes, &kPassword, table, credentials);
}

// Writes the CRC over a modified body so only the structure checks remain.
std::string WithFixedCrc(std::string bytes) {
  // Needs at least four bytes. The old checksum goes first because the new one must not cover it.
  // The new one is stored lowest byte first: 0x11223344 is appended as 44 33 22 11.
  bytes.resize(bytes.size() - 4);
  std::uint32_t crc = crypto::Crc32(bytes);
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
  return bytes;
}

TEST(DatabaseFile, RoundTripKeepsFieldsRecordsAndMarks) {
  const std::string bytes = SmallDatabase();
  RecordTable table;
  Credentials credentials;
  ASSERT_EQ(DecodeDatabase(bytes, &kPassword, table, credentials), OpenError::kNone);
  EXPECT_EQ(table.field_names(), (std::vector<std::string>{"试机号", "期号", "开奖号"}));
  ASSERT_EQ(table.record_count(), 2u);
  EXPECT_EQ(table.Field(0, 0), "073");
  EXPECT_EQ(table.Field(1, 0), "");
  EXPECT_EQ(table.Field(1, 2), "456");
  EXPECT_FALSE(table.IsDeleted(0));
  EXPECT_TRUE(table.IsDeleted(1));
  EXPECT_EQ(EncodeDatabase(table, credentials), bytes);
}

// The kept numbers are worked out again after every kind of change, so a
// walk never reads the numbers of content the table no longer has.
TEST(RecordTableNumbers, FollowEveryChangeOfTheTable) {
  using Numbers = std::vector<std::int16_t>;
  // Copies the numbers out, because the span views a buffer that a call for another field fills
  // anew.
  const auto numbers = [](const RecordTable& t, std::size_t field = 2) {
    const std::span<const std::int16_t> n = t.ThreeDigitNumbers(field);
    return Numbers(n.begin(), n.end());
  };
  RecordTable table({"试机号", "期号", "开奖号"});
  EXPECT_EQ(numbers(table), Numbers{});
  table.Append({"073", "2026001", "123"});
  table.Append({"", "2026002", "12"});
  table.Append({"", "2026003", "1a3"});
  table.Append({"", "2026004", "007"});
  table.Append({"", "2026005", "1234"});
  EXPECT_EQ(numbers(table), (Numbers{123, -1, -1, 7, -1})) << "only three digits spell a number";
  EXPECT_EQ(numbers(table, 0), (Numbers{73, -1, -1, -1, -1})) << "another field is worked out anew";
  EXPECT_EQ(numbers(table), (Numbers{123, -1, -1, 7, -1}));

  table.Append({"", "2026006", "999"});
  EXPECT_EQ(numbers(table), (Numbers{123, -1, -1, 7, -1, 999})) << "after an append";
  table.SetDeleted(1, true);
  table.SetDeleted(2, true);
  EXPECT_EQ(numbers(table), (Numbers{123, -1, -1, 7, -1, 999})) << "a delete mark keeps the records";
  // Records 1 and 2 ("12" and "1a3") go, and their two -1 with them; the -1 that remains belongs
  // to "1234".
  table.Purge();
  EXPECT_EQ(numbers(table), (Numbers{123, 7, -1, 999})) << "after the purge";
  RecordTable copy = table;
  EXPECT_EQ(numbers(copy), (Numbers{123, 7, -1, 999})) << "a copy keeps what it was copied with";
  copy.Append({"", "2026007", "000"});
  EXPECT_EQ(numbers(copy), (Numbers{123, 7, -1, 999, 0}));
  EXPECT_EQ(numbers(table), (Numbers{123, 7, -1, 999})) << "the table copied from is unchanged";
  table = copy;
  EXPECT_EQ(numbers(table), (Numbers{123, 7, -1, 999, 0})) << "after a replacement";
  table.Clear();
  EXPECT_EQ(numbers(table), Numbers{}) << "after clearing";
  // The cleared table still notes field 2 as worked out and the fresh one notes none, so they are
  // equal only because operator== leaves that out.
  EXPECT_EQ(table, RecordTable({"试机号", "期号", "开奖号"})) << "the kept numbers are no part of the content";
}

TEST(DatabaseFile, EveryTruncationIsRejected) {
  const std::string bytes = SmallDatabase();
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    OpenError e = Decode(std::string_view(bytes).substr(0, n));
    EXPECT_TRUE(e == OpenError::kDamaged || e == OpenError::kNotADatabase) << "cut at " << n;
  }
}

TEST(DatabaseFile, EveryFlippedByteIsRejected) {
  const std::string bytes = SmallDatabase();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::string damaged = bytes;
    // XOR with a non-zero value changes the byte whatever it held. Which error follows depends on
    // the place hit, so only success is ruled out.
    damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
    EXPECT_NE(Decode(damaged), OpenError::kNone) << "byte " << i;
  }
}

TEST(DatabaseFile, ForgedCountsWithAValidChecksumAreRejected) {
  const std::string bytes = SmallDatabase();
  struct Forgery {
    const char* what;
    std::size_t offset;
    std::string value;
  };
  // Offsets count from the start of the file and values are little-endian: the field count is at
  // 10, the record count at 12. Each string is given its length, since a literal alone would end
  // at its first zero byte.
  const Forgery forgeries[] = {
      {"huge record count", 12, std::string("\xFF\xFF\xFF\x7F", 4)},
      {"one record more", 12, std::string("\x03\x00\x00\x00", 4)},
      {"one record less", 12, std::string("\x01\x00\x00\x00", 4)},
      {"no fields", 10, std::string("\x00\x00", 2)},
      {"more fields", 10, std::string("\x04\x00", 2)},
      {"huge iteration count", 16, std::string("\xFF\xFF\xFF\xFF", 4)},
      {"field name longer than the file", 68, std::string("\xFF", 1)},
  };
  for (const Forgery& f : forgeries) {
    std::string forged = bytes;
    forged.replace(f.offset, f.value.size(), f.value);
    EXPECT_EQ(Decode(WithFixedCrc(forged)), OpenError::kDamaged) << f.what;
  }
}

TEST(DatabaseFile, ForeignNewerAndEmptyFiles) {
  EXPECT_EQ(Decode(""), OpenError::kNotADatabase);
  EXPECT_EQ(Decode("issue,number\n2026001,123\n"), OpenError::kNotADatabase);
  std::string newer = SmallDatabase();
  // Byte 8 belongs to the version. With the checksum renewed, the version is all that is wrong.
  newer[8] = 2;
  EXPECT_EQ(Decode(WithFixedCrc(newer)), OpenError::kUnsupportedVersion);
  EXPECT_EQ(Decode(SmallDatabase()), OpenError::kNone);
  std::string_view wrong = "other";
  RecordTable table;
  Credentials credentials;
  EXPECT_EQ(DecodeDatabase(SmallDatabase(), &wrong, table, credentials), OpenError::kWrongPassword);
  EXPECT_FALSE(DescribeOpenError(OpenError::kDamaged).empty());
}

}  // namespace
}  // namespace recorddb
