// The navigation bar in its plain look: a row of real child windows of a
// class of its own (picture above caption).
#include "controls/controls.hpp"

#include <algorithm>
#include <vector>

#include "controls/base/custom_window.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/property_names.hpp"
#include "platform/win32/subclass.hpp"
#include "platform/win32/wide.hpp"
#include "skin/picture_bitmap.hpp"

namespace controls {

namespace {

constexpr const wchar_t* kNavButtonClass = L"SkinNavBarButton";
constexpr int kCaptionFontSize = 12;  // pixels

struct NavButton {
  std::string caption;
  std::string picture_bytes;
  skin::PictureBitmap picture;
  NavButtonOptions options;
  HWND hwnd = nullptr;
  int state = 0;
  // The button's two extents; a collapsed button has them at 0 and keeps
  // the real ones aside.
  int width = 0;
  int height = 0;
  int saved_width = 0;
  int saved_height = 0;
};

class NavButtonWindow;
using NavButtonClass = controls::WindowClass<NavButtonWindow>;

}  // namespace

// The bar is bound to its host window; the buttons are windows of their own
// class inside it.
struct NavBarControl::State : ControlBase {
  State() : ControlBase(kNavBarProperties) {}
  ~State() override { Detach(); }
  using ControlBase::AttachSubclassed;

  int button_width = 0;
  int button_height = 0;
  NavBarOptions options;
  skin::core::NineGridImage nine_grid;
  win32::Font font;
  std::vector<std::unique_ptr<NavButton>> buttons;
  std::function<void(int)> on_click;

  // The host goes (its buttons went before it) or the bar does: no button
  // outlives the binding.
  void OnDetach() override {
    for (auto& b : buttons) {
      if (b->hwnd && IsWindow(b->hwnd)) DestroyWindow(b->hwnd);
    }
    buttons.clear();
  }

  void Redraw() override {
    if (!Window()) return;
    SetRedrawFlag(true);
    RedrawWindow(Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  }

  int NumberOf(HWND hwnd) const {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      if (buttons[i]->hwnd == hwnd) return static_cast<int>(i) + 1;
    }
    return 0;
  }

  void Layout() {
    int x = 0;
    for (auto& b : buttons) {
      if (!b->hwnd) continue;
      if (b->width <= 0 || b->height <= 0) {
        ShowWindow(b->hwnd, SW_HIDE);
        continue;
      }
      MoveWindow(b->hwnd, x, 0, b->width, b->height, TRUE);
      ShowWindow(b->hwnd, SW_SHOWNA);
      x += b->width;
    }
  }
};

namespace {

// One button's window: the bar's state and the button are its creation
// parameter; the bar lets go of them (the window forgets them) before
// either is gone.
class NavButtonWindow : public controls::CustomWindow {
 public:
  struct Binding {
    NavBarControl::State* bar;
    NavButton* button;
  };

  NavButtonWindow(HWND window, const CREATESTRUCTW& create)
      : CustomWindow(window), binding_(*static_cast<const Binding*>(create.lpCreateParams)) {}

