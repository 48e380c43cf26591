#pragma once
// The table of skinned windows: one SkinWindowRecord per skinned top-level
// window (1-based), found through the window's property "Hw_lbID"; a
// control registered with a window carries its position in its family list
// in "Hw_lbID" (common controls "Kj_lbID") and its window's index in
// "Hw_FuID" ("Kj_FuID"). Every control family keeps its controls here, so
// this unit knows none of them: applying a skin to a window
// (apply_skin.hpp) and the form procedure that drops the record again
// (form_window.hpp) lie above the families.
//
// Lifetime, once: ApplyWindowSkin adds the record and subclasses the window
// (one subclass, however often it is called); when the window is destroyed
// the form procedure drops its record, moves the later records down and
// rewrites the indices of their windows and controls, so a handle reused by
// a new window never finds a stale record. A record is found only while its
// window is the window asked for.
//
// The form window procedure draws caption, frame, background and status bar
// from the record and keeps its state flags. UI thread only. Texts are GBK.

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/subclass.hpp"
#include "skin/core/hover.hpp"
#include "skin/core/layout.hpp"
#include "skin/core/nine_grid_image.hpp"
#include "skin/core/options.hpp"
#include "skin/tooltip_control.hpp"

namespace skin::core {

// A layout rectangle as Win32 takes it.
inline RECT AsRECT(const Rect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

struct CaptionButtonRecord {
  CaptionButtonKind kind = CaptionButtonKind::kClose;
  int width = 0;  // as the strip counts it
  int height = kCaptionButtonHeight;
  std::string image, restore_image, extra_image;  // PNG bytes
  std::string tooltip;
  std::function<void()> routine;  // a custom button's action
  Rect bounds;                    // in client coordinates
};

struct CaptionStyleValues {
  std::string font_name = "宋体";
  int font_size = 12;
  ColorRef text_color = 0xFFFFFF;
  ColorRef glow_color = 0x808080;
  int font_style = 1;  // GDI+ style bits; 1 bold
  bool glow_text = false;
};

// The control families a window keeps lists of.
enum class ControlFamily {
  kButtons,
  kEdits,
  kListControls,
  kTrackbars,
  kProgressBars,
  kCombos,
  kUpDowns,
  kHeaders,
  kCommonControls,
  kExtraControls,
  kContainers,
  kCount
};

struct SkinButtonRecord;     // button_record.hpp
struct SkinContainerRecord;  // container_record.hpp

struct SkinCommonControlRecord;  // common_control_record.hpp
struct ShadowSettings;           // drop_shadow.hpp

struct ControlEntry {
  HWND window = nullptr;
  std::shared_ptr<SkinButtonRecord> button{};                 // the buttons family only
  std::shared_ptr<SkinContainerRecord> container{};           // the containers family only
};

// A family list: 1-based, starting with one blank entry that the first
// registration fills.
class FamilyList {
 public:
  int Add(HWND control);
  int Count() const { return static_cast<int>(entries_.size()); }
  const ControlEntry& At(int index) const { return entries_[index - 1]; }
  ControlEntry& At(int index) { return entries_[index - 1]; }
  int Find(HWND control) const;  // 0: not in the list
  // Drops an entry; the later ones move down (the last one leaves the
  // blank entry behind).
  void Remove(int index);

 private:
  std::vector<ControlEntry> entries_{ControlEntry{}};
};

using StatusRoutine = std::function<void(int item)>;

struct SkinWindowRecord {
  HWND window = nullptr;
  CloseEffect close_effect = CloseEffect::kNone;
  int caption_height = kMinCaptionHeight;
  bool has_help_button = false, has_menu_button = false, has_minimize_button = false, has_maximize_button = false,
       has_close_button = false;
  bool show_caption = true, tint_below_caption = false;
  std::string background;  // the composed picture
  BackgroundMode background_mode = BackgroundMode::kBandRight;
  ColorRef background_mean_color = 0;
  std::optional<ColorRef> tint_color;
  int tint_alpha = 255;
  std::vector<CaptionButtonRecord> caption_buttons;
  CaptionStrip strip;
  bool maximized = false, minimized = false;
  bool size_limits_set = false;
  int min_width = 200, min_height = 150, max_width = 0, max_height = 0;
  bool resizable = true, framed = true, drag_from_client = true;
  bool drag_anywhere = false;  // a click on the drop shadow drags the window
  CaptionStyleValues caption_style;
  TooltipControl caption_tooltips;  // made only when the caller asked for a frame
  int status_bar_height = 0;
  std::vector<StatusBarItem> status_items{StatusBarItem{}};
  StatusBarLayout status_bar{{}, {Rect{}}};
  ColorRef status_text_color = 0, status_glow_color = 0;
  std::string status_font_name;
  int status_font_size = 0;
  StatusRoutine status_item_click, status_item_right_click, status_item_double_click;
  std::array<FamilyList, static_cast<std::size_t>(ControlFamily::kCount)> families{};
  bool frame_composition = true;
  bool moving = false;            // the window is in the system's move loop
  bool list_views_stale = false;  // list views wait for the window's next composition
  // The composed picture of the whole window, the caption band as composed
  // (what caption text and buttons are painted over again) and the copy the
  // controls' finished pictures go into, all in window-rectangle coordinates
  // and registered memory DCs (background_painter.hpp); released when the
  // window goes (CleanUpSkinWindow), before the record leaves the table. None
  // before the first composition.
  HDC frame_buffer_dc = nullptr;
  HDC caption_cache_dc = nullptr;
  HDC composite_dc = nullptr;
  int last_composed_width = 0, last_composed_height = 0;  // client size at the last composition

  // The form procedure's state.
  bool recompose_needed = false;                      // the next WM_PAINT composes the whole form
  bool show_painted = false;                          // WM_SHOWWINDOW painted the form on showing
  bool hidden = false;                                // the window has been hidden once
  bool sizing = false;                                // in the system's size loop
  bool background_erased = false;                     // WM_ERASEBKGND copied the composite picture
  bool active = false;                                // the window or the application is active
  bool mouse_tracked = false;                         // hover and leave notices asked for
  bool hover_timer_on = false;                        // the hover timer runs (the mouse is over the strip)
  int hover_button = 0;                               // caption button the hover fade treats as hovered, 1-based
  struct Fade {
    int button = 0;  // 1-based, 0 none
    int step = 0;
  };
  Fade fade_in, fade_out;                             // the caption button fading in, the one fading back
  std::function<void()> help_routine, main_menu_routine;  // run by those caption buttons
  struct DockedChild {
    HWND window = nullptr;
    int top = 0, left = 0;
    bool full_width = false;
  };
  std::vector<DockedChild> docked_children;           // laid out on WM_SIZE
  HWND shadow_window = nullptr;                       // the drop shadow, none unless one is made
  std::shared_ptr<ShadowSettings> shadow{};           // its settings
  bool setup_complete = false;
  int client_width = 0, client_height = 0;
  bool hide_caption_icon = false;
  bool has_background_grid = false;
  NineGridImage background_grid;
  win32::SubclassId subclass = 0;
  HoverMarks hover;  // which control of the window shows its hover look

  SkinWindowRecord() = default;
  SkinWindowRecord(const SkinWindowRecord&) = delete;
  SkinWindowRecord& operator=(const SkinWindowRecord&) = delete;

  FamilyList& Family(ControlFamily family) { return families[static_cast<std::size_t>(family)]; }
};

// The 1-based index of the window's record; 0 when it has none.
int FindSkinWindowIndex(HWND window);
int SkinWindowCount();
// The record at a 1-based index, or of a window through "Hw_lbID"; nullptr
// when there is none (an index out of range, a property left on a window
// that was never skinned, a reused handle).
SkinWindowRecord* SkinRecordAt(int index);
SkinWindowRecord* SkinRecordOf(HWND window);
// The kinds of the record's caption buttons, in their order.
std::vector<CaptionButtonKind> CaptionButtonKinds(const SkinWindowRecord& record);

// Adds a record to the end of the table; its 1-based index.
int AddSkinRecord(std::unique_ptr<SkinWindowRecord> record);
// Drops the record at that index: the later ones move down (their windows
// and controls keep their old indices until told). Nothing for an index
// that names no record.
void DropSkinRecord(int index);
// Tells every record's window its index, and the controls in its family
// lists their window's index (their own positions stay).
void RenumberSkinRecords();

// Registers a control in a family list of the skinned window with that
// index and sets its index properties; its 1-based position, 0 when the
// window has no record.
int RegisterSkinControl(int window_index, ControlFamily family, HWND control);
// Takes the control out of that list again (its place blanked, so the
// later controls keep their positions) and removes its index properties.
void ForgetFamilyPlace(HWND control, ControlFamily family);

// The caption buttons of the record at that index laid against its client's
// right edge, their tool rectangles and texts with them; the status bar built
// (items not given: one item over the whole bar) and laid out again for the
// client's size. Nothing for an index that names no record.
void LayoutCaptionButtons(int index);
void BuildStatusBar(int index, int height, const std::optional<std::vector<StatusBarItem>>& items);
void LayoutStatusBar(int index);

// Switches the size limits on (defaults 200, 150 and the screen size);
// false when the window is not skinned.
bool SetSkinWindowSizeLimits(HWND window, std::optional<int> min_width, std::optional<int> min_height,
                             std::optional<int> max_width, std::optional<int> max_height);
// Stores the effect played on SC_CLOSE; false when the window is not
// skinned or the effect is not 0 to 9.
bool SetSkinWindowCloseEffect(HWND window, int effect);

}  // namespace skin::core
