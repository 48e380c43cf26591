#include "app/core/history_check.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/text/gbk_print.hpp"

namespace shell {
namespace {

using text::Gbk;

std::vector<HistoryDraw> Draws(std::initializer_list<HistoryDraw> draws) { return draws; }

TEST(HistoryCheck, SoundHistoriesPass) {
  EXPECT_TRUE(CheckHistory(Draws({{"", "2026001", "073"}}), kPickThreeDigits).ok());
  EXPECT_TRUE(CheckHistory(Draws({{"123", "2025358", "000"}, {"", "2026001", "999"}, {"456", "2026002", "010"}}),
                           kPickThreeDigits)
                  .ok());
  EXPECT_TRUE(CheckHistory(Draws({{"", "2004001", "92882"}, {"12345", "2004002", "17387"}}), kPickFiveDigits).ok());
}

// Each fault is found at its draw, with the value at fault in the reason.
TEST(HistoryCheck, FirstFaultIsNamedWithItsDraw) {
  struct Case {
    std::vector<HistoryDraw> draws;
    int digits;
    std::size_t draw;
    const char* named;  // a part of the reason
  };
  const Case cases[] = {
      {{}, kPickThreeDigits, 0, "没有开奖记录"},
      {{{"", "202601", "123"}}, kPickThreeDigits, 0, "期号“202601”"},
      {{{"", "2026001", "123"}, {"", "20260x2", "123"}}, kPickThreeDigits, 1, "期号“20260x2”"},
      {{{"", "2026001", "123"}, {"", " 2026002", "123"}}, kPickThreeDigits, 1, "不是7位数字"},
      {{{"", "2026001", "123"}, {"", "2026001", "456"}}, kPickThreeDigits, 1, "不大于上一期“2026001”"},
      {{{"", "2026002", "123"}, {"", "2026003", "123"}, {"", "2026001", "456"}}, kPickThreeDigits, 2, "不大于"},
      // A five-digit number in a three-digit game, and the other way round.
      {{{"", "2026001", "123"}, {"", "2026002", "12345"}}, kPickThreeDigits, 1, "开奖号“12345”不是3位数字"},
      {{{"", "2026001", "12345"}, {"", "2026002", "123"}}, kPickFiveDigits, 1, "开奖号“123”不是5位数字"},
      {{{"", "2026001", ""}}, kPickThreeDigits, 0, "开奖号“”"},
      {{{"", "2026001", "12a"}}, kPickThreeDigits, 0, "开奖号“12a”"},
      {{{"12", "2026001", "123"}}, kPickThreeDigits, 0, "试机号“12”"},
      {{{"", "2026001", "123"}, {"\xB0\xA1\xB0\xA1", "2026002", "123"}}, kPickThreeDigits, 1, "试机号"},
      {{{"12345", "2026001", "123"}}, kPickThreeDigits, 0, "试机号“12345”"},
  };
  for (const Case& c : cases) {
    const HistoryCheck check = CheckHistory(c.draws, c.digits);
    ASSERT_FALSE(check.ok()) << Gbk(c.named);
    EXPECT_EQ(check.draw, c.draw) << Gbk(check.reason);
    EXPECT_NE(check.reason.find(c.named), std::string::npos) << Gbk(check.reason);
  }
  // A long damaged value is cut short in the reason.
  const std::string garbage(5000, 'x');
  const HistoryCheck check = CheckHistory(Draws({{"", garbage, "123"}}), kPickThreeDigits);
  ASSERT_FALSE(check.ok());
  EXPECT_LT(check.reason.size(), 100u) << Gbk(check.reason);
}

TEST(HistoryCheck, DatabaseRecordsByFieldNameWithoutDeletedOnes) {
  // Fields in another order than the program writes them.
  recorddb::RecordTable table({"开奖号", "期号", "机", "试机号"});
  table.Append({"073", "2026001", "1", ""});
  table.Append({"bad", "2026002", "", ""});
  table.Append({"237", "2026003", "", "456"});
  table.SetDeleted(1, true);
  EXPECT_TRUE(CheckHistory(table, kPickThreeDigits).ok()) << Gbk(CheckHistory(table, kPickThreeDigits).reason);

  table.SetDeleted(1, false);
  HistoryCheck check = CheckHistory(table, kPickThreeDigits);
  EXPECT_EQ(check.draw, 1u);
  EXPECT_NE(check.reason.find("开奖号“bad”"), std::string::npos) << Gbk(check.reason);

  // A fault behind a deleted record is reported at its record.
  table.SetDeleted(1, true);
  table.Append({"1234", "2026004", "", ""});
  check = CheckHistory(table, kPickThreeDigits);
  EXPECT_EQ(check.draw, 3u) << Gbk(check.reason);
  // Its reason counts the draws, the deleted record left out.
  EXPECT_NE(check.reason.find("第3条记录"), std::string::npos) << Gbk(check.reason);

  // A deleted record is not the draw before the next one either.
  recorddb::RecordTable skipped({"试机号", "期号", "开奖号"});
  skipped.Append({"", "2026001", "123"});
  skipped.Append({"", "2026009", "123"});
  skipped.Append({"", "2026002", "123"});
  skipped.Append({"", "2026002", "123"});
  skipped.SetDeleted(1, true);
  check = CheckHistory(skipped, kPickThreeDigits);
  EXPECT_EQ(check.draw, 3u) << Gbk(check.reason);
  EXPECT_NE(check.reason.find("第3条记录：期号“2026002”不大于上一期“2026002”"), std::string::npos)
      << Gbk(check.reason);

  // Only deleted records: no draw at all.
  recorddb::RecordTable gone({"试机号", "期号", "开奖号"});
  gone.Append({"", "2026001", "123"});
  gone.SetDeleted(0, true);
  EXPECT_NE(CheckHistory(gone, kPickThreeDigits).reason.find("没有开奖记录"), std::string::npos);

  for (const char* missing : {"试机号", "期号", "开奖号"}) {
    std::vector<std::string> names = {"试机号", "期号", "开奖号", "机", "球"};
    std::erase(names, std::string(missing));
    recorddb::RecordTable without(names);
    without.Append({"123", "2026001", "123"});
    check = CheckHistory(without, kPickThreeDigits);
    EXPECT_NE(check.reason.find(std::string("缺少字段“") + missing + "”"), std::string::npos) << Gbk(check.reason);
  }
}

// The kept files as the program opens them: an empty history with its
// fields is the one the build ships without published data; anything else
// must be a sound history of the file's game.
TEST(HistoryCheck, KeptHistoriesMayBeEmptyButNotOfAnotherKind) {
  const std::vector<std::string> fields = {"试机号", "期号", "开奖号", "机", "球"};
  recorddb::RecordTable empty(fields);
  recorddb::RecordTable only_deleted(fields);
  only_deleted.Append({"", "2026001", "123", "", ""});
  only_deleted.SetDeleted(0, true);
  recorddb::RecordTable numbers({"开奖号"});
  numbers.Append({"000"});
  recorddb::RecordTable no_fields;
  recorddb::RecordTable five(fields);
  five.Append({"", "2026001", "12345", "", ""});
  const struct {
    const char* what;
    const recorddb::RecordTable& table;
    const char* reason;  // a part of it; empty when sound
  } cases[] = {
      {"empty", empty, ""},
      {"only deleted draws", only_deleted, ""},
      {"all numbers", numbers, "缺少字段“试机号”"},
      {"no fields", no_fields, "缺少字段“试机号”"},
      {"five digits", five, "开奖号“12345”不是3位数字"},
  };
  for (const auto& c : cases) {
    const HistoryCheck check = CheckKeptHistory(c.table, kPickThreeDigits);
    if (*c.reason == 0) {
      EXPECT_TRUE(check.ok()) << c.what << ": " << Gbk(check.reason);
    } else {
      EXPECT_NE(check.reason.find(c.reason), std::string::npos) << c.what << ": " << Gbk(check.reason);
    }
  }
  EXPECT_TRUE(CheckKeptHistory(five, kPickFiveDigits).ok());

  EXPECT_EQ(KeptHistoryDigits("3d.dat"), kPickThreeDigits);
  EXPECT_EQ(KeptHistoryDigits("p3.dat"), kPickThreeDigits);
  EXPECT_EQ(KeptHistoryDigits("pl5.dat"), kPickFiveDigits);
  for (const char* other : {"all.dat", "03.dat", "pl3.dat", ""}) EXPECT_FALSE(KeptHistoryDigits(other)) << other;

  EXPECT_EQ(Gbk(RefusedHistoryNotice("p3.dat", CheckKeptHistory(numbers, kPickThreeDigits))),
            Gbk("数据文件 p3.dat 不是本游戏的开奖数据（历史数据缺少字段“试机号”），程序没有使用它"));
}

}  // namespace
}  // namespace shell
