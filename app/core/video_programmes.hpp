#pragma once
// What the video window's programme menu offers: the movie files listed in
// the run directory's "video" folder, the day's movie of the "dayvideo"
// folder named by the last draw's issue, and the file each item plays. A
// movie played is always a plain file of one of the two folders: a name
// with a path in it is never listed, and the day's movie is looked for only
// under a seven-digit issue. Texts are GBK. Portable: no window code.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

inline constexpr std::string_view kMovieFolder = "video";
inline constexpr std::string_view kDailyMovieFolder = "dayvideo";
inline constexpr std::string_view kNoMoviesText = "暂无视频，请下载更新";
inline constexpr std::string_view kProgrammeSeparatorText = "分隔条";
inline constexpr std::string_view kDailyMovieSuffix = "期实战点金";

enum class ProgrammeKind { kDailyMovie, kSeparator, kMovie, kNoMovies };

struct Programme {
  ProgrammeKind kind = ProgrammeKind::kNoMovies;
  std::string text;  // the menu item's text
  std::string file;  // in its folder, for the two kinds of movie
  friend bool operator==(const Programme&, const Programme&) = default;
};

// A movie file's name as the folder lists it: something before a ".swf"
// ending (in any case), and nothing that could lead out of the folder or
// name another file: no path separator, no drive or stream colon, no "..",
// no control character, well-formed GBK.
bool IsPlainMovieFileName(std::string_view name);

// "2025123.swf" for a seven-digit issue; nothing for any other text.
std::optional<std::string> DailyMovieFileName(std::string_view issue);

// The menu in order: with at least one movie listed, the day's movie and a
// separator first when `daily_exists` (the file DailyMovieFileName names is
// in its folder; nothing without a seven-digit issue), then each plain
// movie name in listing order, shown without its ending; with none, the one
// item saying so.
std::vector<Programme> ProgrammeMenu(const std::vector<std::string>& listed_names, std::string_view last_issue,
                                     bool daily_exists);

// The folder and file a menu item plays; nothing for the separator, the
// no-movies item, or a file name that is not plain.
struct MovieFile {
  std::string_view folder;
  std::string file;
  friend bool operator==(const MovieFile&, const MovieFile&) = default;
};
std::optional<MovieFile> MovieFileOf(const Programme& programme);

}  // namespace shell
