#pragma once
// The balloon help of the main window's console: for each control its tip
// text, wrapped for the balloon. The common tips come first, then those of
// the configured game, then the
// transform and accelerator tips.

#include <string>
#include <vector>

#include "app/config/product_config.hpp"

namespace shell {

struct BalloonTip {
  std::string control;  // the control's name on the main window
  std::string text;     // wrapped at the given width
  friend bool operator==(const BalloonTip&, const BalloonTip&) = default;
};

// The width the main window wraps its tips at, in bytes.
inline constexpr int kBalloonTipWidth = 60;

// Every tip in the order they are attached.
std::vector<BalloonTip> BalloonTipTexts(config::Game game, int width = kBalloonTipWidth);

}  // namespace shell
