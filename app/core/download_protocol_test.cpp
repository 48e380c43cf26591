/*
 * Checks the download from its byte formats up to whole runs. The first tests take request texts,
 * envelope, notice and labels on their own; the next ones check which histories are sound and
 * which of them may replace the files in a temporary folder. The run tests drive
 * RunDrawDataDownload with ScriptedClient in place of a server and CountingSteps in place of the
 * program. The last test has the data tool write a server list and reads it back through
 * SetUpDataFiles.
 */
#include "app/core/download_protocol.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/config/product_config.hpp"
#include "app/core/data_download.hpp"
#include "app/core/downloaded_history.hpp"
#include "app/core/startup.hpp"
#include "platform/crypto/cipher.hpp"
#include "platform/fileio/fileio.hpp"
#include "platform/recorddb/database_file.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "platform/text/gbk_print.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/make-data/make_data.hpp"

namespace shell {
namespace {

namespace fs = std::filesystem;
using text::Gbk;

TEST(DownloadRequest, ValuesAreEscapedAndCodeCoversThemAsTheyAreWithTheSalt) {
  const HistoryRequest request{"2024089", "福彩3DZorbin", "V3.62"};
  // The expected code is computed from the raw values joined without separators, so escaping them
  // first or changing their order would fail here.
  const std::string code = HistoryRequestCode(request);
  EXPECT_EQ(code, config::RequestCode(std::string("2024089") + "福彩3DZorbin" + "V3.62"));
  EXPECT_EQ(code.size(), 32u);
  EXPECT_EQ(code.find_first_not_of("0123456789abcdef"), std::string::npos);
  // The product name has to arrive as its GBK bytes: the two Chinese characters become four
  // escaped bytes, while letters, digits and the dot stay as they are.
  EXPECT_EQ(HistoryRequestTarget(request), "/newdata.asp?qh=2024089&name=%B8%A3%B2%CA3DZorbin&ver=V3.62&code=" + code);
  // A value with the query's own characters cannot add a key.
  const HistoryRequest odd{"2024&x=1", "a b", "1"};
  // The first 42 characters end just inside "&ver", which shows that the "&" and "=" of the issue
  // were escaped and that the name follows as the second key.
  EXPECT_EQ(HistoryRequestTarget(odd).substr(0, 42), "/newdata.asp?qh=2024%26x%3D1&name=a%20b&ve");
  EXPECT_EQ(NamedRequestTarget(kNoticePath, "排列3Tavrin"), "/tmpinfo.asp?name=%C5%C5%C1%D03Tavrin");
  // Another salt, another code: the server holds the same setting.
  config::ExchangeSettings other;
  other.request_salt = "0000000";
  EXPECT_NE(HistoryRequestCode(request, other), code);
}

TEST(HistoryEnvelope, RoundTripsAndRefusesWhatDoesNotFit) {
  // The sizes sit around the padding steps: 1 byte seals to 8, 7 and 8 bytes both to 16, and 30000
  // and 30001 both to 30008. 30000 is also the smallest reply taken for a file.
  for (const std::size_t size : {1u, 7u, 8u, 30000u, 30001u}) {
    std::string file(size, '\0');
    // A varying pattern, so that shifted or reordered bytes would not compare equal.
    for (std::size_t i = 0; i < size; ++i) file[i] = static_cast<char>(i * 31 + 7);
    const std::string sealed = SealHistoryFile(file);
    EXPECT_EQ(sealed.size() % 8, 0u);
    EXPECT_LT(sealed.size(), size + 12);
    // Bytes 4 to 19 are where the start of the file would stand if it were sent in plain.
    EXPECT_NE(sealed.substr(4, 16), file.substr(0, 16));
    EXPECT_EQ(OpenHistoryReply(sealed), file) << size;
  }
  // Plain envelopes with chosen length fields, enciphered as a server does.
  const crypto::DesKey key = config::HistoryCipherKey();
  // Builds an envelope whose length field need not match its size, which SealHistoryFile cannot
  // do. Bytes after the file part hold the chosen padding character.
  const auto envelope = [&](std::int32_t n, std::size_t total, char pad) {
    std::string plain(total, pad);
    for (int i = 0; i < 4; ++i) plain[i] = static_cast<char>((static_cast<std::uint32_t>(n) >> (8 * i)) & 0xFF);
    // The max keeps a negative n from turning into a huge size, and the bound on total stops n =
    // 13 in a 16-byte body from writing past the end.
    for (std::size_t i = 4; i < 4 + static_cast<std::size_t>(std::max(n, 0)) && i < total; ++i) plain[i] = 'x';
    return crypto::DesEcbEncrypt(key, plain).value();
  };
  struct Case {
    std::int32_t n;
    std::size_t total;
    char pad;
    bool opens;
  } cases[] = {
      {4, 8, '\0', true},    {12, 16, '\0', true}, {5, 16, '\0', true},     // n + 12 > 16
      {4, 16, '\0', false},                                                 // 16 >= 4 + 12: too much padding
      {13, 16, '\0', false},                                                // more than the body holds
      {0, 8, '\0', false},   {-8, 8, '\0', false}, {5, 16, '\x01', false},  // padding not zero
  };
  for (const Case& c : cases) {
    // For 16 bytes, n has to lie between 5 and 12: 16 - 4 = 12 bytes are there to hold the file,
    // and 16 < n + 12 needs n above 4.
    EXPECT_EQ(OpenHistoryReply(envelope(c.n, c.total, c.pad)).has_value(), c.opens) << c.n << " in " << c.total;
  }
  const std::string sealed = SealHistoryFile(std::string(40000, 'h'));
  // One byte less is no longer a multiple of 8, so the reply is refused before it is deciphered.
  EXPECT_FALSE(OpenHistoryReply(sealed.substr(0, sealed.size() - 1)));
  // 40000 bytes seal to 40008. Without the last block 40000 are left, still a multiple of 8, but
  // they hold only 39996 bytes after the length field.
  EXPECT_FALSE(OpenHistoryReply(sealed.substr(0, sealed.size() - 8)));
  EXPECT_FALSE(OpenHistoryReply(""));
  config::ExchangeSettings other;
  // One changed piece gives another key. The reply then deciphers to other bytes, which fail the
  // length or padding test.
  other.history_key_pieces[3] = "-other";
  EXPECT_FALSE(OpenHistoryReply(sealed, other));
}

TEST(NoticeReply, TheMarkerAnywhereCutsTheLastEightBytes) {
  EXPECT_EQ(NoticeOfReply(NoticeReply("今天有新版本")), "今天有新版本");
  EXPECT_EQ(NoticeOfReply("OKTavrin"), "");
  // The reply has 16 bytes with the marker in front. The cut still takes the last 8, " notice!",
  // and leaves the marker itself as the text.
  EXPECT_EQ(NoticeOfReply("OKTavrin notice!"), "OKTavrin");
  EXPECT_FALSE(NoticeOfReply("no marker"));
  EXPECT_FALSE(NoticeOfReply(""));
}

TEST(UpgradeNotice, WrapsByFortyBytes) {
  const std::string forty(40, 'a');
  const std::string line = forty + "   \r\n";
  EXPECT_EQ(WrapUpgradeNotice(""), "   \r\n");
  EXPECT_EQ(WrapUpgradeNotice("abc"), "abc   \r\n");
  EXPECT_EQ(WrapUpgradeNotice(forty), line);
  // At exactly 80 bytes the loop ends after the second full piece, so no empty third line follows.
  EXPECT_EQ(WrapUpgradeNotice(forty + forty), line + line);
  // The 5 bytes left over come after at least one full piece and therefore get no line end, unlike
  // "abc" above, which is the first piece.
  EXPECT_EQ(WrapUpgradeNotice(forty + forty + "bbbbb"), line + line + "bbbbb");
}

TEST(FailureLabel, DropsTheTipWordsAndSpotsAnUpgrade) {
  // Starts as true so that the first call has to clear it.
  bool upgrade = true;
  EXPECT_EQ(Gbk(FailureLabel(kServerFaultText, &upgrade)),
            Gbk("数据服务器故障，请您稍后再次尝试或通过底部状态栏检查有无新版本，谢谢！"));
  EXPECT_FALSE(upgrade);
  // The cut counts from the front of the text, not from the tip words. The four characters before
  // them take 8 bytes in GBK, so the 10 bytes dropped include the first character of the tip
  // words.
  EXPECT_EQ(Gbk(FailureLabel("新版本：友情提示，请立刻升级", &upgrade)), Gbk("情提示，请立刻升级"));
  EXPECT_TRUE(upgrade);
  // Without the tip words the server's own text is not shown at all.
  EXPECT_EQ(Gbk(FailureLabel("server busy", &upgrade)), Gbk(std::string(kBusyLabel)));
  EXPECT_FALSE(upgrade);
}

// Builds a table from rows given in field order. A row may be shorter than the field list, as the
// three-value rows of the tests are. The fields can be replaced to make a table of another layout.
recorddb::RecordTable History(const std::vector<std::vector<std::string_view>>& rows,
                              std::vector<std::string> fields = {"试机号", "期号", "开奖号", "机", "球"}) {
  recorddb::RecordTable table(std::move(fields));
  for (const auto& row : rows) EXPECT_TRUE(table.Append(std::span<const std::string_view>(row)));
  return table;
}

// Each unsound case breaks one rule and keeps the others, so a failure points to the rule. The
// sound one shows what is allowed: an empty test number, leading zeros, and a jump from 2024002 to
// 2025001.
TEST(DownloadedHistory, OnlyASoundHistoryPasses) {
  struct Case {
    const char* what;
    recorddb::RecordTable history;
    int digits;
    bool sound;
  } cases[] = {
      {"three draws", History({{"123", "2024001", "456"}, {"", "2024002", "000"}, {"999", "2025001", "009"}}), 3, true},
      {"no draw", History({}), 3, false},
      {"five digits", History({{"", "2024001", "12345"}}), 5, true},
      {"five in a three-digit game", History({{"", "2024001", "12345"}}), 3, false},
      {"short issue", History({{"", "202401", "123"}}), 3, false},
      {"issue with a letter", History({{"", "2024a01", "123"}}), 3, false},
      {"repeated issue", History({{"", "2024001", "123"}, {"", "2024001", "124"}}), 3, false},
      {"decreasing issue", History({{"", "2024002", "123"}, {"", "2024001", "124"}}), 3, false},
      {"two-digit number", History({{"", "2024001", "12"}}), 3, false},
      {"test number of another length", History({{"12", "2024001", "123"}}), 3, false},
      {"test number not digits", History({{"1x3", "2024001", "123"}}), 3, false},
      {"fields in another order", History({{"2024001", "", "123"}}, {"期号", "试机号", "开奖号", "机", "球"}), 3,
       false},
      {"a field missing", History({{"", "2024001", "123"}}, {"试机号", "期号", "开奖号", "机"}), 3, false},
  };
  for (const Case& c : cases) {
    // CheckDownloadedHistory returns a value when it objects, so an empty result means sound.
    EXPECT_EQ(!CheckDownloadedHistory(c.history, c.digits).has_value(), c.sound) << c.what;
  }
  recorddb::RecordTable marked = History({{"", "2024001", "123"}});
  marked.SetDeleted(0, true);
  // A returned value is an objection here too: with its only record marked deleted, the history is
  // refused.
  EXPECT_TRUE(CheckDownloadedHistory(marked, 3));
  // Sound without it, the history still carries a record marked deleted.
  recorddb::RecordTable among = History({{"", "2024001", "123"}, {"", "2024002", "456"}, {"", "2024003", "789"}});
  among.SetDeleted(1, true);
  EXPECT_TRUE(CheckDownloadedHistory(among, 3));
}

TEST(DownloadedHistory, OpensOnlyUnderTheTransportPassword) {
  const recorddb::RecordTable history = History({{"", "2024001", "123"}});
  // The password depends on the product's name, so a file made for one product does not open for
  // another.
  const std::string transport = config::TransportPassword("福彩3DZorbin");
  const std::string file = recorddb::EncodeDatabase(history, recorddb::MakeCredentials(transport));
  std::string why;
  EXPECT_TRUE(ReadDownloadedHistory(file, transport, 3, &why)) << Gbk(why);
  // The password of the program's own database files does not open a downloaded one.
  EXPECT_FALSE(ReadDownloadedHistory(file, config::BuildDatabasePassword(), 3, &why));
  EXPECT_FALSE(ReadDownloadedHistory(file.substr(0, file.size() - 3), transport, 3, &why));
  // The file opens, but its three-digit numbers fail the check for a five-digit game.
  EXPECT_FALSE(ReadDownloadedHistory(file, transport, 5, &why));
  EXPECT_NE(config::TransportPassword("排列3Tavrin"), transport);
}

// Gives each test a fresh folder with 3d.dat as the kept game history and pl3.dat as the working
// history, both holding the same three draws. Draw 2024003 is also marked as entered by hand, with
// the number and test number it has in kKept.
class ReplaceHistory : public ::testing::Test {
 protected:
  void SetUp() override {
    // The kept and the working history alike; the last draw was entered by hand.
    Store("3d.dat", kKept);
    Store("pl3.dat", kKept);
    ASSERT_TRUE(WriteHandDraws(dir_.path(), {{"3d.dat", "2024003", "333", "303"}}));
  }
  // Open databases are shared by the whole process, so one left open would reach into the next
  // test. They are closed here, before the folder is removed with the fixture.
  void TearDown() override { recorddb::CloseAllDatabases(); }
  void Store(const std::string& name, const recorddb::RecordTable& table) {
    ASSERT_TRUE(fileio::WriteFileAtomically(
        dir_ / name, recorddb::EncodeDatabase(table, recorddb::MakeCredentials(config::BuildDatabasePassword()))));
  }
  // An unreadable file gives the text "missing", so a comparison with real contents fails instead
  // of passing on two empty strings.
  std::string Bytes(const std::string& name) { return fileio::ReadWholeFile(dir_ / name).value_or("missing"); }
  // Takes in whatever the folder holds, including what WriteHandDraws stored, so comparing two
  // results also shows files that were added or removed.
  std::map<std::string, std::string> Files() {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
      const std::string name = entry.path().filename().string();
      files[name] = Bytes(name);
    }
    return files;
  }
  ReplaceOutcome Replace(const recorddb::RecordTable& reply, bool reshaped = false) {
    const HistoryReplacement replacement =
        ReplacementOf(HistoryTarget::kWorkingHistory, dir_.path(), config::Game::kThreeD, reshaped);
    return ReplaceHistoryFile(control_.Pause(), replacement, reply);
  }

