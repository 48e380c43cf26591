// The picture box: a container that shows a picture (JPEG, PNG, GIF, BMP)
// unscaled at its top left over its back colour, and plays the frames of
// an animated one on its own window timer. Its surface holds the composed
// picture: painting and the children's background come from there.
#include "platform/gui/kinds/picture_box.hpp"

#include <windows.h>

#include <algorithm>
#include <memory>

#include "platform/gui/internal.hpp"

namespace gui {

namespace detail {

namespace {

// Compose is the one place that draws: a change of picture, frame, size or back colour ends there,
// and it blends the current frame into the surface's backing. Animation is a chain of timer ticks.
// Play arms the window timer with the current frame's delay, and Advance moves on one frame,
// composes it and arms the timer again for the next delay. Picture and frame outlive the window,
// while animating does not.
class PictureBoxKind final : public SurfaceKind {
 public:
  bool Prepare(ControlState& s, const ControlSpec&, WindowRecipe& recipe, std::string*) override {
    PrepareSurface(s, Surface::Role::PictureBox, kPictureClass, recipe);
    return true;
  }

  bool Made(ControlState& s, const ControlSpec&, std::string*) override {
    Compose(s);
    return true;
  }

  // A copy shows the same picture, at the same frame, playing if it plays.
  void TakeFrom(ControlState& s, const KindBehaviour& original) override {
    // The cast holds only if the original is a picture box too. The back colour is taken before
    // Compose, which blends with it, and the frame before Play, which reads that frame's delay.
    // The picture is const and shared, so copying the pointer is enough.
    const auto& o = static_cast<const PictureBoxKind&>(original);
    if (surface_ && o.surface_) surface_->back = o.surface_->back;
    picture = o.picture;
    frame = o.frame;
    Compose(s);
    if (o.animating) Play(s);
  }

  bool Message(ControlState& s, UINT msg, WPARAM wparam, LPARAM, LRESULT& result) override {
    switch (msg) {
      case WM_SIZE:
        Compose(s);
        // False lets the message go on to its further handling; this kind only needs the new size
        // for its surface.
        return false;
      case WM_TIMER:
        if (wparam != kAnimationTimer) return false;
        Advance(s);
        result = 0;
        return true;
      case WM_NCDESTROY:
        // The last moment at which the window handle can still name the timer.
        KillTimer(s.hwnd, kAnimationTimer);
        return false;
      default:
        return false;
    }
  }

  void WindowGone(ControlState& s) override {
    SurfaceKind::WindowGone(s);
    animating = false;
  }

  // The back colour is blended into the stored pixels, so a new one shows only after composing
  // again.
  void BackChanged(ControlState& s) override { Compose(s); }

  int FrameCount() const { return picture ? static_cast<int>(picture->frames.size()) : 0; }

  void Play(ControlState& s) {
    // The timer belongs to the window, and a single frame has nothing to advance to. Playing twice
    // is harmless: SetTimer with the same window and id replaces the running timer.
    if (!s.Window() || FrameCount() < 2) return;
    animating = true;
    SetTimer(s.hwnd, kAnimationTimer, static_cast<UINT>(picture->frames[frame].delay_ms), nullptr);
  }

  void Stop(ControlState& s) {
    // The frame stays where it is, so a later Play goes on from there.
    animating = false;
    if (s.hwnd) KillTimer(s.hwnd, kAnimationTimer);
  }

