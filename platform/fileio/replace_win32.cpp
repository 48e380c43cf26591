// The replacement's last step on Windows: MoveFileExW, written through so
// that the move is on the disk when it returns.

#include <windows.h>

#include <mutex>
#include <string>

#include "platform/fileio/disk_steps.hpp"
#include "platform/fileio/replace.hpp"

namespace fileio::detail {

namespace fs = std::filesystem;

namespace {

// What the system answers while another process has the target open
// without letting it be replaced.
bool HeldByAnother(DWORD code) {
  return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION || code == ERROR_ACCESS_DENIED;
}

std::error_code SystemError(DWORD code) { return std::error_code(static_cast<int>(code), std::system_category()); }

// Whether `file` is a symbolic link (not another kind of reparse point,
// such as a file a cloud service keeps, which is replaced as it is).
bool IsSymbolicLink(const fs::path& file) {
  const DWORD attributes = GetFileAttributesW(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return false;
  WIN32_FIND_DATAW data;
  const HANDLE find = FindFirstFileW(file.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return false;
  FindClose(find);
  return data.dwReserved0 == IO_REPARSE_TAG_SYMLINK;
}

}  // namespace

bool MoveOver(const fs::path& from, const fs::path& to, bool durable, std::error_code& error) {
  error = BeforeDiskStep(DiskStep::kMove, to);
  if (error) return false;
  const DWORD flags = MOVEFILE_REPLACE_EXISTING | (durable ? MOVEFILE_WRITE_THROUGH : 0);
  // A file just moved into place is still open by the thread that moved
  // it, and a move over an open file is refused: the threads of this
  // process take turns, so that only other processes are waited for.
  static std::mutex moving;
  const std::lock_guard<std::mutex> turn(moving);
  // A scanner holds a file it looks at for some milliseconds; waits of
  // 10, 20, ... 80 ms give it about a third of a second in all. A target
  // that is read-only or held for good fails after that.
  constexpr int kRetries = 8;
  for (int attempt = 0;; ++attempt) {
    if (MoveFileExW(from.c_str(), to.c_str(), flags)) return true;
    const DWORD code = GetLastError();
    if (!HeldByAnother(code) || attempt == kRetries) {
      error = SystemError(code);
      return false;
    }
    Sleep(static_cast<DWORD>(10 * (attempt + 1)));
  }
}

std::optional<fs::path> ReplacedFile(const fs::path& file, std::error_code& error) {
  if (!IsSymbolicLink(file)) return file;
  // Opening the link follows the whole chain; the handle names where it
  // ends. A link whose target cannot be opened is not replaced by a file.
  const HANDLE h = CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    error = SystemError(GetLastError());
    return std::nullopt;
  }
  std::wstring name(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(h, name.data(), static_cast<DWORD>(name.size()), FILE_NAME_NORMALIZED);
  if (length >= name.size()) {
    name.resize(length + 1);
    length = GetFinalPathNameByHandleW(h, name.data(), static_cast<DWORD>(name.size()), FILE_NAME_NORMALIZED);
  }
  const DWORD code = GetLastError();
  CloseHandle(h);
  if (length == 0 || length >= name.size()) {
    error = SystemError(length == 0 ? code : ERROR_INSUFFICIENT_BUFFER);
    return std::nullopt;
  }
  name.resize(length);
  return fs::path(name);
}

}  // namespace fileio::detail
