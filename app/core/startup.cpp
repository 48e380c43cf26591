/*
 * Carries out the windowless steps of a start: making random texts, clearing leftover files,
 * deciding the installer hand-off and reading the information database. The random texts all draw
 * from a RandomSource passed in, so a seeded source repeats them as long as the order of draws
 * stays the same. Directory walks take errors as codes, and a folder that cannot be listed counts
 * as one without matches. The record calls name no database and work on the one currently open, so
 * they belong between its opening and closing.
 */
#include "app/core/startup.hpp"

#include <algorithm>
#include <ctime>
#include <system_error>
#include <type_traits>

#include "app/config/product_config.hpp"
#include "platform/fileio/fileio.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "stats/core/random.hpp"

namespace shell {

namespace fs = std::filesystem;

namespace {

std::mt19937 ClockSeededGenerator() {
  // The time is mixed in because some C++ runtimes give a random_device
  // that yields the same sequence in every process.
  std::random_device device;
  const auto now = static_cast<std::uint64_t>(std::time(nullptr));
  // A seed_seq keeps 32 bits of each value, so the 64-bit time goes in as two halves.
  std::seed_seq seed{device(), device(), static_cast<unsigned>(now), static_cast<unsigned>(now >> 32)};
  return std::mt19937(seed);
}

}  // namespace

// generator_ points into this same object, which is why the class cannot be copied: a copy would
// draw from the original's generator.
RandomSource::RandomSource() : own_(ClockSeededGenerator()), generator_(&own_) {}
RandomSource::RandomSource(std::uint32_t seed) : own_(seed), generator_(&own_) {}
// own_ stays unused here; `shared` must outlive this source.
RandomSource::RandomSource(std::mt19937& shared) : generator_(&shared) {}

int RandomSource::Uniform(int lo, int hi) {
  // The standard distribution requires lo <= hi, so a reversed range is answered before one is
  // built, and nothing is drawn.
  if (hi < lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi)(*generator_);
}

RandomSource& ProcessRandomSource() {
  static RandomSource source(stats::ProcessRandomGenerator());
  return source;
}

std::string MakeRandomDigit(RandomSource& random, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += static_cast<char>('0' + random.Uniform(0, 9));
  return out;
}

std::string MakeRandomLetter(RandomSource& random, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    // 97 to 122 are the codes of a to z. The letter is drawn before its case, two draws for each
    // letter; swapping them would change what a given seed produces.
    const int code = random.Uniform(97, 122);
    const bool upper = random.Uniform(1, 2) == 1;
    out += static_cast<char>(upper ? code - 'a' + 'A' : code);
  }
  return out;
}

std::string MakeRandomAsciiChar(RandomSource& random, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    // The choice costs one draw, then a digit takes one more and a letter two.
    out += random.Uniform(1, 2) == 1 ? MakeRandomDigit(random, 1) : MakeRandomLetter(random, 1);
  }
  return out;
}

std::string MakeRandomChineseChar(RandomSource& random, int byte_count) {
  std::string out;
  if (byte_count < 2) return out;
  // An odd last byte would stay 0 and end the text: only whole pairs count.
  for (int i = 0; i < byte_count / 2; ++i) {
    // Lead byte first, then trail byte. A byte_count of 5 runs the loop twice and gives 4 bytes.
    out += static_cast<char>(random.Uniform(0xB0, 0xF7));
    out += static_cast<char>(random.Uniform(0xA1, 0xFE));
  }
  return out;
}

std::string MakeRandomText(RandomSource& random, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    // One value of three picks the two-byte character, so 18 pieces make 18 to 36 bytes.
    out += random.Uniform(1, 3) == 2 ? MakeRandomChineseChar(random, 2) : MakeRandomAsciiChar(random, 1);
  }
  return out;
}

namespace {

// Expects a bare file name, without its folder, and tries it against both lists.
bool IsStrayTemporaryFile(const fs::path& name) {
  const auto of_any = [&name](const auto& files) {
    return std::any_of(files.begin(), files.end(),
                       [&name](std::string_view file) { return fileio::IsTemporaryFileOf(name, fs::path(file)); });
  };
  return of_any(kWorkingFiles) || of_any(kKeptDataFiles);
}

}  // namespace

std::vector<fs::path> DeleteWorkingFiles(const fs::path& run_dir) {
  std::vector<fs::path> files;
  for (std::string_view name : kWorkingFiles) files.push_back(run_dir / fs::path(std::string(name)));
  std::error_code ec;
  // Matches are only collected here and deleted after the walk, so the folder does not change
  // under the iterator. An error ends the walk, but what was collected so far is still deleted.
  for (fs::directory_iterator it(run_dir, ec), end; !ec && it != end; it.increment(ec)) {
    // Kept apart from `ec`, so that one entry whose type cannot be read is skipped without ending
    // the walk.
    std::error_code type_error;
    if (it->is_regular_file(type_error) && !type_error && IsStrayTemporaryFile(it->path().filename())) {
      files.push_back(it->path());
    }
  }
  std::vector<fs::path> left;
  for (const fs::path& file : files) {
    std::error_code remove_error;
    // Removing a file that does not exist sets no error, so absent working files never reach
    // `left`.
    fs::remove(file, remove_error);
    if (remove_error) left.push_back(file);
  }
  return left;
}

