/*
 * Turns one fixed list of row definitions into an edition's condition table, and that table into
 * pixel positions for the panel. The constructor walks the list once and numbers boxes and
 * select-all buttons with two running counters, so a row's tags depend on the rows before it. The
 * layout walks the finished table from top to bottom, each row starting where the previous one
 * ended. Its row helpers share the growing PanelLayout, and some positions are read back from rows
 * already placed, so row order matters to both steps.
 */
#include "selection/core/condition_table.hpp"

#include <array>

#include "selection/core/value_list.hpp"
#include "stats/core/criteria.hpp"

namespace selection {

namespace {

struct RowDefinition {
  std::string_view name;
  std::string_view label1, label2, label3;
  int gap, width, offset;
  bool select_all;
};

// The rows in panel order: 1 to 23, then (after the extended-pick
// heading) 24 to 38, then the Tavrin rows 39 to 59. 组三特征 is laid out
// by its own rule.
constexpr std::string_view kGroupThreeFeature = "组三特征";
constexpr int kZorbinRowCount = 38;
// Has to move with 百十位和: the layout puts the heading before this row, and the markers of rows from
// here on stay 0 while the extended pick is off.
constexpr int kExtendedPickStart = 23;  // 0-based: 百十位和
// Inserting or moving an entry renumbers the tags of the rows after it and can shift the
// select-all tags too. The names are also lookup keys for the filter's attribute and
// special-condition lists, so a renamed row has to be renamed there as well.
constexpr std::array<RowDefinition, 59> kRows = {{
    {"百位", "", "", "", 28, 16, 0, true},
    {"十位", "", "", "", 28, 16, 0, true},
    {"个位", "", "", "", 28, 16, 0, true},
    {"胆码", "", "", "", 28, 16, 0, false},
    {"废码", "", "", "", 28, 16, 0, false},
    {"和尾", "", "", "", 28, 16, 0, true},
    {"跨度", "", "", "", 28, 16, 0, true},
    {"均值", "", "", "", 28, 16, 0, true},
    {"和值", "", "", "", 14, 16, 0, true},
    {"除三余", "0", "1", "2", 18, 30, 0, true},
    {"除三余比", "", "", "", 46, 43, 8, true},
    {"大中小", "大", "中", "小", 10, 37, 0, true},
    {"大中小比", "", "", "", 46, 43, 8, true},
    {"大小", "大", "小", "", 17, 36, 0, true},
    {"奇偶", "奇", "偶", "", 17, 36, 0, true},
    {"质合", "质", "合", "", 17, 36, 0, true},
    {"大小比", "", "", "", 85, 36, 0, true},
    {"奇偶比", "", "", "", 85, 36, 0, true},
    {"质合比", "", "", "", 85, 36, 0, true},
    {"二码", "", "", "", 15, 18, 0, true},
    {"组三复码", "", "", "", 25, 17, 20, true},
    {"组三单码", "", "", "", 25, 17, 20, true},
    {kGroupThreeFeature, "", "", "", 0, 0, 0, true},
    {"百十位和", "", "", "", 28, 16, 9, true},
    {"十个位和", "", "", "", 28, 16, 9, true},
    {"百个位和", "", "", "", 28, 16, 9, true},
    {"任意位和", "", "", "", 28, 16, 9, true},
    {"百十合", "", "", "", 26, 16, 0, true},
    {"十个合", "", "", "", 26, 16, 0, true},
    {"百个合", "", "", "", 26, 16, 0, true},
    {"任意合", "", "", "", 26, 16, 0, true},
    {"百十差", "", "", "", 26, 16, 0, true},
    {"十个差", "", "", "", 26, 16, 0, true},
    {"百个差", "", "", "", 26, 16, 0, true},
    {"任意差", "", "", "", 26, 16, 0, true},
    {"组六高低", "", "", "", 25, 43, 20, true},
    {"组三高低", "", "", "", 25, 43, 20, true},
    {"散度", "", "", "", 26, 16, 9, true},
    {"组六小号", "", "", "", 26, 16, 9, true},
    {"组六中号", "", "", "", 26, 16, 9, true},
    {"组六大号", "", "", "", 26, 16, 9, true},
    {"中号偏移", "", "", "", 40, 28, 30, false},
    {"连号", "", "", "", 15, 26, 9, false},
    {"跨度定位", "", "", "", 20, 26, 9, false},
    {"散号", "", "", "", 26, 16, 9, true},
    {"Tav跨定位", "", "", "", 26, 26, 9, false},
    {"笑眯", "笑", "眯", "", 16, 36, 0, true},
    {"乐呵", "乐", "呵", "", 16, 36, 0, true},
    {"顺利", "顺", "利", "", 16, 36, 0, true},
    {"笑眯比", "", "", "", 81, 36, 0, true},
    {"乐呵比", "", "", "", 81, 36, 0, true},
    {"顺利比", "", "", "", 81, 36, 0, true},
    {"天地人", "天", "地", "人", 10, 37, 0, true},
    {"天地人比", "", "", "", 43, 43, 8, true},
    {"位合大小形态", "大", "小", "", 11, 36, 32, true},
    {"位合质合形态", "质", "合", "", 11, 36, 32, true},
    {"位差大小形态", "大", "小", "", 11, 36, 32, true},
    {"位差质合形态", "质", "合", "", 11, 36, 32, true},
    {"位差位合奇偶形态", "", "", "", 60, 36, 80, true},
}};

std::vector<std::string> Texts(const std::vector<std::string_view>& views) {
  return {views.begin(), views.end()};
}

// Twelve captions: the two words take boxes 0 and 1, the digits boxes 2 to 11. The row's layout
// and its filter test both address the boxes by these positions.
std::vector<std::string> GroupThreeFeatureValues() {
  std::vector<std::string> values = {"单号大", "复号大"};
  for (char d = '0'; d <= '9'; ++d) values.emplace_back(1, d);
  return values;
}

}  // namespace

ConditionTable::ConditionTable(stats::Edition edition) : edition_(edition), extended_pick_start_(kExtendedPickStart) {
  const std::size_t count = edition == stats::Edition::kTavrin ? kRows.size() : kZorbinRowCount;
  int tag = 0;
  int select_all = 1000;
  for (std::size_t i = 0; i < count; ++i) {
    const RowDefinition& def = kRows[i];
    ConditionRow row;
    row.name = std::string(def.name);
    row.group_three_feature = def.name == kGroupThreeFeature;
    row.values = row.group_three_feature
                     ? GroupThreeFeatureValues()
                     : Texts(SplitValues(stats::ListCriterionValues(def.name, def.label1, def.label2, def.label3)));
    // tag holds the last tag given out: 百位 has ten values and gets 1 to 10, so 十位 begins at 11.
    row.first_tag = tag + 1;
    tag += static_cast<int>(row.values.size());
    row.last_tag = tag;
    // The counter moves only for rows with a button: 个位 gets 1003, 胆码 and 废码 get 0, and 和尾 goes on
    // with 1004.
    row.select_all_tag = def.select_all ? ++select_all : 0;
    row.gap = def.gap;
    row.box_width = def.width;
    row.offset = def.offset;
    rows_.push_back(std::move(row));
  }
}

int ConditionTable::FindByName(std::string_view name) const {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int ConditionTable::FindByTag(int tag) const {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].first_tag <= tag && tag <= rows_[i].last_tag) return static_cast<int>(i);
  }
  return -1;
}

