#pragma once
// Skinned edit boxes: the edit record and procedure, and the painters of
// the frame ring and the client background (the combo-box family attaches
// them, combo_box.hpp). With transparent controls on, an edit box shows the skinned
// picture behind it washed with its frame colour and its frame is redrawn
// with thin border lines: faint black when idle, the accent when focused, a
// three-line accent look under the mouse. The text is still drawn by the
// edit control itself, its colours coming from the parent's WM_CTLCOLOREDIT
// answer. Also here: the keyed copy of a control's picture into its
// window's composition, which other families use too. UI thread only.

#include <windows.h>

#include <optional>

#include "platform/win32/subclass.hpp"
#include "skin/skin_control.hpp"
#include "skin/core/colour.hpp"
#include "skin/core/edit_layout.hpp"

namespace skin::core {

struct SkinEditRecord : SkinControl<SkinEditRecord> {
  bool focused = false;  // from WM_SETFOCUS to WM_KILLFOCUS
  bool pressed = false;  // from a left press in the client area to its release
  // The overlay scroll bars laid over the edit's own are the overlay
  // family's (FindOverlayScrollBars): only edits with a scroll style that
  // are not a combo box's own get them.
};

// Attaches one edit box; its record, or nullptr when the window is not
// skinned or the edit refuses the subclass. Attaching again does nothing.
SkinEditRecord* AttachSkinEdit(int window_index, HWND edit);

// The 1-based position of the edit in the window's edit list; 0 when none.
int FindSkinEditIndex(int window_index, HWND edit);
// The edit's record; nullptr when it is not attached.
SkinEditRecord* FindSkinEdit(HWND edit);
// Records alive (every one belongs to a live edit box).
int SkinEditRecordCount();

// Paints the non-client frame now: focus from the record unless given, the
// hover look only when asked.
void PaintEditFrame(HWND edit, std::optional<bool> focused = std::nullopt, bool hovered = false);
// The wash of the control's client area over the skinned picture behind
// it: into `dc` at (0, 0), or (dc nullptr) into the control's window DC at
// the client area's place. `alpha` stands for the control alpha in the
// default white wash.
void PaintEditClientBackground(HWND control, HDC dc, std::optional<int> alpha = std::nullopt);
// A registered memory DC of the control's client size holding that washed
// picture; nullptr when the control has no skinned window.
HDC PaintWashedClientBackground(HWND control, std::optional<int> alpha = std::nullopt);

// The control's frame and client colour ("Zqk_*" and "Kj_bj*" properties).
Argb ControlFrameColour(HWND control, int default_alpha);
EditBorderKind GetEditBorderKind(HWND window);
// Copies `picture` (origin at the control's top-left window corner) into
// the composition of the control's skinned window at the control's place,
// leaving out the key colour and the control's visible children; the index
// comes from "Kj_FuID" (common controls) or "Hw_FuID", else "Hw_lbID".
void CopyControlToWindowBackground(HWND control, HDC picture, COLORREF key, bool use_common_index);

// With transparent controls on, a WM_ERASEBKGND is answered with that
// washed picture (true: the message is handled, answer 1).
bool EraseWithWashedBackground(const win32::WindowMessage& m, std::optional<int> alpha = std::nullopt);
// A WM_PAINT for a control that paints itself: passed on, then the
// control's client picture is stored in its window's composition; the
// control's answer.
LRESULT PaintThenStoreInComposition(const win32::WindowMessage& m);

// The colour the skin's keyed copies leave out, and filling a rectangle of
// a memory picture with it (with GDI, after any GDI+ drawing, so that the
// pixels match the key exactly).
inline constexpr COLORREF kSkinKeyColour = RGB(255, 0, 255);
void FillKeyColour(HDC dc, const RECT& area);

// The pattern brush a parent's last WM_CTLCOLOR* answer left on a child
// ("Kj_dxjb"): deleted when the next answer replaces it and when the child
// goes.
void DeleteColourBrush(HWND child);

// The text colours the attachers give a control: black, and grey while it
// is disabled.
void SetControlTextColours(HWND control);

}  // namespace skin::core
