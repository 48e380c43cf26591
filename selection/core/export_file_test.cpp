/*
 * Checks the export texts byte by byte and runs saves and imports against real files in a
 * temporary folder. Each file test makes its own folder, and the failing cases use paths that
 * cannot be written or read. The box test needs no file; it passes one counter through several
 * sends, so its calls depend on their order.
 */
#include "selection/core/export_file.hpp"

#include <gtest/gtest.h>

#include "platform/fileio/fileio.hpp"
#include "tests/support/temp_folder.hpp"

namespace selection {
namespace {

const ProductTexts kProduct = {"福彩3DZorbin", "V3.62", "Zorbin", ""};

TEST(ExportTime, DropsZeroFieldsFromTheEnd) {
  struct Case {
    LocalTime time;
    std::string_view text;
  };
  // The last case has hour and minute 0 but seconds 9, so nothing may be left out; only zeros
  // after the last field that is not 0 go.
  for (const Case& c : {Case{{2026, 12, 28, 1, 2, 3}, "2026年12月28日1时2分3秒"},
                        Case{{2026, 1, 5, 8, 5, 0}, "2026年1月5日8时5分"},
                        Case{{2026, 1, 5, 8, 0, 0}, "2026年1月5日8时"},
                        Case{{2026, 1, 5, 0, 0, 0}, "2026年1月5日"},
                        Case{{2026, 1, 5, 0, 0, 9}, "2026年1月5日0时0分9秒"}}) {
    EXPECT_EQ(FormatExportTime(c.time), c.text);
  }
}

TEST(ExportFile, SavingTwiceGivesTitleAndTwoEntries) {
  testsupport::TempFolder folder("selection-export");
  const auto file = folder / "结果.txt";
  ASSERT_TRUE(SaveReportToFile(file, kProduct, {2026, 12, 28, 1, 2, 3}, "R1").ok);
  ASSERT_TRUE(SaveReportToFile(file, kProduct, {2026, 12, 28, 9, 0, 0}, "R2").ok);
  // The whole content is compared: the second save must add no second heading, and the empty line
  // between the entries comes from its leading line end.
  EXPECT_EQ(fileio::ReadWholeFile(file).value_or(""),
            "《福彩3DZorbin》选号缩水工具   V3.62 版\r\n\r\n"
            "※※※※※   2026年12月28日1时2分3秒   ※※※※※\r\nR1\r\n"
            "\r\n※※※※※   2026年12月28日9时   ※※※※※\r\nR2\r\n");
}

TEST(ExportFile, AFailedSaveSaysSoAndLeavesNoFile) {
  testsupport::TempFolder folder("selection-export");
  // The parent folder does not exist, so the file counts as new and it is the write that fails.
  const auto file = folder / "missing-folder" / "out.txt";
  const FileOutcome outcome = SaveReportToFile(file, kProduct, {2026, 1, 1, 1, 1, 1}, "R");
  EXPECT_FALSE(outcome.ok);
  EXPECT_FALSE(outcome.message.empty());
  EXPECT_FALSE(std::filesystem::exists(file));
  // A folder in the file's place cannot be read: nothing is written over it.
  const auto folder_file = folder / "a-folder";
  std::filesystem::create_directory(folder_file);
  // The path exists, so this save fails at the read, before the write is tried.
  EXPECT_FALSE(SaveReportToFile(folder_file, kProduct, {2026, 1, 1, 1, 1, 1}, "R").ok);
  EXPECT_TRUE(std::filesystem::is_directory(folder_file));
}

TEST(BaseSetImport, StopsAtTheFirstZeroOrEndOfFileByte) {
  testsupport::TempFolder folder("selection-import");
  struct Case {
    std::string bytes, text;
  };
  // The length 8 keeps the zero byte and the text behind it in the string. "12\x1a" and "3" are
  // separate literals because a hex escape would otherwise take the 3 as one more digit. An empty
  // file is a successful import of an empty text.
  for (const Case& c : {Case{"123 456", "123 456"}, Case{std::string("123\0 456", 8), "123"},
                        Case{"12\x1a" "3", "12"}, Case{"", ""}}) {
    const auto file = folder / "in.txt";
    ASSERT_TRUE(fileio::WriteFileAtomically(file, c.bytes));
    FileOutcome outcome;
    const std::optional<std::string> text = ReadBaseSetFile(file, outcome);
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(*text, c.text);
  }
  FileOutcome outcome;
  EXPECT_FALSE(ReadBaseSetFile(folder / "none.txt", outcome).has_value());
  EXPECT_FALSE(outcome.ok);
  EXPECT_NE(outcome.message.find("大底没有改变"), std::string::npos);
}

TEST(SendResult, FirstSendAndHintEmptyTheBoxLaterSendsAppend) {
  int count = 0;
  std::string box = SendResultToBox("typed by hand", "123 456 ", "注意", count);
  EXPECT_EQ(box, "123 456 ");
  // The box holds no hint and the count is 1, so the text is appended and the count stays.
  box = SendResultToBox(box, "789 ", "注意", count);
  EXPECT_EQ(box, "123 456 789 ");
  // The hint empties the box again although the count is no longer 0, which brings it to 2.
  EXPECT_EQ(SendResultToBox("注意其中的号码", "1 ", "注意", count), "1 ");
  EXPECT_EQ(count, 2);
  int base_count = 0;
  // Even an empty result clears the hint.
  EXPECT_EQ(SendResultToBox("例如：", "", "例如", base_count), "");
}

}  // namespace
}  // namespace selection
