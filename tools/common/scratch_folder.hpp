#pragma once
// A folder of a tool's own under the system's temporary folder, named by
// the tool's prefix and digits, removed with everything in it when the tool
// is done; the record database holds nothing of it afterwards. A folder of
// a run that was killed stays behind: the next run of the tool removes
// every folder of its prefix not written for an hour (a run writes its
// folder all the time and lasts seconds, so no folder of a run still going
// is taken).

#include <filesystem>  // brings the clocks: <chrono> itself does not build for GBK text
#include <string_view>
#include <vector>

namespace tools {

inline constexpr std::chrono::hours kStaleScratchAge{1};

// Removes the stale folders of `prefix` from `parent` as of `now`; the
// answer lists those removed.
std::vector<std::filesystem::path> RemoveStaleScratchFolders(const std::filesystem::path& parent,
                                                             std::string_view prefix,
                                                             std::filesystem::file_time_type now);

class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  bool ok() const { return ok_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  bool ok_ = false;
};

}  // namespace tools
