// The replacement's last step on POSIX: rename(2), then fsync(2) of the
// folder, which is where the rename is recorded.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/fileio/replace.hpp"

namespace fileio::detail {

namespace {

std::error_code LastError() { return std::error_code(errno ? errno : EIO, std::generic_category()); }

void SyncFolder(const std::filesystem::path& folder, std::error_code& error) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = LastError();
    return;
  }
  // Some file systems cannot sync a folder at all; their renames are as
  // durable as they get.
  if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) error = LastError();
  ::close(fd);
}

}  // namespace

bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& to, bool durable,
              std::error_code& error) {
  error.clear();
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    error = LastError();
    return false;
  }
  if (durable) SyncFolder(to.parent_path(), error);
  return true;
}

}  // namespace fileio::detail
