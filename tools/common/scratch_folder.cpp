/*
 * Gives a tool a folder of its own for one run. The constructor sweeps old folders of the same
 * prefix before it creates a new one, and the destructor deletes that one again. File system
 * errors leave ok() false, so ask it before using path().
 */
#include "tools/common/scratch_folder.hpp"

#include <random>
#include <string>
#include <system_error>

#include "platform/recorddb/recorddb.hpp"

namespace tools {

namespace fs = std::filesystem;

namespace {

// Whether `name` is a scratch folder's: the prefix and digits.
bool IsScratchName(const std::string& name, std::string_view prefix) {
  // The prefix alone or "12a" after it does not match, so such folders are left alone.
  return name.size() > prefix.size() && name.starts_with(prefix) &&
         name.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
}

}  // namespace

std::vector<fs::path> RemoveStaleScratchFolders(const fs::path& parent, std::string_view prefix,
                                                fs::file_time_type now) {
  std::vector<fs::path> removed;
  std::error_code ec;
  for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entry_error;
    if (!it->is_directory(entry_error) || entry_error || !IsScratchName(it->path().filename().string(), prefix)) {
      continue;
    }
    const fs::file_time_type written = fs::last_write_time(it->path(), entry_error);
    if (entry_error || now - written < kStaleScratchAge) continue;
    if (fs::remove_all(it->path(), entry_error) != static_cast<std::uintmax_t>(-1) && !entry_error) {
      removed.push_back(it->path());
    }
  }
  return removed;
}

ScratchFolder::ScratchFolder(std::string_view prefix) {
  std::random_device random;
  std::error_code ec;
  const fs::path parent = fs::temp_directory_path(ec);
  if (!ec) RemoveStaleScratchFolders(parent, prefix, fs::file_time_type::clock::now());
  // create_directories answers false without an error when the folder already exists; then another
  // number is drawn. An error ends the loop.
  do {
    path_ = parent / (std::string(prefix) + std::to_string(random()));
  } while (!ec && !fs::create_directories(path_, ec) && !ec);
  ok_ = !ec;
}

ScratchFolder::~ScratchFolder() {
  // Closes every open database, also those elsewhere; Windows would not delete files still open.
  recorddb::CloseAllDatabases();
  std::error_code ignored;
  if (ok_) fs::remove_all(path_, ignored);
}

}  // namespace tools
