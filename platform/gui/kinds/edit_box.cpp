// The edit box's own operations.
#include "platform/gui/kinds/edit_box.hpp"

#include <windows.h>

#include "platform/gui/internal.hpp"
#include "platform/win32/wide.hpp"

namespace gui {

using win32::Wide;

void EditBox::SetTextLimit(int characters) {
  if (detail::InForm(*s_)) detail::SetTextLimit(*s_, EM_SETLIMITTEXT, characters);
}

void EditBox::AppendText(std::string_view text) {
  if (!detail::InForm(*s_)) return;
  if (s_->pending) {
    s_->pending->text += text;
    return;
  }
  if (!s_->hwnd) return;
  s_->setting_text = true;
  int end = GetWindowTextLengthW(s_->hwnd);
  SendMessageW(s_->hwnd, EM_SETSEL, end, end);
  SendMessageW(s_->hwnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(Wide(text).c_str()));
  SendMessageW(s_->hwnd, EM_SCROLLCARET, 0, 0);
  s_->setting_text = false;
}

}  // namespace gui
