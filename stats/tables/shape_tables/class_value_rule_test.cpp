#include "stats/tables/shape_tables/class_value_rule.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "stats/core/digit_classes.hpp"

namespace stats::shape_tables_detail {
namespace {

// The columns of a rule's blocks kept for the process are those its blocks
// and labels give when worked out afresh, for whichever classes a build
// brings, in any order of builds; a block's key tells apart the classes,
// the classifier and its parameter.
std::string_view OddEven(int index) { return index % 2 ? "odd" : "even"; }

std::vector<ClassBlock> Blocks(const DigitClasses& classes, bool keyed) {
  std::vector<KeyedClassLabel> labels = {SpanEndClassPair(classes, 1), SpanEndClassPair(classes, 2),
                                         ClassIndexLabel<GetCustomClassARatio>(classes),
                                         ClassIndexLabel<GetCustomClassBRatio>(classes)};
  const int counts[] = {4, 4, 4, 4};
  std::vector<ClassBlock> blocks;
  for (std::size_t b = 0; b < labels.size(); ++b) {
    if (keyed) {
      blocks.emplace_back(counts[b], labels[b]);
    } else {
      blocks.emplace_back(counts[b], labels[b].label);  // no key: worked out every time
    }
  }
  if (keyed) {
    blocks.emplace_back(2, OddEven);  // kept by the function
  } else {
    blocks.emplace_back(2, ClassLabel(OddEven));
  }
  return blocks;
}

std::vector<std::vector<int>> AllHits(const ColumnRule& rule) {
  std::vector<std::vector<int>> all;
  for (int i = 0; i < 1000; ++i) {
    int out[64];
    const int n = rule.PoolHits(IndexNumber(i), HitBuffer(out));
    all.emplace_back(out, out + n);
    const std::optional<std::span<const int>> kept = rule.KeptHits(i);
    EXPECT_TRUE(kept.has_value());
    if (kept) {
      EXPECT_EQ(std::vector<int>(kept->begin(), kept->end()), all.back()) << i;
    }
  }
  return all;
}

TEST(ClassValueRule, KeptColumnsAgreeWithWorkingThemOutForEveryBuildsClasses) {
  DigitClasses standard;
  standard.SetCustomDigitClasses(kDefaultCustomClassA, kDefaultCustomClassB, kDefaultCustomClassC);
  DigitClasses other = standard;
  other.SetCustomDigitClasses("1 3 5 7", kDefaultCustomClassB, kDefaultCustomClassC);
  const std::vector<std::string_view> labels = {"笑笑", "笑眯", "眯笑", "眯眯", "乐乐", "乐呵", "呵乐", "呵呵", "3:0",
                                                "2:1",  "1:2",  "0:3",  "3:0",  "2:1",  "1:2",  "0:3",  "even", "odd"};
  std::vector<std::string_view> reordered = labels;
  std::swap(reordered[0], reordered[3]);

  std::vector<std::vector<int>> first_standard, first_other;
  struct Build {
    const DigitClasses* classes;
    const std::vector<std::string_view>* labels;
  };
  const Build builds[] = {{&standard, &labels}, {&other, &labels}, {&standard, &labels}, {&other, &labels},
                          {&standard, &reordered}};
  std::vector<std::unique_ptr<ClassValueRule>> rules;
  for (const Build& build : builds) {
    auto& kept = *rules.emplace_back(std::make_unique<ClassValueRule>(Blocks(*build.classes, true)));
    ClassValueRule plain(Blocks(*build.classes, false));
    kept.Prepare(*build.labels);
    plain.Prepare(*build.labels);
    const std::vector<std::vector<int>> hits = AllHits(kept);
    EXPECT_EQ(hits, AllHits(plain));
    // A later build with the same classes and labels shares the columns of
    // the first; any other works out its own.
    for (std::size_t before = 0; before + 1 < rules.size(); ++before) {
      const bool same = builds[before].classes == build.classes && builds[before].labels == build.labels;
      EXPECT_EQ(rules[before]->KeptHits(0)->data() == kept.KeptHits(0)->data(), same) << before;
    }
    EXPECT_NE(plain.KeptHits(0)->data(), kept.KeptHits(0)->data());
    if (build.labels != &labels) continue;
    std::vector<std::vector<int>>& first = build.classes == &standard ? first_standard : first_other;
    if (first.empty()) first = hits;
    EXPECT_EQ(hits, first);
  }
  // The classes change the answer: the rule must not keep one for the other.
  EXPECT_NE(first_standard, first_other);
  // "193" under the standard classes: span ends 1 and 9, 眯笑 in A and
  // 乐乐 in B; ratio A 2:1 (9 and 3), B 2:1 (1 and 9); odd.
  EXPECT_EQ(first_standard[193], (std::vector<int>{2, 4, 9, 13, 17}));
}

}  // namespace
}  // namespace stats::shape_tables_detail
