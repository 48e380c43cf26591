#pragma once
// The skin's module-wide options and the options a window is skinned with.
// Module options are set once at start-up and changed only by
// SetSkinControlOptions (and the frame width by every skinned window);
// they stay in force for every later window. Portable: no window code.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "skin/core/colour.hpp"

namespace skin::core {

// How a window's background picture is placed. Stretched and the others
// are drawn by the frame; the two banded modes also blend the picture's
// edge into its mean colour when the window is skinned.
enum class BackgroundMode : int {
  kBandRight = 0,  // gradient bands on the right and bottom edges
  kBandLeft = 1,   // gradient bands on the left and bottom edges
  kPlain = 2,
  kStretched = 3,
};
// Modes 4 to 10 are placements of the frame as well; they travel as numbers.
constexpr BackgroundMode BackgroundModeFromNumber(int mode) { return static_cast<BackgroundMode>(mode); }
constexpr bool ComposesBands(BackgroundMode mode) {
  return mode == BackgroundMode::kBandRight || mode == BackgroundMode::kBandLeft;
}

// The effect played when a skinned window closes.
enum class CloseEffect : int {
  kNone = 0,
  kShrinkToCentre = 1,
  kShrinkAndRestore = 2,
  kFade = 3,
  kSqueezeVertical = 4,
  kRollUp = 5,
  kRollDown = 6,
  kRollLeft = 7,
  kRollRight = 8,
  kSqueezeHorizontal = 9,
};
constexpr bool ValidCloseEffect(int effect) { return effect >= 0 && effect <= 9; }

struct ModuleOptions {
  bool auto_attach_controls = true;   // false: the control families are left plain
  int control_alpha = 160;            // the default control border and overlay scroll bars
  bool transparent_controls = false;  // controls erase with the skinned background behind them
  ColorRef accent_color = 0xDDCA22;
  int trackbar_style = 1;
  bool list_hover_highlight = false;
  bool first_size_pending = true;  // until any skinned window sees its first WM_SIZE
  bool working_set_trim_disabled = true;
  int frame_width = 0;  // 3 once a window is skinned
  BackgroundMode default_background_mode = BackgroundMode::kBandRight;
};

// The module's options (UI thread only).
ModuleOptions& SkinModuleOptions();
// Back to the start-up values.
void ResetSkinModuleOptions();

// Controls attached from now on: `alpha` given makes them transparent with
// that control alpha; not given restores the opaque default 160.
void SetSkinControlOptions(bool auto_attach, std::optional<int> alpha, std::optional<int> trackbar_style);

// One field of a skinned window's status bar.
struct StatusBarItem {
  int width = 0;  // kShareWidth (-1): an equal share of what the others leave
  std::string text{};
  std::string icon{};  // picture bytes
  int option = 0;      // kept for the status-bar painter
};

class NineGridImage;

// The options a window is skinned with. Those without a default are plain
// fields; the others take their default when not given.
struct WindowSkinOptions {
  int caption_height = 0;                                    // at least 25
  std::optional<bool> framed{};                              // default true; given true also makes caption tool tips
  std::optional<bool> resizable{};                           // default true
  std::optional<bool> help_button{};                         // default false
  std::optional<bool> main_menu_button{};                    // default false
  std::optional<bool> show_caption{};                        // default true: icon and text are drawn
  std::optional<bool> tint_below_caption{};                  // default false; true: the tint only below the caption,
                                                             // the caption band a gradient
  int status_bar_height = 0;                                 // a status bar only when > 0
  std::optional<std::vector<StatusBarItem>> status_items{};  // default one item of width -1
  std::string background{};                                  // picture bytes; empty: none
  std::optional<BackgroundMode> background_mode{};           // default the module's
  std::optional<ColorRef> tint_color{};                      // laid over the background; default none
  std::optional<int> tint_alpha{};                           // default 255
  bool no_close_button = false;
  std::optional<bool> hide_caption_icon{};        // default false
  const NineGridImage* button_picture = nullptr;  // the window's animated buttons without a picture; used when loaded
  std::optional<bool> drag_from_client{};         // default true
};

}  // namespace skin::core
