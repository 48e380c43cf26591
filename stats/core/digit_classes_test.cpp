/*
 * Exercises the digit classes through their public functions, with expected labels and ratios
 * worked out by hand, mostly for the number "193". Each test starts from a fresh DigitClasses,
 * puts texts, a group or a permutation in force, and then checks what the classifiers answer. A
 * second fixture adds a temporary settings file for the loading tests. Further tests check the
 * generated five-digit sets as a whole and shuffles from seeded generators.
 */
#include "stats/core/digit_classes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "platform/settings/settings.hpp"
#include "stats/core/digits.hpp"
#include "stats/core/test_support.hpp"

namespace stats {
namespace {

using test_support::AllNumbers;
using test_support::G;

// Every test starts from the state at process start.
class DigitClassesTest : public ::testing::Test {
 protected:
  // A new DigitClasses has empty classes, not the default ones, so tests that expect default
  // labels must call this first.
  void UseDefaults() { c_.SetCustomDigitClasses(kDefaultCustomClassA, kDefaultCustomClassB, kDefaultCustomClassC); }

  // The test framework builds a new fixture object for each test, so changes to this value do not
  // carry over.
  DigitClasses c_;
};

TEST_F(DigitClassesTest, DefaultClassesOnTheWorkedNumbers) {
  UseDefaults();
  // Class A is {0, 2, 3, 4, 9} by default: 1 is outside it, 9 and 3 are inside, hence one second
  // label followed by two first labels.
  EXPECT_EQ(G(GetCustomClassAShape(c_, "193")), G("眯笑笑"));
  EXPECT_EQ(G(GetCustomClassBShape(c_, "193")), G("乐乐呵"));
  EXPECT_EQ(G(GetCustomClassCShape(c_, "193")), G("顺利利"));
  EXPECT_EQ(GetCustomClassARatio(c_, "193"), "2:1");
  EXPECT_EQ(GetCustomClassBRatio(c_, "193"), "2:1");
  EXPECT_EQ(GetCustomClassCRatio(c_, "193"), "1:2");
  EXPECT_EQ(G(GetCustomClassAShape(c_, "123")), G("眯笑笑"));
  EXPECT_EQ(GetCustomClassBRatio(c_, "123"), "2:1");
  EXPECT_EQ(G(GetCustomClassCShape(c_, "000")), G("利利利"));
  EXPECT_EQ(G(GetCustomClassADigit(c_, 9)), G("笑"));
  EXPECT_EQ(G(GetCustomClassBDigit(c_, 3)), G("呵"));
  EXPECT_EQ(G(GetCustomClassCDigit(c_, 1)), G("顺"));
  // 10 and -1 bypass the bit mask and are compared as text with the stored pieces; none equals
  // "10" or "-1", so both get the second label.
  EXPECT_EQ(G(GetCustomClassADigit(c_, 10)), G("眯"));
  EXPECT_EQ(G(GetCustomClassADigit(c_, -1)), G("眯"));
}

TEST_F(DigitClassesTest, SpanEndAndPairClasses) {
  UseDefaults();
  struct Case {
    std::string_view number;
    int cls;
    std::string_view pair;
  };
  // The rows with a repeated digit pin the order: "121" and "112" give the labels of 1 then 2,
  // while "211" and "221" give those of 2 then 1. The last three rows are the empty results: three
  // equal digits, and a class number on either side of 1-3.
  const Case cases[] = {
      {"193", 1, "眯笑"}, {"193", 3, "顺利"}, {"121", 2, "乐乐"}, {"121", 1, "眯笑"}, {"112", 1, "眯笑"},
      {"211", 1, "笑眯"}, {"221", 1, "笑眯"}, {"122", 1, "眯笑"}, {"777", 1, ""},     {"193", 0, ""},
      {"193", 4, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(G(GetSpanEndCustomClassPair(c_, c.number, c.cls)), G(c.pair)) << c.number << " class " << c.cls;
  }

  EXPECT_EQ(G(GetPairCustomClassAShape(c_, "193", 1)), G("笑笑"));
  EXPECT_EQ(G(GetPairCustomClassAShape(c_, "193", 3)), G("眯笑"));
  EXPECT_EQ(GetPairCustomClassARatio(c_, "193", 3), "1:1");
  // Class B contains 1 and 9 but not 3, so it tells the kinds apart: kind 2 pairs 1 with 3, and
  // kind 3 below pairs 1 with 9 for "2:0".
  EXPECT_EQ(G(GetPairCustomClassBShape(c_, "193", 2)), G("乐呵"));
  EXPECT_EQ(GetPairCustomClassBRatio(c_, "193", 3), "2:0");
  EXPECT_EQ(G(GetPairCustomClassCShape(c_, "193", 3)), G("顺利"));
  EXPECT_EQ(GetPairCustomClassCRatio(c_, "193", 1), "0:2");
  EXPECT_EQ(G(GetPairCustomClassAShape(c_, "391", 3)), G("笑笑"));
  // 0 and 4 lie just outside the valid kinds; shapes answer with empty text and ratios with "-1".
  for (int kind : {0, 4}) {
    EXPECT_EQ(GetPairCustomClassAShape(c_, "193", kind), "");
    EXPECT_EQ(GetPairCustomClassBShape(c_, "193", kind), "");
    EXPECT_EQ(GetPairCustomClassCShape(c_, "193", kind), "");
    EXPECT_EQ(GetPairCustomClassARatio(c_, "193", kind), "-1");
    EXPECT_EQ(GetPairCustomClassBRatio(c_, "193", kind), "-1");
    EXPECT_EQ(GetPairCustomClassCRatio(c_, "193", kind), "-1");
  }
}

// UseDefaults is not called because, with transform mode off, this three-way class is fixed and
// ignores the stored texts.
TEST_F(DigitClassesTest, HeavenEarthManFixedClass) {
  EXPECT_EQ(G(GetHeavenEarthManShape(c_, "378")), G("天天天"));
  EXPECT_EQ(G(GetHeavenEarthManShape(c_, "193")), G("地人天"));
  EXPECT_EQ(G(GetHeavenEarthManShape(c_, "012")), G("人地地"));
  EXPECT_EQ(G(GetHeavenEarthManClass(c_, 0)), G("人"));
  EXPECT_EQ(GetHeavenEarthManRatio(c_, "370"), "2:0:1");
  EXPECT_EQ(GetHeavenEarthManRatio(c_, "126"), "0:3:0");
  EXPECT_EQ(GetHeavenEarthManDigits(c_, "天"), "3 7 8 ");
  EXPECT_EQ(GetHeavenEarthManDigits(c_, "地"), "1 2 6 ");
  EXPECT_EQ(GetHeavenEarthManDigits(c_, "人"), "0 4 5 9 ");
  // A label of a two-way class is unknown to this function and gives an empty result.
  EXPECT_EQ(GetHeavenEarthManDigits(c_, "笑"), "");
}

// The last six labelled rows do not depend on the stored classes. The prime row counts 1 as prime,
// which leaves five digits for each of the two labels.
TEST_F(DigitClassesTest, ClassDigitsListTheFirstFiveMembers) {
  UseDefaults();
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"笑", "0 2 3 4 9 "}, {"眯", "1 5 6 7 8 "}, {"乐", "1 2 5 6 9 "}, {"呵", "0 3 4 7 8 "},
      {"顺", "1 2 4 6 8 "}, {"利", "0 3 5 7 9 "}, {"奇", "1 3 5 7 9 "}, {"偶", "0 2 4 6 8 "},
      {"大", "5 6 7 8 9 "}, {"小", "0 1 2 3 4 "}, {"质", "1 2 3 5 7 "}, {"合", "0 4 6 8 9 "},
      {"天", ""},           {"", ""},           {"x", ""},
  };
  for (const auto& [label, digits] : cases) EXPECT_EQ(GetClassDigits(c_, label), digits) << label;
}

// Checks both results of a split: the pieces kept in order, and the member digits, tested for each
// of 0-9 so that a wrongly set bit fails as well as a missing one.
TEST_F(DigitClassesTest, StoredTextsSplitAtBlanks) {
  struct Case {
    std::string_view stored;
    std::vector<std::string> entries;
    std::string_view members;  // digits that are members
  };
  const Case cases[] = {
      {"0 2 3 4 9", {"0", "2", "3", "4", "9"}, "02349"},
      {"5 6 7 8 9 ", {"5", "6", "7", "8", "9"}, "56789"},  // as the class buttons store it
      {"0  2 3 4 9", {"0", "", "2", "3", "4"}, "0234"},    // the empty piece pushes 9 out
      {"0 2 3", {"0", "2", "3"}, "023"},
      {"0 1 2 3 4 5 6", {"0", "1", "2", "3", "4"}, "01234"},
      {"", {}, ""},
      {"12 3 a", {"12", "3", "a"}, "3"},
      {" 7", {"", "7"}, "7"},
      {"笑 1", {"笑", "1"}, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored));
    const CustomClassSet set = SplitCustomClassText(c.stored);
    EXPECT_EQ(set.entries, c.entries);
    for (int d = 0; d <= 9; ++d) {
      EXPECT_EQ(set.HasDigit(d), c.members.find(static_cast<char>('0' + d)) != std::string_view::npos) << d;
    }
  }
}

