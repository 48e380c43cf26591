/*
 * Checks the settings reader and writer against real files in a temporary folder, mostly by
 * writing through one call and then comparing either the value read back or the raw bytes on disk.
 * The byte comparisons pin down what a read alone would not show: line ends, blank lines between
 * sections, the order of keys and the absence of a byte-order mark. Some tests plant a hand-made
 * file first, to cover text the writer itself would not produce. The number parser is tested
 * directly, without a file.
 */
#include "platform/settings/settings.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fileio/fileio.hpp"
#include "platform/text/gbk.hpp"
#include "platform/text/gbk_print.hpp"
#include "tests/support/temp_folder.hpp"

namespace settings {
namespace {

namespace fs = std::filesystem;
using text::Gbk;

// GoogleTest builds a new fixture for each test, so no test sees a file left by another. The
// members initialize in declaration order: folder_ must stay before dir_, and dir_ before file_,
// because each path is built from the one above.
class SettingsFile : public ::testing::Test {
 protected:
  // The fallback text makes a missing file show up as a plain mismatch in a comparison.
  std::string Contents() const { return fileio::ReadWholeFile(file_).value_or("<missing>"); }

  testsupport::TempFolder folder_{"settings"};
  const fs::path dir_ = folder_.path();
  const fs::path file_ = dir_ / "user.ini";
};

TEST_F(SettingsFile, MissingFileSectionOrKeyGivesTheDefault) {
  EXPECT_EQ(Gbk(ReadSetting(file_, "基本配置", "显示期数", "60")), Gbk("60"));
  EXPECT_FALSE(ReadBoolSetting(file_, "基本配置", "加速器", false));
  // The default takes the same road as a stored number: 111 becomes the text "111" and is parsed
  // back.
  EXPECT_EQ(ReadIntSetting(file_, "基本配置", "控制台左", 111), 111);
  EXPECT_FALSE(fs::exists(file_)) << "reading never creates the file";

  ASSERT_TRUE(WriteSetting(file_, "基本配置", "显示期数", "30"));
  // The file exists from here on, so these two reads reach the later exits: first no such section,
  // then a known section without the key.
  EXPECT_EQ(Gbk(ReadSetting(file_, "Tavrin", "笑", "0 2 3 4 9")), Gbk("0 2 3 4 9"));
  EXPECT_EQ(Gbk(ReadSetting(file_, "基本配置", "更新左", "111")), Gbk("111"));
}

TEST_F(SettingsFile, GbkSectionsKeysAndValuesRoundTripExactly) {
  struct Entry {
    const char* section;
    const char* key;
    const char* value;
  };
  const Entry entries[] = {
      {"基本配置", "软件名称", "福彩3D 统计"},
      {"基本配置", "显示期数", "60"},
      {"Tavrin", "笑", "0 2 3 4 9 "},  // the class buttons end the text with a blank
      {"组六Tavrin", "乐", "1 2 5 6 9"},
      {"组三Tavrin", "Tav 二 码组", "04-17-31"},
      {"组三Tavrin", "顺", ""},
      // ']' and '[' as the second byte of a GBK character
      {"组\x81\x5D\x81\x5BTavrin", "键\x81\x5B", "值\x81\x5D"},
  };
  // All entries are written before any is read, so a later write that damaged an earlier entry
  // would be noticed.
  for (const Entry& e : entries) ASSERT_TRUE(WriteSetting(file_, e.section, e.key, e.value)) << Gbk(e.key);
  for (const Entry& e : entries) {
    // "<default>" differs from every stored value, so the empty value of one key proves that an
    // empty text counts as present and does not fall back to the default.
    EXPECT_EQ(Gbk(ReadSetting(file_, e.section, e.key, "<default>")), Gbk(e.value)) << Gbk(e.key);
  }
  // A new section gets a blank line before it only when the file already has a last line with
  // text, hence none at the top. The blank after "9" survives because only blanks before a value
  // are trimmed.
  EXPECT_EQ(Gbk(Contents()), Gbk("[基本配置]\r\n软件名称=福彩3D 统计\r\n显示期数=60\r\n\r\n"
                                 "[Tavrin]\r\n笑=0 2 3 4 9 \r\n\r\n"
                                 "[组六Tavrin]\r\n乐=1 2 5 6 9\r\n\r\n"
                                 "[组三Tavrin]\r\nTav 二 码组=04-17-31\r\n顺=\r\n\r\n"
                                 "[组\x81\x5D\x81\x5BTavrin]\r\n键\x81\x5B=值\x81\x5D\r\n"));
}

TEST_F(SettingsFile, RewriteKeepsCommentsUnknownKeysAndOrder) {
  ASSERT_TRUE(fileio::WriteFileAtomically(file_,
                                          "; written by hand\n"
                                          "[基本配置]\n"
                                          "显示期数 = 45\n"
                                          "未知键=保留\n"
                                          "\n"
                                          "[组三Tavrin]\n"
                                          "笑=0 1 2 3 4\n"));
  // Blanks around '=' are dropped on reading, so "显示期数 = 45" yields 45. The write below replaces
  // the whole line, and the blanks go with it.
  EXPECT_EQ(ReadIntSetting(file_, "基本配置", "显示期数", 60), 45);
  ASSERT_TRUE(WriteSetting(file_, "基本配置", "显示期数", "80"));
  // A new key goes after the last non-blank line of its section. The next header is at index 5 and
  // index 4 is blank, so the entry is inserted at 4 and the blank line still separates the
  // sections.
  ASSERT_TRUE(WriteSetting(file_, "基本配置", "加速器", "真"));
  ASSERT_TRUE(WriteSetting(file_, "组三Tavrin", "乐", "1 2 5 6 9"));
  // The planted file ends its lines with "\n" alone; any write stores all lines with "\r\n",
  // including those it did not change.
  EXPECT_EQ(Gbk(Contents()), Gbk("; written by hand\r\n"
                                 "[基本配置]\r\n"
                                 "显示期数=80\r\n"
                                 "未知键=保留\r\n"
                                 "加速器=真\r\n"
                                 "\r\n"
                                 "[组三Tavrin]\r\n"
                                 "笑=0 1 2 3 4\r\n"
                                 "乐=1 2 5 6 9\r\n"));
  // Storing under one type's section leaves the others alone.
  EXPECT_EQ(Gbk(ReadSetting(file_, "组六Tavrin", "笑", "0 2 3 4 9")), Gbk("0 2 3 4 9"));
  // Section and key names ignore the case of ASCII letters, as on Windows.
  EXPECT_EQ(Gbk(ReadSetting(file_, "组三TAVRIN", "笑", "")), Gbk("0 1 2 3 4"));
}

// An editor that saves as UTF-8 puts a byte-order mark before the first
// section; its keys must still be found, and the next write stores GBK.
TEST_F(SettingsFile, FileSavedAsUtf8WithByteOrderMarkReadsAsTheSameText) {
  const std::string gbk_text =
      "[基本配置]\r\n显示期数=45\r\n软件名称=福彩3DTavrin\r\n\r\n[组三Tavrin]\r\n笑=0 1 2 3 4\r\n";
  ASSERT_TRUE(fileio::WriteFileAtomically(file_, "\xEF\xBB\xBF" + text::GbkToUtf8(gbk_text)));
  // This key sits in the first section, the one whose header directly follows the mark.
  EXPECT_EQ(ReadIntSetting(file_, "基本配置", "显示期数", 60), 45);
  EXPECT_EQ(Gbk(ReadSetting(file_, "基本配置", "软件名称", "")), Gbk("福彩3DTavrin"));
  EXPECT_EQ(Gbk(ReadSetting(file_, "组三Tavrin", "笑", "")), Gbk("0 1 2 3 4"));

  ASSERT_TRUE(WriteSetting(file_, "基本配置", "显示期数", "80"));
  EXPECT_EQ(Gbk(Contents()), Gbk("[基本配置]\r\n显示期数=80\r\n软件名称=福彩3DTavrin\r\n\r\n"
                                 "[组三Tavrin]\r\n笑=0 1 2 3 4\r\n"));

  // A mark alone is an empty file.
  ASSERT_TRUE(fileio::WriteFileAtomically(file_, "\xEF\xBB\xBF"));
  // With the mark removed no lines are left, so the default is returned, and the write below adds
  // its section without a leading blank line.
  EXPECT_EQ(ReadIntSetting(file_, "基本配置", "显示期数", 60), 60);
  ASSERT_TRUE(WriteSetting(file_, "基本配置", "显示期数", "30"));
  EXPECT_EQ(Gbk(Contents()), Gbk("[基本配置]\r\n显示期数=30\r\n"));
}

TEST_F(SettingsFile, BooleansAreTrueOnlyForExactlyTrueText) {
  const std::pair<const char*, bool> cases[] = {
      {"真", true}, {"假", false}, {"1", false}, {"true", false}, {"真 ", false}, {"", false},
  };
  for (const auto& [stored, expected] : cases) {
    ASSERT_TRUE(WriteSetting(file_, "基本配置", "锁定列宽", stored));
    // The default is true, so a false result can only come from the stored text. "真 " is false
    // because the blank at the end is part of the value.
    EXPECT_EQ(ReadBoolSetting(file_, "基本配置", "锁定列宽", true), expected) << Gbk(stored);
  }
  ASSERT_TRUE(WriteBoolSetting(file_, "基本配置", "遗漏值", true));
  EXPECT_EQ(Gbk(ReadSetting(file_, "基本配置", "遗漏值", "")), Gbk("真"));
  ASSERT_TRUE(WriteBoolSetting(file_, "基本配置", "遗漏值", false));
  EXPECT_EQ(Gbk(ReadSetting(file_, "基本配置", "遗漏值", "")), Gbk("假"));
}

// Parsing stops at the first character that is not a digit, and the sign is applied last: "-3.9"
// gives 3, then -3. The long run of nines stops at the limit of eighteen nines instead of
// overflowing.
TEST(TextToWholeNumber, CutsTowardZeroAndReadsNoNumberAsZero) {
  const std::pair<const char*, long long> cases[] = {
      {"60", 60},  {"0", 0},   {"12.7", 12},  {"-3.9", -3}, {" 45", 45},
      {"+7", 7},   {"abc", 0}, {"", 0},       {"12abc", 12}, {"-", 0},
      {"99999999999999999999999", 999'999'999'999'999'999LL},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(TextToWholeNumber(text), expected) << text;
}

// Names and values are checked before the file is read or written, so a refused write leaves the
// bytes as they were. A line break in a value would otherwise add lines of its own, here a second
// header and key.
TEST_F(SettingsFile, WritesThatWouldBreakTheFileAreRefused) {
  ASSERT_TRUE(WriteSetting(file_, "基本配置", "显示期数", "60"));
  const std::string before = Contents();
  EXPECT_FALSE(WriteSetting(file_, "基本配置", "显示期数", "60\r\n[基本配置]\r\n加速器=真"));
  EXPECT_FALSE(WriteSetting(file_, "基本配置", "a=b", "1"));
  EXPECT_FALSE(WriteSetting(file_, "x]y", "k", "1"));
  EXPECT_FALSE(WriteSetting(file_, "", "k", "1"));
  EXPECT_EQ(Gbk(Contents()), Gbk(before));
  // The names are valid here; the failure comes from the file write, since the parent folder is
  // not created.
  EXPECT_FALSE(WriteSetting(dir_ / "no-such-folder" / "user.ini", "a", "b", "c"));
}

}  // namespace
}  // namespace settings
