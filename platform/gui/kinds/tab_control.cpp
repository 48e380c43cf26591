// The tab control: one page window per entry of its items, each a surface
// that holds controls (places inside a page are below the tabs). With
// option::NoTabs it shows no tabs and the program chooses the page.
#include "platform/gui/kinds/tab_control.hpp"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "platform/gui/internal.hpp"
#include "platform/win32/wide.hpp"

namespace gui {

namespace detail {

namespace {

class TabControl final : public KindBehaviour {
 public:
  void Prepare(ControlState&, const ControlSpec&, WindowRecipe& recipe) const override {
    recipe.window_class = WC_TABCONTROLW;
    recipe.style |= WS_CLIPCHILDREN | WS_TABSTOP;
  }

  bool Made(ControlState& s, const ControlSpec& decl, std::string* error) const override {
    const int count = std::max<int>(1, static_cast<int>(decl.items.size()));
    if (!(decl.options & option::NoTabs)) {
      for (int i = 0; i < static_cast<int>(decl.items.size()); ++i) {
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
      if (!CreateWindowExW(WS_EX_CONTROLPARENT, kPageClass, L"", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0,
                           0, 0, s.hwnd, nullptr, GetModuleHandleW(nullptr), page.get())) {
        if (error) *error = "\"" + decl.name + "\": a page cannot be made";
        return false;
      }
      s.pages.push_back(std::move(page));
    }
    s.LayoutPages();
    s.ShowPage(0);
    return true;
  }

  void Describe(const ControlState& s, ControlSpec& decl) const override {
    if (!s.hwnd) return;
    decl.items.assign(s.pages.size(), std::string());
    if (s.options & option::NoTabs) return;
    for (int i = 0; i < static_cast<int>(s.pages.size()); ++i) {
      wchar_t caption[256] = L"";
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = caption;
      item.cchTextMax = 256;
      SendMessageW(s.hwnd, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
      decl.items[i] = win32::Narrow(caption);
    }
  }

  bool Notify(ControlState& s, NMHDR& header, LRESULT& result) const override {
    if (header.code != TCN_SELCHANGE) return false;
    s.ShowPage(static_cast<int>(SendMessageW(s.hwnd, TCM_GETCURSEL, 0, 0)));
    result = 0;
    return true;
  }

  bool Message(ControlState& s, UINT msg, WPARAM, LPARAM, LRESULT&) const override {
    if (msg == WM_SIZE) s.LayoutPages();
    return false;
  }
};

}  // namespace

const KindBehaviour& TabControlBehaviour() {
  static const TabControl behaviour;
  return behaviour;
}

void ControlState::LayoutPages() {
  if (!hwnd || pages.empty()) return;
  RECT area{};
  GetClientRect(hwnd, &area);
  if (!(options & option::NoTabs)) SendMessageW(hwnd, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  for (auto& page : pages) {
    MoveWindow(page->hwnd, area.left, area.top, std::max<int>(0, area.right - area.left),
               std::max<int>(0, area.bottom - area.top), TRUE);
  }
}

void ControlState::ShowPage(int index) {
  if (index < 0 || index >= static_cast<int>(pages.size())) return;
  current_page = index;
  if (hwnd && !(options & option::NoTabs)) SendMessageW(hwnd, TCM_SETCURSEL, index, 0);
  for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
    ShowWindow(pages[i]->hwnd, i == index ? SW_SHOWNA : SW_HIDE);
  }
}

}  // namespace detail

int TabControl::PageCount() const {
  if (!detail::InForm(*s_)) return 0;
  s_->Window();  // the pages come with the window
  return static_cast<int>(s_->pages.size());
}

int TabControl::CurrentPage() const { return detail::InForm(*s_) ? s_->current_page : 0; }

void TabControl::SetCurrentPage(int page) {
  if (!detail::InForm(*s_)) return;
  s_->Window();
  s_->ShowPage(page);
}

}  // namespace gui
