// The replacement's last step on POSIX: rename(2), then fsync(2) of the
// folder, which is where the rename is recorded.
//
// A replacement that leaves the flush to the system swaps the two files
// instead where the system can (Linux's renameat2 with RENAME_EXCHANGE),
// and then removes the old content under the temporary name. A plain
// rename over an existing file makes ext4 start writing the new content
// out at once, its guard for programs that never sync; that guard costs a
// working file a few hundred microseconds at every replacement, three
// times what the swap and the removal cost together. The swap is as
// atomic as the rename: the target holds the old or the new content at
// every moment, and a writer killed between the swap and the removal
// leaves a temporary file, as one killed before its rename does.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/fileio/disk_steps.hpp"
#include "platform/fileio/replace.hpp"

namespace fileio::detail {

namespace fs = std::filesystem;

namespace {

std::error_code LastError() { return std::error_code(errno ? errno : EIO, std::generic_category()); }

void SyncFolder(const fs::path& folder, std::error_code& error) {
  const fs::path name = folder.empty() ? fs::path(".") : folder;
  if (std::error_code injected = BeforeDiskStep(DiskStep::kSyncFolder, name)) {
    error = injected;
    return;
  }
  const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = LastError();
    return;
  }
  // Some file systems cannot sync a folder at all; their renames are as
  // durable as they get.
  if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) error = LastError();
  ::close(fd);
}

// Puts `from` in the place of `to` and the old `to` at `from`, then
// removes `from`. False, with both files as they were, where the swap
// does not do what a rename would: the system cannot swap them (no target
// yet, a file system without the swap), or what was swapped out cannot be
// removed (a folder in the target's place, which a rename refuses). The
// caller renames then.
bool SwapIntoPlace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_EXCHANGE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) != 0) return false;
  if (::unlink(from.c_str()) == 0) return true;
  ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE);
  return false;
#else
  (void)from;
  (void)to;
  return false;
#endif
}

}  // namespace

bool MoveOver(const fs::path& from, const fs::path& to, bool durable, std::error_code& error) {
  error = BeforeDiskStep(DiskStep::kMove, to);
  if (error) return false;
  if (!durable && SwapIntoPlace(from, to)) return true;
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    error = LastError();
    return false;
  }
  if (durable) SyncFolder(to.parent_path(), error);
  return true;
}

std::optional<fs::path> ReplacedFile(const fs::path& file, std::error_code& error) {
  // As many links as the system itself follows before it gives up.
  constexpr int kMaxLinks = 40;
  fs::path at = file;
  for (int links = 0; links <= kMaxLinks; ++links) {
    std::error_code status_error;
    if (!fs::is_symlink(fs::symlink_status(at, status_error))) return at;
    const fs::path next = fs::read_symlink(at, error);
    if (error) return std::nullopt;
    // A relative link is read from the folder that holds it.
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return std::nullopt;
}

}  // namespace fileio::detail
