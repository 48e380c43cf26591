#pragma once
// Table cache files: every finished table is saved by the grid model and
// shown from that file. Table n is run directory + "\tmp\" + n, or
// + "\tmp\vxk\" + n for the class tables (menu group 4). A cached file is
// reused without looking at what it was built from, so every change of
// the shown history, the pool, the draw count or the digit classes clears
// the folders (the driver clears "\tmp\vxk" itself when it is handed new
// digit classes or a new stage-1 choice).

#include <filesystem>

namespace stats {

std::filesystem::path TableCacheFolder(const std::filesystem::path& run_directory);       // "\tmp"
std::filesystem::path ClassTableCacheFolder(const std::filesystem::path& run_directory);  // "\tmp\vxk"

// The cache file of table `number` in menu group `group`.
std::filesystem::path TableCacheFile(const std::filesystem::path& run_directory, int group, int number);

// Mode 1 deletes "\tmp" with everything in it and creates it again with
// an empty "\tmp\vxk"; mode 2 does that to "\tmp\vxk" only (the class
// tables); any other mode changes nothing. Every call ends by sleeping
// 10 ms. False when a file could not be deleted or a folder not created:
// a table cached there may then no longer match the data.
bool ResetTableCacheFolders(const std::filesystem::path& run_directory, int mode);

}  // namespace stats