 private:
  void Paint(HDC dc, const RECT&) override {
    const RECT rect = ClientArea();
    FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
    if (!binding_.button) return;
    const NavButton& button = *binding_.button;
    const bool sunken = Pressed() && Hovering();
    if (sunken) {
      RECT edge = rect;
      DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
    } else if (Hovering()) {
      RECT edge = rect;
      DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
    }
    const win32::Selected font(dc, binding_.bar->font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int caption_height = button.caption.empty() ? 0 : metrics.tmHeight + 4;
    RECT picture_area{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2 - caption_height};
    const int shift = sunken ? 1 : 0;
    OffsetRect(&picture_area, shift, shift);
    button.picture.DrawFitted(dc, picture_area);
    if (!button.caption.empty()) {
      RECT caption{rect.left + shift, rect.bottom - caption_height - 2 + shift, rect.right + shift,
                   rect.bottom - 2 + shift};
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      std::wstring text = win32::Wide(button.caption);
      DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &caption,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
  }

  LRESULT Handle(UINT msg, WPARAM wparam, LPARAM lparam) override {
    switch (msg) {
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        BeginPress();
        return 0;
      case WM_LBUTTONUP: {
        // A click is a press and a release over the same button; the
        // handler runs after the press has ended and the mouse is free.
        const bool completed = EndPress();
        const POINT point{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
        const RECT rect = ClientArea();
        if (!completed || !PtInRect(&rect, point) || !binding_.bar) return 0;
        const int number = binding_.bar->NumberOf(window_);
        std::function<void(int)> handler = binding_.bar->on_click;
        if (number > 0 && handler) handler(number);
        return 0;
      }
      case WM_SETCURSOR:
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      case WM_DESTROY:
        if (binding_.button) binding_.button->hwnd = nullptr;
        binding_ = {};
        break;
      default:
        break;
    }
    return Default(msg, wparam, lparam);
  }

  Binding binding_;
};

bool RegisterNavButtonClass() {
  return NavButtonClass::Register(
      {.name = kNavButtonClass, .style = CS_DBLCLKS, .cursor = LoadCursorW(nullptr, IDC_HAND)});
}

HFONT MakeCaptionFont() {
  // Like the skin's, the size is the characters' height in pixels: four
  // characters of 12 fit a 60-pixel button.
  const int pixels = -kCaptionFontSize;
  std::wstring face = win32::Wide("宋体");
  LOGFONTW lf{};
  lf.lfHeight = pixels;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = GB2312_CHARSET;
  std::copy_n(face.c_str(), std::min<std::size_t>(face.size(), LF_FACESIZE - 1), lf.lfFaceName);
  return CreateFontIndirectW(&lf);
}

}  // namespace

// ---- NavBarControl ----------------------------------------------------------------

NavBarControl::NavBarControl() : s_(std::make_unique<State>()) {}
NavBarControl::~NavBarControl() = default;

bool NavBarControl::Create(HWND host, int button_width, int button_height, const NavBarOptions& options,
                           const skin::core::NineGridImage& image) {
  if (s_->Bound() || !host || !IsWindow(host) || !RegisterNavButtonClass()) return false;
  State* state = s_.get();
  if (!state->AttachSubclassed(host)) return false;
  state->button_width = std::max(0, button_width);
  state->button_height = std::max(0, button_height);
  state->options = options;
  if (image.IsLoaded()) state->nine_grid = image;
  state->font.reset(MakeCaptionFont());
  // The host's children are clipped out of its painting, so the buttons do
  // not flicker when the host repaints.
  SetWindowLongPtrW(host, GWL_STYLE, GetWindowLongPtrW(host, GWL_STYLE) | WS_CLIPCHILDREN);
  return true;
}

int NavBarControl::AddButton(std::string_view picture, std::string_view caption, const NavButtonOptions& options) {
  if (!s_->Bound()) return 0;
  auto button = std::make_unique<NavButton>();
  button->caption = std::string(caption);
  button->picture_bytes = std::string(picture);
  button->picture.Load(button->picture_bytes);
  button->options = options;
  button->width = s_->button_width;
  button->height = s_->button_height;
  std::wstring text = win32::Wide(caption);
  NavButtonWindow::Binding binding{s_.get(), button.get()};
  button->hwnd =
      NavButtonClass::Create(0, text.c_str(), WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, s_->Window(), 0, &binding);
  if (!button->hwnd) return 0;
  s_->buttons.push_back(std::move(button));
  s_->Layout();
  return static_cast<int>(s_->buttons.size());
}

void NavBarControl::SetClickHandler(std::function<void(int)> handler) {
  s_->on_click = std::move(handler);
}

std::string NavBarControl::GetButtonCaption(int number) const {
  if (number < 1 || number > static_cast<int>(s_->buttons.size())) return {};
  return s_->buttons[number - 1]->caption;
}

int NavBarControl::SetButtonState(int index, int state) {
  if (index < 1 || index > static_cast<int>(s_->buttons.size())) return 0;
  NavButton& b = *s_->buttons[index - 1];
  b.state = state;
  if (state == 1) {
    // Collapsing twice must not lose the real extents.
    if (b.width > 0 || b.height > 0) {
      b.saved_width = b.width;
      b.saved_height = b.height;
    }
    b.width = 0;
    b.height = 0;
  } else if (state == 0) {
    if (b.saved_width >= 1) b.width = b.saved_width;
    if (b.saved_height >= 1) b.height = b.saved_height;
  }
  s_->Layout();
  Redraw();
  return 1;
}

void NavBarControl::Redraw() { s_->Redraw(); }

HWND NavBarControl::Host() const { return s_->Window(); }

int NavBarControl::ButtonCount() const { return static_cast<int>(s_->buttons.size()); }

bool NavBarControl::IsButtonCollapsed(int number) const {
  if (number < 1 || number > static_cast<int>(s_->buttons.size())) return false;
  const NavButton& b = *s_->buttons[number - 1];
  return b.width <= 0 || b.height <= 0;
}

RECT NavBarControl::ButtonRect(int number) const {
  RECT rect{0, 0, 0, 0};
  if (number < 1 || number > static_cast<int>(s_->buttons.size())) return rect;
  const NavButton& b = *s_->buttons[number - 1];
  if (!b.hwnd || b.width <= 0 || b.height <= 0) return rect;
  GetWindowRect(b.hwnd, &rect);
  MapWindowPoints(HWND_DESKTOP, s_->Window(), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

HWND NavBarControl::ButtonWindow(int number) const {
  if (number < 1 || number > static_cast<int>(s_->buttons.size())) return nullptr;
  return s_->buttons[number - 1]->hwnd;
}

}  // namespace controls
