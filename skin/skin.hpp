#pragma once
// The window skin: per-window records for skinned top-level windows, their
// background picture, status bar, size limits and close effect, and skinned
// buttons and controls inside them.
//
// This build gives the plain Win32 look: the caption band across the top
// of a skinned window is drawn in the system caption colours with Windows'
// own caption buttons, buttons are owner-drawn with their picture, and
// everything the program relies on behaves for real (records and their
// lookup through the window property "Hw_lbID", the status bar and its
// click routines, size limits, tool tips on buttons).
//
// Everything here belongs to the UI thread. Text is GBK.

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "skin/core/options.hpp"

namespace gui {
class Control;
}

namespace skin {

// The skin's picture object: up to four state pictures (normal, hover,
// pressed, disabled), each cut into nine parts when drawn. Constructed
// empty: it reports itself as not loaded until pictures are set.
class NineGridImage {
 public:
  NineGridImage() = default;
  NineGridImage(const NineGridImage&) = default;
  NineGridImage& operator=(const NineGridImage&) = default;
  virtual ~NineGridImage() = default;

  bool Loaded() const { return loaded_; }
  // The picture bytes of one state (0 to 3); setting any marks it loaded.
  void SetStatePicture(int state, std::string bytes);
  const std::string& StatePicture(int state) const;

