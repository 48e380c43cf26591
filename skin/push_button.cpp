/*
 * Enters buttons into their skinned window's button list and records how each one is to look. The
 * bulk attach walks a window's children and registers the plain ones as animated. The per-button
 * attaches reuse an entry if there is one, create it otherwise, and then overwrite its kind and
 * look. Painting comes later: the owner-draw style makes the system send WM_DRAWITEM to the
 * button's parent, and the standard attach finishes by making sure that parent answers.
 */
#include "skin/push_button.hpp"

#include <string>
#include <utility>

#include "platform/win32/gdi.hpp"
#include "platform/win32/property_names.hpp"
#include "platform/win32/subclass.hpp"
#include "platform/win32/wide.hpp"
#include "skin/background_painter.hpp"
#include "skin/check_box.hpp"
#include "skin/container_record.hpp"
#include "skin/core/options.hpp"
#include "skin/core/standard_button.hpp"
#include "skin/window_records.hpp"

namespace skin::core {

namespace {

// An owner-drawn button is painted only on the WM_DRAWITEM its parent
// receives. The skinned window and its registered containers answer it; a
// button whose parent is neither (a panel of a form whose windows were made
// after the window was skinned) would never be drawn and leave a hole in
// its panel until the mouse passed over it. Such a parent answers for its
// skinned buttons from now on.
void AnswerDrawItemInParent(HWND button) {
  HWND parent = GetParent(button);
  const int k = FindSkinnedAncestorIndex(button);
  // The property marks a parent that was subclassed here before, so several buttons on one panel
  // share one handler instead of stacking one each.
  if (!parent || k < 1 || FindSkinWindowIndex(parent) > 0 || FindSkinContainerIndex(k, parent) > 0 ||
      GetPropW(parent, win32::property::kDrawsButtons)) {
    return;
  }
  const win32::SubclassId id = win32::Subclass(parent, [](const win32::WindowMessage& m) -> LRESULT {
    // Items that DrawOwnerDrawnButton declines fall through to the parent's own handling, so its
    // other owner-drawn controls keep working.
    if (m.msg == WM_DRAWITEM && m.lparam && DrawOwnerDrawnButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(m.lparam))) {
      return TRUE;
    }
    if (m.msg == WM_NCDESTROY) RemovePropW(m.hwnd, win32::property::kDrawsButtons);
    return win32::CallNext(m);
  });
  // Set only once the subclass holds, so after a failure the next attach tries again. The value is
  // 1 because GetPropW returns null for a missing property.
  if (id) SetPropW(parent, win32::property::kDrawsButtons, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(1)));
}

}  // namespace

bool IsPlainPushButton(HWND button) {
  const LONG_PTR style = GetWindowLongPtrW(button, GWL_STYLE);
  // Of the button types, 0, 1 and 8 (push, default push, user) pass. Bit 2 rules out check boxes,
  // group boxes and owner-drawn buttons, bit 4 the radio button; BS_AUTORADIOBUTTON is 9, has
  // neither bit, and needs the third test.
  return (style & 2) == 0 && (style & 4) == 0 && (style & 9) != 9;
}

int FindSkinButtonIndex(int window_index, HWND button) {
  SkinWindowRecord* record = SkinRecordAt(window_index);
  return record ? record->Family(ControlFamily::kButtons).Find(button) : 0;
}

void AttachSkinToPushButtons(int window_index, HWND window) {
  if (!SkinModuleOptions().auto_attach_controls) return;
  for (HWND child = FindWindowExW(window, nullptr, L"BUTTON", nullptr); child;
       child = FindWindowExW(window, child, L"BUTTON", nullptr)) {
    // BS_OWNERDRAW is 0xB, several bits, so the whole value is compared: a check box (2) shares a
    // bit with it.
    if ((GetWindowLongPtrW(child, GWL_STYLE) & BS_OWNERDRAW) == BS_OWNERDRAW || !IsPlainPushButton(child)) continue;
    AttachSkinButton(window_index, child, SkinButtonKind::kAnimated);
  }
}

bool AttachSkinToButton(HWND button, const StandardButtonOptions& options) {
  SkinButtonRecord* entry = FindSkinButton(button);
  if (!entry) entry = AttachSkinButton(FindSkinnedAncestorIndex(button), button, SkinButtonKind::kStandard);
  if (!entry) return false;
  entry->kind = SkinButtonKind::kStandard;
  entry->text = GetWindowTextString(button);
  entry->icon = options.icon;
  entry->icon_beside = options.icon_beside;
  entry->glow_color = options.glow_color;
  entry->idle_body = options.idle_body;
  // Unlike the fields above, which are reset by omitted options, a missing or unloaded picture
  // leaves the entry's earlier one in place.
  if (options.picture && options.picture->IsLoaded()) entry->grid_picture = *options.picture;
  // The colour itself is stored as the handle value, so there is nothing to free; black reads back
  // like an absent property.
  SetPropW(button, win32::property::kTextColour,
           reinterpret_cast<HANDLE>(static_cast<INT_PTR>(options.text_color.value_or(0))));
  if (!options.tip.empty()) {
    RECT client{};
    GetClientRect(button, &client);
    if (entry->tooltip.Handle()) {
      // Tool 1 exists once the tip window has been created, so only its text changes here.
      entry->tooltip.UpdateTipText(1, options.tip);
    } else if (entry->tooltip.Create(button)) {
      entry->tooltip.AddTool(1, options.tip, &client);
    }
  }
  SetWindowLongPtrW(button, GWL_STYLE, GetWindowLongPtrW(button, GWL_STYLE) | BS_OWNERDRAW);
  AnswerDrawItemInParent(button);
  return true;
}

bool AttachSkinToButton(HWND button, std::string_view picture, bool picture_flag, std::optional<std::string> tooltip,
                        std::optional<ColorRef> text_color, std::optional<ColorRef> glow_color, bool gloss,
                        const NineGridImage& nine_grid) {
  // A missing tooltip becomes an empty tip, which leaves an existing one untouched. The picture's
  // address is needed only during this call.
  return AttachSkinToButton(button, {.icon = std::string(picture),
                                     .icon_beside = picture_flag,
                                     .tip = std::move(tooltip).value_or(std::string()),
                                     .text_color = text_color,
                                     .glow_color = glow_color,
                                     .idle_body = gloss,
                                     .picture = &nine_grid});
}

bool AttachSkinToAccentButton(HWND button, AccentPictures pictures, bool stretch) {
  SkinButtonRecord* entry = FindSkinButton(button);
  if (!entry) entry = AttachSkinButton(FindSkinnedAncestorIndex(button), button, SkinButtonKind::kAccent);
  if (!entry) return false;
  entry->kind = SkinButtonKind::kAccent;
  entry->accent_pictures = std::move(pictures);
  entry->stretch_images = stretch;
  // An entry that had the standard look may still hold a glow colour.
  entry->glow_color.reset();
  SetWindowLongPtrW(button, GWL_STYLE, GetWindowLongPtrW(button, GWL_STYLE) | BS_OWNERDRAW);
  return true;
}

}  // namespace skin::core
