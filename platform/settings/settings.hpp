#pragma once
// The settings file: an INI text file in GBK. Section headers in square
// brackets, then one "key=value" line per key. Every access names the file
// and reads or writes one key; nothing keeps the file open. Reading a
// missing file, section or key gives the caller's default. A write keeps
// every other key, section, comment and unknown line as it was, in order,
// and replaces the file atomically. A file saved as UTF-8 with a byte-order
// mark reads as the same text; the next write stores it as GBK.

#include <filesystem>
#include <string>
#include <string_view>

namespace settings {

// The stored text of `key` in `section`, or `default_value`.
std::string ReadSetting(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view default_value);

// Creates the file, section or key as needed and replaces the key's value.
// False when the file could not be written (the old file is then untouched).
bool WriteSetting(const std::filesystem::path& file, std::string_view section, std::string_view key,
                  std::string_view value);

// Booleans are the texts "真" and "假"; only exactly "真" reads as true.
inline constexpr std::string_view kTrueText = "真";
inline constexpr std::string_view kFalseText = "假";
bool ReadBoolSetting(const std::filesystem::path& file, std::string_view section, std::string_view key,
                     bool default_value);
bool WriteBoolSetting(const std::filesystem::path& file, std::string_view section, std::string_view key,
                      bool value);

// Whole numbers are decimal text. A stored text is read as the number its
// leading part spells (sign, digits, an optional fraction), cut toward
// zero; a text that spells no number reads as 0.
long long ReadIntSetting(const std::filesystem::path& file, std::string_view section, std::string_view key,
                         long long default_value);
bool WriteIntSetting(const std::filesystem::path& file, std::string_view section, std::string_view key,
                     long long value);

// The number a text's leading part spells, cut toward zero (0 for none).
long long TextToWholeNumber(std::string_view text);

}  // namespace settings
