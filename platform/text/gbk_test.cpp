#include "platform/text/gbk.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/text/gbk_print.hpp"

namespace text {
namespace {

std::string FromU8(const char8_t* s) { return std::string(reinterpret_cast<const char*>(s)); }

TEST(GbkLiterals, NarrowLiteralsAreGbkBytes) {
  EXPECT_EQ(std::string("百"), std::string("\xB0\xD9"));
  EXPECT_EQ(std::string("福彩3D").size(), 6u);
}

struct Sample {
  const char* gbk;
  const char16_t* utf16;
};

TEST(GbkConversion, RoundTripsThroughUtf16) {
  const Sample samples[] = {
      {"", u""},
      {"abc 123", u"abc 123"},
      {"福彩3D 百位", u"福彩3D 百位"},
      {"组六 组三 豹子", u"组六 组三 豹子"},
      {"试机号,期号,开奖号,机,球", u"试机号,期号,开奖号,机,球"},
      {"笑眯乐呵顺利天地人", u"笑眯乐呵顺利天地人"},
      {"（全角）：“引号”", u"（全角）：“引号”"},
  };
  for (const Sample& s : samples) {
    EXPECT_EQ(GbkToUtf16(s.gbk), std::u16string(s.utf16)) << Gbk(s.gbk);
    EXPECT_EQ(Gbk(Utf16ToGbk(s.utf16)), Gbk(s.gbk));
    EXPECT_EQ(GbkByteLength(s.utf16), std::string(s.gbk).size()) << Gbk(s.gbk);
  }
}

TEST(GbkConversion, MalformedBytesBecomeQuestionMarks) {
  // A cut that split a character leaves a lone lead byte at the end.
  EXPECT_EQ(GbkToUtf16("百\xB0"), u"百?");
  // A lead byte takes the next byte with it even when the pair is invalid.
  EXPECT_EQ(GbkToUtf16("a\x81\x20z"), u"a?z");
  EXPECT_EQ(GbkToUtf16("\xFE"), u"?");
}

TEST(GbkConversion, CharactersOutsideGbkBecomeQuestionMarks) {
  EXPECT_EQ(Utf16ToGbk(u"百\uD55C位"), "百?位");
  EXPECT_EQ(GbkByteLength(u"\uD55C"), 1u);
}

TEST(GbkConversion, Utf8BothWays) {
  EXPECT_EQ(GbkToUtf8("百位 3D"), FromU8(u8"百位 3D"));
  EXPECT_EQ(Gbk(Utf8ToGbk(FromU8(u8"排列5,期号"))), Gbk("排列5,期号"));
  // Invalid UTF-8 (a stray continuation byte, a truncated sequence) never
  // swallows the text around it.
  EXPECT_EQ(Utf8ToUtf16("a\x80" "b"), u"a\uFFFDb");
  EXPECT_EQ(Utf8ToUtf16("a\xE7\x99"), u"a\uFFFD\uFFFD");
  EXPECT_EQ(Utf16ToUtf8(u"\U0001F600"), FromU8(u8"\U0001F600"));
  EXPECT_EQ(Utf8ToUtf16(FromU8(u8"\U0001F600")), u"\U0001F600");
}

TEST(GbkWalking, CharactersAndCounts) {
  std::vector<std::string> chars;
  for (std::string_view ch : GbkChars("福彩3D")) chars.emplace_back(ch);
  EXPECT_EQ(chars, (std::vector<std::string>{"福", "彩", "3", "D"}));
  EXPECT_EQ(GbkCharCount("福彩3D"), 4u);
  EXPECT_EQ(GbkCharCount(""), 0u);
  // A lone lead byte at the end is a character of its own.
  EXPECT_EQ(GbkCharCount("百\xB0"), 2u);
  EXPECT_EQ(GbkCharBytes("百\xB0", 2), 1u);
  // Offsets of each character.
  std::vector<std::size_t> offsets;
  GbkChars mixed("a百b");
  for (auto it = mixed.begin(); it != mixed.end(); ++it) offsets.push_back(it.offset());
  EXPECT_EQ(offsets, (std::vector<std::size_t>{0, 1, 3}));
}

TEST(GbkWalking, CutNeverSplitsACharacter) {
  struct Case {
    const char* text;
    std::size_t max;
    const char* expected;
  };
  const Case cases[] = {
      {"百位", 0, ""},     {"百位", 1, ""},     {"百位", 2, "百"},   {"百位", 3, "百"},
      {"百位", 4, "百位"}, {"百位", 9, "百位"}, {"a百", 1, "a"},     {"a百", 2, "a"},
      {"a百", 3, "a百"},   {"12345", 3, "123"}, {"百\xB0", 3, "百\xB0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Gbk(std::string(GbkCutBytes(c.text, c.max))), Gbk(c.expected))
        << Gbk(c.text) << " cut to " << c.max;
  }
}

TEST(GbkPrint, PrintsAsQuotedUtf8) {
  std::ostringstream os;
  os << Gbk("百位");
  EXPECT_EQ(os.str(), "\"" + FromU8(u8"百位") + "\"");
}

}  // namespace
}  // namespace text
