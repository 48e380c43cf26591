#pragma once
// Custom-drawn controls bound to existing windows: the skinned panel. The
// objects exist before their windows; Create binds one to its window. This
// build gives the plain look.
//
// Everything here belongs to the UI thread. Text is GBK.

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "skin/core/nine_grid_image.hpp"

namespace controls {

// The parameters of SkinPanel::Create, in their order (the nine-grid image,
// the seventh, is passed on its own).
struct SkinPanelOptions {
  std::optional<int> nine_grid_background{};  // 1: default 1
  std::optional<int> border_sides{};          // 2: default 0
  std::optional<int> option3{};               // 3: default 0
  std::optional<int> option4{};               // 4: default 0
  std::string picture{};                      // 5: picture bytes, may be empty
  std::optional<int> picture_mode{};          // 6: default 0 (3: stretched)
};

// Turns a picture box or tab control into a skinned panel: the picture, when
// given, is the window's background; the window carries the property
// "Wxk_Zpf".
class SkinPanel {
 public:
  SkinPanel();
  ~SkinPanel();
  SkinPanel(const SkinPanel&) = delete;
  SkinPanel& operator=(const SkinPanel&) = delete;

  // False when the window is no window or the panel is already bound.
  bool Create(HWND window, const SkinPanelOptions& options, const skin::core::NineGridImage& image = {});
  HWND Window() const;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace controls
