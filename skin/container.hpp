#pragma once
// Containers: the tab controls, group boxes and panels of a skinned window
// that hold other controls and show the skin's picture behind them. A
// container is registered once (container_record.hpp), every control
// family among its children is attached, and its procedure keeps the
// composed picture up to date: a full paint when its record says stale,
// otherwise a copy of the kept picture (container_paint.hpp). It answers
// its children's colour messages with brushes cut from the picture behind
// them, passes owner-drawn items to the skin's item painter and repaints
// children that notifications leave unpainted. When the container goes, so
// do its record and the brushes it handed out.
//
// The other control families reach in through ContainerOperations(): the
// attachers run on a new container's children and the hooks below, each
// optional (a message whose hook is missing goes on to the control). UI
// thread only.

#include <windows.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/win32/gdi.hpp"
#include "platform/win32/subclass.hpp"
#include "skin/core/colour.hpp"

namespace skin::core {

// Not given: the skin paints the background, no colour, alpha 255, no
// frame. Tab controls and group boxes always have their background painted.
struct ContainerAttachOptions {
  std::optional<bool> skin_background{};
  std::optional<ColorRef> background_color{};
  std::optional<int> background_alpha{};  // only the low 8 bits count
  std::optional<bool> frame{};
};

// Registers and subclasses a container of its skinned ancestor; nothing for
// a window without one, a skinned window itself, a container registered
// before or a window of another thread.
void AttachSkinToContainer(HWND window, const ContainerAttachOptions& options = {});
// Unsubclasses the container at that place and forgets its record.
void DetachSkinContainer(int window_index, int container_index);
// Every kept picture of the skinned window is out of date: containers,
// the families' records that keep pictures, the custom-drawn controls.
void InvalidateSkinBackgrounds(HWND window);

// The answer to a child's WM_CTLCOLOR* message while controls are
// transparent: its text colour, and a pattern brush cut from the picture
// behind it (the child keeps one brush at a time); nullopt where the
// control answers itself (a combo box's own edit, controls not transparent).
std::optional<LRESULT> AnswerChildColourMessage(const win32::WindowMessage& m);
// A pattern brush of the skinned window's picture behind a plain transparent
// child (no wash), kept as the child's brush (the previous one deleted);
// nullptr when no skinned window lies behind it. SetBkMode(TRANSPARENT) on
// the DC.
HBRUSH MakeChildBackgroundBrush(HDC dc, HWND child);
// The other answers a skinned window or container gives its children, in
// one place for both: an owner-drawn item of a skinned control or skin menu
// painted for the skinned window with that index (1; nullopt: not the
// skin's, or lParam unreadable); the repaints of a child whose content
// scrolled or changed (a changed edit box repainted whole as well when
// asked); and the notifications that leave tree views or tab controls
// stale (an unreadable NMHDR does nothing).
std::optional<LRESULT> AnswerChildDrawItem(int window_index, const win32::WindowMessage& m);
void RepaintChildAfterCommand(const win32::WindowMessage& m, bool repaint_changed_edit = false);
void AnswerChildNotify(const win32::WindowMessage& m);

// A "Button" whose style has bit 0x4: group boxes, and every other button
// style with that bit.
bool IsGroupBox(HWND window);
// The nearest ancestor whose "Wxk_Zpf" is 1 (a panel that composes its own
// background); nullptr when none lies below the window's skinned window.
HWND FindShapeBoxAncestor(HWND window);

using FamilyAttacher = std::function<void(int window_index, HWND parent)>;
struct ContainerFamilyOperations {
  // Run in order on each new container's direct children.
  std::vector<FamilyAttacher> attachers;
  // Paints an owner-drawn item of the skinned window; false: not the skin's.
  std::function<bool(int window_index, const DRAWITEMSTRUCT& item)> draw_owner_drawn_item;
  std::function<bool(HMENU menu)> is_skin_menu;
  // The picture behind a child, for its colour-message brush.
  std::function<win32::Bitmap(HWND child)> make_control_background_bitmap;
  std::function<bool(HWND list)> is_owner_drawn_list_box;
  // Repaints a control's overlay scroll bar.
  std::function<void(HWND control, bool vertical)> paint_overlay_scroll_bar;
  // An edit box's text changed: its overlay scroll bars follow.
  std::function<void(HWND edit)> edit_changed;
  // Marks the pictures a family keeps for the skinned window as out of date.
  std::vector<std::function<void(int window_index)>> invalidate_backgrounds;
};
// The module's operations: every family's attacher, in the order a skinned
// window and each container run them over their direct children, and every
// family's hook. Empty until InitSkinModule (skin_module.hpp) puts in the
// families' own; tests may swap them.
ContainerFamilyOperations& ContainerOperations();
// The tab controls and group boxes among parent's direct children become
// containers (the attach runs the family attachers on their children in
// turn); nothing while auto-attach is off.
void AttachSkinToContainers(int window_index, HWND parent);

}  // namespace skin::core
