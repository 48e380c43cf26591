// Code page 936 from Windows itself. The code page is always named, never
// CP_ACP: the program's text is GBK whatever the machine's ANSI code page.
#include <windows.h>

#include <climits>

#include "platform/text/gbk.hpp"

namespace text::detail {

namespace {
constexpr UINT kGbk = 936;
}

std::u16string DecodeCp936(std::string_view gbk) {
  if (gbk.empty() || gbk.size() > INT_MAX) return {};
  int n = MultiByteToWideChar(kGbk, 0, gbk.data(), static_cast<int>(gbk.size()), nullptr, 0);
  std::u16string out(n > 0 ? n : 0, u'\0');
  if (n > 0) {
    MultiByteToWideChar(kGbk, 0, gbk.data(), static_cast<int>(gbk.size()),
                        reinterpret_cast<wchar_t*>(out.data()), n);
  }
  return out;
}

std::string EncodeCp936(std::u16string_view utf16) {
  if (utf16.empty() || utf16.size() > INT_MAX) return {};
  auto src = reinterpret_cast<const wchar_t*>(utf16.data());
  int len = static_cast<int>(utf16.size());
  int n = WideCharToMultiByte(kGbk, 0, src, len, nullptr, 0, nullptr, nullptr);
  std::string out(n > 0 ? n : 0, '\0');
  if (n > 0) WideCharToMultiByte(kGbk, 0, src, len, out.data(), n, "?", nullptr);
  return out;
}

}  // namespace text::detail
