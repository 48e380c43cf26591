#pragma once
// The disk steps of an atomic replacement, made visible. Whether a
// replacement syncs its content before the rename cannot be seen from the
// files it leaves; a hook on the calling thread sees every step as it is
// about to happen and can make it fail as the system would.

#include <filesystem>
#include <functional>
#include <system_error>

namespace fileio {

enum class DiskStep {
  kSyncFile,    // the temporary file's content is synced to the disk
  kMove,        // the temporary file is renamed over the target
  kSyncFolder,  // the folder that records the rename is synced (POSIX)
};

// Called with the step and the path it acts on (the temporary file, the
// target, the folder). An error answered makes that step fail with it.
using DiskStepHook = std::function<std::error_code(DiskStep step, const std::filesystem::path& path)>;

// Puts `hook` in place for the replacements of the calling thread while it
// lives; the hook before it comes back afterwards.
class ScopedDiskStepHook {
 public:
  explicit ScopedDiskStepHook(DiskStepHook hook);
  ~ScopedDiskStepHook();
  ScopedDiskStepHook(const ScopedDiskStepHook&) = delete;
  ScopedDiskStepHook& operator=(const ScopedDiskStepHook&) = delete;

 private:
  DiskStepHook previous_;
};

namespace detail {
// What the hook of this thread answers for the step; no error without one.
std::error_code BeforeDiskStep(DiskStep step, const std::filesystem::path& path);
}  // namespace detail

}  // namespace fileio
