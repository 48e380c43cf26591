// libFuzzer target for the database file reader: no input may crash it or
// read out of bounds, and every input it accepts is canonical, so writing
// the decoded records back gives the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/recorddb/database_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  recorddb::RecordTable table;
  recorddb::Credentials credentials;
  // No password: a random salt would fail the check before the records are
  // parsed, and the records are what needs the fuzzing.
  if (recorddb::DecodeDatabase(bytes, nullptr, table, credentials) == recorddb::OpenError::kNone) {
    if (recorddb::EncodeDatabase(table, credentials) != bytes) std::abort();
  }
  return 0;
}
