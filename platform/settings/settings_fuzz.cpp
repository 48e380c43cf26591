// libFuzzer target for the settings file: no file may crash the reader or
// the writer, and a write changes the one key it names. Each input is taken
// as a "user.ini" (GBK or UTF-8 with its mark, any line ends); the keys the
// program reads are read from it, one of them is written, and then it
// reads back as written while every other key reads as before.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "platform/fileio/fileio.hpp"
#include "platform/settings/settings.hpp"

namespace {

namespace fs = std::filesystem;

struct Probe {
  std::string_view section;
  std::string_view key;
};

// Sections and keys of the program's own, and names that differ only in
// the case of their letters.
constexpr Probe kProbes[] = {
    {"基本配置", "显示期数"}, {"基本配置", "加速器"}, {"组六", "笑"},     {"组六", "乐"},
    {"组三", "顺"},           {"Tav", "Key"},         {"TAV", "key2"},   {"其他", "a"},
};

// The process's own file, removed when it ends.
const fs::path& File() {
  static const fs::path file = [] {
    std::atexit([] {
      std::error_code ignored;
      fs::remove(File(), ignored);
    });
    return fs::temp_directory_path() / ("settings-fuzz-" + std::to_string(getpid()) + ".ini");
  }();
  return file;
}

std::vector<std::string> ReadAll() {
  std::vector<std::string> values;
  for (const Probe& p : kProbes) values.push_back(settings::ReadSetting(File(), p.section, p.key, "\x01missing"));
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the key to write and its value; the rest is the file.
  const std::size_t chosen = data[0] % std::size(kProbes);
  const std::string value = "v" + std::to_string(data[0]) + " 值";
  std::error_code error;
  if (!fileio::WriteFileAtomically(File(), std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1),
                                   error, fileio::Flush::kBySystem)) {
    return 0;
  }
  std::vector<std::string> before = ReadAll();
  (void)settings::ReadIntSetting(File(), kProbes[chosen].section, kProbes[chosen].key, 0);
  (void)settings::ReadBoolSetting(File(), kProbes[chosen].section, kProbes[chosen].key, false);
  if (!settings::WriteSetting(File(), kProbes[chosen].section, kProbes[chosen].key, value)) std::abort();
  before[chosen] = value;
  if (ReadAll() != before) std::abort();
  return 0;
}
