// libFuzzer target for the database file reader: no input may crash it or
// read out of bounds, and every input it accepts is canonical, so writing
// the decoded records back gives the same bytes.
//
// Every input is read twice:
//   as it is   the magic, version and checksum checks;
//   repaired   its last four bytes replaced by the checksum of the bytes
//              before them, so that a mutation gets past the checksum to
//              the header, field and record parser (without this nearly
//              every mutation stops at the checksum).
// The seeds are whole database files as the data tool writes them, valid
// either way.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/crypto/crc32.hpp"
#include "platform/recorddb/database_file.hpp"

namespace {

void ReadAndWriteBack(std::string_view bytes) {
  recorddb::RecordTable table;
  recorddb::Credentials credentials;
  // No password: a random salt would fail the check before the records are
  // parsed, and the records are what needs the fuzzing.
  if (recorddb::DecodeDatabase(bytes, nullptr, table, credentials) == recorddb::OpenError::kNone) {
    if (recorddb::EncodeDatabase(table, credentials) != bytes) std::abort();
  }
}

std::string WithChecksumRepaired(std::string_view bytes) {
  std::string file(bytes);
  const std::uint32_t crc = crypto::Crc32(std::string_view(file).substr(0, file.size() - 4));
  for (int k = 0; k < 4; ++k) file[file.size() - 4 + k] = static_cast<char>((crc >> (8 * k)) & 0xFF);
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ReadAndWriteBack(bytes);
  if (size >= 4) ReadAndWriteBack(WithChecksumRepaired(bytes));
  return 0;
}
