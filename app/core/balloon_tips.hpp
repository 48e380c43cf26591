#pragma once
// The balloon help of the main window's console: for each control its tip
// text, wrapped for the balloon. The common tips come first, then those of
// the configured game ("p3" or "3d"; any other code gets neither), then the
// transform and accelerator tips.

#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct BalloonTip {
  std::string control;  // the control's name on the main window
  std::string text;     // wrapped at the given width
  friend bool operator==(const BalloonTip&, const BalloonTip&) = default;
};

// The width the main window wraps its tips at, in bytes.
inline constexpr int kBalloonTipWidth = 60;

// Every tip in the order they are attached. `game_code` is the configured
// code before first activation turns an unknown one into "p3".
std::vector<BalloonTip> BalloonTipTexts(std::string_view game_code, int width = kBalloonTipWidth);

}  // namespace shell
