#pragma once
// The form window procedure: every skinned top-level window runs through it
// (ApplyWindowSkin installs it with the program's subclassing helper). It keeps
// the record's state flags in step with the window, decides when the form is
// composed anew and when the stored frame buffer is enough, runs the caption
// buttons' hover fade, turns clicks into caption-button actions, sizing and
// moving, hands its children's messages to their answers and plays the close
// effect. UI thread only.
//
// Closing: the close effect plays only once the close is decided, that is
// when the window's own procedure, handed WM_CLOSE, goes on to destroy the
// window (before it is hidden); a close the window refuses leaves it as it
// was, shown and not layered.
//
// Caption buttons act on release only when the button was pressed in the
// same window and the mouse is still on it.

#include <windows.h>

#include <functional>
#include <string>

#include "platform/win32/gdi.hpp"
#include "platform/win32/subclass.hpp"
#include "skin/core/options.hpp"

namespace skin::core {

LRESULT SkinFormWindowProc(const win32::WindowMessage& m);

// Copies the record's frame buffer onto the window, its visible children
// clipped out. A given DC of the window is taken over: used (or released and
// replaced after a show-time paint); none asks for the window's own.
void RepaintFormFromPicture(int window_index, win32::WindowDc dc = win32::WindowDc());

// The caption button under the mouse at the last move or press in any skinned
// window (1-based, 0 none).
int HoveredCaptionButton();

// A form being destroyed (its WM_NCDESTROY) leaves the skin: its hover timer,
// tool tips, menu bar, memory DCs, fades and shadow window go, its record
// leaves the table, and every remaining window, its controls and the
// custom-drawn controls get their new indices. A window without a record only
// has the others renumbered.
void CleanUpSkinWindow(HWND window);

// What the procedure calls in the frame's other parts, each the part's own
// function from the start; tests may swap them to watch the procedure alone.
struct FormWindowOperations {
  std::function<bool(int window_index, LPARAM point)> point_in_caption_strip;
  std::function<int(int window_index, int x, int y)> hit_test_caption_button;
  std::function<int(int window_index, int x, int y)> hit_test_status_bar_item;
  // Direct mode: the painter opens its own graphics on the frame buffer.
  std::function<void(int window_index, int button, bool pressed, int alpha)> paint_caption_button;
  std::function<void(int window_index, int button)> caption_button_action;
  std::function<int(int window_index)> find_maximize_button;
  std::function<void(int window_index)> paint_skin_form;
  // Direct mode, with the title given (GBK).
  std::function<void(int window_index, const std::string& title)> paint_caption_title;
  std::function<void(HWND window, CloseEffect effect)> play_close_effect;
};
FormWindowOperations& FormOperations();

}  // namespace skin::core
