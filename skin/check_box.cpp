/*
 * Draws skinned check boxes by lending the shared glyph-button painter a callback that reads cells
 * from one process-wide image list; the click animation is a blocking series of such paints.
 */
#include "skin/check_box.hpp"

#include "res/embedded.hpp"
#include "skin/core/background.hpp"
#include "skin/core/options.hpp"
#include "skin/button_record.hpp"

namespace skin::core {

controls::ImageList& GlyphImageList() {
  static controls::ImageList list;
  return list;
}

void PaintCheckBox(HWND button, unsigned state, const CheckBoxFrame& frame) {
  PaintGlyphButton(
      button, state,
      [&frame](graphics::GfxGraphics& g, const RectF& area, const ButtonLook& look, const ControlText& text) {
        DrawGlyphCheckBox(g, area.x, area.y, area.width, area.height, look, frame, text, GlyphImageList());
      });
}

void PlayCheckBoxClickAnimation(HWND button) {
  // Read before the control handles the click, so the frames lead away from the old check.
  const bool checked = SendMessageW(button, BM_GETCHECK, 0, 0) != BST_UNCHECKED;
  const ClickAnimation animation = CheckBoxClickAnimation(checked);
  for (std::size_t i = 0; i < animation.frames.size(); ++i) {
    PaintCheckBox(button, 0, {.animating = true, .frame = animation.frames[i]});
    // The bound check lets the last frame go without a pause.
    if (i < animation.pauses_ms.size()) Sleep(static_cast<DWORD>(animation.pauses_ms[i]));
  }
}

std::string CheckMarkPicture() { return std::string(res::EmbeddedPicture(res::kCheckMarkPicture)); }

std::string BuildCheckMarkGlyph() { return BuildCheckMarkGlyph(CheckMarkPicture(), SkinModuleOptions().accent_color); }

}  // namespace skin::core
