#include "skin/skin_module.hpp"

#include <cstdint>
#include <utility>

#include "controls/base/custom_window.hpp"
#include "graphics/gdiplus.hpp"
#include "platform/win32/property_names.hpp"
#include "res/embedded.hpp"
#include "skin/background_painter.hpp"
#include "skin/check_box.hpp"
#include "skin/core/options.hpp"
#include "skin/fade_engine.hpp"
#include "skin/drop_shadow.hpp"
#include "skin/skin_window.hpp"

namespace skin::core {

namespace {

SkinResources& Resources() {
  static SkinResources resources;
  return resources;
}

HICON LoadDefaultIcon() {
  HINSTANCE module = GetModuleHandleW(nullptr);
  auto load = [module](const wchar_t* name) {
    return static_cast<HICON>(LoadImageW(module, name, IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
  };
  HICON icon = load(MAKEINTRESOURCEW(res::kSkinDefaultIconId));
  return icon ? icon : load(L"DEFAULT_ICON");
}

class ShadowWindow : public controls::CustomWindow {
 public:
  ShadowWindow(HWND window, const CREATESTRUCTW&) : CustomWindow(window) {}

 private:
  void Paint(HDC dc, const RECT& area) override { FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE)); }
  // ShadowWindowProc: the shadow is painted anew at every size and leaves
  // its form's record when it goes.
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message == WM_SIZE) UpdateShadowWindow(window_);
    if (message == WM_DESTROY) ForgetShadowWindow(window_);
    if (message == WM_LBUTTONDOWN) {
      HWND owner = static_cast<HWND>(GetPropW(window_, win32::property::kShadowOwner));
      if (const SkinWindowRecord* record = SkinRecordOf(owner); record && record->drag_anywhere) {
        SendMessageW(owner, WM_NCLBUTTONDOWN, HTCAPTION, 0);
      }
    }
    return Default(message, wparam, lparam);
  }
};

using ShadowClass = controls::WindowClass<ShadowWindow>;

}  // namespace

bool RegisterShadowWindowClass() {
  return ShadowClass::Register({.name = kShadowWindowClass, .style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS});
}

HWND CreateShadowWindow(HWND owner) {
  HWND shadow = ShadowClass::Create(WS_EX_TOOLWINDOW, L"", WS_POPUP, 0, 0, 0, 0, owner);
  if (shadow) SetPropW(shadow, win32::property::kShadowOwner, owner);
  return shadow;
}

const SkinResources& InitSkinModule() {
  SkinResources& resources = Resources();
  if (!resources.gdiplus_token) resources.gdiplus_token = graphics::StartGdiplus();
  if (!resources.default_icon) resources.default_icon = LoadDefaultIcon();
  ResetSkinModuleOptions();
  // No control is bound yet: the registry starts empty, and a control's
  // "Hw_FuID" names its nearest skinned window.
  controls::Registry().Empty();
  controls::SetSkinnedAncestorLookup(FindSkinnedAncestorIndex);
  resources.hand_cursor = LoadCursorW(nullptr, IDC_HAND);
  resources.ibeam_cursor = LoadCursorW(nullptr, IDC_IBEAM);
  resources.size_we_cursor = LoadCursorW(nullptr, IDC_SIZEWE);
  resources.shadow_class_registered = RegisterShadowWindowClass();
  GlyphImageList().Load(res::EmbeddedPicture(res::kCheckBoxGlyphStrip));
  return resources;
}

const SkinResources& SkinModuleResources() { return Resources(); }

void ShutdownSkinModule() {
  StopAllFades();
  if (std::uintptr_t token = std::exchange(Resources().gdiplus_token, 0)) graphics::StopGdiplus(token);
}

}  // namespace skin::core
