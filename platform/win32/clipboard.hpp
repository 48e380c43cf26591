#pragma once
// The system clipboard, as text.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace win32 {

// Puts `gbk` on the clipboard as Unicode text (CF_UNICODETEXT, from code
// page 936), `owner` owning it; false, with the clipboard as it was, when
// the clipboard cannot be opened or the memory not had.
bool CopyTextToClipboard(HWND owner, std::string_view gbk);

// The clipboard's Unicode text as GBK; nothing when it holds none.
std::optional<std::string> ClipboardText();

}  // namespace win32
