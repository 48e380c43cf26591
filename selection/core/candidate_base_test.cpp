/*
 * Checks the text helpers one by one on small inputs, then runs BuildCandidateBaseSet on prepared
 * panel states to see import and exclusion work together. Results are compared as whole strings
 * where order matters and by count where the full list would be too long.
 */
#include "selection/core/candidate_base.hpp"

#include <gtest/gtest.h>

#include "selection/core/test_support.hpp"

namespace selection {
namespace {

// Writes the blank behind each number, the last one included, so the expected strings must end in
// a blank too.
std::string Joined(const std::vector<std::string>& numbers) {
  std::string out;
  for (const std::string& n : numbers) out += n + " ";
  return out;
}

TEST(NormaliseDigitInput, SortsDistinctDigitsAndReadsOtherCharactersAsZero) {
  EXPECT_EQ(NormaliseDigitInput(""), "");
  EXPECT_EQ(NormaliseDigitInput("3,1,3"), "013");
  EXPECT_EQ(NormaliseDigitInput("987"), "789");
  EXPECT_EQ(NormaliseDigitInput(kUnpositionedDigitsHint), "0245689");
  EXPECT_EQ(NormaliseDigitInput("5 "), "05");  // a blank is a 0: restored texts must not gain one
}

TEST(ThreeDigitText, PadsToThreeCharacters) {
  EXPECT_EQ(ThreeDigitText(0), "000");
  EXPECT_EQ(ThreeDigitText(7), "007");
  EXPECT_EQ(ThreeDigitText(42), "042");
  EXPECT_EQ(ThreeDigitText(999), "999");
  EXPECT_EQ(ThreeDigitText(1000), "1000");
}

TEST(ListArrangements, GivesEachFormOnce) {
  EXPECT_EQ(ListArrangements("312"), "123 132 213 231 312 321 ");
  EXPECT_EQ(ListArrangements("112"), "112 211 121 ");
  // The single digit is below the pair here, which starts the rotation at a different form than
  // for "112".
  EXPECT_EQ(ListArrangements("221"), "212 221 122 ");
  EXPECT_EQ(ListArrangements("777"), "777 ");
}

TEST(ParseBaseSetText, ReadsGroupsOfThreeDigits) {
  struct Case {
    std::string_view text;
    bool intersection, group_to_direct;
    std::string_view numbers, imported;
  };
  // The first two cases share one text, so only the intersection flag accounts for the missing
  // 789; the imported text is the same in both.
  for (const Case& c : {
           Case{"123 123 456 789 456", false, false, "123 456 789 ", "123 123 456 789 456 "},
           Case{"123 123 456 789 456", true, false, "123 456 ", "123 123 456 789 456 "},
           Case{"123456", false, false, "123 456 ", "123 456 "},
           Case{"1234 56", false, false, "123 ", "123 "},
           Case{"12a345", false, false, "345 ", "345 "},
           Case{"321 123 112", false, true, "123 132 213 231 312 321 112 211 121 ", "321 123 112 "},
           Case{"", false, false, "", ""},
       }) {
    const ParsedBaseSet p = ParseBaseSetText(c.text, c.intersection, c.group_to_direct);
    EXPECT_EQ(p.numbers, c.numbers) << c.text;
    EXPECT_EQ(p.imported, c.imported) << c.text;
  }
}

TEST(BuildCandidateBaseSet, BaseSetImportSortsAndKeepsEachNumberOnce) {
  PanelState s = fixture::Positional();
  s.Select(radio::kBaseSetImport);
  s.SetText(edit::kBaseSet, "  321 123 112 111 000 ");
  // 321 and 123 merge into one set of six, 112 gives three forms, and 111 and 000 one each: eleven
  // numbers, sorted.
  s.SetChecked(check::kGroupToDirect, true);
  CandidateBase base = BuildCandidateBaseSet(s);
  EXPECT_EQ(Joined(base.numbers), "000 111 112 121 123 132 211 213 231 312 321 ");
  EXPECT_EQ(base.imported_text, "321 123 112 111 000 ");
  // The hint mixes its sample numbers with other characters, and only the four three-digit groups
  // come through.
  s.SetText(edit::kBaseSet, kBaseSetHint);
  s.SetChecked(check::kGroupToDirect, false);
  EXPECT_EQ(Joined(BuildCandidateBaseSet(s).numbers), "123 235 262 687 ");
}

TEST(BuildCandidateBaseSet, ExclusionTestsTheGroupFormUnderAGroupPick) {
  PanelState s = fixture::Positional();
  s.SetChecked(check::kExclusionMode, true);
  s.SetText(edit::kExcludedNumbers, "123");
  // Under the direct pick only 123 itself goes, 1000 - 1.
  EXPECT_EQ(BuildCandidateBaseSet(s).numbers.size(), 999u);
  s.Select(radio::kGroupPick);
  const CandidateBase base = BuildCandidateBaseSet(s);
  // The same box now removes all six arrangements of 1, 2 and 3, 1000 - 6.
  EXPECT_EQ(base.numbers.size(), 994u);
  for (std::string_view gone : {"123", "132", "213", "231", "312", "321"}) {
    EXPECT_EQ(std::find(base.numbers.begin(), base.numbers.end(), gone), base.numbers.end()) << gone;
  }
  // Candidates keep their own form: the exclusion only tests the group form.
  EXPECT_NE(std::find(base.numbers.begin(), base.numbers.end(), "910"), base.numbers.end());
}

}  // namespace
}  // namespace selection
