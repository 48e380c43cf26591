// The combo box's items and current item, kept for its window until it
// is made.
#include "platform/gui/kinds/combo_box.hpp"

#include <windows.h>

#include <algorithm>

#include "platform/gui/internal.hpp"
#include "platform/win32/wide.hpp"

namespace gui {

using win32::Narrow;
using win32::Wide;

int ComboBox::AddItem(std::string_view text) {
  if (!detail::InForm(*s_)) return -1;
  if (s_->pending) {
    s_->pending->items.emplace_back(text);
    return static_cast<int>(s_->pending->items.size()) - 1;
  }
  if (!s_->hwnd) return -1;
  LRESULT index = SendMessageW(s_->hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
  return index < 0 ? -1 : static_cast<int>(index);
}

void ComboBox::ClearItems() {
  if (!detail::InForm(*s_)) return;
  if (s_->pending) {
    s_->pending->items.clear();
    s_->pending_item = -1;
  }
  if (s_->hwnd) SendMessageW(s_->hwnd, CB_RESETCONTENT, 0, 0);
}

int ComboBox::ItemCount() const {
  if (!detail::InForm(*s_)) return 0;
  if (s_->pending) return static_cast<int>(s_->pending->items.size());
  if (!s_->hwnd) return 0;
  return std::max(0, static_cast<int>(SendMessageW(s_->hwnd, CB_GETCOUNT, 0, 0)));
}

std::string ComboBox::ItemText(int index) const {
  if (!detail::InForm(*s_) || index < 0 || index >= ItemCount()) return {};
  if (s_->pending) return s_->pending->items[static_cast<std::size_t>(index)];
  if (!s_->hwnd) return {};
  LRESULT n = SendMessageW(s_->hwnd, CB_GETLBTEXTLEN, index, 0);
  if (n < 0) return {};
  std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
  LRESULT got = SendMessageW(s_->hwnd, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
  return Narrow(text);
}

int ComboBox::CurrentItem() const {
  if (!detail::InForm(*s_)) return -1;
  if (s_->pending) return s_->pending_item;
  if (!s_->hwnd) return -1;
  LRESULT index = SendMessageW(s_->hwnd, CB_GETCURSEL, 0, 0);
  return index < 0 ? -1 : static_cast<int>(index);
}

void ComboBox::SetCurrentItem(int index) {
  if (!detail::InForm(*s_)) return;
  if (s_->pending) {
    s_->pending_item = index >= 0 && index < ItemCount() ? index : -1;
  } else if (s_->hwnd) {
    SendMessageW(s_->hwnd, CB_SETCURSEL, index >= 0 && index < ItemCount() ? index : -1, 0);
  }
}

void ComboBox::SetTextLimit(int characters) {
  if (detail::InForm(*s_)) detail::SetTextLimit(*s_, CB_LIMITTEXT, characters);
}

}  // namespace gui
