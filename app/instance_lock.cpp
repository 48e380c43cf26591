#include "app/instance_lock.hpp"

#include <system_error>
#include <utility>

namespace app {

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)), state_(other.state_), error_(other.error_) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
  if (this != &other) {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
    state_ = other.state_;
    error_ = other.error_;
  }
  return *this;
}

InstanceLock::~InstanceLock() {
  if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
}

InstanceLock InstanceLock::Take(const std::filesystem::path& file, std::string_view new_content) {
  InstanceLock lock;
  // Whether the file was there decides only which failure to report: the
  // open itself makes or opens it in one step, so two copies started at
  // the same moment cannot both get through.
  std::error_code ec;
  const bool existed = std::filesystem::exists(file, ec);
  const HANDLE h = CreateFileW(file.wstring().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    lock.error_ = GetLastError();
    if (lock.error_ == ERROR_SHARING_VIOLATION || lock.error_ == ERROR_LOCK_VIOLATION) {
      lock.state_ = State::kHeldByAnotherCopy;
    } else {
      lock.state_ = existed ? State::kCannotOpen : State::kCannotCreate;
    }
    return lock;
  }
  const bool made_now = GetLastError() != ERROR_ALREADY_EXISTS;
  lock.handle_ = h;
  lock.state_ = State::kHeld;
  if (made_now) {
    DWORD written = 0;
    WriteFile(h, new_content.data(), static_cast<DWORD>(new_content.size()), &written, nullptr);
    FlushFileBuffers(h);
    // Through the handle held: no second open is needed (none would succeed).
    FILE_BASIC_INFO info{};
    info.FileAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
    SetFileInformationByHandle(h, FileBasicInfo, &info, sizeof(info));
  }
  return lock;
}

}  // namespace app