// A hand-edited settings file can hold any number of pieces: every
// classifier keeps working with the members there are.
TEST_F(DigitClassesTest, ClassesWithFewerOrMoreThanFiveEntries) {
  // Three situations at once: class A has fewer than five members, class B has none, and class C
  // is cut to "0 1 2 3 4". The cut shows in "456", where only 4 is still a member, giving "1:2".
  c_.SetCustomDigitClasses("0 2 3", "", "0 1 2 3 4 5 6");
  EXPECT_EQ(c_.CustomClassASet().entries.size(), 3u);
  EXPECT_TRUE(c_.CustomClassBSet().entries.empty());
  EXPECT_EQ(c_.CustomClassCSet().entries.size(), 5u);
  EXPECT_EQ(G(GetCustomClassAShape(c_, "193")), G("眯眯笑"));
  EXPECT_EQ(G(GetCustomClassBShape(c_, "193")), G("呵呵呵"));
  EXPECT_EQ(GetCustomClassCRatio(c_, "456"), "1:2");
  EXPECT_EQ(GetClassDigits(c_, "笑"), "0 2 3 ");
  // Seven digits lie outside "0 2 3"; the list stops after five, so 8 and 9 are missing.
  EXPECT_EQ(GetClassDigits(c_, "眯"), "1 4 5 6 7 ");
  EXPECT_EQ(GetClassDigits(c_, "乐"), "");
  EXPECT_EQ(GetClassDigits(c_, "呵"), "0 1 2 3 4 ");
  std::set<std::string> seen;
  for (const std::string& n : AllNumbers()) {
    seen.insert(std::string(GetCustomClassAShape(c_, n)));
    // A pair of labels is four bytes, two for each label; numbers with three equal digits have no
    // span ends and give an empty result.
    for (int cls = 1; cls <= 3; ++cls) ASSERT_EQ(GetSpanEndCustomClassPair(c_, n, cls).size(), GetGroupType(n) == "豹子" ? 0u : 4u);
    for (int kind = 1; kind <= 3; ++kind) ASSERT_EQ(GetPairCustomClassBShape(c_, n, kind).size(), 4u);
  }
  // Two labels in each of three positions make 2 * 2 * 2 = 8 shapes, and all of them must occur.
  EXPECT_EQ(seen.size(), 8u);
}

