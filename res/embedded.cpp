#include "res/embedded.hpp"

#include <string>

namespace res {
namespace {

// The module this code is linked into: the program, or a test program.
HMODULE OwnModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&OwnModule), &module);
  return module;
}

}  // namespace

std::string_view EmbeddedPicture(std::string_view name) {
  // Resource names are plain ASCII words. Anything else (and a "#123" that
  // the loader would read as a number) names no picture.
  if (name.empty() || name.front() == '#') return {};
  std::wstring wide;
  for (char c : name) {
    if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7E) return {};
    wide.push_back(static_cast<wchar_t>(c));
  }
  HMODULE module = OwnModule();
  HRSRC found = FindResourceW(module, wide.c_str(), RT_RCDATA);
  if (found == nullptr) return {};
  DWORD size = SizeofResource(module, found);
  HGLOBAL loaded = LoadResource(module, found);
  if (loaded == nullptr || size == 0) return {};
  const void* bytes = LockResource(loaded);
  if (bytes == nullptr) return {};
  return {static_cast<const char*>(bytes), size};
}

HICON ProgramIcon(int size) {
  if (size <= 0) return nullptr;
  return static_cast<HICON>(
      LoadImageW(OwnModule(), MAKEINTRESOURCEW(kProgramIconId), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

}  // namespace res
