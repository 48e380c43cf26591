/*
 * Turns the panel's settings into a list of three-digit number texts. BuildCandidateBaseSet picks
 * one generator by the selected radio button and then, if exclusion mode is ticked, erases the
 * numbers that Excluded matches. The generators read their digit boxes as they stand, so
 * NormaliseDigitBoxes has to run on the state first; that step makes the digits distinct and
 * ascending. ListArrangements serves both the second unpositioned method and the import, which
 * reaches it through ParseBaseSetText.
 */
#include "selection/core/candidate_base.hpp"

#include <algorithm>
#include <array>
#include <boost/regex.hpp>

#include "selection/core/value_list.hpp"
#include "stats/core/digit_sets.hpp"
#include "stats/core/digits.hpp"

namespace selection {

namespace {

bool ContainsDigit(std::string_view number, char digit) { return number.find(digit) != std::string_view::npos; }

// Every ordered triple of the digit list, the first varying slowest.
template <typename Keep>
void ForEachTriple(std::string_view digits, Keep&& keep) {
  for (char a : digits) {
    for (char b : digits) {
      for (char c : digits) keep(std::string{a, b, c});
    }
  }
}

// A box of n digits gives n cubed numbers: "016" gives 27, from "000" to "666". Nothing filters
// them here, so a digit repeated in the box would repeat numbers.
std::vector<std::string> UnpositionedMethodOne(const PanelState& state) {
  std::vector<std::string> out;
  ForEachTriple(state.Text(edit::kUnpositionedDigits), [&](std::string n) { out.push_back(std::move(n)); });
  return out;
}

// A group box cut into its single characters by the regular expression
// that puts a dash behind each one.
std::vector<std::string> CutIntoCharacters(std::string_view text) {
  static const boost::regex kEachCharacter("(.{1})");
  const std::string dashed = boost::regex_replace(std::string(text), kEachCharacter, "$1-");
  // The segments are views into `dashed`, so they are copied into strings before it goes out of
  // scope.
  const std::vector<std::string_view> segments = SplitValues(dashed, '-');
  return {segments.begin(), segments.end()};
}

// Takes one digit from each group, then replaces each combination by its arrangements. Only the
// combinations are kept distinct: groups "12", "12" and "3" give 113, 123, 213 and 223, and since
// 123 and 213 expand to the same six forms, those six appear twice in the result.
std::vector<std::string> UnpositionedMethodTwo(const PanelState& state) {
  const std::vector<std::string> g1 = CutIntoCharacters(state.Text(edit::kUnpositionedGroup1));
  const std::vector<std::string> g2 = CutIntoCharacters(state.Text(edit::kUnpositionedGroup2));
  const std::vector<std::string> g3 = CutIntoCharacters(state.Text(edit::kUnpositionedGroup3));
  std::vector<std::string> combinations;
  for (const std::string& a : g1) {
    for (const std::string& b : g2) {
      for (const std::string& c : g3) {
        std::string abc = a + b + c;
        if (std::find(combinations.begin(), combinations.end(), abc) == combinations.end()) {
          combinations.push_back(std::move(abc));
        }
      }
    }
  }
  std::string arranged;
  for (const std::string& c : combinations) arranged += ListArrangements(c);
  const std::vector<std::string_view> numbers = SplitValues(arranged, ' ');
  return {numbers.begin(), numbers.end()};
}

// With banker "1" and drags "23" the digit list is "123". Position 0 keeps the 18 numbers that
// hold a 1 and are not 111; position 1 keeps the 8 of them that start with 1.
std::vector<std::string> BankerDrag(const PanelState& state) {
  const std::string_view bankers = state.Text(edit::kBankerDigits);
  const std::string_view drags = state.Text(edit::kDragDigits);
  if (bankers.empty() || drags.empty()) return {};
  std::string digits;
  // A digit present in both boxes enters the list once; otherwise ForEachTriple would produce the
  // same number repeatedly.
  for (char c : std::string(bankers) + std::string(drags)) {
    if (digits.find(c) == std::string::npos) digits += c;
  }
  const int position = state.banker_position;
  std::vector<std::string> out;
  ForEachTriple(digits, [&](std::string n) {
    if (stats::GetGroupType(n) == "豹子") return;
    // Bankers alone are not enough: with bankers "12" and drag "3", the number 112 is dropped
    // here.
    if (std::none_of(drags.begin(), drags.end(), [&](char d) { return ContainsDigit(n, d); })) return;
    // One banker digit in the required place suffices; the other bankers need not occur. Any
    // position other than 1 to 3 accepts the digit anywhere.
    const bool banker_fits = std::any_of(bankers.begin(), bankers.end(), [&](char d) {
      if (!ContainsDigit(n, d)) return false;
      switch (position) {
        case 1: return n[0] == d;
        case 2: return n[1] == d;
        case 3: return n[2] == d;
        default: return true;
      }
    });
    if (banker_fits) out.push_back(std::move(n));
  });
  return out;
}

std::vector<std::string> BaseSetImport(const PanelState& state, std::string& imported) {
  std::string_view text = state.Text(edit::kBaseSet);
  const std::size_t first = text.find_first_not_of(' ');
  text = first == std::string_view::npos ? std::string_view() : text.substr(first, text.find_last_not_of(' ') - first + 1);
  ParsedBaseSet parsed =
      ParseBaseSetText(text, state.Checked(check::kIntersection), state.Checked(check::kGroupToDirect));
  imported = std::move(parsed.imported);
  std::vector<int> values;
  // An arrangement entry such as "112 211 121" falls apart into three numbers here. The parser
  // emits digits only, so std::stoi has no bad input to throw on, and ThreeDigitText later
  // restores the zeros the integer loses ("007", 7, "007").
  for (std::string_view segment : SplitValues(parsed.numbers, ' ')) {
    if (segment.size() == 3) values.push_back(std::stoi(std::string(segment)));
  }
  std::sort(values.begin(), values.end());
  std::vector<std::string> out;
  out.reserve(values.size());
  for (int v : values) out.push_back(ThreeDigitText(v));
  return out;
}

// Under a group pick the sorted digits are tested in place of the candidate, so 321 is looked up
// as 123 and all arrangements of a number share one fate.
bool Excluded(const PanelState& state, const std::string& candidate) {
  const std::string tested = state.PicksGroupForms() ? stats::GetSortedDigits(candidate).str() : candidate;
  for (int box : {edit::kExclusionSet1, edit::kExclusionSet2, edit::kExclusionSet3, edit::kExclusionSet4}) {
    if (stats::IsNumberInDigitSet(state.Text(box), tested)) return true;
  }
  // A plain substring search in the text as typed; an empty box matches nothing.
  return state.Text(edit::kExcludedNumbers).find(tested) != std::string_view::npos;
}

}  // namespace

std::string ThreeDigitText(int value) {
  // Outside 0 to 999 the arithmetic below would give characters that are not digits, or lose the
  // thousands.
  if (value < 0 || value > 999) return std::to_string(value);
  return {static_cast<char>('0' + value / 100), static_cast<char>('0' + value / 10 % 10),
          static_cast<char>('0' + value % 10)};
}

std::string NormaliseDigitInput(std::string_view text) {
  // One flag per digit value removes repeats and sorts in one go. Normalising a normalised text
  // changes nothing, so repeated runs are harmless.
  std::array<bool, 10> present{};
  for (char c : text) present[static_cast<std::size_t>(stats::DigitValue(c))] = true;
  std::string out;
  for (int d = 0; d < 10; ++d) {
    if (present[static_cast<std::size_t>(d)]) out += static_cast<char>('0' + d);
  }
  return out;
}

std::string ListArrangements(std::string_view number) {
  const stats::InlineText<3> sorted = stats::GetSortedDigits(number);
  const char a = sorted.data()[0], b = sorted.data()[1], c = sorted.data()[2];
  const std::string_view type = stats::GetGroupType(number);
  std::vector<std::string> forms;
  if (type == "组六") {
    forms = {{a, b, c}, {a, c, b}, {b, a, c}, {b, c, a}, {c, a, b}, {c, b, a}};
  } else if (type == "组三") {
    // The single digit moves through the units, hundreds and tens.
    const char pair = a == b ? a : c;
    // Sorting puts the pair first or last, so comparing the first two digits settles which one is
    // single.
    const char single = a == b ? c : a;
    forms = {{pair, pair, single}, {single, pair, pair}, {pair, single, pair}};
    // The same three forms, rotated when the single digit is the smaller: "221" has pair 2 and
    // single 1 and gives 212, 221, 122.
    if (single < pair) forms = {{pair, single, pair}, {pair, pair, single}, {single, pair, pair}};
  } else {
    forms = {std::string(number.substr(0, 3))};
  }
  std::string out;
  for (const std::string& f : forms) out += f + " ";
  return out;
}

ParsedBaseSet ParseBaseSetText(std::string_view text, bool intersection, bool group_to_direct) {
  ParsedBaseSet parsed;
  std::vector<std::string> listed;
  std::string group;
  // Groups are cut every three digits without needing a separator: "123456" gives 123 and 456. In
  // "1234 56" the 4 is dropped at the blank, and the 56 left at the end is never listed.
  for (char c : text) {
    if (c < '0' || c > '9') {
      group.clear();
      continue;
    }
    group += c;
    if (group.size() == 3) {
      parsed.imported += group + " ";
      listed.push_back(group);
      group.clear();
    }
  }
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < listed.size(); ++i) {
    if (std::find(kept.begin(), kept.end(), listed[i]) != kept.end()) continue;
    // Looking only behind position i is enough, because a number reaches this test at its first
    // occurrence unless that one was already rejected for having no later twin.
    if (intersection && std::find(listed.begin() + static_cast<std::ptrdiff_t>(i) + 1, listed.end(), listed[i]) ==
                            listed.end()) {
      continue;
    }
    kept.push_back(listed[i]);
  }
  if (group_to_direct) {
    std::vector<std::string> arranged;
    for (const std::string& n : kept) {
      std::string forms = ListArrangements(n);
      forms.pop_back();  // the blank behind the last form; the result adds one per entry
      // Numbers with the same digits yield the same text, so 321 and 123 leave one entry, and
      // entries that differ share no number.
      if (std::find(arranged.begin(), arranged.end(), forms) == arranged.end()) arranged.push_back(std::move(forms));
    }
    kept = std::move(arranged);
  }
  for (const std::string& n : kept) parsed.numbers += n + " ";
  return parsed;
}