 private:
  friend void ResetNineGridImage(NineGridImage&);
  std::string pictures_[4];
  bool loaded_ = false;
};

// Marks the image as not loaded (its pictures are then not drawn).
void ResetNineGridImage(NineGridImage& image);

// One field of a skinned window's status bar.
struct StatusBarItem {
  int width = 0;  // -1: the field takes the width the others leave
  std::string text{};
  std::string icon{};  // icon picture bytes
  int option = 0;
};

// The parameters of ApplyWindowSkin, in their order. Those always taken are
// plain fields; the others are applied with their default when not given.
struct WindowSkinOptions {
  int caption_height = 0;                                  // 1: below 25 becomes 25
  std::optional<bool> show_close;                          // 2: default true
  std::optional<bool> resizable;                           // 3: default true
  std::optional<bool> help_button;                         // 4: default false
  std::optional<bool> main_menu_button;                    // 5: default false
  std::optional<bool> show_caption;                        // 6: default true: icon and title drawn in the caption
  std::optional<bool> flat_caption_band;                   // 7: default false: the caption band is a gradient
  int status_bar_height = 0;                               // 8: a status bar only when > 0
  std::optional<std::vector<StatusBarItem>> status_items;  // 9: default none
  std::string background;                                  // 10: background picture bytes (JPEG, PNG, GIF, BMP)
  std::optional<core::BackgroundMode> background_mode;     // 11: default the module's (stretched)
  std::optional<COLORREF> caption_band_color;              // 12: default none
  std::optional<int> caption_band_alpha;                   // 13: default 255
  bool no_close_button = false;                            // 14: suppresses the close button
  std::optional<bool> hide_caption_icon;                   // 15: default false
  const NineGridImage* background_nine_grid = nullptr;     // 16: copied when loaded; the caller keeps it
  std::optional<bool> drag_from_client;                    // 17: default true: a press on the bare window moves it
};

// Skins one top-level window: builds its record (1-based index in the
// property "Hw_lbID"), paints the background picture over the client area,
// builds the status bar and subclasses the window. A window skinned before
// keeps its record, which is rebuilt from the new options.
void ApplyWindowSkin(HWND window, const WindowSkinOptions& options);

struct CaptionStyle {
  std::optional<std::string> font_name;  // record default "宋体"
  std::optional<int> font_size;          // record default 12 (character height in pixels)
  std::optional<COLORREF> text_colour;   // record default 0xFFFFFF
  std::optional<int> second_colour;      // the glow around the text; -1 none
  std::optional<int> font_style;         // GDI+ style bits: 1 bold, 2 italic, 4 underline, 8 strike-out
  std::optional<bool> glow_text;
};

// The values the record holds after the calls above (defaults applied).
struct CaptionStyleValues {
  std::string font_name = "宋体";
  int font_size = 12;
  COLORREF text_colour = 0xFFFFFF;
  int second_colour = -1;
  int font_style = 0;
  bool glow_text = false;
};

// 1, or 0 when the window has no skin record.
int SetSkinWindowCaptionStyle(HWND window, const CaptionStyle& style);
// Switches the size limits on (defaults 200, 150, screen width, screen
// height); 1, or 0 when the window has no skin record.
int SetSkinWindowSizeLimits(HWND window, std::optional<int> min_width, std::optional<int> min_height,
                            std::optional<int> max_width, std::optional<int> max_height);
// Stores the effect played on SC_CLOSE; 1, or 0 when the window has no
// skin record. The plain look plays none.
int SetSkinWindowCloseEffect(HWND window, core::CloseEffect effect);
// The stored close effect; none when the window has no skin record.
std::optional<core::CloseEffect> SkinWindowCloseEffect(HWND window);

// Owner-draws a button of a skinned window with its picture (drawn when
// `draw_picture`) and caption, with a gradient overlay when `gloss`, and a
// tool tip when `tip` is not empty. 0 when neither the button's
// window nor an ancestor is skinned, else 1.
int AttachSkinToButton(HWND button, std::string_view picture, bool draw_picture, std::optional<std::string> tip,
                       std::optional<COLORREF> text_colour, std::optional<int> second_colour, bool gloss,
                       const NineGridImage& image);

// The same for a button of the program's forms, whose window may not be
// made yet (a hidden panel's): the skin keeps what it applies and applies
// it when the window is made (at once when it is there), so that skinning
// a hidden button does not make its window before it shows.
void AttachSkinToButton(gui::Control& button, std::string picture, bool draw_picture, std::optional<std::string> tip,
                        std::optional<COLORREF> text_colour, std::optional<int> second_colour, bool gloss,
                        const NineGridImage& image);

// Module options for controls attached afterwards: whether the control
// families attach themselves, the control alpha (default 160; given means
// transparent controls), whether trackbars get a frame (default true).
void SetSkinControlOptions(bool auto_attach, std::optional<int> alpha, std::optional<bool> trackbar_frame);

// Adds WS_EX_LAYERED, and WS_EX_TRANSPARENT when `click_through` is given
// and true, each only when not there yet.
void SetLayeredStyle(HWND window, std::optional<bool> click_through);

using StatusRoutine = std::function<void(int item)>;
// The routines called with the 1-based status-bar item under the mouse: left
// button down, right button down, left double click. A routine not given
// keeps its value. 1, or 0 when the window has no skin record.
int SetSkinRecordOptions(HWND window, std::optional<StatusRoutine> status_left,
                         std::optional<StatusRoutine> status_right, std::optional<StatusRoutine> status_double);

// Registers a container (a picture box or canvas) with its skinned window
// once; a second call for the same container does nothing. The skin paints
// its background unless `owns_background` is given false; `framed` draws it
// as a framed, rounded panel.
void AttachSkinToContainerOnce(HWND container, std::optional<bool> owns_background, COLORREF background,
                               std::optional<int> alpha, std::optional<bool> framed);

// The same for a container of the program's forms, applied when its window
// is made (at once when it is there).
void AttachSkinToContainerOnce(gui::Control& container, std::optional<bool> owns_background, COLORREF background,
                               std::optional<int> alpha, std::optional<bool> framed);

// Registers one control of a skinned window in its record's control list.
void AttachSkinToCommonControl(HWND control, std::optional<std::string> font_name = std::nullopt,
                               std::optional<int> font_size = std::nullopt,
                               std::optional<COLORREF> colour = std::nullopt);

// The 1-based record index of the window or its nearest skinned ancestor; 0
// if none.
int FindSkinnedAncestorIndex(HWND window);
// The 1-based position of the button in that record's button list; 0 if none.
int FindSkinButtonIndex(int window_index, HWND button);

// The window's text, GBK (empty for a button without caption).
std::string GetWindowTextString(HWND window);

// Run once at program entry: starts GDI+, loads the default icon and the
// cursors, sets the module defaults. Safe to call again.
void InitSkinModule();

// For tests and the program's own checks.
HWND SkinStatusBarWindow(HWND window);   // nullptr when the window has none
HWND SkinTooltipWindow(HWND window);     // nullptr until a button got a tip
bool SkinContainerRegistered(HWND container);
bool SkinCaptionStyleOf(HWND window, CaptionStyleValues* out);

}  // namespace skin
