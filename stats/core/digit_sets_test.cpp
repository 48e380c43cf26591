#include "stats/core/digit_sets.hpp"

#include <gtest/gtest.h>

#include "stats/core/test_support.hpp"

namespace stats {
namespace {

using test_support::G;

TEST(IsNumberInDigitSet, EveryDigitOfTheNumberInTheSet) {
  struct Case {
    std::string_view set, number;
    bool in;
  };
  const Case cases[] = {
      {"0126", "112", true},       {"0126", "123", false},  {"1237", "123", true},
      {"0 2 3 4 9", "390", true},  {"0 2 3 4 9", "391", false},
      {"", "000", false},          {"0", "000", true},      {"5", "555", true},
      {"013", "1a3", true},  // the letter reads as 0
      {"13", "1a3", false},        {"0123456789", "987", true},
      {"笑0 2", "200", true},  // characters of the set other than digits are ignored
  };
  for (const Case& c : cases) EXPECT_EQ(IsNumberInDigitSet(c.set, c.number), c.in) << c.set << " / " << c.number;
}

TEST(TextContains, ByteSearchOnCharacterBoundaries) {
  EXPECT_TRUE(TextContains("123", "2"));
  EXPECT_FALSE(TextContains("123", "4"));
  EXPECT_TRUE(TextContains("123", "123"));
  EXPECT_FALSE(TextContains("123", "1234"));
  EXPECT_TRUE(TextContains("123", ""));
  EXPECT_FALSE(TextContains("", ""));
  EXPECT_FALSE(TextContains("", "1"));
  EXPECT_TRUE(TextContains("百位", "位"));
  EXPECT_TRUE(TextContains("奇偶", "偶"));
  // "百位" is B0 D9 CE BB: the bytes D9 CE occur, but they straddle two
  // characters, so they are not a match.
  const std::string straddle = {'\xD9', '\xCE'};
  ASSERT_NE(std::string_view("百位").find(straddle), std::string_view::npos);
  EXPECT_FALSE(TextContains("百位", straddle));
  // Likewise a character whose bytes are the tail of one character and
  // the lead of the next.
  EXPECT_FALSE(TextContains("\xB0\xA1\xB0\xA1", "\xA1\xB0"));
  EXPECT_TRUE(TextContains("a\xB0\xA1", "\xB0\xA1"));
}

TEST(TwoDigitLabels, SumTailAndGroupThreePair) {
  EXPECT_EQ(PairLabelSumTail("19"), 0);
  EXPECT_EQ(PairLabelSumTail("56"), 1);
  EXPECT_EQ(PairLabelSumTail("89"), 7);
  EXPECT_EQ(PairLabelSumTail("00"), 0);
  for (std::string_view n : {"112", "121", "211", "122", "212", "221"}) EXPECT_EQ(GetGroupThreePair(n), "12") << n;
  EXPECT_EQ(GetGroupThreePair("090"), "09");
  EXPECT_EQ(GetGroupThreePair("333"), "0");
  EXPECT_EQ(GetGroupThreePair("123"), "0");
}

}  // namespace
}  // namespace stats
