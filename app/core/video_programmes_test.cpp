/*
 * Checks the menu rules with tables of cases and no files on disk: first which names count as
 * plain, then which issues name a day's movie, then the menus built from both. The last test goes
 * the other way, from a menu item to its folder and file, with items built by hand so that ones
 * ProgrammeMenu would not produce are covered too.
 */
#include "app/core/video_programmes.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/text/gbk_print.hpp"

namespace shell {
namespace {

using text::Gbk;

TEST(VideoProgrammes, OnlyPlainMovieFileNamesAreListed) {
  struct Case {
    // A std::string and not a char pointer, because one case holds a zero byte: its length of 7 is
    // given explicitly, or the name would end after "a".
    std::string name;
    bool plain;
  };
  // Several refused names do end in ".swf", so another rule has to catch them: the colon in
  // "a.swf:hidden.swf", the two dots in "...swf", the control character in "a\t.swf".
  const Case cases[] = {
      {"a.swf", true},
      {"x.y.swf", true},
      {"A.SWF", true},
      {"课程一.swf", true},
      // A two-byte character whose second byte is that of '\'.
      {"\x95\x5C.swf", true},
      {".swf", false},
      {"a.swfx", false},
      {"a.swf.txt", false},
      {"a", false},
      {"", false},
      {"..\\a.swf", false},
      {"../a.swf", false},
      {"sub\\a.swf", false},
      {"sub/a.swf", false},
      {"C:a.swf", false},
      {"a.swf:hidden.swf", false},
      {"a..b.swf", false},
      {"...swf", false},
      {"a\t.swf", false},
      {"a\x95", false},
      {std::string("a\0b.swf", 7), false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPlainMovieFileName(c.name), c.plain) << Gbk(c.name);
}

TEST(VideoProgrammes, TheDaysMovieIsNamedOnlyBySevenDigitIssues) {
  struct Case {
    const char* issue;
    std::optional<std::string> file;
  };
  // Five of the refused texts are seven characters long, such as "../2025" and "-202512", so
  // length alone is not enough. Leading zeros stay, as the issue is handled as text.
  const Case cases[] = {
      {"2025123", "2025123.swf"}, {"0000001", "0000001.swf"}, {"202512", std::nullopt},
      {"20251234", std::nullopt}, {"2025a23", std::nullopt},   {"", std::nullopt},
      {"..\\..\\x", std::nullopt}, {"../2025", std::nullopt},  {"-202512", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(DailyMovieFileName(c.issue), c.file) << c.issue;
}

TEST(VideoProgrammes, TheMenuListsTheDaysMovieFirstOnlyBesideListedMovies) {
  using K = ProgrammeKind;
  const Programme daily{K::kDailyMovie, "2025123期实战点金", "2025123.swf"};
  const Programme separator{K::kSeparator, "分隔条", ""};
  const Programme none{K::kNoMovies, "暂无视频，请下载更新", ""};
  const Programme a{K::kMovie, "a", "a.swf"};
  const Programme b{K::kMovie, "b", "b.swf"};
  struct Case {
    const char* what;
    std::vector<std::string> listed;
    const char* issue;
    bool daily_exists;
    std::vector<Programme> menu;
  };
  // A day's movie that exists is still left out when no plain name is listed or the issue has five
  // digits. "B.SWF" loses its ending in the text but keeps its case in the file.
  const Case cases[] = {
      {"movies and the day's", {"a.swf", "b.swf"}, "2025123", true, {daily, separator, a, b}},
      {"listing order kept", {"b.swf", "a.swf"}, "2025123", true, {daily, separator, b, a}},
      {"no day's movie", {"a.swf", "b.swf"}, "2025123", false, {a, b}},
      {"the day's movie alone", {}, "2025123", true, {none}},
      {"nothing", {}, "2025123", false, {none}},
      {"an issue that is not seven digits", {"a.swf"}, "12345", true, {a}},
      {"names that are not plain", {"..\\a.swf", "x/b.swf", "c.txt"}, "2025123", true, {none}},
      {"plain and not", {"..\\a.swf", "b.swf"}, "2025123", false, {b}},
      {"dots inside a name", {"x.y.swf", "B.SWF"}, "", false, {{K::kMovie, "x.y", "x.y.swf"}, {K::kMovie, "B", "B.SWF"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Programme> menu = ProgrammeMenu(c.listed, c.issue, c.daily_exists);
    // Must stop the test on a mismatch: the loop below indexes both lists by the size of one.
    ASSERT_EQ(menu.size(), c.menu.size());
    for (std::size_t i = 0; i < menu.size(); ++i) {
      EXPECT_EQ(menu[i], c.menu[i]) << i << ": " << Gbk(menu[i].text) << " " << Gbk(menu[i].file);
    }
  }
}

TEST(VideoProgrammes, EveryMoviePlayedIsAFileOfItsOwnFolder) {
  using K = ProgrammeKind;
  struct Case {
    Programme programme;
    std::optional<MovieFile> file;
  };
  // The kind decides first, so a separator carrying "a.swf" plays nothing. For the day's movie a
  // plain name is not enough: "a.swf" has no issue as its stem.
  const Case cases[] = {
      {{K::kMovie, "a", "a.swf"}, MovieFile{"video", "a.swf"}},
      {{K::kMovie, "x.y", "x.y.swf"}, MovieFile{"video", "x.y.swf"}},
      {{K::kDailyMovie, "2025123期实战点金", "2025123.swf"}, MovieFile{"dayvideo", "2025123.swf"}},
      {{K::kMovie, "..\\a", "..\\a.swf"}, std::nullopt},
      {{K::kMovie, "x", "C:\\x.swf"}, std::nullopt},
      {{K::kDailyMovie, "x", "../2025123.swf"}, std::nullopt},
      {{K::kDailyMovie, "a期实战点金", "a.swf"}, std::nullopt},
      {{K::kDailyMovie, "x", "2025123.SWF"}, std::nullopt},
      {{K::kSeparator, "分隔条", ""}, std::nullopt},
      {{K::kNoMovies, "暂无视频，请下载更新", ""}, std::nullopt},
      {{K::kSeparator, "x", "a.swf"}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MovieFileOf(c.programme), c.file) << Gbk(c.programme.file);
  }
}

}  // namespace
}  // namespace shell
