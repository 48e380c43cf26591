/*
 * Maps a table to its cache file under the run directory and empties the cache folders, with
 * filesystem failures returned as false instead of thrown.
 */
#include "stats/driver/table_cache.hpp"

#include <string>
#include <system_error>

#include "stats/driver/pause.hpp"
#include "stats/driver/table_dispatch.hpp"

namespace stats {

namespace fs = std::filesystem;

namespace {

// Deletes the folder with its content and creates it again empty.
bool RecreateFolder(const fs::path& folder) {
  std::error_code error;
  // A folder that does not exist counts as deleted: remove_all reports no error for it.
  fs::remove_all(folder, error);
  // The next call overwrites `error`, so `ok` has to carry this failure along.
  bool ok = !error;
  fs::create_directories(folder, error);
  ok = ok && !error && fs::is_directory(folder, error);
  return ok && fs::is_empty(folder, error) && !error;
}

}  // namespace

fs::path TableCacheFolder(const fs::path& run_directory) { return run_directory / "tmp"; }
fs::path ClassTableCacheFolder(const fs::path& run_directory) { return run_directory / "tmp" / "vxk"; }

fs::path TableCacheFile(const fs::path& run_directory, int group, int number) {
  const fs::path folder = group == kClassTableGroup ? ClassTableCacheFolder(run_directory) : TableCacheFolder(run_directory);
  return folder / std::to_string(number);
}

bool ResetTableCacheFolders(const fs::path& run_directory, int mode) {
  bool ok = true;
  if (mode == 1) {
    ok = RecreateFolder(TableCacheFolder(run_directory));
    std::error_code error;
    // The class folder lies inside the one just deleted, so it has to be made again.
    fs::create_directories(ClassTableCacheFolder(run_directory), error);
    ok = ok && !error;
  } else if (mode == 2) {
    ok = RecreateFolder(ClassTableCacheFolder(run_directory));
  }
  SleepMilliseconds(10);
  return ok;
}

}  // namespace stats
