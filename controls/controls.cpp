// The custom-drawn controls in their plain look: the skinned panel paints its
// picture as the window's background.
#include "controls/controls.hpp"

#include <algorithm>
#include <vector>

#include "controls/base/custom_window.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/property_names.hpp"
#include "platform/win32/subclass.hpp"
#include "platform/win32/wide.hpp"
#include "skin/background_painter.hpp"
#include "skin/picture_bitmap.hpp"

namespace controls {

namespace {

constexpr const wchar_t* kPanelMarkProperty = win32::property::kShapeBox;
}  // namespace

// ---- SkinPanel --------------------------------------------------------------------

struct SkinPanel::State : ControlBase {
  State() : ControlBase(kPanelProperties) {}
  // Detaches while State's members and overrides still exist; by the time ControlBase's destructor
  // runs, a virtual call would no longer reach them.
  ~State() override { Detach(); }
  using ControlBase::AttachSubclassed;

  int nine_grid_background = 1;
  int border_sides = 0;
  int option3 = 0;
  int option4 = 0;
  int picture_mode = 0;
  std::string picture_bytes;
  skin::PictureBitmap picture;
  skin::core::NineGridImage nine_grid;

  LRESULT WindowProc(const win32::WindowMessage& m) override {
    // Without a picture the panel alters nothing: each message goes straight on to the next
    // handler.
    if (picture.Empty()) return win32::CallNext(m);
    switch (m.msg) {
      case WM_ERASEBKGND:
        // Nonzero reports the erase as done. Paint lays down the background itself, and a separate
        // erase before it would flicker.
        return 1;
      case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint also validates the update region; without it Windows would keep sending
        // WM_PAINT.
        HDC dc = BeginPaint(m.hwnd, &ps);
        Paint(dc, m);
        EndPaint(m.hwnd, &ps);
        return 0;
      }
      case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(m.wparam), m);
        return 0;
      case WM_SIZE: {
        const LRESULT result = win32::CallNext(m);
        // A stretched picture depends on the whole size, so all of it is redrawn, not just the
        // strip a resize uncovers.
        InvalidateRect(m.hwnd, nullptr, FALSE);
        return result;
      }
      default:
        return win32::CallNext(m);
    }
  }

  // The window is its own again: unmarked, in its own look.
  void OnDetach() override {
    RemovePropW(Window(), kPanelMarkProperty);
    // TRUE asks for an erase, so that no pixels of the picture stay behind.
    InvalidateRect(Window(), nullptr, TRUE);
  }

  void Paint(HDC dc, const win32::WindowMessage& m) {
    RECT client{};
    GetClientRect(m.hwnd, &client);
    if (picture_mode == 3) {
      // What the picture leaves see-through shows what lies behind the panel.
      PaintBackdrop(dc, client, m);
      // A client area starts at 0,0, so right and bottom are its width and height: a 200 by 100
      // panel gets the picture at 200 by 100.
      picture.Draw(dc, 0, 0, client.right, client.bottom);
      return;
    }
    // Other modes: the picture at its own size over the window's own look.
    PaintOwnLook(dc, m);
    picture.Draw(dc, 0, 0, picture.Width(), picture.Height());
  }

  // Has the next handler draw into dc through a WM_PRINTCLIENT made up here. It must go by
  // CallNext: sent to the window, the message would come back to WindowProc and Paint without end.
  static void PaintOwnLook(HDC dc, const win32::WindowMessage& m) {
    win32::WindowMessage print{m.hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND};
    win32::CallNext(print);
  }

  // In a skinned window the skin's picture behind the panel, else the
  // window's own look.
  void PaintBackdrop(HDC dc, const RECT& client, const win32::WindowMessage& m) {
    if (HDC behind = skin::core::PaintParentBackground(m.hwnd, client)) {
      BitBlt(dc, 0, 0, client.right, client.bottom, behind, 0, 0, SRCCOPY);
      skin::core::ReleaseMemoryDc(behind);
      return;
    }
    PaintOwnLook(dc, m);
  }
};

SkinPanel::SkinPanel() : s_(std::make_unique<State>()) {}
// Defined here because unique_ptr needs the complete State to delete it, and the header only
// declares it.
SkinPanel::~SkinPanel() = default;

bool SkinPanel::Create(HWND window, const SkinPanelOptions& options, const skin::core::NineGridImage& image) {
  if (s_->Bound() || !window || !IsWindow(window)) return false;
  State& state = *s_;
  // Only an option left out takes its default: an explicit 0 here stays 0 and does not become 1.
  state.nine_grid_background = options.nine_grid_background.value_or(1);
  state.border_sides = options.border_sides.value_or(0);
  state.option3 = options.option3.value_or(0);
  state.option4 = options.option4.value_or(0);
  state.picture_mode = options.picture_mode.value_or(0);
  state.picture_bytes = options.picture;
  state.picture.Load(state.picture_bytes);
  if (image.IsLoaded()) state.nine_grid = image;
  // The value only has to be non-null, since GetPropW answers null for a missing property. The
  // mark and the state above are in place before the attach, after which messages can reach
  // WindowProc.
  SetPropW(window, kPanelMarkProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(1)));
  if (!state.AttachSubclassed(window)) {
    RemovePropW(window, kPanelMarkProperty);
    return false;
  }
  InvalidateRect(window, nullptr, TRUE);
  return true;
}

HWND SkinPanel::Window() const { return s_->Window(); }

}  // namespace controls