  const recorddb::RecordTable kKept =
      History({{"101", "2024001", "111"}, {"202", "2024002", "222"}, {"303", "2024003", "333"}});
  testsupport::TempFolder dir_{"replace-history"};
  stats::WorkerControl control_;
};

TEST_F(ReplaceHistory, OnlyAHistoryThatExtendsTheKeptOneReplacesIt) {
  // Opened first so that the refused cases can show that it is still open afterwards.
  ASSERT_TRUE(recorddb::OpenDatabase(dir_ / "pl3.dat", config::BuildDatabasePassword()));
  const std::vector<std::string_view> d1 = {"101", "2024001", "111"}, d2 = {"202", "2024002", "222"},
                                      d3 = {"303", "2024003", "333"}, d4 = {"404", "2024004", "444"};
  // The cases follow the order of the tests on a reply. Four draws ending in 2023004 are refused
  // as older, not as too few; two draws ending in 2024004 are new enough but fewer than three.
  // Replies that pass both are compared draw by draw.
  struct Case {
    const char* what;
    recorddb::RecordTable reply;
    Refusal refusal;
    const char* issue;        // named by the refusal
    const char* replaced_by;  // the number that took the hand-entered draw's place, "" none
    // The mark goes when the reply confirms the hand-entered draw. It stays after a refusal, and
    // also when the reply puts 339 in place of 333, since 3d.dat still holds the 333.
    bool mark_stays;
  } cases[] = {
      {"the same draws", History({d1, d2, d3}), Refusal::kNone, "", "", false},
      {"one more draw", History({d1, d2, d3, d4}), Refusal::kNone, "", "", false},
      {"the hand-entered draw replaced", History({d1, d2, {"313", "2024003", "339"}, d4}), Refusal::kNone, "",
       "339", true},
      {"more draws, all older",
       History({{"", "2023001", "111"}, {"", "2023002", "111"}, {"", "2023003", "111"}, {"", "2023004", "111"}}),
       Refusal::kOlder, "2024003", "", true},
      {"fewer draws", History({d1, d4}), Refusal::kShorter, "", "", true},
      {"a past number rewritten", History({d1, {"202", "2024002", "229"}, d3, d4}), Refusal::kDisagrees, "2024002",
       "", true},
      {"a past test number rewritten", History({{"109", "2024001", "111"}, d2, d3, d4}), Refusal::kDisagrees,
       "2024001", "", true},
      {"a kept draw left out", History({d1, d3, d4, {"", "2024005", "555"}}), Refusal::kDisagrees, "2024002", "",
       true},
      {"the hand-entered draw left out", History({d1, d2, d4, {"", "2024005", "555"}}), Refusal::kDisagrees,
       "2024003", "", true},
  };
  // Taken once, before any case runs; it serves both as the expected state after a refusal and as
  // the state to restore after a success.
  const auto before = Files();
  for (const Case& c : cases) {
    const ReplaceOutcome out = Replace(c.reply);
    EXPECT_EQ(out.refusal, c.refusal) << c.what;
    EXPECT_EQ(out.issue, c.issue) << c.what;
    EXPECT_EQ(ReadHandDraws(dir_.path()).size(), c.mark_stays ? 1u : 0u) << c.what;
    if (*c.replaced_by) {
      ASSERT_EQ(out.replaced.size(), 1u) << c.what;
      // The outcome carries the draw as it was entered, 333 with test number 303, because the
      // notice shows it next to the number that took its place.
      EXPECT_EQ(out.replaced[0].hand, (HandDraw{"3d.dat", "2024003", "333", "303"})) << c.what;
      EXPECT_EQ(out.replaced[0].number, c.replaced_by) << c.what;
    } else {
      EXPECT_TRUE(out.replaced.empty()) << c.what;
    }
    if (c.refusal != Refusal::kNone) {
      // Not a byte of any file changed, and the working history stays open.
      EXPECT_TRUE(Files() == before) << c.what;
      EXPECT_TRUE(recorddb::IsDatabaseOpen(dir_ / "pl3.dat")) << c.what;
      continue;
    }
    // Even a successful replacement writes only the working history; the kept game history stays
    // byte for byte.
    EXPECT_EQ(Bytes("3d.dat"), before.at("3d.dat")) << c.what;
    EXPECT_EQ(DrawsInHistoryFile(dir_ / "pl3.dat"), c.reply.record_count()) << c.what;
    // The next case starts from the same files again.
    for (const auto& [name, bytes] : before) ASSERT_TRUE(fileio::WriteFileAtomically(dir_ / name, bytes));
    ASSERT_TRUE(recorddb::OpenDatabase(dir_ / "pl3.dat", config::BuildDatabasePassword()));
  }
}

TEST_F(ReplaceHistory, TheOpenWorkingHistoryCountsAsItStandsUnlessItIsReshaped) {
  // A draw added to the open working history and not yet written: a reply without it does not extend it.
  ASSERT_TRUE(recorddb::OpenDatabase(dir_ / "pl3.dat", config::BuildDatabasePassword()));
  // The record exists only in the open table, while pl3.dat on disk still ends with 2024003.
  ASSERT_TRUE(recorddb::AddRecord({"", "2024004", "444", "", ""}));
  // Taken after the record was added, so the comparison below covers the refused replacement
  // alone.
  const std::string working = Bytes("pl3.dat");
  const recorddb::RecordTable reply =
      History({{"101", "2024001", "111"}, {"202", "2024002", "222"}, {"303", "2024003", "333"}});
  const ReplaceOutcome out = Replace(reply);
  // The reply's newest draw, 2024003, is older than the unwritten 2024004. Compared with the file
  // on disk, the same reply would have been accepted.
  EXPECT_EQ(out.refusal, Refusal::kOlder);
  EXPECT_EQ(out.file, "pl3.dat");
  EXPECT_EQ(Bytes("pl3.dat"), working);
  // Reshaped (only the test numbers, as draws) it is no history to compare with: the kept one is.
  recorddb::CloseAllDatabases();
  Store("pl3.dat", History({{"", "2024001", "101"}, {"", "2024002", "202"}, {"", "2024003", "303"}}));
  // Draw 2024001 has the number 101 in the reshaped file and 111 in the reply, so comparing the
  // two finds a difference. The next line gives the same reply and differs only in the flag, which
  // leaves 3d.dat alone to compare with.
  EXPECT_EQ(Replace(reply, false).refusal, Refusal::kDisagrees);
  EXPECT_EQ(Replace(reply, true).refusal, Refusal::kNone);
  EXPECT_EQ(DrawsInHistoryFile(dir_ / "pl3.dat"), 3u);
}

// A server in memory: replies by path (the part before "?").
class ScriptedClient : public http::Client {
 public:
  std::map<std::string, http::Reply> replies;
  std::vector<std::string> urls;
  http::Reply Get(std::string_view url) override {
    urls.emplace_back(url);
    const std::string path(url.substr(0, url.find('?')));
    const auto it = replies.find(path);
    return it == replies.end() ? http::Reply{http::Failure::kStatus, 404, ""} : it->second;
  }
  void Cancel() override {}
  bool Cancelled() const override { return false; }
};

// Records what a run asks for without touching a file. The default outcome it returns counts as a
// success, so a run goes on as if the history had been replaced.
struct CountingSteps : DownloadSteps {
  void Started() override {}
  ReplaceOutcome ReplaceHistory(HistoryTarget target, const recorddb::RecordTable& history) override {
    replaced.push_back({target, history.record_count()});
    return {};
  }
  void ShowNotice(const std::string& text) override { notice = text; }
  void Finished(const DownloadReport&) override {}
  std::vector<std::pair<HistoryTarget, std::size_t>> replaced;
  // A text no reply contains, so a notice that was not shown differs from an empty one.
  std::string notice = "untouched";
};

http::Reply Body(std::string body) { return {http::Failure::kNone, 200, std::move(body)}; }

// A sealed history of `draws` draws for the product, as a server sends it.
std::string SealedHistory(std::size_t draws, int digits, std::string_view product) {
  recorddb::RecordTable table({"试机号", "期号", "开奖号", "机", "球"});
  for (std::size_t i = 0; i < draws; ++i) {
    // The issues have to be seven digits and increasing to pass the check: 1500 draws run from
    // 2020001 to 2021500.
    const std::string issue = std::to_string(2020001 + i);
    // One digit repeated to the asked length: draw 12 of a three-digit game is "222".
    const std::string number = std::string(static_cast<std::size_t>(digits), static_cast<char>('0' + i % 10));
    table.Append({"", issue, number, "1", "1"});
  }
  return SealHistoryFile(
      recorddb::EncodeDatabase(table, recorddb::MakeCredentials(config::TransportPassword(product))));
}

// The tip text takes 18 bytes in GBK and is filled up with spaces to 29999 and to 30000 bytes. The
// first is shown as the server's text. The second, a multiple of 8, is treated as a file and fails
// to open, although it holds the same words.
TEST(DownloadRun, TheReplyLengthDecidesBetweenTextAndFile) {
  const std::string tip = "友情提示：今天维护";
  struct Case {
    std::string body;
    DownloadResult result;
    std::string label;
  } cases[] = {
      {tip + std::string(kMinHistoryReplyBytes - 1 - tip.size(), ' '), DownloadResult::kServerText,
       "今天维护" + std::string(kMinHistoryReplyBytes - 1 - tip.size(), ' ')},
      {tip + std::string(kMinHistoryReplyBytes - tip.size(), ' '), DownloadResult::kFailed,
       "下载失败，请稍候重新下载！收到的数据文件已损坏。"},
      {"maintenance", DownloadResult::kFailed,
       "数据服务器故障，请您稍后再次尝试或通过底部状态栏检查有无新版本，谢谢！"},
      {"", DownloadResult::kFailed, "数据服务器故障，请您稍后再次尝试或通过底部状态栏检查有无新版本，谢谢！"},
  };
  for (const Case& c : cases) {
    ScriptedClient client;
    client.replies["http://s/test.asp"] = Body("OKTavrin");
    client.replies["http://s/newdata.asp"] = Body(c.body);
    CountingSteps steps;
    const DownloadReport report =
        RunDrawDataDownload({{"http://s"}, {"2024001", "福彩3DZorbin", "V3.62"}}, client, steps);
    EXPECT_EQ(report.result, c.result) << c.body.size();
    EXPECT_EQ(Gbk(report.label), Gbk(c.label)) << c.body.size();
    // One server test and one history request: after a failure neither the notice nor another
    // history is asked for.
    EXPECT_EQ(client.urls.size(), 2u);
    EXPECT_TRUE(steps.replaced.empty());
  }
}

TEST(DownloadRun, AfterTheHistoryComeTheNoticeAndForPickThreeTavrinThePickFiveHistory) {
  // Both names end alike and differ in the game, which shows that the whole name selects the extra
  // history.
  for (const char* product : {"福彩3DTavrin", "排列3Tavrin"}) {
    ScriptedClient client;
    client.replies["http://s/test.asp"] = Body("OKTavrin");
    // The sealed file has to reach kMinHistoryReplyBytes, or the run would take it for a text;
    // hence well over a thousand draws.
    client.replies["http://s/newdata.asp"] = Body(SealedHistory(1500, 3, product));
    client.replies["http://s/downpl5.asp"] = Body(SealedHistory(1400, 5, product));
    // No notice page: the notice says there is none, the download stands.
    CountingSteps steps;
    const DownloadReport report = RunDrawDataDownload({{"http://s"}, {"2024001", product, "V3.62"}}, client, steps);
    EXPECT_EQ(report.result, DownloadResult::kDownloaded) << Gbk(report.label);
    EXPECT_EQ(Gbk(steps.notice), Gbk("友情提示：没有新的消息"));
    const bool five = std::string_view(product) == kPickFiveProduct;
    EXPECT_EQ(report.requests, five ? 3 : 2);
    // Each request has its own server test in front, so the addresses asked for are twice the
    // requests: 4 for two, 6 for three.
    EXPECT_EQ(client.urls.size(), five ? 6u : 4u);
    ASSERT_EQ(steps.replaced.size(), five ? 2u : 1u);
    EXPECT_EQ(steps.replaced[0], std::make_pair(HistoryTarget::kWorkingHistory, std::size_t{1500}));
    if (five) {
      // The second replacement has its own target and is read with five digits, so its 1400 draws
      // do not mix with the working history.
      EXPECT_EQ(steps.replaced[1], std::make_pair(HistoryTarget::kPickFive, std::size_t{1400}));
    }
  }
  // A history made for another product does not open under this one's password.
  ScriptedClient client;
  client.replies["http://s/test.asp"] = Body("OKTavrin");
  client.replies["http://s/newdata.asp"] = Body(SealedHistory(1500, 3, "排列3Zorbin"));
  CountingSteps steps;
  // The envelope still opens, since its key does not depend on the product; the password of the
  // database inside is what refuses it.
  EXPECT_EQ(RunDrawDataDownload({{"http://s"}, {"2024001", "福彩3DZorbin", "V3.62"}}, client, steps).result,
            DownloadResult::kFailed);
}

TEST(InfoDatabase, TheDataToolWritesTheDataServersTheProgramTries) {
  testsupport::TempFolder dir("info");
  ASSERT_TRUE(fileio::WriteFileAtomically(dir / "info.txt", "V3.62\nfc3d\nhttp://first.example\n"));
  const std::string text = (dir / "info.txt").string();
  const std::string out = (dir / "vxkwz.dat").string();
  const char* argv[] = {"make-data", "info", text.c_str(), out.c_str(), "--server", "http://127.0.0.1:8080"};
  const make_data::Result result = make_data::Run(6, argv);
  ASSERT_EQ(result.exit_code, 0) << result.message;
  std::string error;
  const std::optional<DataFilesSetup> setup = SetUpDataFiles(dir.path(), &error);
  ASSERT_TRUE(setup) << Gbk(error);
  // The order matters, because FindLiveDataServer takes the first address that answers. The one
  // from the text file comes first and the one given by --server after it.
  EXPECT_EQ(setup->data_servers, (std::vector<std::string>{"http://first.example", "http://127.0.0.1:8080"}));
  const char* odd[] = {"make-data", "info", text.c_str(), out.c_str(), "--port", "1"};
  // An option the tool does not know ends it with an error code.
  EXPECT_NE(make_data::Run(6, odd).exit_code, 0);
}

}  // namespace
}  // namespace shell
