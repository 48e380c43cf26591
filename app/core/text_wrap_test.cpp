#include "app/core/text_wrap.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/balloon_tips.hpp"
#include "platform/text/gbk.hpp"
#include "platform/text/gbk_print.hpp"

namespace shell {
namespace {

using text::Gbk;

std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

std::vector<std::string> SplitLines(const std::string& wrapped) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t pos; (pos = wrapped.find("\r\n", start)) != std::string::npos; start = pos + 2) {
    lines.push_back(wrapped.substr(start, pos - start));
  }
  lines.push_back(wrapped.substr(start));
  return lines;
}

// True when the piece is whole characters: no lead byte without its trail.
bool IsWholeCharacters(std::string_view piece) { return text::GbkCutBytes(piece, piece.size()).size() == piece.size(); }

// 75 Chinese characters: 150 bytes.
const std::string kChinese150 = Repeat("统", 75);

TEST(WrapEveryNBytes, CutsIntoLinesOfNBytesWithoutBreakAfterTheLast) {
  EXPECT_EQ(Gbk(WrapTextEveryNBytes(kChinese150, 60)),
            Gbk(Repeat("统", 30) + "\r\n" + Repeat("统", 30) + "\r\n" + Repeat("统", 15)));
  const std::string exactly120 = Repeat("统", 60);
  EXPECT_EQ(Gbk(WrapTextEveryNBytes(exactly120, 60)), Gbk(Repeat("统", 30) + "\r\n" + Repeat("统", 30)));
  const std::string exactly60 = Repeat("统", 30);
  EXPECT_EQ(Gbk(WrapTextEveryNBytes(exactly60, 60)), Gbk(exactly60));
  EXPECT_EQ(WrapTextEveryNBytes("", 60), "");
}

TEST(WrapEveryNBytes, NeverSplitsACharacterNorLoopsOnTinyWidths) {
  // "a" then Chinese: byte 60 would be the first half of a character.
  const std::string odd = "a" + Repeat("统", 40);
  EXPECT_EQ(Gbk(WrapTextEveryNBytes(odd, 60)), Gbk("a" + Repeat("统", 29) + "\r\n" + Repeat("统", 11)));
  // A width of one byte still gives each character its own line.
  EXPECT_EQ(Gbk(WrapTextEveryNBytes("统a计", 1)), Gbk("统\r\na\r\n计"));
  EXPECT_EQ(Gbk(WrapTextEveryNBytes(kChinese150, 0)), Gbk(kChinese150));
  EXPECT_EQ(Gbk(WrapTextEveryNBytes(kChinese150, -3)), Gbk(kChinese150));
  // 0x80 and 0xFF stand alone; they do not take the next byte with them.
  EXPECT_EQ(WrapTextEveryNBytes(std::string(5, '\x80'), 2), "\x80\x80\r\n\x80\x80\r\n\x80");
}

TEST(WrapEveryNBytes, ALineBreakInTheTextEndsItsLine) {
  EXPECT_EQ(WrapTextEveryNBytes("abc\r\ndefghij", 4), "abc\r\ndefg\r\nhij");
  // A break that would straddle the cut stays whole, with no empty line after it.
  EXPECT_EQ(WrapTextEveryNBytes("abcd\r\nefghij", 4), "abcd\r\nefgh\r\nij");
  EXPECT_EQ(WrapTextEveryNBytes("abc\r\ndefghij", 3), "abc\r\ndef\r\nghi\r\nj");
}