class SettingsFile : public DigitClassesTest {
 protected:
  // The directory carries the test's name, so the tests of this fixture do not share files. It is
  // removed first to clear what an interrupted run may have left. Only the path of the settings
  // file is set; the file does not exist until a test writes it.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           (std::string("stats_core_classes_") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    file_ = dir_ / "user.ini";
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
  }
  void Write(std::string_view bytes) {
    // Binary mode keeps the "\r\n" in the texts as written; text mode on Windows would add another
    // "\r" to each line.
    std::ofstream out(file_, std::ios::binary);
    out << bytes;
  }

  std::filesystem::path dir_, file_;
};

TEST_F(SettingsFile, MissingFileGivesTheDefaults) {
  c_.LoadCustomDigitClasses(file_, "");
  EXPECT_EQ(G(GetCustomClassAShape(c_, "193")), G("眯笑笑"));
  EXPECT_EQ(G(GetCustomClassBShape(c_, "193")), G("乐乐呵"));
  EXPECT_EQ(G(GetCustomClassCShape(c_, "193")), G("顺利利"));
  EXPECT_EQ(c_.CustomClassASet().entries.size(), 5u);
}

// The three sections differ in which keys they hold, so each load shows both a value from its own
// section and a default for an absent key.
TEST_F(SettingsFile, EachNumberTypeHasItsOwnSection) {
  EXPECT_EQ(CustomClassSection(""), "Tavrin");
  EXPECT_EQ(G(CustomClassSection("组六")), G("组六Tavrin"));
  Write("[基本配置]\r\n显示期数=60\r\n"
        "[Tavrin]\r\n笑=5 6 7 8 9 \r\n"
        "[组六Tavrin]\r\n笑=1 3 5 7 9\r\n乐=0  2 3 4 9\r\n"
        "[组三Tavrin]\r\n顺=0 2 3\r\n");
  c_.LoadCustomDigitClasses(file_, "");
  EXPECT_EQ(GetClassDigits(c_, "笑"), "5 6 7 8 9 ");
  EXPECT_EQ(G(GetCustomClassAShape(c_, "193")), G("眯笑眯"));
  EXPECT_EQ(GetClassDigits(c_, "乐"), "1 2 5 6 9 ");  // key missing: default

  c_.LoadCustomDigitClasses(file_, "组六");
  EXPECT_EQ(GetClassDigits(c_, "笑"), "1 3 5 7 9 ");
  EXPECT_EQ(GetClassDigits(c_, "乐"), "0 2 3 4 ");  // the double blank costs the 9
  EXPECT_EQ(G(GetCustomClassBDigit(c_, 9)), G("呵"));
  EXPECT_EQ(GetClassDigits(c_, "顺"), "1 2 4 6 8 ");

  c_.LoadCustomDigitClasses(file_, "组三");
  // This section has no key for class A, so the default must return instead of the "1 3 5 7 9"
  // from the previous load.
  EXPECT_EQ(GetClassDigits(c_, "笑"), "0 2 3 4 9 ");
  EXPECT_EQ(GetClassDigits(c_, "顺"), "0 2 3 ");
}

