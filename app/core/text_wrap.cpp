#include "app/core/text_wrap.hpp"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "platform/text/gbk.hpp"

namespace shell {

namespace {

bool IsLead(char c) { return text::IsGbkLeadByte(static_cast<unsigned char>(c)); }

// Bytes of the character at `pos` (a line break "\r\n" counts as one).
std::size_t CharBytes(std::string_view s, std::size_t pos) {
  if (s[pos] == '\r' && pos + 1 < s.size() && s[pos + 1] == '\n') return 2;
  return text::GbkCharBytes(s, pos);
}

// Length of the line break at `pos`, 0 when there is none.
std::size_t BreakAt(std::string_view s, std::size_t pos) {
  if (s[pos] == '\n') return 1;
  if (s[pos] == '\r' && pos + 1 < s.size() && s[pos + 1] == '\n') return 2;
  return 0;
}

}  // namespace

std::string WrapTextEveryNBytes(std::string_view text, int n) {
  const auto width = static_cast<std::size_t>(n);
  if (n < 1 || text.size() <= width) return std::string(text);
  std::string out;
  while (text.size() > width) {
    // Walk whole characters up to the width; stop after a line break.
    std::size_t cut = 0;
    bool has_break = false;
    while (cut < text.size()) {
      const std::size_t br = BreakAt(text, cut);
      if (br) {
        cut += br;
        has_break = true;
        break;
      }
      const std::size_t len = CharBytes(text, cut);
      if (cut + len > width) break;
      cut += len;
    }
    if (cut == 0) cut = CharBytes(text, 0);  // a character wider than the line
    out.append(text.substr(0, cut));
    text.remove_prefix(cut);
    if (!has_break && !text.empty()) out += "\r\n";
  }
  out.append(text);
  return out;
}

namespace {

constexpr std::array<std::string_view, 5> kOpeningMarks = {"《", "（", "“", "〈", "‘"};
constexpr std::array<std::string_view, 11> kClosingMarks = {"》", "）", "”", "〉", "，", "。",
                                                            "？", "：", "’", "；", "、"};

bool IsOneOf(std::string_view ch, std::span<const std::string_view> marks) {
  for (std::string_view m : marks) {
    if (ch == m) return true;
  }
  return false;
}

bool IsSingleByteWordChar(std::string_view s, std::size_t pos) {
  const char c = s[pos];
  return !IsLead(c) && c != ' ' && c != '\r' && c != '\n';
}

struct Cut {
  std::size_t bytes = 0;
  std::size_t break_bytes = 0;  // length of the text's own line break ending the line
};

Cut NextLine(std::string_view s, std::size_t width) {
  // Starts of the characters scanned, to step back by whole characters.
  std::vector<std::size_t> starts;
  std::size_t p = 0;
  std::size_t run_start = 0;
  bool run_open = false;
  while (p < width) {
    const std::size_t br = BreakAt(s, p);
    if (br) return {p + br, br};
    starts.push_back(p);
    const std::size_t len = text::GbkCharBytes(s, p);
    if (len == 2) {
      run_open = false;
      if (p + 2 > width) break;  // does not fit: the line ends before it
      p += 2;
    } else if (s[p] == ' ') {
      run_open = false;
      p += 1;
    } else {
      if (!run_open) {
        run_open = true;
        run_start = p;
      }
      p += 1;
    }
  }
  if (p < width) starts.pop_back();  // the character that did not fit
  if (p < s.size()) {
    // A full line followed by the text's own break takes the break along.
    if (const std::size_t br = BreakAt(s, p); br && p >= width) return {p + br, br};
  }
  const std::size_t plain = p;  // the cut without the rules below
  std::size_t c = p;
  if (p >= width && run_open && run_start > 0 && c < s.size() && IsSingleByteWordChar(s, c)) c = run_start;

  const auto character_before = [&](std::size_t pos) {
    std::size_t prev = 0;
    for (std::size_t start : starts) {
      if (start < pos) prev = start;
    }
    return prev;
  };
  const std::size_t before = c > 0 ? character_before(c) : 0;
  if (c >= 2 && before == c - 2 && IsOneOf(s.substr(c - 2, 2), kOpeningMarks)) {
    c -= 2;
  } else if (c < s.size()) {
    const std::string_view next = s.substr(c, text::GbkCharBytes(s, c));
    if (IsOneOf(next, kClosingMarks) || next == "," || next == "?" || next == ";" || next == ":") c = before;
  }
  if (c == 0) c = plain;
  if (c == 0) c = text::GbkCharBytes(s, 0);
  return {c, 0};
}

}  // namespace

std::string WrapTextKeepingPunctuation(std::string_view text, int n) {
  const auto width = static_cast<std::size_t>(n);
  if (n < 1 || text.size() <= width) return std::string(text);
  std::string out;
  while (text.size() > width) {
    const Cut cut = NextLine(text, width);
    const std::string_view line = text.substr(0, cut.bytes);
    if (cut.bytes == text.size() && !cut.break_bytes) {
      // One character wider than the line is all that is left.
      out.append(line);
      return out;
    }
    if (cut.break_bytes) {
      // The text's own break: the two blanks go before it, as on every line.
      out.append(line.substr(0, line.size() - cut.break_bytes));
      out += "  ";
      out.append(line.substr(line.size() - cut.break_bytes));
    } else {
      out.append(line);
      out += "  \r\n";
    }
    text.remove_prefix(cut.bytes);
  }
  out.append(text);
  return out;
}

}  // namespace shell
