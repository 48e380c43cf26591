/*
 * Checks how settings travel through user.ini in a temporary folder: single keys or a whole
 * shutdown set are written, then read back through the reading functions or compared byte for
 * byte. What is read and written depends on the edition passed in, so some tests use one file for
 * both editions. The last test needs no file: it fixes how the draw count to save follows from the
 * box's text, the request and the number shown.
 */
#include "app/core/user_settings.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/fileio/fileio.hpp"
#include "platform/settings/settings.hpp"
#include "platform/text/gbk_print.hpp"
#include "tests/support/temp_folder.hpp"

namespace shell {
namespace {

namespace fs = std::filesystem;
using text::Gbk;

class UserSettings : public ::testing::Test {
 protected:
  void Write(std::string_view key, std::string_view value) {
    ASSERT_TRUE(settings::WriteSetting(ini_, kBasicSection, key, value));
  }
  std::string Read(std::string_view key) { return settings::ReadSetting(ini_, kBasicSection, key, "<none>"); }

  testsupport::TempFolder folder_{"app-core"};
  // Built from folder_, so it must stay declared after it: members are initialised in declaration
  // order. It is a path only; no file exists until a test writes one.
  const fs::path ini_ = UserSettingsPath(folder_.path());
};

TEST_F(UserSettings, NoFileGivesEveryDefault) {
  EXPECT_EQ(ini_.filename(), fs::path("user.ini"));
  for (const stats::Edition edition : stats::kEditions) {
    const FirstActivationSettings s = ReadFirstActivationSettings(ini_, edition);
    EXPECT_EQ(s.requested_draws, 60);
    EXPECT_EQ(s.update_left, 111);
    EXPECT_EQ(s.update_top, 0);
    EXPECT_EQ(s.console_left, 111);
    EXPECT_EQ(s.console_top, 0);
    EXPECT_EQ(s.column_width, 0);
    EXPECT_FALSE(s.lock_widths || s.accelerator || s.tips_off || s.omission);
  }
  EXPECT_FALSE(ReadShowConditionsSetting(ini_));
  EXPECT_FALSE(fs::exists(ini_));
}

TEST_F(UserSettings, DrawCountIsCutTowardZeroAndBelowOneBecomesSixty) {
  struct Case {
    const char* stored;
    int draws;
  };
  // Rounding would turn 60.9 into 61. Text without a number ends at 60 just as a value below one
  // does, while 1 is kept as it is. The last value does not fit an int and is held at INT_MAX.
  const Case cases[] = {{"0", 60},   {"-5", 60},  {"60.9", 60}, {"1", 1},
                        {"250", 250}, {"abc", 60}, {"", 60},     {"99999999999", INT_MAX}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Write(kKeyDrawCount, c.stored);
    EXPECT_EQ(ReadFirstActivationSettings(ini_, stats::Edition::kZorbin).requested_draws, c.draws);
  }
}

TEST_F(UserSettings, ConsoleOptionsAreReadOnlyInTheTavrinEditionThePanelPlaceInEvery) {
  // Each stored value differs from its default (111, 0 or unchecked), so a value that was read
  // cannot be mistaken for one that fell back.
  Write(kKeyUpdateLeft, "300");
  Write(kKeyUpdateTop, "42.7");
  Write(kKeyConsoleLeft, "12");
  Write(kKeyConsoleTop, "34");
  Write(kKeyColumnWidth, "5");
  Write(kKeyLockWidths, "真");
  Write(kKeyAccelerator, "真");
  Write(kKeyTipsOff, "真");
  Write(kKeyOmission, "真");

  const FirstActivationSettings tavrin = ReadFirstActivationSettings(ini_, stats::Edition::kTavrin);
  EXPECT_EQ(tavrin.update_left, 300);
  EXPECT_EQ(tavrin.update_top, 42);
  EXPECT_EQ(tavrin.console_left, 12);
  EXPECT_EQ(tavrin.console_top, 34);
  EXPECT_EQ(tavrin.column_width, 5);
  EXPECT_TRUE(tavrin.lock_widths && tavrin.accelerator && tavrin.tips_off && tavrin.omission);

  // The same file read as the other edition: the console place falls back to 111 and 0 although 12
  // and 34 are stored.
  const FirstActivationSettings zorbin = ReadFirstActivationSettings(ini_, stats::Edition::kZorbin);
  EXPECT_EQ(zorbin.update_left, 300);
  EXPECT_EQ(zorbin.update_top, 42);
  EXPECT_EQ(zorbin.console_left, 111);
  EXPECT_EQ(zorbin.console_top, 0);
  EXPECT_EQ(zorbin.column_width, 0);
  EXPECT_FALSE(zorbin.lock_widths || zorbin.accelerator || zorbin.tips_off || zorbin.omission);
}

TEST_F(UserSettings, OnlyExactlyTrueTextChecksABox) {
  // A space or a letter after the character is enough to leave the box unchecked: the text is
  // neither trimmed at its end nor matched by its beginning.
  for (const char* stored : {"真 ", "1", "true", "TRUE", "", "假", " 真x"}) {
    SCOPED_TRACE(stored);
    Write(kKeyAccelerator, stored);
    Write(kKeyShowConditions, stored);
    EXPECT_FALSE(ReadFirstActivationSettings(ini_, stats::Edition::kTavrin).accelerator);
    EXPECT_FALSE(ReadShowConditionsSetting(ini_));
  }
  Write(kKeyShowConditions, "真");
  EXPECT_TRUE(ReadShowConditionsSetting(ini_));
}

ShutdownSettings SampleShutdown() {
  ShutdownSettings s;
  s.software_name = "福彩3DTavrin";
  s.version_text = "V3.62";
  s.draw_count = 120;
  s.show_conditions = true;
  // The four boxes from lock_widths to omission alternate between true and false and the numbers
  // all differ, so two of them written in each other's place would show.
  s.column_width = 7;
  s.lock_widths = true;
  s.accelerator = false;
  s.tips_off = true;
  s.omission = false;
  s.console_left = 5;
  s.console_top = 6;
  s.update_left = 200;
  s.update_top = 9;
  return s;
}

TEST_F(UserSettings, TavrinShutdownWritesThirteenKeysInOrderAndTheyReadBack) {
  ASSERT_TRUE(WriteShutdownSettings(ini_, SampleShutdown(), stats::Edition::kTavrin));
  // Compared as whole bytes, which fixes the section line, the key order and the CRLF line ends as
  // well as the values.
  EXPECT_EQ(Gbk(*fileio::ReadWholeFile(ini_)),
            Gbk("[基本配置]\r\n软件名称=福彩3DTavrin\r\n版本号=V3.62\r\n显示期数=120\r\n显示选号条件=真\r\n"
                "列宽=7\r\n锁定列宽=真\r\n加速器=假\r\n教学提示=真\r\n遗漏值=假\r\n控制台左=5\r\n控制台顶=6\r\n"
                "更新左=200\r\n更新顶=9\r\n"));
  const FirstActivationSettings back = ReadFirstActivationSettings(ini_, stats::Edition::kTavrin);
  EXPECT_EQ(back.requested_draws, 120);
  EXPECT_EQ(back.column_width, 7);
  EXPECT_TRUE(back.lock_widths);
  EXPECT_FALSE(back.accelerator);
  EXPECT_TRUE(back.tips_off);
  EXPECT_FALSE(back.omission);
  EXPECT_EQ(back.console_left, 5);
  EXPECT_EQ(back.console_top, 6);
  EXPECT_EQ(back.update_left, 200);
  EXPECT_EQ(back.update_top, 9);
  EXPECT_TRUE(ReadShowConditionsSetting(ini_));
}

TEST_F(UserSettings, ZorbinShutdownWritesFourKeysAndLeavesTheOthers) {
  // Both values differ from the sample's 200 and false, so a shutdown that overwrote them would be
  // noticed below.
  Write(kKeyUpdateLeft, "333");
  Write(kKeyAccelerator, "真");
  ShutdownSettings s = SampleShutdown();
  s.software_name = "福彩3DZorbin";
  s.show_conditions = false;
  ASSERT_TRUE(WriteShutdownSettings(ini_, s, stats::Edition::kZorbin));
  EXPECT_EQ(Read(kKeySoftwareName), "福彩3DZorbin");
  EXPECT_EQ(Read(kKeyVersion), "V3.62");
  EXPECT_EQ(Read(kKeyDrawCount), "120");
  EXPECT_EQ(Gbk(Read(kKeyShowConditions)), Gbk("假"));
  EXPECT_EQ(Read(kKeyUpdateLeft), "333");
  EXPECT_EQ(Gbk(Read(kKeyAccelerator)), Gbk("真"));
  EXPECT_EQ(Read(kKeyUpdateTop), "<none>");
  EXPECT_EQ(Read(kKeyColumnWidth), "<none>");
}

TEST_F(UserSettings, AFileThatCannotBeWrittenIsReported) {
  EXPECT_FALSE(WriteShutdownSettings(folder_.path() / "no-such-folder" / "user.ini", SampleShutdown(), stats::Edition::kZorbin));
}

// The box may show fewer draws than asked for (a filter or a short history
// narrowed it); that narrowed number must not become the next run's choice.
TEST(DrawCountToSave, KeepsTheRequestUnlessTheUserTypedAnotherNumber) {
  struct Case {
    const char* what;
    const char* box;
    int requested;
    int shown;
    int saved;
  };
  // A box equal to `shown` counts as untouched and the request is saved: "37" with 37 shown and
  // 500 requested gives 500. Any other number was typed and is saved itself, or 60 when below one.
  // Text without a number keeps the request, hence 75 and not 60 for "abc".
  const Case cases[] = {
      {"box as the program left it", "60", 60, 60, 60},
      {"narrowed by a filter", "37", 500, 37, 500},
      {"narrowed by a short history", "0", 100, 0, 100},
      {"typed and not confirmed", "80", 60, 60, 80},
      {"typed more than there are draws", "900", 60, 37, 900},
      {"typed below one", "0", 60, 37, 60},
      {"typed a negative number", "-4", 60, 37, 60},
      {"typed no number", "abc", 75, 37, 75},
      {"cut toward zero", "45.8", 60, 60, 45},
      {"a request below one keeps the default", "0", 0, 0, 60},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DrawCountToSave(c.box, c.requested, c.shown), c.saved) << c.what;
  }
}

}  // namespace
}  // namespace shell
