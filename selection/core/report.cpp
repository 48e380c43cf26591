/*
 * Turns a finished selection run, and the panel it came from, into the text shown to the user.
 * WriteSelectionReport answers an empty result with a fixed text; otherwise it joins the product
 * line, the optional input lines from MethodText, ExclusionText and ConditionLines, a heading and
 * a body. The body is the run's own text for category 0, or the groups of WriteResultDistribution
 * for a later entry of ResultCategoryList. Ticks and boxes are read from the panel as it is at the
 * call, so the lines match the run only if the panel is still as the run left it.
 */
#include "selection/core/report.hpp"

#include "platform/text/number_format.hpp"

#include <algorithm>

#include "selection/core/conditions.hpp"
#include "selection/core/value_list.hpp"
#include "stats/core/criteria.hpp"
#include "stats/core/next_issue.hpp"

namespace selection {

namespace {

// Each search resumes where the last erase happened, so a match formed across the join is not
// taken: "aabb" without "ab" leaves "ab".
std::string RemoveAll(std::string text, std::string_view part) {
  // An empty part is found at every position and erases nothing, so the loop below would never
  // end.
  if (part.empty()) return text;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
  return text;
}

std::string WithoutBlanks(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

// The first selected method in this order decides the line; with none selected the report has no
// method line.
std::string MethodText(const PanelState& s, const SelectionRun& run) {
  if (s.Selected(radio::kPositional)) return "定位选号 \r\n";
  if (s.Selected(radio::kUnpositioned)) {
    // Anything but method one, including no way selected at all, is written as the three groups.
    if (s.Selected(radio::kMethodOne)) {
      return "不定位选号： " + std::string(s.Text(edit::kUnpositionedDigits)) + "\r\n\r\n";
    }
    return "不定位选号： " + std::string(s.Text(edit::kUnpositionedGroup1)) + "=1  " +
           std::string(s.Text(edit::kUnpositionedGroup2)) + "=1  " + std::string(s.Text(edit::kUnpositionedGroup3)) +
           "=1    ( =1 表示其中必出一个 )\r\n";
  }
  if (s.Selected(radio::kBankerDrag)) {
    return "胆拖选号： 胆码为--" + std::string(s.Text(edit::kBankerDigits)) + "(" +
           std::string(BankerPositionText(s.banker_position)) + ")   拖码为--" + std::string(s.Text(edit::kDragDigits)) +
           "\r\n";
  }
  // The imported numbers come from the run, not from a panel box, so they are the ones the run
  // really started from.
  if (s.Selected(radio::kBaseSetImport)) return "大底为： " + run.imported_text + "\r\n";
  return {};
}

// Builds the lines first and then checks whether anything was added to the heading. Numbers to
// exclude without a set still keep the heading, which then stands alone on its line above them.
std::string ExclusionText(const PanelState& s) {
  if (!s.Checked(check::kExclusionMode)) return {};
  const std::string heading = "排除复式：";
  std::string x = heading;
  for (int box : {edit::kExclusionSet1, edit::kExclusionSet2, edit::kExclusionSet3, edit::kExclusionSet4}) {
    if (!s.Text(box).empty()) x += std::string(s.Text(box)) + "  ";
  }
  // A box of blanks only names no number, so it adds no line either.
  const std::string_view numbers = s.Text(edit::kExcludedNumbers);
  if (numbers.find_first_not_of(' ') != std::string_view::npos) {
    x += "\r\n排除单式号码：" + std::string(numbers) + "  ";
  }
  // A set box holding only blanks passes the empty() test above, so the comparison ignores blanks;
  // otherwise such a box would leave a heading with nothing after it.
  return WithoutBlanks(x) == heading ? std::string() : x + "\r\n";
}

// The default differs by row: 二码 excludes unless its include box is ticked, while the other three
// include unless their exclude box is ticked. Other rows get no word.
std::string ModeWord(std::string_view name, const PanelState& s) {
  if (name == "二码") return s.Checked(check::kTwoDigitInclude) ? "包含" : "排除";
  if (name == "任意位和") return s.Checked(check::kAnyPairSumExclude) ? "排除" : "包含";
  if (name == "任意合") return s.Checked(check::kAnySumTailExclude) ? "排除" : "包含";
  if (name == "任意差") return s.Checked(check::kAnyDifferenceExclude) ? "排除" : "包含";
  return {};
}

// Markers run parallel to the table's rows, and 0 means that the row took no part in the run. Both
// sizes bound the loop, so a run with fewer markers than rows is not read past its end.
std::string ConditionLines(const PanelState& s, const ConditionTable& table, const SelectionRun& run) {
  std::string out;
  for (int i = 0; i < table.size() && i < static_cast<int>(run.markers.size()); ++i) {
    if (run.markers[static_cast<std::size_t>(i)] == 0) continue;
    const ConditionRow& row = table.row(i);
    std::string values;
    for (int tag = row.first_tag; tag <= row.last_tag; ++tag) {
      if (s.Ticked(tag)) values += row.Caption(tag) + " ";
    }
    out += ModeWord(row.name, s) + row.name + "： " + values + "\r\n";
  }
  return out;
}

// An empty banner means that no result type is selected, and WriteSelectionReport then leaves out
// the forecast as well.
std::string_view TypeBanner(const PanelState& s) {
  if (s.Selected(radio::kDirect)) return " ☆直选号☆ ";
  if (s.Selected(radio::kGroupSixDirect)) return " ☆组六直选号☆ ";
  if (s.Selected(radio::kGroupThreeDirect)) return " ☆组三直选号☆ ";
  if (s.Selected(radio::kGroupPick)) return " ☆组选号☆ ";
  if (s.Selected(radio::kGroupSixPick)) return " ☆组六组选号☆ ";
  if (s.Selected(radio::kGroupThreePick)) return " ☆组三组选号☆ ";
  return {};
}

// The issue a hand entry would add next, written without the century:
// after 2025358 in 2026 the forecast is 26001.
std::string ForecastText(std::string_view last_issue, int current_year) {
  const std::string next = stats::NextIssueNumber(last_issue, current_year);
  // Keeps the last five characters, so 2026312 becomes 26312. The size test matters because size()
  // is unsigned and the subtraction would wrap for a shorter text.
  const std::string_view tail = std::string_view(next).substr(next.size() > 5 ? next.size() - 5 : 0);
  // Going through a number drops leading zeros from the tail.
  return "第" + std::to_string(static_cast<long long>(text::ReadNumber(tail))) + "期预测";
}

}  // namespace

// ReportOptions::category is an index into this table, so moving an entry changes what a stored or
// selected category means. Entry 0 has no attribute and is never grouped.
const std::array<ResultCategory, kResultCategoryCount>& ResultCategoryList() {
  static constexpr std::array<ResultCategory, kResultCategoryCount> kList = {{
      {"常  规", "", "", ""},
      {"和  值", "和值", "", ""},
      {"均  值", "均值", "", ""},
      {"和  尾", "和尾", "", ""},
      {"跨  度", "跨度", "", ""},
      {"散  度", "散度", "", ""},
      {"奇偶形态", "奇偶", "奇", "偶"},
      {"大小形态", "大小", "大", "小"},
      {"质合形态", "质合", "质", "合"},
      {"奇偶比", "奇偶比", "", ""},
      {"大小比", "大小比", "", ""},
      {"质合比", "质合比", "", ""},
      {"除三余比", "除三余比", "", ""},
      {"大中小比", "大中小比", "", ""},
      {"笑眯形态", "笑眯", "笑", "眯"},
      {"乐呵形态", "乐呵", "乐", "呵"},
      {"顺利形态", "顺利", "顺", "利"},
      {"笑眯比", "笑眯比", "", ""},
      {"乐呵比", "乐呵比", "", ""},
      {"顺利比", "顺利比", "", ""},
  }};
  return kList;
}

// Counts and collects in one pass over the numbers, then writes in a second pass over the values.
// Groups therefore follow the value list, while the numbers inside a group keep their input order.
std::string WriteResultDistribution(const std::vector<std::string>& numbers, std::string_view attribute,
                                    std::string_view label1, std::string_view label2,
                                    const stats::DigitClasses& classes) {
  // Kept as a named string so that the views split from it stay valid until the end of the
  // function.
  const std::string joined = stats::ListCriterionValues(attribute, label1, label2, "");
  const std::vector<std::string_view> values = SplitValues(joined);
  std::vector<int> counts(values.size(), 0);
  std::vector<std::string> members(values.size());
  for (const std::string& n : numbers) {
    const std::optional<std::string> value = ComputeAttribute(attribute, n, classes);
    if (!value) continue;
    const auto hit = std::find(values.begin(), values.end(), *value);
    // A number whose value is not listed joins no group, just like one without a value, so the
    // group counts can add up to less than the total in the heading.
    if (hit == values.end()) continue;
    const auto k = static_cast<std::size_t>(hit - values.begin());
    ++counts[k];
    members[k] += n + " ";
  }
  std::string out;
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (counts[k] == 0) continue;
    out += std::string(attribute) + "为 <" + std::string(values[k]) + "> 的有" + std::to_string(counts[k]) +
           "注：  \r\n" + members[k] + "\r\n\r\n";
  }
  return out;
}

std::string WriteSelectionReport(const PanelState& state, const ConditionTable& table, const SelectionRun& run,
                                 const ProductTexts& product, const ReportOptions& options,
                                 const stats::DigitClasses& classes) {
  // Replaces the whole report, product line included, whatever the options say.
  if (run.result.numbers.empty()) return std::string(kZeroResultText);
  std::string inputs = MethodText(state, run) + ExclusionText(state) + ConditionLines(state, table, run);

  const std::string_view banner = TypeBanner(state);
  // The heading names the lottery alone: 福彩3DTavrin without Tavrin is 福彩3D. The product line at
  // the end keeps the full name.
  const std::string lottery = RemoveAll(product.full_name, product.edition_word);
  const std::string heading =
      banner.empty() ? lottery
                     : lottery + ForecastText(product.last_issue_number, options.current_year) + std::string(banner);
  const std::string count = std::to_string(run.result.numbers.size());

  std::string body;
  if (options.category == 0) {
    // Category 0 reuses the run's text, in which each number is followed by one blank. A category
    // outside the table leaves the body empty but still writes the heading and the count.
    body = run.result.text;
  } else if (options.category > 0 && options.category < kResultCategoryCount) {
    const ResultCategory& c = ResultCategoryList()[static_cast<std::size_t>(options.category)];
    body = WriteResultDistribution(run.result.numbers, c.attribute, c.label1, c.label2, classes);
  }
  // The two forms differ in more than the inputs: only the short one has a blank before 注, and
  // only the long one puts an empty line before the body. The tests compare these texts exactly.
  const std::string report = options.show_conditions
                                 ? inputs + "符合以上条件的" + heading + "共有 " + count + "注：\r\n\r\n" + body
                                 : "符合条件的" + heading + "共有 " + count + " 注：\r\n" + body;
  return "《" + product.full_name + "》" + product.version + "版选号缩水工具  \r\n" + report;
}

}  // namespace selection
