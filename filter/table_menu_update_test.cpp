/*
 * Checks which table flags UpdateTableMenuForFilter raises for given filter choices. The cases set
 * the number type or the texts of one stage and read a single flag or a pair, and stage-2 texts
 * are tried with the second stage both off and on where that switch matters.
 */
#include <gtest/gtest.h>

#include "filter/filter_run.hpp"

namespace filter {
namespace {

// The index is fixed at 1 because the function under test goes by the texts alone.
StageChoice On(std::string criterion, std::string value = "") {
  StageChoice choice;
  choice.criterion = std::move(criterion);
  choice.criterion_index = 1;
  choice.value = std::move(value);
  return choice;
}

TEST(TableMenuUpdate, GroupFeatureTablesFollowTheNumberType) {
  FilterChoices choices;
  // Default choices must raise neither flag, so the default type is neither group six nor group
  // three.
  TableMenuUpdate update = UpdateTableMenuForFilter(choices);
  EXPECT_FALSE(update.group_six_features);
  EXPECT_FALSE(update.group_three_features);
  choices.type = NumberType::kGroupSix;
  update = UpdateTableMenuForFilter(choices);
  EXPECT_TRUE(update.group_six_features);
  EXPECT_FALSE(update.group_three_features);
  choices.type = NumberType::kGroupThree;
  update = UpdateTableMenuForFilter(choices);
  EXPECT_FALSE(update.group_six_features);
  EXPECT_TRUE(update.group_three_features);
}

TEST(TableMenuUpdate, ConsecutiveTableByTheValueOfEitherStage) {
  FilterChoices choices;
  choices.first = On("是否连号", "连号");
  EXPECT_TRUE(UpdateTableMenuForFilter(choices).consecutive_features);
  // Stage 1 gets a value that does not raise the flag, so the checks below depend on stage 2
  // alone.
  choices.first = On("是否连号", "无连");
  EXPECT_FALSE(UpdateTableMenuForFilter(choices).consecutive_features);
  choices.second = On("是否连号", "连号");
  EXPECT_FALSE(UpdateTableMenuForFilter(choices).consecutive_features) << "再滤 unchecked";
  choices.second_stage = true;
  EXPECT_TRUE(UpdateTableMenuForFilter(choices).consecutive_features);
}

TEST(TableMenuUpdate, TavTwoCodeByARatioOrAMixedShapeOfStageOne) {
  struct Case {
    const char *criterion;
    const char *value;
    bool enabled;
  };
  // A shape counts as mixed when its value differs from both uniform ones: "奇偶奇" does, "奇奇奇" does
  // not. "升降形态" is not among the two-way shapes, so its value is never compared, and "3:0" is
  // neither of the two ratios that count.
  const Case cases[] = {
      {"奇偶比例", "2:1", true},  {"大小比例", "1:2", true},  {"笑眯比例", "2:1", true},
      {"奇偶比例", "3:0", false}, {"奇偶形态", "奇奇奇", false}, {"奇偶形态", "偶偶偶", false},
      {"奇偶形态", "奇偶奇", true}, {"大小形态", "大小大", true}, {"质合形态", "合合合", false},
      {"笑眯形态", "笑眯笑", true}, {"乐呵形态", "呵呵呵", false}, {"顺利形态", "顺利利", true},
      {"升降形态", "升降", false},  {"胆码", "1", false},       {"", "", false},
  };
  for (const Case &c : cases) {
    FilterChoices choices;
    choices.first = On(c.criterion, c.value);
    EXPECT_EQ(UpdateTableMenuForFilter(choices).tav_two_code, c.enabled) << c.criterion << " " << c.value;
  }
  // The stage-2 boxes play no part.
  FilterChoices choices;
  // Stage 1 stays empty, so a raised flag could only come from stage 2, even though that stage is
  // switched on.
  choices.second_stage = true;
  choices.second = On("奇偶比例", "2:1");
  EXPECT_FALSE(UpdateTableMenuForFilter(choices).tav_two_code);
}

TEST(TableMenuUpdate, CustomClassFlagByTheCriterionsFirstCharacter) {
  FilterChoices choices;
  for (const char *item : {"笑眯形态", "笑眯比例", "乐呵形态", "乐呵比例", "顺利形态", "顺利比例"}) {
    choices.first = On(item);
    EXPECT_TRUE(UpdateTableMenuForFilter(choices).custom_class_criterion) << item;
  }
  // The leading blanks hide the name of a sub-criterion from the two-byte comparison, and the
  // empty text checks that a criterion shorter than two bytes is accepted.
  for (const char *item : {"  自定义胆", "Tav双位形态", "天地人形态", ""}) {
    choices.first = On(item);
    EXPECT_FALSE(UpdateTableMenuForFilter(choices).custom_class_criterion) << item;
  }
  // "胆码" starts with none of the three class characters, which leaves the outcome to stage 2 and
  // its switch.
  choices.first = On("胆码");
  choices.second = On("笑眯形态");
  EXPECT_FALSE(UpdateTableMenuForFilter(choices).custom_class_criterion) << "再滤 unchecked";
  choices.second_stage = true;
  EXPECT_TRUE(UpdateTableMenuForFilter(choices).custom_class_criterion);
}

}  // namespace
}  // namespace filter
