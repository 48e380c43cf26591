// The replacement's last step on Windows: MoveFileExW, written through so
// that the move is on the disk when it returns.

#include <windows.h>

#include "platform/fileio/replace.hpp"

namespace fileio::detail {

namespace {

// What the system answers while another process has the target open
// without letting it be replaced.
bool HeldByAnother(DWORD code) {
  return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION || code == ERROR_ACCESS_DENIED;
}

}  // namespace

bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& to, bool durable,
              std::error_code& error) {
  error.clear();
  const DWORD flags = MOVEFILE_REPLACE_EXISTING | (durable ? MOVEFILE_WRITE_THROUGH : 0);
  // A scanner holds a file it looks at for some milliseconds; waits of
  // 10, 20, ... 80 ms give it about a third of a second in all. A target
  // that is read-only or held for good fails after that.
  constexpr int kRetries = 8;
  for (int attempt = 0;; ++attempt) {
    if (MoveFileExW(from.c_str(), to.c_str(), flags)) return true;
    const DWORD code = GetLastError();
    if (!HeldByAnother(code) || attempt == kRetries) {
      error = std::error_code(static_cast<int>(code), std::system_category());
      return false;
    }
    Sleep(static_cast<DWORD>(10 * (attempt + 1)));
  }
}

}  // namespace fileio::detail