namespace {

// ASCII letters without regard to case; every other unit exactly. Works on
// the native units of a path (wide on Windows, bytes elsewhere), so a name
// that the narrow code page cannot spell is compared, not thrown on.
template <typename Char>
Char AsciiLower(Char c) {
  return c >= Char('A') && c <= Char('Z') ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}

bool IsInstallerName(const fs::path& name) {
  const auto& native = name.native();
  constexpr std::string_view suffix = "setup.exe";
  // Also keeps the unsigned subtraction below from wrapping round. For "MySetup.EXE", 11 units
  // long, the comparison starts at 2.
  if (native.size() < suffix.size()) return false;
  const std::size_t start = native.size() - suffix.size();
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    using Char = std::remove_cvref_t<decltype(native[0])>;
    if (AsciiLower(native[start + i]) != static_cast<Char>(suffix[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<fs::path> FindInstaller(const fs::path& run_dir) {
  std::vector<fs::path> found;
  std::error_code ec;
  for (fs::directory_iterator it(run_dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code type_error;
    if (!it->is_regular_file(type_error) || type_error) continue;
    if (IsInstallerName(it->path().filename())) found.push_back(it->path());
  }
  if (found.empty()) return std::nullopt;
  // Units are compared by value, so capitals come before small letters: "Bsetup.exe" wins over
  // "asetup.exe".
  return *std::min_element(found.begin(), found.end(),
                           [](const fs::path& a, const fs::path& b) { return a.native() < b.native(); });
}

InstallerHandOff DecideInstallerHandOff(const fs::path& run_dir, RandomSource& random,
                                        const std::function<void(const fs::path&)>& mark_hidden) {
  const std::optional<fs::path> installer = FindInstaller(run_dir);
  if (!installer) return {};
  const fs::path marker = run_dir / fs::path(std::string(kInstallerMarkerName));
  std::error_code ec;
  // The marker's presence is the only thing remembered between two starts: absent means hand over
  // now, present means it was done before.
  if (!fs::exists(marker, ec)) {
    if (!fileio::WriteFileAtomically(marker, MakeRandomText(random, kInstallerMarkerPieces))) return {};
    // Runs only once the marker is written, and an empty function is allowed.
    if (mark_hidden) mark_hidden(marker);
    return {InstallerAction::kRunInstaller, *installer};
  }
  fs::remove(marker, ec);
  fs::remove(*installer, ec);
  // The path is still reported, although the file has normally just been deleted.
  return {InstallerAction::kCleanedUp, *installer};
}

DatabasePaths MakeDatabasePaths(const fs::path& run_dir) {
  // The values follow the member order of DatabasePaths. All members have the same type, so a
  // changed order would compile and silently mix up the files.
  return {run_dir / "vxkwz.dat", run_dir / "all.dat", run_dir / "3d.dat",
          run_dir / "p3.dat",    run_dir / "pl5.dat", run_dir / "pl3.dat"};
}

std::optional<DataFilesSetup> SetUpDataFiles(const fs::path& run_dir, std::string* error) {
  // `error` may be null; the message is then dropped and only the empty answer remains.
  auto fail = [error](std::string message) -> std::optional<DataFilesSetup> {
    if (error) *error = std::move(message);
    return std::nullopt;
  };
  DataFilesSetup setup;
  setup.paths = MakeDatabasePaths(run_dir);
  const fs::path& info = setup.paths.program_info;

  recorddb::OpenError open_error = recorddb::OpenError::kNone;
  if (!recorddb::OpenDatabase(info, config::BuildInfoDatabasePassword(), &open_error)) {
    return fail("无法打开信息数据库 vxkwz.dat：" + std::string(recorddb::DescribeOpenError(open_error)));
  }
  const std::vector<std::string> fields = recorddb::FieldNames();
  const auto has_field = [&fields](std::string_view name) {
    return std::find(fields.begin(), fields.end(), name) != fields.end();
  };
  // Checked before any field is read; this early exit has to close the database itself.
  if (recorddb::RecordCount() < 1 || !has_field("版本") || !has_field("软件名称")) {
    recorddb::CloseDatabase(info);
    return fail("信息数据库 vxkwz.dat 不完整：缺少版本或软件名称");
  }
  // Both fields come from the record current after opening, so they must be read before the loop
  // below moves on.
  setup.version = recorddb::ReadField("版本");
  setup.software_name = recorddb::ReadField("软件名称");
  // Starts at that same record, so its address is the first server. Addresses A, B, empty, C give
  // A and B.
  while (!recorddb::AfterLast()) {
    const std::string_view address = recorddb::ReadField("数据地址");
    if (address.empty()) break;
    setup.data_servers.emplace_back(address);
    recorddb::Skip();
  }
  recorddb::CloseDatabase(info);
  return setup;
}

}  // namespace shell
