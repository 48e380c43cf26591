/*
 * Pins the panel's numbering and geometry with fixed figures, and the text and tile helpers with
 * small inputs. The table tests check the tags as an unbroken chain and against known rows. The
 * layout tests find a box at index tag minus one, which works because tags start at 1 and the
 * layout adds one box per tag. The Chinese literals must compile to GBK bytes for the font checks
 * to hold.
 */
#include "selection/core/condition_table.hpp"

#include <gtest/gtest.h>

#include "selection/core/test_support.hpp"

namespace selection {
namespace {

// Walks each edition row by row, so a gap in the numbering is reported with the name of the row
// where it appears. 38 rows, two of them without a button, end at 1036; 59 rows, six without one,
// end at 1053.
TEST(ConditionTable, EditionsHoldTheirRowsTagsAndHeights) {
  struct Case {
    stats::Edition edition;
    int rows, last_tag, last_select_all, height;
    std::string_view last_name;
  };
  for (const Case& c : {Case{stats::Edition::kZorbin, 38, 473, 1036, 1091, "散度"},
                        Case{stats::Edition::kTavrin, 59, 654, 1053, 1591, "位差位合奇偶形态"}}) {
    const ConditionTable& t = StandardConditionTable(c.edition);
    EXPECT_EQ(t.size(), c.rows);
    EXPECT_EQ(t.last_tag(), c.last_tag);
    EXPECT_EQ(t.row(t.size() - 1).name, c.last_name);
    int last_select_all = 0;
    for (int i = 0; i < t.size(); ++i) {
      const ConditionRow& r = t.row(i);
      EXPECT_EQ(r.first_tag, i == 0 ? 1 : t.row(i - 1).last_tag + 1) << r.name;
      EXPECT_EQ(static_cast<int>(r.values.size()), r.BoxCount()) << r.name;
      if (r.select_all_tag != 0) {
        EXPECT_EQ(r.select_all_tag, last_select_all == 0 ? 1001 : last_select_all + 1) << r.name;
        last_select_all = r.select_all_tag;
      }
    }
    EXPECT_EQ(last_select_all, c.last_select_all);
    EXPECT_EQ(t.extended_pick_start(), 23);
    EXPECT_EQ(t.row(t.extended_pick_start()).name, "百十位和");
    EXPECT_EQ(LayOutConditionPanel(t).height, c.height);
  }
  // 组六小号 is the first row past the Zorbin range.
  EXPECT_EQ(StandardConditionTable(stats::Edition::kZorbin).FindByName("组六小号"), -1);
}

// Includes rows without a select-all button and the row with its own layout. 除三余 has 27 captions
// (three classes at three positions), tags 109 to 135; 二码 has the 45 pairs of different digits,
// 219 to 263.
TEST(ConditionTable, RowsCarryTheirValuesAndTags) {
  const ConditionTable& t = fixture::Tavrin();
  struct Case {
    std::string_view name;
    int first, last, select_all;
    std::string_view first_value, last_value;
  };
  for (const Case& c : {Case{"百位", 1, 10, 1001, "0", "9"}, Case{"和值", 81, 108, 1007, "0", "27"},
                        Case{"除三余", 109, 135, 1008, "000", "222"}, Case{"奇偶", 191, 198, 1013, "奇奇奇", "偶偶偶"},
                        Case{"二码", 219, 263, 1018, "01", "89"}, Case{"组三特征", 284, 295, 1021, "单号大", "9"},
                        Case{"中号偏移", 498, 500, 0, "左偏", "右偏"}, Case{"Tav跨定位", 530, 545, 0, "大大", "利利"},
                        Case{"位差位合奇偶形态", 651, 654, 1053, "奇奇偶", "偶偶偶"}}) {
    const int i = t.FindByName(c.name);
    ASSERT_GE(i, 0) << c.name;
    const ConditionRow& r = t.row(i);
    EXPECT_EQ(r.first_tag, c.first) << c.name;
    EXPECT_EQ(r.last_tag, c.last) << c.name;
    EXPECT_EQ(r.select_all_tag, c.select_all) << c.name;
    EXPECT_EQ(r.values.front(), c.first_value) << c.name;
    EXPECT_EQ(r.values.back(), c.last_value) << c.name;
    EXPECT_EQ(t.FindByTag(c.first), i);
    EXPECT_EQ(t.FindByTag(c.last), i);
    if (c.select_all != 0) {
      EXPECT_EQ(t.FindBySelectAllTag(c.select_all), i);
    }
  }
  EXPECT_EQ(t.FindByName("不是条件"), -1);
  EXPECT_EQ(t.FindByTag(0), -1);
  // 654 is the last Tavrin tag, so 655 lies just past the table.
  EXPECT_EQ(t.FindByTag(655), -1);
  EXPECT_EQ(t.FindBySelectAllTag(0), -1);
}

TEST(ConditionPanelLayout, PlacesBoxesAsTheWindowShowsThem) {
  const ConditionTable& t = fixture::Tavrin();
  const PanelLayout layout = LayOutConditionPanel(t);
  ASSERT_EQ(static_cast<int>(layout.boxes.size()), t.last_tag());
  // The first box stands where the hidden template stands.
  EXPECT_EQ(layout.boxes[0].at, (PanelPoint{58, 5}));
  // 二码 wraps into lines of 13, 13, 13 and 6 and ends with its mode box.
  const ConditionRow& two = t.row(t.FindByName("二码"));
  const int top = layout.rows[static_cast<std::size_t>(t.FindByName("二码"))].top;
  // Offset 13 within the row is its fourteenth box, the first on the second line: 20 + 5 below the
  // top.
  EXPECT_EQ(layout.boxes[static_cast<std::size_t>(two.first_tag - 1 + 13)].at.y, top + 25);
  EXPECT_EQ(layout.boxes[static_cast<std::size_t>(two.last_tag - 1)].at.y, top + 65);
  // The row's top is 520 and its last line lies 60 lower; 520 + 60 + 3 gives 583.
  EXPECT_EQ(layout.two_digit_include_at, (PanelPoint{438, 583}));
  EXPECT_TRUE(layout.boxes[static_cast<std::size_t>(two.first_tag - 1)].exclude_colours);
  EXPECT_FALSE(layout.boxes[0].exclude_colours);
  // The heading sits between 组三特征 and 百十位和.
  EXPECT_EQ(layout.rows[22].top, 640);
  // 组三特征 takes one line of 20, and the heading 50 more before 百十位和.
  EXPECT_EQ(layout.heading_top, 660);
  EXPECT_EQ(layout.rows[23].top, 710);
  EXPECT_EQ(layout.rows[0].select_all_at, (PanelPoint{509, 5}));
  // Captions that begin with a double-byte character take the regular font.
  EXPECT_TRUE(layout.boxes[static_cast<std::size_t>(t.row(t.FindByName("大小")).first_tag - 1)].regular_font);
  EXPECT_FALSE(layout.boxes[static_cast<std::size_t>(t.row(t.FindByName("和值")).first_tag - 1)].regular_font);
  // The three 排除 boxes stand in one column.
  EXPECT_EQ(layout.any_sum_tail_exclude_at.x, layout.any_pair_sum_exclude_at.x);
  EXPECT_EQ(layout.any_difference_exclude_at.x, layout.any_pair_sum_exclude_at.x);
}

TEST(ConditionPanelLayout, BackgroundTilesEndForAnyPictureHeight) {
  // The third tile ends at 1500; a fourth would end at 2000.
  EXPECT_EQ(BackgroundTileTops(500), (std::vector<int>{0, 500, 1000}));
  EXPECT_EQ(BackgroundTileTops(760).size(), 1u);  // a second tile would end at 1520
  EXPECT_EQ(BackgroundTileTops(1600), std::vector<int>{});
  EXPECT_EQ(BackgroundTileTops(0), std::vector<int>{});
  EXPECT_EQ(BackgroundTileTops(-3), std::vector<int>{});
}

TEST(ConditionPanelLayout, ChineseCharacterTest) {
  EXPECT_TRUE(IsChineseCharacter("大"));
  EXPECT_TRUE(IsChineseCharacter("高"));
  EXPECT_FALSE(IsChineseCharacter("12"));
  // Two characters are four bytes, and the function accepts exactly two.
  EXPECT_FALSE(IsChineseCharacter("大小"));
  EXPECT_FALSE(IsChineseCharacter(""));
  EXPECT_FALSE(IsChineseCharacter("\xA1\xA1"));  // a full-width blank: outside the ranges
}

}  // namespace
}  // namespace selection