TEST(WrapKeepingPunctuation, WorkedCasesAtSixtyBytes) {
  const std::string rest = Repeat("计", 20);
  struct Case {
    const char* what;
    std::string text;
    std::string first_line;  // without its "  " and line break
  };
  const Case cases[] = {
      {"60th byte is the first half of a character", "a" + Repeat("统", 40), "a" + Repeat("统", 29)},
      {"an opening mark does not end a line", Repeat("统", 29) + "（" + rest, Repeat("统", 29)},
      {"a closing mark takes the last character along", Repeat("统", 30) + "，" + rest, Repeat("统", 29)},
      {"a full stop too", Repeat("统", 30) + "。" + rest, Repeat("统", 29)},
      {"a single-byte comma too", Repeat("统", 30) + ",x" + rest, Repeat("统", 29)},
      {"a word the cut would split moves down", Repeat("统", 27) + "abcdefgh" + rest, Repeat("统", 27)},
      {"a word that starts the line is cut at n", std::string(70, 'w'), std::string(60, 'w')},
      {"a word that just fits stays", Repeat("统", 27) + "abcdef " + rest, Repeat("统", 27) + "abcdef"},
      {"a word after a blank moves down", Repeat("统", 25) + "ab cdefghij" + rest, Repeat("统", 25) + "ab "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string wrapped = WrapTextKeepingPunctuation(c.text, 60);
    ASSERT_EQ(Gbk(wrapped.substr(0, c.first_line.size() + 4)), Gbk(c.first_line + "  \r\n"));
  }
}

TEST(WrapKeepingPunctuation, EveryLineButTheLastEndsWithTwoBlanks) {
  EXPECT_EQ(Gbk(WrapTextKeepingPunctuation(kChinese150, 60)),
            Gbk(Repeat("统", 30) + "  \r\n" + Repeat("统", 30) + "  \r\n" + Repeat("统", 15)));
  const std::string short_text = "用于选择号码类型，其中包括组三、组六及豹子号。";
  EXPECT_EQ(Gbk(WrapTextKeepingPunctuation(short_text, 60)), Gbk(short_text));
}

TEST(WrapKeepingPunctuation, StepsBackByWholeCharactersWhateverTheTrailByte) {
  // "丂" is 0x81 0x40: its trail byte is below 0x80, and a step back by one
  // byte before the comma would split it.
  const std::string text = Repeat("\x81\x40", 30) + "，" + Repeat("统", 10);
  EXPECT_EQ(Gbk(WrapTextKeepingPunctuation(text, 60)),
            Gbk(Repeat("\x81\x40", 29) + "  \r\n" + "\x81\x40" + "，" + Repeat("统", 10)));
  // 0x80 stands alone, so the Chinese after it stays aligned.
  const std::string after_0x80 = "\x80" + Repeat("统", 40);
  EXPECT_EQ(Gbk(WrapTextKeepingPunctuation(after_0x80, 60)),
            Gbk("\x80" + Repeat("统", 29) + "  \r\n" + Repeat("统", 11)));
}

TEST(WrapKeepingPunctuation, ALineTheRulesWouldEmptyIsCutPlainly) {
  // Nothing but closing marks, or nothing but opening marks, two bytes wide:
  // every rule drives the cut back to the line start.
  EXPECT_EQ(Gbk(WrapTextKeepingPunctuation("，，，", 2)), Gbk("，  \r\n，  \r\n，"));
  EXPECT_EQ(Gbk(WrapTextKeepingPunctuation("（（（", 2)), Gbk("（  \r\n（  \r\n（"));
  EXPECT_EQ(Gbk(WrapTextKeepingPunctuation("统统", 1)), Gbk("统  \r\n统"));
  EXPECT_EQ(Gbk(WrapTextKeepingPunctuation(kChinese150, 0)), Gbk(kChinese150));
}

TEST(WrapKeepingPunctuation, ALineBreakInTheTextEndsItsLineWithTheTwoBlanksBeforeIt) {
  // The blank before a word that moves down stays on its line.
  EXPECT_EQ(WrapTextKeepingPunctuation("ab\r\ncd efgh", 5), "ab  \r\ncd   \r\nefgh");
  // The break right at the width goes with the full line; a closing mark after
  // a break stays where it is.
  EXPECT_EQ(Gbk(WrapTextKeepingPunctuation("统统\r\n，统统统", 4)), Gbk("统统  \r\n，统  \r\n统统"));
}

// Both routines, over real tips and many widths: the lines put back together
// are the text, each holds whole characters and keeps to the width.
TEST(WrapBothRoutines, LinesAreWholeCharactersWithinTheWidthAndLoseNothing) {
  std::vector<std::string> texts;
  for (const BalloonTip& tip : BalloonTipTexts(config::Game::kPickThree, 100000)) texts.push_back(tip.text);
  for (const BalloonTip& tip : BalloonTipTexts(config::Game::kThreeD, 100000)) texts.push_back(tip.text);
  texts.push_back("a" + Repeat("统", 40) + " word, more; words: here? " + Repeat("（统）", 10));
  for (const std::string& original : texts) {
    for (int width = 1; width <= 80; ++width) {
      SCOPED_TRACE(width);
      for (bool keeping : {false, true}) {
        const std::string wrapped =
            keeping ? WrapTextKeepingPunctuation(original, width) : WrapTextEveryNBytes(original, width);
        std::vector<std::string> lines = SplitLines(wrapped);
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
          std::string line = lines[i];
          if (keeping && i + 1 < lines.size()) {
            ASSERT_GE(line.size(), 2u);
            ASSERT_EQ(line.substr(line.size() - 2), "  ");
            line.resize(line.size() - 2);
          }
          ASSERT_FALSE(line.empty()) << Gbk(wrapped);
          ASSERT_TRUE(IsWholeCharacters(line)) << Gbk(wrapped);
          ASSERT_TRUE(line.size() <= static_cast<std::size_t>(width) || line.size() == 2) << Gbk(wrapped);
          joined += line;
        }
        ASSERT_EQ(Gbk(joined), Gbk(original));
      }
    }
  }
}

}  // namespace
}  // namespace shell
