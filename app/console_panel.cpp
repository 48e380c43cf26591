#include "app/console_panel.hpp"

#include <string_view>
#include <vector>

#include "app/core/edition_layout.hpp"
#include "app/window_helpers.hpp"
#include "res/embedded.hpp"

namespace app {

ConsolePanel::ConsolePanel(gui::Form& form)
    : form_(form),
      panel_(form.Get("控制台")),
      title_(form.Get("标签1")),
      close_(form.Get("按钮7")),
      filter_box_(form.Get("外形框4")),
      width_box_(form.Get("外形框5")),
      test_3d_box_(form.Get("外形框6")),
      test_p3_box_(form.Get("外形框7")),
      group_six_(form.Get("单选框14")),
      group_three_(form.Get("单选框15")),
      criteria_1_(form.Get("组合框1")),
      criteria_2_(form.Get("组合框4")),
      filter_(form.Get("按钮6")),
      column_slider_(form.Get("列宽条")),
      lock_widths_(form.Get("锁定框")),
      omission_(form.Get("遗漏值框")),
      transform_(form.Get("启用变换")),
      tips_off_(form.Get("提示选择框")),
      transform_button_(form.Get("Tav变换钮")),
      confirm_(form.Get("按钮9")),
      smile_(form.Get("笑钮")),
      joy_(form.Get("乐钮")),
      smooth_(form.Get("顺钮")),
      store_(form.Get("存组号钮")),
      fetch_(form.Get("取组号钮")),
      fixed_tav_(form.Get("固定Tav数")),
      accelerator_(form.Get("加速器")) {
  close_.On(gui::EventKind::Click, [this](gui::Event&) { Hide(); });
  MakeDraggable(panel_, panel_);
  MakeDraggable(title_, panel_);
}

std::string ConsolePanel::SelectedGroupType() const {
  if (group_six_.Exists() && group_six_.Checked()) return "组六";
  if (group_three_.Exists() && group_three_.Checked()) return "组三";
  return {};
}

void ConsolePanel::ApplyEdition(const Program& program) {
  if (!program.Tavrin()) {
    for (std::string_view name : shell::kZorbinRemovedConsoleControls) {
      if (gui::Control* c = form_.Find(name)) c->Destroy();
    }
    panel_.Move(0, 0, 0, 0);
    panel_.SetVisible(false);
    return;
  }
  const COLORREF back = panel_.BackColour();
  skin::AttachSkinToContainerOnce(panel_.Hwnd(), 1, back, 255, 0);
  skin::AttachSkinToContainerOnce(filter_box_.Hwnd(), 1, back, 255, 1);
  skin::AttachSkinToContainerOnce(width_box_.Hwnd(), 1, back, 255, 1);
  SkinButton(smile_, res::EmbeddedPicture(res::kSmileClassButton), "存为笑眯/默认", 0);
  SkinButton(joy_, res::EmbeddedPicture(res::kJoyClassButton), "存为乐呵/默认", 0);
  SkinButton(smooth_, res::EmbeddedPicture(res::kSmoothClassButton), "存为顺利/默认", 0);
  SkinButton(store_, res::EmbeddedPicture(res::kStoreButton), "存储/清除组号", 0);
  SkinButton(fetch_, res::EmbeddedPicture(res::kFetchButton), "取组号", 0);
  SkinButton(filter_, res::EmbeddedPicture(res::kFilterButton), "过滤/通常", 1);
  SkinButton(close_, res::EmbeddedPicture(res::kReturnButton), std::nullopt, 1);
  SkinButton(confirm_, res::EmbeddedPicture(res::kConfirmButton), std::nullopt, 1);
  // The test-number options of the game the working files were made for.
  const bool game_3d = program.product.game_code == "3d";
  (game_3d ? test_p3_box_ : test_3d_box_).Destroy();
  skin::AttachSkinToContainerOnce((game_3d ? test_3d_box_ : test_p3_box_).Hwnd(), 1, back, 255, 1);
  for (gui::Control* list : {&criteria_1_, &criteria_2_}) {
    // The criteria the filter offers end with the 66th.
    if (const int surplus = shell::CriterionItemsToRemove(list->ItemCount()); surplus > 0) {
      std::vector<std::string> items;
      for (int i = 0; i + surplus < list->ItemCount(); ++i) items.push_back(list->ItemText(i));
      list->ClearItems();
      for (const std::string& item : items) list->AddItem(item);
    }
  }
  tips_off_.SetChecked(true);
  tips_off_.SetVisible(false);
  SkinButton(transform_button_, res::EmbeddedPicture(res::kTransformButton), "变换/复位", 1);
  fixed_tav_.SetVisible(true);
}

void ConsolePanel::Restore(const shell::FirstActivationSettings& settings) {
  panel_.Move(settings.console_left, settings.console_top, panel_.Width(), panel_.Height());
  column_slider_.SetPosition(settings.column_width);
  lock_widths_.SetChecked(settings.lock_widths);
  accelerator_.SetChecked(settings.accelerator);
  tips_off_.SetChecked(settings.tips_off);
  omission_.SetChecked(settings.omission);
}

void ConsolePanel::Save(shell::ShutdownSettings& s) const {
  s.column_width = column_slider_.Position();
  s.lock_widths = lock_widths_.Checked();
  s.accelerator = accelerator_.Checked();
  s.tips_off = tips_off_.Checked();
  s.omission = omission_.Checked();
  s.console_left = panel_.Left();
  s.console_top = panel_.Top();
}

}  // namespace app
