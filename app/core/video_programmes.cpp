/*
 * Turns a folder listing and the last issue into menu items, and a chosen item back into a folder
 * and file. It never looks at the disk: the caller supplies the names and whether the day's movie
 * exists. Names are checked when the menu is built and again in MovieFileOf, because a Programme
 * is an open struct that need not come from ProgrammeMenu.
 */
#include "app/core/video_programmes.hpp"

#include <algorithm>
#include <cctype>

#include "platform/text/gbk.hpp"

namespace shell {
namespace {

constexpr std::string_view kMovieEnding = ".swf";

bool EndsWithMovieEnding(std::string_view name) {
  // Refuses a bare ".swf" and keeps the subtraction below from wrapping round.
  if (name.size() <= kMovieEnding.size()) return false;
  const std::string_view ending = name.substr(name.size() - kMovieEnding.size());
  return std::ranges::equal(ending, kMovieEnding, [](char a, char b) {
    // The casts matter: std::tolower is undefined for the negative values that GBK bytes have
    // where char is signed.
    return std::tolower(static_cast<unsigned char>(a)) == static_cast<unsigned char>(b);
  });
}

bool IsSevenDigitIssue(std::string_view issue) {
  return issue.size() == 7 && std::ranges::all_of(issue, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool IsPlainMovieFileName(std::string_view name) {
  if (!EndsWithMovieEnding(name) || name.find("..") != std::string_view::npos) return false;
  // Character by character: the second byte of a two-byte character may
  // be the byte of '\'.
  for (std::size_t i = 0; i < name.size();) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (text::IsGbkLeadByte(c)) {
      if (i + 1 >= name.size()) return false;
      const unsigned char trail = static_cast<unsigned char>(name[i + 1]);
      // The pair 95 5C passes although 5C is a backslash; a lead byte directly before ".swf"
      // fails, since '.' is 2E.
      if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return false;
      i += 2;
      continue;
    }
    if (c < 0x20 || c == 0x7F || c >= 0x80 || c == '/' || c == '\\' || c == ':') return false;
    ++i;
  }
  return true;
}

std::optional<std::string> DailyMovieFileName(std::string_view issue) {
  if (!IsSevenDigitIssue(issue)) return std::nullopt;
  return std::string(issue) + std::string(kMovieEnding);
}

std::vector<Programme> ProgrammeMenu(const std::vector<std::string>& listed_names, std::string_view last_issue,
                                     bool daily_exists) {
  std::vector<Programme> menu;
  for (const std::string& name : listed_names) {
    if (!IsPlainMovieFileName(name)) continue;
    menu.push_back({ProgrammeKind::kMovie, name.substr(0, name.size() - kMovieEnding.size()), name});
  }
  // Decided before the day's movie is considered, so that one is not offered without a listed
  // movie beside it.
  if (menu.empty()) return {{ProgrammeKind::kNoMovies, std::string(kNoMoviesText), {}}};
  if (const std::optional<std::string> daily = DailyMovieFileName(last_issue); daily && daily_exists) {
    menu.insert(menu.begin(), {{ProgrammeKind::kDailyMovie, std::string(last_issue) + std::string(kDailyMovieSuffix), *daily},
                               {ProgrammeKind::kSeparator, std::string(kProgrammeSeparatorText), {}}});
  }
  return menu;
}

std::optional<MovieFile> MovieFileOf(const Programme& programme) {
  if (programme.kind != ProgrammeKind::kMovie && programme.kind != ProgrammeKind::kDailyMovie) return std::nullopt;
  if (!IsPlainMovieFileName(programme.file)) return std::nullopt;
  if (programme.kind == ProgrammeKind::kMovie) return MovieFile{kMovieFolder, programme.file};
  // The day's movie is only ever a seven-digit issue's.
  const std::string_view stem = std::string_view(programme.file).substr(0, programme.file.size() - kMovieEnding.size());
  // The size check in IsPlainMovieFileName makes both substr calls valid. The ending must match
  // exactly here: "2025123.SWF" is plain but is not a name DailyMovieFileName makes.
  if (!DailyMovieFileName(stem) || programme.file.substr(programme.file.size() - kMovieEnding.size()) != kMovieEnding) {
    return std::nullopt;
  }
  return MovieFile{kDailyMovieFolder, programme.file};
}

}  // namespace shell
