#pragma once
// The portable side of the start-up sequence: the random texts that fill
// the lock file and the installer marker, the working files a run leaves
// behind, the installer hand-off decision and the reading of the
// information database with the list of data servers.
//
// Nothing here opens windows or ends the process: each routine reports what
// it found and the Windows side acts on it.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/config/product_config.hpp"
#include "app/core/user_settings.hpp"

namespace shell {

// Uniform whole numbers over inclusive ranges. By default it owns a
// generator seeded from the clock; with a seed it is reproducible (tests);
// ProcessRandomSource() draws from the process's one generator.
class RandomSource {
 public:
  RandomSource();                              // seeded from the clock
  explicit RandomSource(std::uint32_t seed);   // reproducible
  explicit RandomSource(std::mt19937& shared); // draws from `shared`
  RandomSource(const RandomSource&) = delete;
  RandomSource& operator=(const RandomSource&) = delete;

  // A number from lo to hi, both included (lo when hi < lo).
  int Uniform(int lo, int hi);
  std::mt19937& Generator() { return *generator_; }

 private:
  std::mt19937 own_;
  std::mt19937* generator_;
};

// The program's random source, drawing from the same generator as the
// statistics side (seeded once, from the clock, on first use).
RandomSource& ProcessRandomSource();

// `count` decimal digits.
std::string MakeRandomDigit(RandomSource& random, int count);
// `count` letters "a" to "z", each upper or lower case with equal chance.
std::string MakeRandomLetter(RandomSource& random, int count);
// `count` characters, each a digit or a letter with equal chance.
std::string MakeRandomAsciiChar(RandomSource& random, int count);
// A text of `byte_count` bytes of random double-byte characters of the GBK
// range (lead 0xB0-0xF7, trail 0xA1-0xFE). Below 2 gives the empty text;
// an odd last byte would be 0 and end the text, so 3 gives one character.
std::string MakeRandomChineseChar(RandomSource& random, int byte_count);
// `count` pieces: each one Chinese character (chance 1/3) or one ASCII
// character, so the text has count to 2 × count bytes. 0 gives "".
std::string MakeRandomText(RandomSource& random, int count);

// The working databases of a run, in the order they are deleted.
inline constexpr std::array<std::string_view, 6> kWorkingFiles = {"03.dat",  "tj.dat",   "pl3.dat",
                                                                  "tmp.dat", "tjtp.dat", "swp.dat"};

// Deletes the six working files of `run_dir`, and the temporary files that
// a writer killed before its rename left beside them and beside the kept
// data files ("3d.dat.tmp<pid>-<n>", see fileio::IsTemporaryFileOf; a
// history write leaves megabytes). Nothing else is touched: no other name,
// no folder. A missing file is no error; the answer lists the files that
// exist and could not be deleted (an old copy still holding one open, a
// read-only folder).
std::vector<std::filesystem::path> DeleteWorkingFiles(const std::filesystem::path& run_dir);

// The lock file that keeps a second copy from running, and the marker that
// remembers an installer hand-off until the next start.
inline constexpr std::string_view kLockFileName = "plomek";
inline constexpr std::string_view kInstallerMarkerName = "setup";
inline constexpr int kLockFilePieces = 30;
inline constexpr int kInstallerMarkerPieces = 18;

// The undo record of a hand change between the two kept histories of the
// pick-five configuration (see shell::SettleInterruptedHandChange).
inline constexpr std::string_view kPickFiveUndoName = "pl5.undo";

// The files of the run directory the program replaces atomically besides
// the working files: the shipped databases, the settings file, the
// installer marker and the undo record.
inline constexpr std::array<std::string_view, 8> kKeptDataFiles = {
    "vxkwz.dat", "all.dat", "3d.dat", "p3.dat", "pl5.dat", kUserSettingsFileName, kInstallerMarkerName,
    kPickFiveUndoName};

// The installer delivered beside the program: a regular file of `run_dir`
// (never of the current directory, which anyone starting the program can
// choose) whose name ends in "setup.exe", letters compared without regard to
// case; when several match, the first by name, so the choice does not
// depend on the order the file system lists them in. Full path.
std::optional<std::filesystem::path> FindInstaller(const std::filesystem::path& run_dir);

enum class InstallerAction {
  kNone,          // no installer: start normally
  kRunInstaller,  // start `installer`, then end the process
  kCleanedUp,     // the hand-off happened on an earlier start: marker and installer deleted
};

struct InstallerHandOff {
  InstallerAction action = InstallerAction::kNone;
  std::filesystem::path installer;  // full path; empty with kNone
};

// The installer hand-off. No installer: kNone. An installer and no marker:
// writes MakeRandomText(18) into run_dir/"setup", lets `mark_hidden` give it
// its attributes and answers kRunInstaller. An installer and the marker:
// deletes both (a failed deletion is ignored) and answers kCleanedUp.
// When the marker cannot be written the answer is kNone: without the marker
// every later start would hand over again and the program would never
// start.
InstallerHandOff DecideInstallerHandOff(const std::filesystem::path& run_dir, RandomSource& random,
                                        const std::function<void(const std::filesystem::path&)>& mark_hidden);

// The run directory's database files whose paths the program keeps.
struct DatabasePaths {
  std::filesystem::path program_info;    // "vxkwz.dat"
  std::filesystem::path all_numbers;     // "all.dat"
  std::filesystem::path history_3d;      // "3d.dat"
  std::filesystem::path history_p3;      // "p3.dat"
  std::filesystem::path pick_five;       // "pl5.dat"
  std::filesystem::path working_history; // "pl3.dat"
  // The kept history of the game: "3d.dat" or "p3.dat".
  const std::filesystem::path& GameHistory(config::Game game) const {
    return game == config::Game::kThreeD ? history_3d : history_p3;
  }
};
DatabasePaths MakeDatabasePaths(const std::filesystem::path& run_dir);

struct DataFilesSetup {
  DatabasePaths paths;
  std::string version;        // "版本" of the first record (not used further)
  std::string software_name;  // "软件名称" of the first record
  // "数据地址" of the records before the first one with an empty address,
  // in record order.
  std::vector<std::string> data_servers;
};

// Reads the information database "vxkwz.dat" of `run_dir` and closes it.
// A missing or unreadable file, or a first record without the fields
// "版本" and "软件名称", gives nothing and a message for the user (GBK) in
// `error`. The information database is closed again in every case.
std::optional<DataFilesSetup> SetUpDataFiles(const std::filesystem::path& run_dir, std::string* error);

}  // namespace shell
