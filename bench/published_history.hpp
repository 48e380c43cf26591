#pragma once
// The shipped files the filter's benchmarks start from: the published
// 福彩3D history as "3d.dat" (SHIPPED_DATA_DIR/fc3d.csv, as tools/make-data
// writes it) and the 1,000-number pool as "all.dat", in a folder made anew.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/fileio/fileio.hpp"
#include "tools/make-data/make_data.hpp"

namespace bench {

// False when the published history is not there or a file cannot be written.
inline bool WritePublishedFiles(const std::filesystem::path& folder) {
  const std::optional<std::string> csv =
      fileio::ReadWholeFile(std::filesystem::path(SHIPPED_DATA_DIR) / "fc3d.csv");
  if (!csv) return false;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return make_data::WriteHistoryFromCsv(*csv, folder / "3d.dat").exit_code == 0 &&
         make_data::WriteAllNumbers(folder / "all.dat").exit_code == 0;
}

}  // namespace bench
