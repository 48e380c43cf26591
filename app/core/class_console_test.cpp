#include "app/core/class_console.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/gbk_print.hpp"
#include "stats/core/digit_classes.hpp"

namespace shell {
namespace {

using text::Gbk;

TEST(ClassConsole, TransformStepChoosesItsGroup) {
  struct Case {
    std::string box;
    int current;
    int expected;  // 0: refused
  };
  const Case cases[] = {
      {"", 0, 1},     {"", 1, 2},    {"", 40, 41}, {"", 41, 1},   {"", 999, 1},  {"", -3, 1},
      {"7", 30, 7},   {"41", 0, 41}, {"1", 12, 1}, {"7.9", 0, 7}, {" 9", 0, 9},  {"笑眯", 5, 1},
      {"顺利", 0, 1}, {"0", 5, 0},   {"42", 5, 0}, {"-3", 5, 0},  {"abc", 5, 0}, {"乐", 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << Gbk(c.box) << " after " << c.current);
    const TransformGroupChoice choice = ChooseTransformGroup(c.box, c.current);
    if (c.expected == 0) {
      EXPECT_FALSE(choice.notice.empty());
    } else {
      EXPECT_TRUE(choice.notice.empty()) << Gbk(choice.notice);
      EXPECT_EQ(choice.number, c.expected);
    }
  }
  // Stepping from the start walks every group once, then starts again.
  int number = 0;
  std::vector<int> seen;
  for (int i = 0; i < 43; ++i) seen.push_back(number = ChooseTransformGroup("", number).number);
  EXPECT_EQ(seen.front(), 1);
  EXPECT_EQ(seen[40], 41);
  EXPECT_EQ(seen[41], 1);
  EXPECT_EQ(seen[42], 2);
}

TEST(ClassConsole, StoredGroupListsAppendOnceAndWalkRound) {
  EXPECT_EQ(GroupIndexText(4), "04");
  EXPECT_EQ(GroupIndexText(0), "00");
  EXPECT_EQ(GroupIndexText(40), "40");
  EXPECT_EQ(Gbk(GroupListKey("Tav二分类")), Gbk("Tav二分类组"));

  // Group 5 in force stores 04; again, nothing; group 10 then 04-09.
  std::optional<std::string> list = ListWithGroupIndex("", 4);
  ASSERT_TRUE(list);
  EXPECT_EQ(*list, "04");
  EXPECT_FALSE(ListWithGroupIndex(*list, 4));
  list = ListWithGroupIndex(*list, 9);
  ASSERT_TRUE(list);
  EXPECT_EQ(*list, "04-09");
  // Whole entries are compared, not pieces of text.
  EXPECT_EQ(ListWithGroupIndex("104-40", 4).value_or(""), "104-40-04");

  EXPECT_TRUE(SplitGroupNumberList("").empty());
  EXPECT_EQ(SplitGroupNumberList("04-17"), (std::vector<std::string>{"04", "17"}));
  EXPECT_EQ(SplitGroupNumberList("04--"), (std::vector<std::string>{"04", "", ""}));

  // With 04-17 the take button starts steps from 4 and 17 (groups 5 and
  // 18), round and round.
  int position = 0;
  std::vector<int> numbers;
  for (int i = 0; i < 5; ++i) {
    const StoredGroupTake take = TakeNextStoredGroup("04-17", position);
    ASSERT_TRUE(take.group_number);
    position = take.position;
    numbers.push_back(ChooseTransformGroup("", *take.group_number).number);
  }
  EXPECT_EQ(numbers, (std::vector<int>{5, 18, 5, 18, 5}));

  // No entries: position 0, no step. A position left from a longer list
  // starts again; an entry that is no number gives group 1, one above 40
  // wraps to group 1, a huge one too.
  EXPECT_EQ(TakeNextStoredGroup("", 3).position, 0);
  EXPECT_FALSE(TakeNextStoredGroup("", 3).group_number);
  EXPECT_EQ(TakeNextStoredGroup("07", 5).position, 1);
  for (const char* entry : {"xx", "55", "99999999999999999999"}) {
    const StoredGroupTake take = TakeNextStoredGroup(entry, 0);
    ASSERT_TRUE(take.group_number) << entry;
    EXPECT_EQ(ChooseTransformGroup("", *take.group_number).number, 1) << entry;
  }
}

TEST(ClassConsole, ClassButtonsStoreTheChosenClassOnlyWhenWhole) {
  EXPECT_EQ(Gbk(ClassSourceLabel("笑", "")), Gbk("笑"));
  EXPECT_EQ(Gbk(ClassSourceLabel("笑", "乐呵")), Gbk("乐"));
  EXPECT_EQ(Gbk(ClassSourceLabel("顺", "笑眯")), Gbk("笑"));
  EXPECT_EQ(Gbk(ClassSourceLabel("乐", "顺利")), Gbk("顺"));

  EXPECT_TRUE(IsStorableClassText("0 2 3 4 9 "));
  EXPECT_TRUE(IsStorableClassText("5 6 7 8 9 "));
  for (const char* bad : {"", "0 2 3 ", "0 2 3 4 9", "0 2 3 4 9 1 ", "0 2 2 4 9 ", "9 4 3 2 0 ", "0 2 a 4 9 "}) {
    EXPECT_FALSE(IsStorableClassText(bad)) << bad;
  }

  // What a class of fewer pieces lists is refused rather than stored.
  stats::DigitClasses c;
  c.SetCustomDigitClasses("0 2 3", "1 2 5 6 9", "1  2 4 6 8");
  EXPECT_FALSE(IsStorableClassText(std::string(stats::GetClassDigits(c, "笑"))));
  EXPECT_TRUE(IsStorableClassText(std::string(stats::GetClassDigits(c, "乐"))));
  EXPECT_FALSE(IsStorableClassText(std::string(stats::GetClassDigits(c, "顺"))));
  // In transform mode every group's classes are whole.
  c.SetTransformMode(1);
  for (int g = 0; g < stats::kTransformGroupCount; ++g) {
    ASSERT_TRUE(c.SetTransformGroupIndex(g));
    for (const char* label : {"笑", "乐", "顺"}) {
      EXPECT_TRUE(IsStorableClassText(std::string(stats::GetClassDigits(c, label)))) << g << " " << Gbk(label);
    }
  }

  EXPECT_EQ(DefaultClassText("笑"), "0 2 3 4 9");
  EXPECT_EQ(DefaultClassText("乐"), "1 2 5 6 9");
  EXPECT_EQ(DefaultClassText("顺"), "1 2 4 6 8");
  EXPECT_EQ(DefaultClassText("眯"), "");
}

}  // namespace
}  // namespace shell