TEST_F(SettingsFile, WhatTheClassButtonsStoreLoadsBack) {
  UseDefaults();
  c_.SetTransformMode(1);  // group 1: 笑 is 0 1 2 3 5
  ASSERT_TRUE(settings::WriteSetting(file_, CustomClassSection("组六"), kCustomClassAKey, GetClassDigits(c_, "笑")));
  // Transform mode has to be off before reading back. Group 0 has the same digits 0 1 2 3 5 for
  // class A, so with the mode on the next check would pass even if nothing had been loaded.
  c_.SetTransformMode(0);
  c_.LoadCustomDigitClasses(file_, "组六");
  EXPECT_EQ(GetClassDigits(c_, "笑"), "0 1 2 3 5 ");
  // The text was written for one number type only, so the section without a prefix still gives the
  // default.
  c_.LoadCustomDigitClasses(file_, "");
  EXPECT_EQ(GetClassDigits(c_, "笑"), "0 2 3 4 9 ");
}

TEST_F(DigitClassesTest, FiveDigitSetPairs) {
  const std::vector<std::string>& sets = FiveDigitSetPairs();
  ASSERT_EQ(sets.size(), 123u);
  const std::string joined = BuildFiveDigitSetPairs();
  EXPECT_EQ(std::count(joined.begin(), joined.end(), ' '), 122);
  // Seventeen characters are three sets of five digits and the two blanks between them, which is
  // one whole group.
  EXPECT_EQ(joined.substr(0, 17), "01235 01236 01237");
  EXPECT_EQ(joined.substr(joined.size() - 17), "05689 05789 06789");
  EXPECT_TRUE(std::is_sorted(sets.begin(), sets.end()));
  std::set<std::string> covered;
  for (const std::string& s : sets) {
    EXPECT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0], '0') << s;
    EXPECT_TRUE(std::is_sorted(s.begin(), s.end()) && std::adjacent_find(s.begin(), s.end()) == s.end()) << s;
    covered.insert(s);
    covered.insert(ComplementDigitSet(s));
  }
  for (std::string_view excluded : {"01234", "02468", "04689"}) {
    // Checked before the insert below, so it proves that neither the set nor, through the
    // complements, its counterpart was generated.
    EXPECT_EQ(covered.count(std::string(excluded)), 0u) << excluded;
    covered.insert(std::string(excluded));
    covered.insert(ComplementDigitSet(excluded));
  }
  // There are 252 ways to choose five digits from ten: 123 generated sets and 3 omitted ones, each
  // with its complement, make 2 * 126.
  EXPECT_EQ(covered.size(), 252u);  // every five-digit set on one side or the other
  EXPECT_EQ(sets[3], "01238");
  EXPECT_EQ(sets[5], "01245");
  EXPECT_EQ(ComplementDigitSet("01235"), "46789");
  EXPECT_EQ(ComplementDigitSet(""), "0123456789");
  EXPECT_EQ(ComplementDigitSet("9876543210"), "");
}

