#include "app/update_panel.hpp"

#include "app/window_helpers.hpp"
#include "res/embedded.hpp"

namespace app {

UpdatePanel::UpdatePanel(gui::Form& form)
    : panel_(form.Get("更新框")),
      network_(form.Get("单选框9")),
      by_hand_(form.Get("单选框10")),
      back_(form.Get("按钮3")),
      pages_(form.Get("选择夹2")),
      message_(form.Get("提示标签")),
      download_(form.Get("按钮1")),
      add_(form.Get("按钮2")) {
  MakeDraggable(panel_, panel_);
}

void UpdatePanel::Dress(const Program& program) {
  picture_ = program.ResourcePicture("renew.jpg");
  controls::SkinPanelOptions o;
  o.nine_grid_background = 0;
  o.option3 = 1;
  o.option4 = 0;
  o.picture = picture_;
  o.picture_mode = 3;
  panel_skin_ = MakeSkinPanel(panel_, o);
  panel_.SetPicture(picture_);

  controls::SkinPanelOptions pages;
  pages.nine_grid_background = 0;
  pages.option4 = 0;
  pages_skin_ = MakeSkinPanel(pages_, pages);
}

void UpdatePanel::SkinButtons() {
  SkinButton(back_, res::EmbeddedPicture(res::kReturnButton), std::nullopt, 1);
  SkinButton(add_, res::EmbeddedPicture(res::kAddButton), std::nullopt, 1);
  SkinButton(download_, res::EmbeddedPicture(res::kDownloadButton), std::nullopt, 1);
}

void UpdatePanel::Toggle() {
  panel_.SetVisible(!panel_.Visible());
  if (!panel_.Visible()) return;
  network_.SetChecked(false);
  by_hand_.SetChecked(false);
  message_.SetText("");
}

void UpdatePanel::Restore(const shell::FirstActivationSettings& settings) {
  panel_.Move(settings.update_left, settings.update_top, panel_.Width(), panel_.Height());
}

void UpdatePanel::Save(shell::ShutdownSettings& settings) const {
  settings.update_left = panel_.Left();
  settings.update_top = panel_.Top();
}

}  // namespace app
