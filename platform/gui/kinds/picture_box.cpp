// The picture box: a container that shows a picture (JPEG, PNG, GIF, BMP)
// unscaled at its top left over its back colour, and plays the frames of
// an animated one on its own window timer. Its surface holds the composed
// picture: painting and the children's background come from there.
#include "platform/gui/kinds/picture_box.hpp"

#include <windows.h>

#include <algorithm>

#include "platform/gui/internal.hpp"

namespace gui {

namespace detail {

namespace {

void AdvanceAnimation(ControlState& s) {
  if (!s.picture || s.picture->frames.size() < 2 || !s.animating) {
    KillTimer(s.hwnd, kAnimationTimer);
    return;
  }
  s.frame = (s.frame + 1) % static_cast<int>(s.picture->frames.size());
  s.ComposePicture();
  SetTimer(s.hwnd, kAnimationTimer, static_cast<UINT>(s.picture->frames[s.frame].delay_ms), nullptr);
}

class PictureBox final : public KindBehaviour {
 public:
  void Prepare(ControlState& s, const ControlSpec&, WindowRecipe& recipe) const override {
    PrepareSurface(s, Surface::Role::PictureBox, kPictureClass, recipe);
  }

  bool Made(ControlState& s, const ControlSpec&, std::string*) const override {
    s.ComposePicture();
    return true;
  }

  // A copy shows the same picture, at the same frame, playing if it plays.
  void CopyInto(const ControlState& original, ControlState& copy) const override {
    copy.surface->back = original.surface->back;
    copy.picture = original.picture;
    copy.frame = original.frame;
    copy.ComposePicture();
    if (original.animating) static_cast<gui::PictureBox&>(*copy.self).PlayAnimation();
  }

  bool Message(ControlState& s, UINT msg, WPARAM wparam, LPARAM, LRESULT& result) const override {
    switch (msg) {
      case WM_SIZE:
        s.ComposePicture();
        return false;
      case WM_TIMER:
        if (wparam != kAnimationTimer) return false;
        AdvanceAnimation(s);
        result = 0;
        return true;
      case WM_NCDESTROY:
        KillTimer(s.hwnd, kAnimationTimer);
        return false;
      default:
        return false;
    }
  }
};

}  // namespace

const KindBehaviour& PictureBoxBehaviour() {
  static const PictureBox behaviour;
  return behaviour;
}

void ControlState::ComposePicture() {
  if (!surface || !hwnd) return;
  RECT client{};
  GetClientRect(hwnd, &client);
  Backing& b = surface->backing;
  if (!b.Ensure(client.right, client.bottom, surface->back, false)) return;
  if (picture && frame < static_cast<int>(picture->frames.size())) {
    const std::vector<std::uint32_t>& pixels = picture->frames[frame].pixels;
    int w = std::min(picture->width, b.width());
    int h = std::min(picture->height, b.height());
    std::uint32_t back = surface->back;
    std::uint32_t br = GetRValue(back), bg = GetGValue(back), bb = GetBValue(back);
    for (int y = 0; y < h; ++y) {
      const std::uint32_t* from = pixels.data() + static_cast<std::size_t>(y) * picture->width;
      std::uint32_t* to = b.bits() + static_cast<std::size_t>(y) * b.width();
      for (int x = 0; x < w; ++x) {
        std::uint32_t p = from[x];
        std::uint32_t a = p >> 24;
        std::uint32_t keep = 255 - a;  // premultiplied "over" the opaque back colour
        std::uint32_t r = ((p >> 16) & 0xFF) + (br * keep + 127) / 255;
        std::uint32_t g = ((p >> 8) & 0xFF) + (bg * keep + 127) / 255;
        std::uint32_t bl = (p & 0xFF) + (bb * keep + 127) / 255;
        to[x] = (std::min<std::uint32_t>(r, 255) << 16) | (std::min<std::uint32_t>(g, 255) << 8) |
                std::min<std::uint32_t>(bl, 255);
      }
    }
    GdiFlush();
  }
  surface->Changed(nullptr);
}

}  // namespace detail

bool PictureBox::SetPicture(std::string_view bytes) {
  if (!detail::InForm(*s_) || !s_->Window()) return false;
  StopAnimation();
  s_->frame = 0;
  s_->picture.reset();
  bool ok = true;
  if (!bytes.empty()) {
    s_->picture = SharedPicture(bytes);
    ok = s_->picture != nullptr;
  }
  s_->ComposePicture();
  if (FrameCount() > 1) PlayAnimation();
  return ok;
}

int PictureBox::FrameCount() const {
  if (!detail::InForm(*s_)) return 0;
  return s_->picture ? static_cast<int>(s_->picture->frames.size()) : 0;
}

int PictureBox::CurrentFrame() const { return detail::InForm(*s_) ? s_->frame : 0; }

void PictureBox::PlayAnimation() {
  if (!detail::InForm(*s_)) return;
  if (!s_->Window() || FrameCount() < 2) return;
  s_->animating = true;
  SetTimer(s_->hwnd, detail::kAnimationTimer, static_cast<UINT>(s_->picture->frames[s_->frame].delay_ms), nullptr);
}

void PictureBox::StopAnimation() {
  if (!detail::InForm(*s_)) return;
  s_->animating = false;
  if (s_->hwnd) KillTimer(s_->hwnd, detail::kAnimationTimer);
}

bool PictureBox::Animating() const { return detail::InForm(*s_) && s_->animating; }

}  // namespace gui
