/*
 * Writes a panel state as one line of tags and texts and reads it back. CaptureConditionSet joins
 * six parts with separators and escapes those characters inside edit texts; RestoreConditionSet
 * splits in the reverse order, parts first, then items, then the escapes. It works on a copy of
 * the state and hands it over only after the last part has been accepted, so a refused text
 * changes nothing.
 */
#include "selection/core/condition_set.hpp"

#include <charconv>
#include <vector>

#include "selection/core/value_list.hpp"

namespace selection {

namespace {

constexpr char kPartSeparator = '$';
constexpr char kItemEnd = '%';
// Has two roles: the first one in an item ends the tag, and later ones begin an escape.
constexpr char kTextMark = '#';

// The escapes of the three separators inside an edit text: "#" and the
// character's code in hex.
struct Escape {
  char character;
  std::string_view written;
};
constexpr Escape kEscapes[] = {{'%', "#25"}, {'$', "#24"}, {'#', "#23"}};

// Each input character is handled once, so the "#" of an escape just written is not escaped again:
// "1%2$3#4" becomes "1#252#243#234". Going byte by byte suits GBK, whose second bytes start at
// 0x40, above all three separators.
std::string EscapeText(std::string_view text) {
  std::string out;
  for (char c : text) {
    bool escaped = false;
    for (const Escape& e : kEscapes) {
      if (c == e.character) {
        out += e.written;
        escaped = true;
      }
    }
    if (!escaped) out += c;
  }
  return out;
}

// On failure `out` holds the part decoded so far and must not be used. An escape cut short at the
// end, such as "#2", matches no entry and fails.
bool UnescapeText(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] != kTextMark) {
      out += text[at++];
      continue;
    }
    bool known = false;
    for (const Escape& e : kEscapes) {
      if (text.substr(at, e.written.size()) == e.written) {
        out += e.character;
        at += e.written.size();
        known = true;
        break;
      }
    }
    if (!known) return false;
  }
  return true;
}

// The items of a part, each ended by "%" (the segment after the last "%"
// must be empty).
bool SplitItems(std::string_view part, std::vector<std::string_view>& items) {
  items = SplitAt(part, kItemEnd);
  if (!items.back().empty()) return false;
  items.pop_back();
  return true;
}

// The whole text must be the number: blanks, a leading plus, trailing characters and values too
// large for int fail. A minus sign is accepted, so callers check the range. `value` may have
// changed even when this returns false.
bool ReadInteger(std::string_view text, int& value) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

std::string CaptureConditionSet(const PanelState& state) {
  std::string out;
  for (int tag : state.ticked_boxes) out += std::to_string(tag) + kItemEnd;
  out += kPartSeparator;
  for (int tag : state.selected_radios) out += std::to_string(tag) + kItemEnd;
  out += kPartSeparator;
  for (int tag : state.ticked_check_boxes) out += std::to_string(tag) + kItemEnd;
  out += kPartSeparator;
  for (const auto& [tag, text] : state.edit_texts) {
    // The blank is added even if the text already ends in one; restoring removes exactly one, so
    // "5 " comes back as "5 ".
    if (!text.empty()) out += std::to_string(tag) + kTextMark + EscapeText(text) + " " + kItemEnd;
  }
  out += kPartSeparator;
  out += std::to_string(state.page) + kPartSeparator + std::to_string(state.banker_position);
  return out;
}

RestoreOutcome RestoreConditionSet(PanelState& state, std::string_view snapshot, const ConditionTable& table) {
  RestoreOutcome outcome;
  if (snapshot.empty()) {
    outcome.ok = true;
    return outcome;
  }
  // Stores the reason in `outcome` as well as returning it, so read_tags can ignore the returned
  // copy and just report false.
  const auto fail = [&](std::string why) {
    outcome.error = std::move(why);
    return outcome;
  };
  const std::vector<std::string_view> parts = SplitAt(snapshot, kPartSeparator);
  if (parts.size() != 6) {
    return fail("条件组应有6段（以$分隔），实有" + std::to_string(parts.size()) + "段");
  }
  PanelState restored = state;
  std::vector<std::string_view> items;
  // `part` counts from 0, while the messages count from 1. `valid` is asked before `apply`, so no
  // unknown tag reaches the state.
  const auto read_tags = [&](int part, std::string_view kind, auto&& valid, auto&& apply) -> bool {
    if (!SplitItems(parts[static_cast<std::size_t>(part)], items)) {
      fail("第" + std::to_string(part + 1) + "段未以%结尾");
      return false;
    }
    for (std::string_view item : items) {
      int tag = 0;
      if (!ReadInteger(item, tag) || !valid(tag)) {
        fail("第" + std::to_string(part + 1) + "段的" + Quoted(item) + "不是" + std::string(kind) + "的标记");
        return false;
      }
      if (!apply(tag)) return false;
    }
    return true;
  };
  // Select deselects the rest of its group, so without this set a second radio button of one group
  // would silently replace the first.
  std::set<int> groups_named;
  const bool tags_read =
      read_tags(
          0, "选项框", [&](int tag) { return tag >= 1 && tag <= table.last_tag(); },
          [&](int tag) {
            restored.SetTicked(tag, true);
            return true;
          }) &&
      read_tags(
          1, "单选框", [](int tag) { return RadioGroup(tag) >= 0; },
          [&](int tag) {
            if (!groups_named.insert(RadioGroup(tag)).second) {
              fail("第2段的" + std::to_string(tag) + "与同组的单选框同时选中");
              return false;
            }
            restored.Select(tag);
            return true;
          }) &&
      read_tags(
          2, "复选框", [](int tag) { return tag >= check::kFirst && tag <= check::kLast; },
          [&](int tag) {
            restored.SetChecked(tag, true);
            return true;
          });
  // The chain stops at the first failing part, and `outcome` already carries its message.
  if (!tags_read) return outcome;

  if (!SplitItems(parts[3], items)) return fail("第4段未以%结尾");
  for (std::string_view item : items) {
    // The tag holds no "#", so the first one found is the mark, whatever the text behind it
    // contains.
    const std::size_t mark = item.find(kTextMark);
    int tag = 0;
    if (mark == std::string_view::npos || !ReadInteger(item.substr(0, mark), tag) || tag < edit::kFirst ||
        tag > edit::kLast) {
      return fail("第4段的" + Quoted(item) + "不是编辑框的标记#文字");
    }
    std::string_view written = item.substr(mark + 1);
    if (!written.empty() && written.back() == ' ') written.remove_suffix(1);
    std::string text;
    if (!UnescapeText(written, text)) return fail("第4段的" + Quoted(item) + "含有无法识别的#转义");
    restored.SetText(tag, text);
  }
  // The number is read straight into the copy, which is thrown away if the range test fails.
  if (!ReadInteger(parts[4], restored.page) || restored.page < 0 || restored.page >= kPageCount) {
    return fail("第5段" + Quoted(parts[4]) + "不是0到4的页号");
  }
  if (!ReadInteger(parts[5], restored.banker_position) || restored.banker_position < 0 ||
      restored.banker_position >= kBankerPositionCount) {
    return fail("第6段" + Quoted(parts[5]) + "不是0到3的项号");
  }
  // The only write to the caller's state.
  state = std::move(restored);
  outcome.ok = true;
  return outcome;
}

std::string SlotCaption(int slot, bool filled) {
  return std::string(filled ? "取" : "") + "暂存 " + std::to_string(slot);
}

}  // namespace selection
