#pragma once
// The conditions of the selection window's panel: their names, option
// values, tags and select-all tags in panel order, and where the window
// places every box. The Zorbin edition has the 38 rows up to 散度, the
// Tavrin edition 21 more (59).
//
// A condition's option boxes carry consecutive tags in the order of its
// row; the rows follow one another without gaps from tag 1. The select-all
// buttons take the tags 1001, 1002, ... in panel order. The rows from
// 百十位和 on (the extended pick) take part only while "启用Tav选" is
// ticked.

#include <string>
#include <string_view>
#include <vector>

#include "stats/core/edition.hpp"

namespace selection {

struct ConditionRow {
  std::string name;                 // "百位", "和值", ...
  std::vector<std::string> values;  // the captions of its boxes, in tag order
  int first_tag = 0;
  int last_tag = 0;
  int select_all_tag = 0;  // 0: the row has no select-all button
  // How the row is laid out: the gap between boxes, their width and the
  // row's shift to the right; the row 组三特征 has a layout of its own.
  int gap = 0;
  int box_width = 0;
  int offset = 0;
  bool group_three_feature = false;

  int BoxCount() const { return last_tag - first_tag + 1; }
  // The caption of the box with this tag (a tag of the row).
  const std::string& Caption(int tag) const { return values[static_cast<std::size_t>(tag - first_tag)]; }
};

class ConditionTable {
 public:
  explicit ConditionTable(stats::Edition edition);

  stats::Edition edition() const { return edition_; }
  const std::vector<ConditionRow>& rows() const { return rows_; }
  const ConditionRow& row(int index) const { return rows_[static_cast<std::size_t>(index)]; }
  int size() const { return static_cast<int>(rows_.size()); }
  // The 0-based index of the first extended-pick row (百十位和).
  int extended_pick_start() const { return extended_pick_start_; }
  int last_tag() const { return rows_.back().last_tag; }

  // The 0-based index of the named condition, or -1.
  int FindByName(std::string_view name) const;
  // The 0-based index of the condition that holds the option box `tag`,
  // or -1.
  int FindByTag(int tag) const;
  // The row whose select-all button has this tag, or -1.
  int FindBySelectAllTag(int tag) const;

 private:
  stats::Edition edition_;
  std::vector<ConditionRow> rows_;
  int extended_pick_start_ = 0;
};

// The table of an edition, built once per process.
const ConditionTable& StandardConditionTable(stats::Edition edition);

// True when the text is exactly one GBK double-byte character of the
// ranges the panel shows in regular weight (lead 0x81-0xA0 with trail
// 0x40-0xFE, lead 0xAA-0xFE with trail 0x40-0xA0, lead 0xB0-0xF7 with
// trail 0xA1-0xFE).
bool IsChineseCharacter(std::string_view text);

// Where the window puts the panel's controls and texts, in panel pixels.
struct PanelPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const PanelPoint&, const PanelPoint&) = default;
};

struct BoxPlace {
  int tag = 0;
  PanelPoint at;
  int width = 0;
  bool regular_font = false;     // regular weight, size 9 (else the template's font)
  bool exclude_colours = false;  // 废码 and 二码 start in the exclude colours
};

struct RowPlace {
  int top = 0;
  PanelPoint name_at;        // the row's name, bold, text colour 0xFF0000
  PanelPoint select_all_at;  // when the row has a select-all button
  int line_y = 0;            // the separating line under the row
  PanelPoint label_at;       // 组三特征 only: the label "单复合:"
};

struct PanelLayout {
  std::vector<BoxPlace> boxes;  // one per tag, in tag order
  std::vector<RowPlace> rows;
  int heading_top = 0;  // the extended-pick heading "Tav 选 指 标" is at (130, heading_top + 5)
  PanelPoint two_digit_include_at;  // 二码包含框
  PanelPoint any_pair_sum_exclude_at;  // 任意位和排除框
  PanelPoint any_sum_tail_exclude_at;  // 任意合排除框
  PanelPoint any_difference_exclude_at;  // 任意差排除框
  int height = 0;
};

inline constexpr int kPanelWidth = 575;
inline constexpr int kSelectAllWidth = 53;
inline constexpr std::string_view kGroupThreeFeatureLabel = "单复合:";
inline constexpr std::string_view kExtendedPickHeading = "Tav 选 指 标";

PanelLayout LayOutConditionPanel(const ConditionTable& table);

// The tops at which the panel's background picture (of height
// `picture_height`) is drawn, one below the other, each stretched to the
// panel's width, while a tile still ends above 1520. A missing picture or
// one without height gives no tile, so the panel is built all the same.
std::vector<int> BackgroundTileTops(int picture_height);

}  // namespace selection