  // The picture's current frame over the back colour, into the surface.
  void Compose(ControlState& s) {
    if (!surface_ || !s.hwnd) return;
    RECT client{};
    GetClientRect(s.hwnd, &client);
    Backing& b = surface_->backing;
    if (!b.Ensure(client.right, client.bottom, surface_->back, false)) return;
    if (picture && frame < static_cast<int>(picture->frames.size())) {
      const std::vector<std::uint32_t>& pixels = picture->frames[frame].pixels;
      // A picture larger than the box is cropped at the right and bottom. The row starts below use
      // two different widths: the picture's for the source and the backing's for the target.
      int w = std::min(picture->width, b.width());
      int h = std::min(picture->height, b.height());
      std::uint32_t back = surface_->back;
      // A COLORREF has red in its lowest byte, while the pixels here have blue there, so the
      // channels are taken apart first.
      std::uint32_t br = GetRValue(back), bg = GetGValue(back), bb = GetBValue(back);
      for (int y = 0; y < h; ++y) {
        const std::uint32_t* from = pixels.data() + static_cast<std::size_t>(y) * picture->width;
        std::uint32_t* to = b.bits() + static_cast<std::size_t>(y) * b.width();
        for (int x = 0; x < w; ++x) {
          std::uint32_t p = from[x];
          std::uint32_t a = p >> 24;
          // The pixel's channels are already multiplied by its alpha, so only the back colour is
          // weighted; adding 127 rounds to nearest. For a red of 128 at alpha 128 over a back red
          // of 200: keep = 127, (200 * 127 + 127) / 255 = 100, and the result is 228. The cap at
          // 255 below keeps a channel larger than its alpha from spilling into its neighbour.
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
    // Also reached without a picture, so that clearing one shows.
    surface_->Changed(nullptr);
  }

  std::shared_ptr<const Picture> picture;
  int frame = 0;
  bool animating = false;

 private:
  void Advance(ControlState& s) {
    // KillTimer does not remove a WM_TIMER already in the queue, so a tick can still arrive after
    // Stop or after the picture was changed.
    if (FrameCount() < 2 || !animating) {
      KillTimer(s.hwnd, kAnimationTimer);
      return;
    }
    // After the last frame comes the first again: with three frames, 2 leads to 0.
    frame = (frame + 1) % FrameCount();
    Compose(s);
    // Frames may have different delays, so the timer's period is set anew at each step.
    SetTimer(s.hwnd, kAnimationTimer, static_cast<UINT>(picture->frames[frame].delay_ms), nullptr);
  }
};

}  // namespace

}  // namespace detail

using detail::KindIn;
using detail::PictureBoxKind;

PictureBox::PictureBox(detail::ControlKey key) : SurfaceControl(key) {
  s_->behaviour = std::make_unique<PictureBoxKind>();
}

bool PictureBox::SetPicture(std::string_view bytes) {
  auto* kind = KindIn<PictureBoxKind>(*s_);
  if (!kind || !s_->Window()) return false;
  // The old animation ends and the frame returns to 0 before the new picture comes, since the old
  // frame number may lie beyond the new picture's frames. Bytes that are no picture leave the
  // pointer null; Compose still runs, so the old picture does not stay on show.
  kind->Stop(*s_);
  kind->frame = 0;
  kind->picture.reset();
  bool ok = true;
  if (!bytes.empty()) {
    kind->picture = SharedPicture(bytes);
    ok = kind->picture != nullptr;
  }
  kind->Compose(*s_);
  if (kind->FrameCount() > 1) kind->Play(*s_);
  return ok;
}

int PictureBox::FrameCount() const {
  const auto* kind = KindIn<PictureBoxKind>(*s_);
  return kind ? kind->FrameCount() : 0;
}

// 0 stands for the first frame as well as for no picture; FrameCount tells them apart.
int PictureBox::CurrentFrame() const {
  const auto* kind = KindIn<PictureBoxKind>(*s_);
  return kind ? kind->frame : 0;
}

void PictureBox::PlayAnimation() {
  if (auto* kind = KindIn<PictureBoxKind>(*s_)) kind->Play(*s_);
}

void PictureBox::StopAnimation() {
  if (auto* kind = KindIn<PictureBoxKind>(*s_)) kind->Stop(*s_);
}

bool PictureBox::Animating() const {
  const auto* kind = KindIn<PictureBoxKind>(*s_);
  return kind && kind->animating;
}

}  // namespace gui
