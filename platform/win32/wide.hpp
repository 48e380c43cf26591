#pragma once
// GBK text at the Win32 boundary: W functions take and give UTF-16.
//   SetWindowTextW(hwnd, win32::Wide(caption).c_str());

#include <string>
#include <string_view>

#include "platform/text/gbk.hpp"

namespace win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16 units");

inline std::wstring Wide(std::string_view gbk) {
  std::u16string u = text::GbkToUtf16(gbk);
  return std::wstring(u.begin(), u.end());
}

inline std::string Narrow(std::wstring_view wide) {
  return text::Utf16ToGbk(std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

}  // namespace win32
