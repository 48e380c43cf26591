#include "platform/settings/settings.hpp"

#include <optional>
#include <utility>
#include <vector>

#include "platform/fileio/fileio.hpp"
#include "platform/text/gbk.hpp"

namespace settings {

namespace {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Section and key names compare as Windows compares them: ASCII letters
// without regard to case, every other byte exactly.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// The file as lines, each without its line break. Comments, blank and
// unknown lines are kept as they are and written back unchanged.
struct IniLines {
  std::vector<std::string> lines;

  static IniLines Parse(std::string_view bytes) {
    IniLines ini;
    while (!bytes.empty()) {
      std::size_t end = bytes.find('\n');
      std::string_view line = bytes.substr(0, end);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      ini.lines.emplace_back(line);
      if (end == std::string_view::npos) break;
      bytes.remove_prefix(end + 1);
    }
    return ini;
  }

  std::string Serialize() const {
    std::string out;
    for (const std::string& line : lines) {
      out += line;
      out += "\r\n";
    }
    return out;
  }

  // The name of a "[section]" line. ']' can be the second byte of a GBK
  // character, so the closing bracket is looked for character by character.
  static std::optional<std::string_view> SectionName(std::string_view line) {
    line = TrimBlanks(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    for (auto it = text::GbkChars(line).begin(); it != text::GbkChars(line).end(); ++it) {
      if (it.offset() > 0 && *it == "]") return TrimBlanks(line.substr(1, it.offset() - 1));
    }
    return std::nullopt;
  }

  // Splits "key=value". '=' is below every GBK second byte, so the first
  // '=' byte is the separator.
  static bool SplitKey(std::string_view line, std::string_view& key, std::string_view& value) {
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    key = TrimBlanks(line.substr(0, eq));
    value = line.substr(eq + 1);
    while (!value.empty() && IsBlank(value.front())) value.remove_prefix(1);
    return !key.empty() && key.front() != ';' && key.front() != '#';
  }

  // Index of the section's header line, or npos.
  std::size_t FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      auto name = SectionName(lines[i]);
      if (name && SameName(*name, section)) return i;
    }
    return std::string::npos;
  }

  // End of the section that starts at `header`: the next header or the end.
  std::size_t SectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < lines.size() && !SectionName(lines[i])) ++i;
    return i;
  }

  std::size_t FindKey(std::size_t header, std::string_view key) const {
    std::size_t end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
      std::string_view k, v;
      if (SplitKey(lines[i], k, v) && SameName(k, key)) return i;
    }
    return std::string::npos;
  }
};

// The file's text in GBK. Some editors save the file as UTF-8 with a
// byte-order mark; read without care the mark would glue onto the first
// section's name and hide that section. Such a file is read as UTF-8 and
// written back as GBK, without the mark, like every other file.
std::optional<IniLines> ReadIniFile(const std::filesystem::path& file) {
  std::optional<std::string> bytes = fileio::ReadWholeFile(file);
  if (!bytes) return std::nullopt;
  constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  if (std::string_view(*bytes).starts_with(kUtf8Mark)) {
    return IniLines::Parse(text::Utf8ToGbk(std::string_view(*bytes).substr(kUtf8Mark.size())));
  }
  return IniLines::Parse(*bytes);
}

// A name or value that would change the file's structure when written.
bool BreaksStructure(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

bool ValidName(std::string_view name, bool is_section) {
  if (TrimBlanks(name).size() != name.size() || name.empty() || BreaksStructure(name)) return false;
  if (is_section) {
    for (std::string_view ch : text::GbkChars(name)) {
      if (ch == "]") return false;
    }
    return true;
  }
  return name.find('=') == std::string_view::npos && name.front() != '[' && name.front() != ';' &&
         name.front() != '#';
}

}  // namespace

std::string ReadSetting(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view default_value) {
  std::optional<IniLines> read = ReadIniFile(file);
  if (!read) return std::string(default_value);
  const IniLines& ini = *read;
  std::size_t header = ini.FindSection(section);
  if (header == std::string::npos) return std::string(default_value);
  std::size_t line = ini.FindKey(header, key);
  if (line == std::string::npos) return std::string(default_value);
  std::string_view k, v;
  IniLines::SplitKey(ini.lines[line], k, v);
  return std::string(v);
}

bool WriteSetting(const std::filesystem::path& file, std::string_view section, std::string_view key,
                  std::string_view value) {
  if (!ValidName(section, true) || !ValidName(key, false) || BreaksStructure(value)) return false;
  IniLines ini;
  if (std::optional<IniLines> read = ReadIniFile(file)) {
    ini = std::move(*read);
  } else {
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) return false;  // there but unreadable: never overwrite it
  }
  std::string entry = std::string(key) + "=" + std::string(value);
  std::size_t header = ini.FindSection(section);
  if (header == std::string::npos) {
    if (!ini.lines.empty() && !TrimBlanks(ini.lines.back()).empty()) ini.lines.emplace_back();
    ini.lines.push_back("[" + std::string(section) + "]");
    ini.lines.push_back(entry);
  } else if (std::size_t line = ini.FindKey(header, key); line != std::string::npos) {
    ini.lines[line] = entry;
  } else {
    // After the section's last non-blank line, so a blank line that
    // separates it from the next section stays where it is.
    std::size_t at = ini.SectionEnd(header);
    while (at > header + 1 && TrimBlanks(ini.lines[at - 1]).empty()) --at;
    ini.lines.insert(ini.lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
  }
  return fileio::WriteFileAtomically(file, ini.Serialize());
}

bool ReadBoolSetting(const std::filesystem::path& file, std::string_view section, std::string_view key,
                     bool default_value) {
  return ReadSetting(file, section, key, default_value ? kTrueText : kFalseText) == kTrueText;
}

bool WriteBoolSetting(const std::filesystem::path& file, std::string_view section, std::string_view key,
                      bool value) {
  return WriteSetting(file, section, key, value ? kTrueText : kFalseText);
}

long long TextToWholeNumber(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // Digits up to the first non-digit; a fraction after them is cut off.
  constexpr long long kLimit = 999'999'999'999'999'999LL;
  long long n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') break;
    if (n < kLimit / 10) n = n * 10 + (c - '0');
    else n = kLimit;
  }
  return negative ? -n : n;
}

long long ReadIntSetting(const std::filesystem::path& file, std::string_view section, std::string_view key,
                         long long default_value) {
  std::string text = ReadSetting(file, section, key, std::to_string(default_value));
  return TextToWholeNumber(text);
}

bool WriteIntSetting(const std::filesystem::path& file, std::string_view section, std::string_view key,
                     long long value) {
  return WriteSetting(file, section, key, std::to_string(value));
}

}  // namespace settings