// The base-set and excluded-number boxes stay out of this, since they hold lists of numbers: "123
// 456" would collapse to "0123456".
void NormaliseDigitBoxes(PanelState& state) {
  std::vector<int> boxes = {edit::kUnpositionedDigits, edit::kUnpositionedGroup1, edit::kUnpositionedGroup2,
                            edit::kUnpositionedGroup3, edit::kBankerDigits,        edit::kDragDigits};
  if (state.Checked(check::kExclusionMode)) {
    boxes.insert(boxes.end(), {edit::kExclusionSet1, edit::kExclusionSet2, edit::kExclusionSet3, edit::kExclusionSet4});
  }
  for (int box : boxes) state.SetText(box, NormaliseDigitInput(state.Text(box)));
}

CandidateBase BuildCandidateBaseSet(const PanelState& state) {
  CandidateBase base;
  if (state.Selected(radio::kPositional)) {
    base.numbers.reserve(1000);
    for (int v = 0; v < 1000; ++v) base.numbers.push_back(ThreeDigitText(v));
  } else if (state.Selected(radio::kUnpositioned)) {
    if (state.Selected(radio::kMethodOne)) {
      base.numbers = UnpositionedMethodOne(state);
    } else if (state.Selected(radio::kMethodTwo)) {
      base.numbers = UnpositionedMethodTwo(state);
    }
  } else if (state.Selected(radio::kBankerDrag)) {
    base.numbers = BankerDrag(state);
  } else if (state.Selected(radio::kBaseSetImport)) {
    base.numbers = BaseSetImport(state, base.imported_text);
  }
  // Runs after whichever generator was used and keeps the order of the survivors. The imported
  // text still lists what was read, excluded or not.
  if (state.Checked(check::kExclusionMode)) {
    std::erase_if(base.numbers, [&](const std::string& n) { return Excluded(state, n); });
  }
  return base;
}

}  // namespace selection
