#pragma once
// One copy of the program at a time per folder: the lock file "plomek" is
// opened (made when missing) in one exclusive open and held, shared with
// nobody, for the whole run. A second copy's open fails with a sharing
// violation; a lock file a crashed run left behind is held by no one and
// simply opened again, its content kept.

#include <windows.h>

#include <filesystem>
#include <string_view>

namespace app {

class InstanceLock {
 public:
  enum class State {
    kHeld,                // this process holds the lock
    kHeldByAnotherCopy,   // another process (or handle) holds it
    kCannotCreate,        // no lock file and none could be made
    kCannotOpen,          // the lock file is there but cannot be opened
  };

  InstanceLock() = default;
  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&& other) noexcept;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  ~InstanceLock();

  // Opens or makes `file` exclusively. A file made now gets `new_content`
  // and the attributes hidden and archive.
  static InstanceLock Take(const std::filesystem::path& file, std::string_view new_content);

  State GetState() const { return state_; }
  DWORD Error() const { return error_; }  // the system's error code when not held

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  State state_ = State::kCannotOpen;
  DWORD error_ = 0;
};

}  // namespace app