int ConditionTable::FindBySelectAllTag(int tag) const {
  // Rows without a button store 0, so without this check a search for 0 would return 胆码, the first
  // of them.
  if (tag == 0) return -1;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].select_all_tag == tag) return static_cast<int>(i);
  }
  return -1;
}

const ConditionTable& StandardConditionTable(stats::Edition edition) {
  // Both tables are built on the first call, whichever edition is asked for, and C++ makes this
  // initialization thread-safe. The returned reference stays valid for later calls.
  static const ConditionTable zorbin(stats::Edition::kZorbin);
  static const ConditionTable tavrin(stats::Edition::kTavrin);
  return edition == stats::Edition::kTavrin ? tavrin : zorbin;
}

bool IsChineseCharacter(std::string_view text) {
  if (text.size() != 2) return false;
  // Compared as unsigned because a plain char may be signed; a lead byte such as 0xB4 would then
  // be negative and miss the ranges.
  const auto lead = static_cast<unsigned char>(text[0]);
  const auto trail = static_cast<unsigned char>(text[1]);
  return (lead >= 0x81 && lead <= 0xA0 && trail >= 0x40 && trail <= 0xFE) ||
         (lead >= 0xAA && lead <= 0xFE && trail >= 0x40 && trail <= 0xA0) ||
         (lead >= 0xB0 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE);
}

