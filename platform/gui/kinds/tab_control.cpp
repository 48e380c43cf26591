// The tab control: one page window per entry of its items, each a surface
// that holds controls (places inside a page are below the tabs). With
// option::NoTabs it shows no tabs and the program chooses the page.
#include "platform/gui/kinds/tab_control.hpp"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/gui/internal.hpp"
#include "platform/win32/wide.hpp"

namespace gui {

namespace detail {

namespace {

// Makes a child window for each page inside a tab control and shows one at a time. Made inserts
// the tabs, creates the pages, places them and shows the first. Later a tab chosen by the user and
// SetCurrentPage both end in Show, and WM_SIZE ends in LayOut. pages_ owns the Surface objects
// behind the page windows, in tab order, and current_ is the index of the shown one. It is filled
// in Made and emptied in WindowGone, so the page functions depend on the window being there.
class TabControlKind final : public KindBehaviour {
 public:
  bool Declare(ControlState&, const ControlSpec& decl, std::string*) override {
    no_tabs_ = (decl.options & option::NoTabs) != 0;
    return true;
  }

  bool Prepare(ControlState&, const ControlSpec&, WindowRecipe& recipe, std::string*) override {
    recipe.window_class = WC_TABCONTROLW;
    recipe.style |= WS_CLIPCHILDREN | WS_TABSTOP;
    return true;
  }

  bool Made(ControlState& s, const ControlSpec& decl, std::string* error) override {
    // Without items there is still one page, though no tab: three items give three pages, none
    // gives one.
    const int count = std::max<int>(1, static_cast<int>(decl.items.size()));
    if (!no_tabs_) {
      for (int i = 0; i < static_cast<int>(decl.items.size()); ++i) {
        // A named string, because pszText is not const and must stay valid until the message
        // returns.
        std::wstring caption = win32::Wide(decl.items[i]);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        SendMessageW(s.hwnd, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
      }
    }
    for (int i = 0; i < count; ++i) {
      auto page = std::make_unique<Surface>();
      page->role = Surface::Role::Page;
      page->control = s.self;
      page->back = GetSysColor(COLOR_BTNFACE);
      // The Surface is filled in beforehand, as the window gets its first messages within this
      // call. WS_EX_CONTROLPARENT lets the Tab key reach the controls inside. The page stays empty
      // in size and hidden until LayOut and Show.
      if (!CreateWindowExW(WS_EX_CONTROLPARENT, kPageClass, L"", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0,
                           0, 0, s.hwnd, nullptr, GetModuleHandleW(nullptr), page.get())) {
        if (error) *error = "\"" + decl.name + "\": a page cannot be made";
        return false;
      }
      pages_.push_back(std::move(page));
    }
    // Placed before it is shown, so the first page appears at its final size.
    LayOut(s);
    Show(s, 0);
    return true;
  }

  void Describe(const ControlState& s, ControlSpec& decl) const override {
    if (no_tabs_) decl.options |= option::NoTabs;
    if (!s.hwnd) return;
    // The number of entries carries the number of pages, so it is kept even without tabs, where
    // the captions stay empty.
    decl.items.assign(pages_.size(), std::string());
    if (no_tabs_) return;
    for (int i = 0; i < static_cast<int>(pages_.size()); ++i) {
      wchar_t caption[256] = L"";
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = caption;
      // The size counts the closing null, so at most 255 characters of a caption are read.
      item.cchTextMax = 256;
      SendMessageW(s.hwnd, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
      decl.items[i] = win32::Narrow(caption);
    }
  }

  bool HoldsControls() const override { return true; }
  bool Paged() const override { return true; }

  int PageCount(const ControlState& s) const override {
    // Follows the rule in Made, so the count is the same before and after the window is made.
    return s.pending ? std::max<int>(1, static_cast<int>(s.pending->items.size())) : static_cast<int>(pages_.size());
  }

  HWND PageWindow(const ControlState&, int page) const override {
    return page >= 0 && page < static_cast<int>(pages_.size()) ? pages_[page]->hwnd : nullptr;
  }

  int ShownPage() const override { return current_; }

  int PageOfWindow(const ControlState&, HWND hwnd) const override {
    for (std::size_t p = 0; p < pages_.size(); ++p) {
      if (pages_[p]->hwnd == hwnd) return static_cast<int>(p);
    }
    // No page has this window.
    return -1;
  }

  bool Notify(ControlState& s, NMHDR& header, WPARAM, LPARAM, LRESULT& result) override {
    if (header.code != TCN_SELCHANGE) return false;
    // The notification comes after the selection has changed, so this is the new tab; Show drops
    // the -1 of no selection. The TCM_SETCURSEL sent there brings no further TCN_SELCHANGE, so
    // there is no loop.
    Show(s, static_cast<int>(SendMessageW(s.hwnd, TCM_GETCURSEL, 0, 0)));
    result = 0;
    return true;
  }

  bool Message(ControlState& s, UINT msg, WPARAM, LPARAM, LRESULT&) override {
    if (msg == WM_SIZE) LayOut(s);
    // The tab control still needs the message to arrange its tabs.
    return false;
  }

  // current_ keeps its value until Made shows page 0 again.
  void WindowGone(ControlState&) override { pages_.clear(); }

  int PagesMade() const { return static_cast<int>(pages_.size()); }

  void Show(ControlState& s, int index) {
    // An index out of range leaves the shown page as it is.
    if (index < 0 || index >= static_cast<int>(pages_.size())) return;
    current_ = index;
    if (s.hwnd && !no_tabs_) SendMessageW(s.hwnd, TCM_SETCURSEL, index, 0);
    for (int i = 0; i < static_cast<int>(pages_.size()); ++i) {
      // SW_SHOWNA shows the page without activating it.
      ShowWindow(pages_[i]->hwnd, i == index ? SW_SHOWNA : SW_HIDE);
    }
  }

 private:
  // The pages fill the area below the tabs (all of it without tabs).
  void LayOut(ControlState& s) {
    // A WM_SIZE can arrive before Made has created the pages.
    if (!s.hwnd || pages_.empty()) return;
    RECT area{};
    GetClientRect(s.hwnd, &area);
    // FALSE turns the window's rectangle into the area left for the page.
    if (!no_tabs_) SendMessageW(s.hwnd, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    for (auto& page : pages_) {
      // A control lower than its tabs would give a negative height: bottom 20 less top 24 is -4,
      // taken as 0.
      MoveWindow(page->hwnd, area.left, area.top, std::max<int>(0, area.right - area.left),
                 std::max<int>(0, area.bottom - area.top), TRUE);
    }
  }

  bool no_tabs_ = false;
  std::vector<std::unique_ptr<Surface>> pages_;
  int current_ = 0;
};

}  // namespace

}  // namespace detail

using detail::KindIn;
using detail::TabControlKind;

TabControl::TabControl(detail::ControlKey key) : Control(key) { s_->behaviour = std::make_unique<TabControlKind>(); }

int TabControl::PageCount() const {
  const auto* kind = KindIn<TabControlKind>(*s_);
  if (!kind) return 0;
  s_->Window();  // the pages come with the window
  return kind->PagesMade();
}

int TabControl::CurrentPage() const {
  const auto* kind = KindIn<TabControlKind>(*s_);
  // Does not make the window; until then the answer is 0.
  return kind ? kind->ShownPage() : 0;
}

void TabControl::SetCurrentPage(int page) {
  auto* kind = KindIn<TabControlKind>(*s_);
  if (!kind) return;
  // The window comes first, since Show ignores any index while there are no pages.
  s_->Window();
  kind->Show(*s_, page);
}

}  // namespace gui
