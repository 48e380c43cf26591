/*
 * Checks the balloon tips from three sides: which controls get a tip and in what order, how the
 * near-identical texts relate to each other, and how each text is wrapped. The wording checks ask
 * for a width no text reaches, so breaks cannot disturb the comparison; the wrapping checks use
 * the default 60 bytes. Offsets and lengths count GBK bytes, two for a Chinese character and one
 * for an ASCII digit.
 */
#include "app/core/balloon_tips.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/gbk_print.hpp"

namespace shell {
namespace {

using config::Game;
using text::Gbk;

std::vector<std::string> Controls(const std::vector<BalloonTip>& tips) {
  std::vector<std::string> names;
  for (const BalloonTip& tip : tips) names.push_back(tip.control);
  return names;
}

// The result points into `tips`, so with a temporary vector it must be used or copied within the
// same expression. It is null for an unknown control.
const BalloonTip* Find(const std::vector<BalloonTip>& tips, std::string_view control) {
  for (const BalloonTip& tip : tips) {
    if (tip.control == control) return &tip;
  }
  return nullptr;
}

// The four-byte form has to go first: removing the bare breaks before it would leave their two
// blanks behind in the text. "ab  \r\ncd" becomes "abcd".
std::string Unwrapped(std::string text) {
  for (std::size_t pos; (pos = text.find("  \r\n")) != std::string::npos;) text.erase(pos, 4);
  for (std::size_t pos; (pos = text.find("\r\n")) != std::string::npos;) text.erase(pos, 2);
  return text;
}

// The expected names are written out here rather than taken from the tables, and whole vectors are
// compared, so a moved, added or dropped row fails the test.
const std::vector<std::string> kCommon = {"组合框7", "单选框13", "单选框14", "单选框15", "按钮6",
                                          "组合框1", "组合框2",  "组合框3",  "选择框6",  "组合框4",
                                          "组合框5", "组合框6",  "选择框10", "选择框11"};
const std::vector<std::string> kPickThree = {"单选框16", "单选框17", "单选框18", "单选框19",
                                             "单选框20", "单选框21", "按钮9"};
const std::vector<std::string> kThreeD = {"选择框21", "选择框22", "选择框23", "选择框24",
                                          "选择框12", "选择框20", "按钮9"};
const std::vector<std::string> kClosing = {"启用变换", "Tav变换钮", "加速器"};

// Takes pointers so that the shared lists are not copied into the initializer list; the order of
// the arguments is the order of the result.
std::vector<std::string> Join(std::initializer_list<const std::vector<std::string>*> parts) {
  std::vector<std::string> out;
  for (const auto* part : parts) out.insert(out.end(), part->begin(), part->end());
  return out;
}

TEST(BalloonTips, TheGameChoosesTheGameTipsBetweenCommonAndClosingOnes) {
  struct Case {
    Game game;
    std::vector<std::string> controls;
  };
  const Case cases[] = {
      {Game::kPickThree, Join({&kCommon, &kPickThree, &kClosing})},
      {Game::kThreeD, Join({&kCommon, &kThreeD, &kClosing})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(config::GameCode(c.game)));
    EXPECT_EQ(Controls(BalloonTipTexts(c.game)), c.controls);
  }
  // "按钮9" has a text of its own per game.
  EXPECT_NE(Find(BalloonTipTexts(Game::kPickThree), "按钮9")->text,
            Find(BalloonTipTexts(Game::kThreeD), "按钮9")->text);
}

TEST(BalloonTips, DerivedTextsReplaceWhatTheyShould) {
  // The width of 100000 bytes exceeds every text, so each tip comes back as one unbroken line.
  const std::vector<BalloonTip> p3 = BalloonTipTexts(Game::kPickThree, 100000);
  const std::string after = Find(p3, "单选框18")->text;
  EXPECT_NE(after.find("后三位"), std::string::npos);
  struct Case {
    std::string_view control;
    std::string_view positions;
  };
  for (const Case c : {Case{"单选框19", "第1位、第2位及第4位"}, Case{"单选框20", "第1位、第2位及第5位"},
                       Case{"单选框21", "第2位、第3位及第5位"}}) {
    std::string expected = after;
    // The 6 is the length of 后三位: three characters of two bytes.
    expected.replace(expected.find("后三位"), 6, "隔三位");
    expected.replace(expected.find("第3位、第4位及第5位"), std::string_view("第3位、第4位及第5位").size(),
                     c.positions);
    EXPECT_EQ(Gbk(Find(p3, c.control)->text), Gbk(expected)) << Gbk(c.control);
  }

  const std::vector<BalloonTip> d3 = BalloonTipTexts(Game::kThreeD, 100000);
  const std::string one_machine = Find(d3, "选择框21")->text;
  EXPECT_EQ(Gbk(one_machine),
            Gbk("选中时显示包含1机的开奖号，如果需要包涵1机的试机号，勾选‘合并试机号’项，该项目可与其它相关的项目任意"
                "组合，点击右边的‘确定’按钮生效。"));
  for (std::string_view word : {"2机", "1球", "2球"}) {
    std::string expected = one_machine;
    // The 3 covers one digit and one two-byte character. The loop ends because none of the
    // replacement words contains 1机 itself.
    for (std::size_t pos; (pos = expected.find("1机")) != std::string::npos;) expected.replace(pos, 3, word);
    EXPECT_EQ(Gbk(Find(d3, word == "2机" ? "选择框22" : word == "1球" ? "选择框23" : "选择框24")->text),
              Gbk(expected));
  }
}

TEST(BalloonTips, EachTextIsWrappedByItsOwnRoutine) {
  const std::vector<BalloonTip> tips = BalloonTipTexts(Game::kPickThree);
  // Cut every 60 bytes, no blanks before the breaks.
  const std::string period = Find(tips, "组合框7")->text;
  // 62 bytes are 30 two-byte characters, which fill the 60-byte width exactly, plus the two bytes
  // of the break.
  EXPECT_EQ(Gbk(period.substr(0, 62)), Gbk("用于选择期数，以最初发行连续计算，注意期数与期号有一定的区别\r\n"));
  EXPECT_EQ(period.find("  \r\n"), std::string::npos);
  // Short tips stay as they are.
  EXPECT_EQ(Gbk(Find(tips, "单选框13")->text), Gbk("用于选择号码类型，其中包括组三、组六及豹子号。"));
  // Keeping punctuation: two blanks before each break.
  for (std::string_view control : {"单选框16", "启用变换", "Tav变换钮", "加速器"}) {
    const std::string wrapped = Find(tips, control)->text;
    EXPECT_NE(wrapped.find("  \r\n"), std::string::npos) << Gbk(control);
  }
  // The single-byte "5" shifts the characters: byte 60 would be the first
  // half of "号", so the line ends after 59 bytes.
  const std::string first = Find(tips, "单选框16")->text;
  // The + 2 keeps the break itself in the compared piece, so the two blanks before it are checked
  // as well.
  EXPECT_EQ(Gbk(first.substr(0, first.find("\r\n") + 2)),
            Gbk("选中该项代表排列5的前三位（即通常说的排列三），这时表格中的  \r\n"));
  // Wrapping loses nothing.
  for (const BalloonTip& tip : tips) {
    // Looking up by name is enough here, since no control occurs twice among one game's tips.
    EXPECT_EQ(Gbk(Unwrapped(tip.text)), Gbk(Find(BalloonTipTexts(Game::kPickThree, 100000), tip.control)->text))
        << Gbk(tip.control);
  }
}

}  // namespace
}  // namespace shell
