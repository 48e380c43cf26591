// The combo box's items and current item, kept for its window until it
// is made.
#include "platform/gui/kinds/combo_box.hpp"

#include <windows.h>

#include <algorithm>
#include <memory>

#include "platform/gui/internal.hpp"
#include "platform/win32/wide.hpp"

namespace gui {

using win32::Narrow;
using win32::Wide;

namespace detail {
namespace {

// The box's window height includes its dropped-down list.
constexpr int kListHeight = 200;

// Until the window exists, calls on the combo box work on the item list of the pending declaration
// and on current_. Made then replays both into the real control, and from there the window is the
// one holder of items and selection. The methods of ComboBox below therefore ask for pending first
// and for hwnd second, and give a neutral answer when neither is there.
class ComboBoxKind final : public KindBehaviour {
 public:
  bool Declare(ControlState&, const ControlSpec& decl, std::string*) override {
    editable_ = (decl.options & option::Editable) != 0;
    return true;
  }

  bool Prepare(ControlState&, const ControlSpec&, WindowRecipe& recipe, std::string*) override {
    recipe.window_class = L"COMBOBOX";
    // CBS_DROPDOWN has an edit field, and CBS_AUTOHSCROLL lets its text run longer than the field
    // is wide. CBS_DROPDOWNLIST allows picking from the list and nothing else. No CBS_SORT is
    // added here: the window then appends items as the pending list does, so an index given out
    // earlier still fits.
    recipe.style |= (editable_ ? CBS_DROPDOWN | CBS_AUTOHSCROLL : CBS_DROPDOWNLIST) | WS_VSCROLL | WS_TABSTOP;
    recipe.text.clear();  // its text is its current item's
    return true;
  }

  bool Made(ControlState& s, const ControlSpec& decl, std::string*) override {
    auto& box = static_cast<ComboBox&>(*s.self);
    // AddItem reaches the window only when pending is null; otherwise it would add to the pending
    // list again. The items must go in before the selection, because CB_SETCURSEL refuses an index
    // beyond the list.
    for (const std::string& item : decl.items) box.AddItem(item);
    if (current_ >= 0) box.SetCurrentItem(current_);
    return true;
  }

  void Describe(const ControlState& s, ControlSpec& decl) const override {
    const auto& box = static_cast<const ComboBox&>(*s.self);
    // ItemCount and ItemText answer from the pending list or from the window, so this works before
    // and after the window is made.
    for (int i = 0; i < box.ItemCount(); ++i) decl.items.push_back(box.ItemText(i));
    if (editable_) decl.options |= option::Editable;
  }

  bool WindowAnswers() const override { return true; }
  // Windows takes the height of a drop-down combo box to include its open list: a box laid out 24
  // high asks for 224.
  int WindowHeight(int height) const override { return height + kListHeight; }

  void Command(ControlState& s, UINT code, WPARAM, LPARAM) override {
    // Windows sends CBN_SELCHANGE for the user's choice, not for CB_SETCURSEL, so SetCurrentItem
    // raises no ItemChosen.
    if (code == CBN_SELCHANGE) s.Raise(EventKind::ItemChosen);
  }

  int current_ = -1;  // the current item, until the window is made

 private:
  bool editable_ = false;
};

}  // namespace
}  // namespace detail

ComboBox::ComboBox(detail::ControlKey key) : Control(key) { s_->behaviour = std::make_unique<detail::ComboBoxKind>(); }

int ComboBox::AddItem(std::string_view text) {
  if (!detail::InForm(*s_)) return -1;
  if (s_->pending) {
    s_->pending->items.emplace_back(text);
    return static_cast<int>(s_->pending->items.size()) - 1;
  }
  if (!s_->hwnd) return -1;
  LRESULT index = SendMessageW(s_->hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
  // CB_ERR (-1) and CB_ERRSPACE (-2) both come back as -1.
  return index < 0 ? -1 : static_cast<int>(index);
}

void ComboBox::ClearItems() {
  if (!detail::InForm(*s_)) return;
  if (s_->pending) {
    s_->pending->items.clear();
    // The kept index would otherwise point into a list that is now empty, or at an unrelated item
    // added later.
    detail::KindIn<detail::ComboBoxKind>(*s_)->current_ = -1;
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
  // The range check also guards the unchecked indexing of the pending list below.
  if (!detail::InForm(*s_) || index < 0 || index >= ItemCount()) return {};
  if (s_->pending) return s_->pending->items[static_cast<std::size_t>(index)];
  if (!s_->hwnd) return {};
  LRESULT n = SendMessageW(s_->hwnd, CB_GETLBTEXTLEN, index, 0);
  if (n < 0) return {};
  // The length leaves out the terminating zero that CB_GETLBTEXT writes, hence one more: "Red"
  // gives n = 3 and a buffer of 4. The announced length may exceed the real one, so the text is
  // cut to what was copied.
  std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
  LRESULT got = SendMessageW(s_->hwnd, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
  return Narrow(text);
}

int ComboBox::CurrentItem() const {
  if (!detail::InForm(*s_)) return -1;
  if (s_->pending) return detail::KindIn<detail::ComboBoxKind>(*s_)->current_;
  if (!s_->hwnd) return -1;
  LRESULT index = SendMessageW(s_->hwnd, CB_GETCURSEL, 0, 0);
  return index < 0 ? -1 : static_cast<int>(index);
}

void ComboBox::SetCurrentItem(int index) {
  if (!detail::InForm(*s_)) return;
  if (s_->pending) {
    // An index outside the list means no current item: with three items, 3 becomes -1. The check
    // is made against the items present now, so they must be added before one is chosen.
    detail::KindIn<detail::ComboBoxKind>(*s_)->current_ = index >= 0 && index < ItemCount() ? index : -1;
  } else if (s_->hwnd) {
    SendMessageW(s_->hwnd, CB_SETCURSEL, index >= 0 && index < ItemCount() ? index : -1, 0);
  }
}

void ComboBox::SetTextLimit(int characters) {
  if (detail::InForm(*s_)) detail::SetTextLimit(*s_, CB_LIMITTEXT, characters);
}

}  // namespace gui
