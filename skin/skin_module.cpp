/*
 * Starts and stops the process-wide parts of the skin and keeps their handles in one static
 * record, which the start fills, the accessor hands out and the shutdown partly empties. The start
 * also resets the options and gives the containers a table of functions from the other control
 * families, so container code reaches edits, lists, menus and scroll bars through that table. A
 * zero GDI+ token means not running, and both start and shutdown rely on it to be callable more
 * than once.
 */
#include "skin/skin_module.hpp"

#include <cstdint>
#include <utility>

#include "controls/base/control_base.hpp"
#include "graphics/gdiplus.hpp"
#include "res/embedded.hpp"
#include "skin/background_painter.hpp"
#include "skin/check_box.hpp"
#include "skin/combo_box.hpp"
#include "skin/common_control.hpp"
#include "skin/container.hpp"
#include "skin/core/options.hpp"
#include "skin/drop_shadow.hpp"
#include "skin/edit_box.hpp"
#include "skin/fade_engine.hpp"
#include "skin/list_control.hpp"
#include "skin/list_header.hpp"
#include "skin/menu_table.hpp"
#include "skin/overlay_scroll.hpp"
#include "skin/owner_draw.hpp"
#include "skin/progress_bar.hpp"
#include "skin/push_button.hpp"
#include "skin/skin_button.hpp"
#include "skin/toolbar.hpp"
#include "skin/trackbar.hpp"
#include "skin/up_down.hpp"

namespace skin::core {

namespace {

SkinResources& Resources() {
  // Built on the first call, so it is ready whenever it is first asked for, and references handed
  // out stay good until the program exits.
  static SkinResources resources;
  return resources;
}

HICON LoadDefaultIcon() {
  HINSTANCE module = GetModuleHandleW(nullptr);
  auto load = [module](const wchar_t* name) {
    return static_cast<HICON>(LoadImageW(module, name, IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
  };
  // The numbered resource goes first and the named one is the fallback. When both are absent the
  // result is null, and the next InitSkinModule tries again.
  HICON icon = load(MAKEINTRESOURCEW(res::kSkinDefaultIconId));
  return icon ? icon : load(L"DEFAULT_ICON");
}

// What the container family calls in the other families: their attachers,
// in the order a skinned window and each container run them, and their
// hooks.
ContainerFamilyOperations FamilyOperations() {
  ContainerFamilyOperations start;
  start.attachers = {AttachSkinToPushButtons, AttachSkinToCheckBoxesAndRadios, AttachSkinToEditsAndCombos,
                     AttachSkinToTrackbars,   AttachSkinToProgressBars,        AttachSkinToListControls,
                     AttachSkinToUpDowns,     AttachSkinToHeaders,             AttachSkinToToolbars,
                     AttachSkinToTransparentChildren, AttachSkinToContainers};
  start.draw_owner_drawn_item = DrawOwnerDrawnItem;
  // An index above 0 means the menu was found.
  start.is_skin_menu = [](HMENU menu) { return FindSkinMenuIndex(menu) > 0; };
  start.make_control_background_bitmap = MakeControlBackgroundBitmap;
  start.is_owner_drawn_list_box = IsOwnerDrawnListBox;
  start.paint_overlay_scroll_bar = [](HWND control, bool vertical) {
    if (vertical) {
      PaintOverlayVScrollBar(control);
    } else {
      PaintOverlayHScrollBar(control);
    }
  };
  // Both lookups must succeed: an edit without overlay bars has nothing to repaint here.
  start.edit_changed = [](HWND edit) {
    if (FindSkinEdit(edit) && FindOverlayScrollBars(edit)) PaintOverlayScrollBars(edit);
  };
  start.invalidate_backgrounds = {MarkSkinCommonControlsForRepaint, MarkSkinListsForRepaint};
  return start;
}

}  // namespace

const SkinResources& InitSkinModule() {
  SkinResources& resources = Resources();
  // Without this test a second call would overwrite the first token, and that GDI+ start could no
  // longer be ended.
  if (!resources.gdiplus_token) resources.gdiplus_token = graphics::StartGdiplus();
  if (!resources.default_icon) resources.default_icon = LoadDefaultIcon();
  ResetSkinModuleOptions();
  ContainerOperations() = FamilyOperations();
  // No control is bound yet: the registry starts empty, and a control's
  // "Hw_FuID" names its nearest skinned window.
  controls::Registry().Empty();
  controls::SetSkinnedAncestorLookup(FindSkinnedAncestorIndex);
  // These are shared system cursors, so loading them again leaks nothing and nobody has to destroy
  // them.
  resources.hand_cursor = LoadCursorW(nullptr, IDC_HAND);
  resources.ibeam_cursor = LoadCursorW(nullptr, IDC_IBEAM);
  resources.size_we_cursor = LoadCursorW(nullptr, IDC_SIZEWE);
  resources.shadow_class_registered = RegisterShadowWindowClass();
  GlyphImageList().Load(res::EmbeddedPicture(res::kCheckBoxGlyphStrip));
  return resources;
}

const SkinResources& SkinModuleResources() { return Resources(); }

void ShutdownSkinModule() {
  // Fades end before GDI+ does, so none is left running after the token is given back.
  StopAllFades();
  // The exchange leaves 0 behind, so a second shutdown skips the stop and a later start takes a
  // new token.
  if (std::uintptr_t token = std::exchange(Resources().gdiplus_token, 0)) graphics::StopGdiplus(token);
}

}  // namespace skin::core