namespace {

constexpr int kTemplateLeft = 58;  // the left of the template option box 标准钮
constexpr int kLineHeight = 20;
constexpr int kWrapLimit = 440;

// Places a row's boxes from left to right and appends them in tag order. The row needs at least
// one box, because the code after the loop reads the last one added.
void LayOutOrdinaryRow(const ConditionRow& row, int top, PanelLayout& layout, RowPlace& place) {
  int x = 0, line = 0, line_start = 0;
  for (int k = 1; k <= row.BoxCount(); ++k) {
    // The wrap compares the left of the previous box plus the gap with the
    // limit, not the right edge of the new box.
    if (x + row.gap - kWrapLimit > 0) {
      // With 二码 (gap 15, width 18) the left edges are 33 apart. Box 12 stands at 421, and 421 + 15
      // is within 440, so box 13 still goes to 454; 454 + 15 exceeds the limit, so box 14 starts
      // the next line at 58.
      line_start = k - 1;
      ++line;
    }
    // x leaves out the row's offset, which is added only to the stored place, so the shift does
    // not change where lines break.
    x = kTemplateLeft + (row.gap + row.box_width) * (k - 1 - line_start);
    const std::string& caption = row.values[static_cast<std::size_t>(k - 1)];
    BoxPlace box;
    box.tag = row.first_tag + k - 1;
    box.at = {x + row.offset, top + kLineHeight * line + 5};
    box.width = row.box_width;
    box.regular_font = IsChineseCharacter(std::string_view(caption).substr(0, 2));
    box.exclude_colours = row.name == "废码" || row.name == "二码";
    layout.boxes.push_back(box);
  }
  const BoxPlace& last = layout.boxes.back();
  if (row.name == "任意位和") {
    layout.any_pair_sum_exclude_at = {last.at.x + last.width + 26, last.at.y};
  } else if (row.name == "任意合") {
    // The column comes from 任意位和, so that row must be laid out before 任意合 and 任意差.
    layout.any_sum_tail_exclude_at = {layout.any_pair_sum_exclude_at.x, last.at.y};
  } else if (row.name == "任意差") {
    layout.any_difference_exclude_at = {layout.any_pair_sum_exclude_at.x, last.at.y};
  } else if (row.name == "二码") {
    layout.two_digit_include_at = {2 * last.at.x + last.width - 26, top + kLineHeight * line + 3};
  }
  place.line_y = top + kLineHeight * (line + 1);
}

void LayOutGroupThreeFeatureRow(const ConditionRow& row, int top, PanelLayout& layout, RowPlace& place) {
  for (int k = 0; k < row.BoxCount(); ++k) {
    BoxPlace box;
    box.tag = row.first_tag + k;
    if (k < 2) {
      box.at = {kTemplateLeft + 63 * k + 9, top + 3};
      box.width = 43;
      box.regular_font = true;
    } else {
      box.at = {kTemplateLeft + 16 + 24 * (k - 2) + 170, top + 3};
      box.width = 16;
    }
    layout.boxes.push_back(box);
  }
  // The ten digit boxes were added last, so the entry before them is the second word box. It ends
  // at 130 + 43, which puts the label at x 193.
  const BoxPlace& second = layout.boxes[layout.boxes.size() - 10 - 1];
  place.label_at = {second.at.x + second.width + 20, top + 4};
  place.line_y = top + kLineHeight;
}

}  // namespace

PanelLayout LayOutConditionPanel(const ConditionTable& table) {
  PanelLayout layout;
  int top = 0;
  for (int i = 0; i < table.size(); ++i) {
    if (i == table.extended_pick_start()) {
      layout.heading_top = top;
      top += 50;
    }
    const ConditionRow& row = table.row(i);
    RowPlace place;
    place.top = top;
    place.name_at = {6, top + 4};
    place.select_all_at = {kPanelWidth - kSelectAllWidth - 13, top + 5};
    if (row.group_three_feature) {
      LayOutGroupThreeFeatureRow(row, top, layout, place);
    } else {
      LayOutOrdinaryRow(row, top, layout, place);
    }
    top = place.line_y;
    layout.rows.push_back(place);
  }
  layout.height = top + 1;
  return layout;
}

std::vector<int> BackgroundTileTops(int picture_height) {
  constexpr int kTiledHeight = 1520;
  std::vector<int> tops;
  // With a height of zero or less the product below would not grow towards the limit, so the loop
  // needs this exit.
  if (picture_height <= 0) return tops;
  for (int i = 0; (i + 1) * picture_height < kTiledHeight; ++i) tops.push_back(i * picture_height);
  return tops;
}

}  // namespace selection