TEST_F(DigitClassesTest, TransformModeTakesTheClassesFromTheGroupInForce) {
  UseDefaults();
  c_.SetTransformMode(1);
  EXPECT_EQ(c_.TransformGroupIndex(), 0);
  // Group 0 consists of 01235, 01236 and 01237. All three contain 1 and 3 but not 9, so the
  // classes agree on the shape of "193".
  EXPECT_EQ(G(GetCustomClassAShape(c_, "193")), G("笑眯笑"));
  EXPECT_EQ(G(GetCustomClassBShape(c_, "193")), G("乐呵乐"));
  EXPECT_EQ(G(GetCustomClassCShape(c_, "193")), G("顺利顺"));
  EXPECT_EQ(GetClassDigits(c_, "笑"), "0 1 2 3 5 ");
  EXPECT_EQ(GetClassDigits(c_, "呵"), "4 5 7 8 9 ");

  // The last valid group uses entries 120 to 122, the end of the list.
  ASSERT_TRUE(c_.SetTransformGroupIndex(40));  // 05689, 05789, 06789
  EXPECT_EQ(GetClassDigits(c_, "笑"), "0 5 6 8 9 ");
  EXPECT_EQ(GetClassDigits(c_, "乐"), "0 5 7 8 9 ");
  EXPECT_EQ(GetClassDigits(c_, "顺"), "0 6 7 8 9 ");
  EXPECT_FALSE(c_.SetTransformGroupIndex(41));
  EXPECT_FALSE(c_.SetTransformGroupIndex(-1));
  // Both rejected calls must leave the earlier index in place.
  EXPECT_EQ(c_.TransformGroupIndex(), 40);

  c_.SetTransformMode(0);
  // The stored texts were kept during transform mode, so turning it off brings the default classes
  // back without another load, and the group index remains as set.
  EXPECT_EQ(G(GetCustomClassAShape(c_, "193")), G("眯笑笑"));
  EXPECT_EQ(c_.TransformGroupIndex(), 40);
}

TEST_F(DigitClassesTest, HeavenEarthManFollowsTheLastShuffleInTransformMode) {
  // Places 0, 1 and 5 hold 5, 3 and 7, places 2, 6 and 7 hold 8, 1 and 4, and the rest hold 0, 2,
  // 6 and 9. The lists below show these digits in ascending order, not in the order of the
  // permutation.
  c_.SetShuffledDigits({5, 3, 8, 0, 2, 7, 1, 4, 6, 9});
  EXPECT_EQ(G(GetHeavenEarthManShape(c_, "193")), G("地人天")) << "transform off: the fixed class";
  c_.SetTransformMode(1);
  EXPECT_EQ(GetHeavenEarthManDigits(c_, "地"), "3 5 7 ");
  EXPECT_EQ(GetHeavenEarthManDigits(c_, "天"), "1 4 8 ");
  EXPECT_EQ(GetHeavenEarthManDigits(c_, "人"), "0 2 6 9 ");
  EXPECT_EQ(G(GetHeavenEarthManShape(c_, "538")), G("地地天"));
  EXPECT_EQ(GetHeavenEarthManRatio(c_, "538"), "1:2:0");
}

TEST_F(DigitClassesTest, ShufflesAreRandomPermutationsFromTheGivenGenerator) {
  EXPECT_EQ(c_.ShuffledDigits(), (std::array<int, 10>{}));
  std::set<std::array<int, 10>> seen;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    RandomGenerator generator(seed);
    c_.ShuffleDigits(generator);
    std::array<int, 10> digits = c_.ShuffledDigits();
    const std::array<int, 10> drawn = digits;
    // Sorting a copy and comparing it with 0 to 9 proves that no digit is missing or repeated;
    // drawn keeps the unsorted order for the comparison with the second shuffle.
    std::sort(digits.begin(), digits.end());
    EXPECT_EQ(digits, (std::array<int, 10>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    RandomGenerator again(seed);
    c_.ShuffleDigits(again);
    EXPECT_EQ(c_.ShuffledDigits(), drawn) << "the same seed gives the same shuffle";
    seen.insert(drawn);
  }
  // The bound is below 20 so that a few equal shuffles would not fail the test. No exact
  // permutation is expected, because the standard leaves the results of uniform_int_distribution
  // to each library.
  EXPECT_GT(seen.size(), 15u);
  // Every shuffle keeps the classes at 3, 3 and 4 digits.
  c_.SetTransformMode(1);
  // Four digits, each with a blank, make eight characters.
  EXPECT_EQ(GetHeavenEarthManDigits(c_, "人").size(), 8u);
  EXPECT_EQ(&ProcessRandomGenerator(), &ProcessRandomGenerator());
}

TEST_F(DigitClassesTest, StartStateHasEmptyClasses) {
  EXPECT_TRUE(c_.CustomClassASet().entries.empty());
  EXPECT_EQ(c_.TransformMode(), 0);
  EXPECT_EQ(c_.TransformGroupNumber(), 0);
  // With no members in any class, each digit falls to the second label.
  EXPECT_EQ(G(GetCustomClassAShape(c_, "193")), G("眯眯眯"));
  c_.SetTransformGroupNumber(7);
  EXPECT_EQ(c_.TransformGroupNumber(), 7);
}

}  // namespace
}  // namespace stats
