#include "app/console_panel.hpp"

#include <span>
#include <string_view>

#include "app/core/edition_layout.hpp"
#include "app/core/filter_console.hpp"
#include "app/notice_box.hpp"
#include "app/window_helpers.hpp"
#include "filter/criteria/catalogue.hpp"
#include "filter/filter_run.hpp"
#include "filter/period_selection.hpp"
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
      group_all_(form.Get("单选框13")),
      group_six_(form.Get("单选框14")),
      group_three_(form.Get("单选框15")),
      period_(form.Get("组合框7")),
      criteria_1_(form.Get("组合框1")),
      criteria_2_(form.Get("组合框4")),
      refilter_(form.Get("选择框6")),
      stage_1_{criteria_1_, form.Get("组合框2"), form.Get("组合框3"), form.Get("选择框10")},
      stage_2_{criteria_2_, form.Get("组合框5"), form.Get("组合框6"), form.Get("选择框11")},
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
      transform_group_(form.Get("组合框8")),
      accelerator_(form.Get("加速器")) {
  close_.On(gui::EventKind::Click, [this](gui::Event&) { Hide(); });
  for (FilterRow* row : {&stage_1_, &stage_2_}) {
    row->criterion.On(gui::EventKind::ItemChosen, [this, row](gui::Event&) { OnCriterionChosen(*row); });
    row->value.On(gui::EventKind::ItemChosen, [this, row](gui::Event&) { OnValueChosen(*row); });
  }
  filter_.On(gui::EventKind::RightClick, [this](gui::Event&) { ResetFilter(); });
  // 禁用Tav类型 keeps the classes in memory only while the transform is off.
  fixed_tav_.On(gui::EventKind::Click, [this](gui::Event&) {
    if (TransformChecked()) fixed_tav_.SetChecked(false);
  });
  // At most one of "合并试机号" and "只看试机号" is checked.
  gui::Control& merge = form.Get("选择框12");
  gui::Control& only = form.Get("选择框20");
  merge.On(gui::EventKind::Click, [&merge, &only](gui::Event&) {
    if (merge.Checked()) only.SetChecked(false);
  });
  only.On(gui::EventKind::Click, [&merge, &only](gui::Event&) {
    if (only.Checked()) merge.SetChecked(false);
  });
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
  SkinContainer(panel_, back, 0);
  SkinContainer(filter_box_, back, 1);
  SkinContainer(width_box_, back, 1);
  SkinButton(smile_, res::EmbeddedPicture(res::kSmileClassButton), "存为笑眯/默认", false);
  SkinButton(joy_, res::EmbeddedPicture(res::kJoyClassButton), "存为乐呵/默认", false);
  SkinButton(smooth_, res::EmbeddedPicture(res::kSmoothClassButton), "存为顺利/默认", false);
  SkinButton(store_, res::EmbeddedPicture(res::kStoreButton), "存储/清除组号", false);
  SkinButton(fetch_, res::EmbeddedPicture(res::kFetchButton), "取组号", false);
  SkinButton(filter_, res::EmbeddedPicture(res::kFilterButton), "过滤/通常", true);
  SkinButton(close_, res::EmbeddedPicture(res::kReturnButton), std::nullopt, true);
  SkinButton(confirm_, res::EmbeddedPicture(res::kConfirmButton), std::nullopt, true);
  // The test-number options of the game the working files were made for.
  const bool game_3d = program.product.game == config::Game::kThreeD;
  (game_3d ? test_p3_box_ : test_3d_box_).Destroy();
  SkinContainer(game_3d ? test_3d_box_ : test_p3_box_, back, 1);
  // Both criterion lists offer the criteria up to the 66th: the items after
  // it have no test in this edition.
  const std::span<const std::string_view> criteria = filter::FilterCriterionList();
  const int offered = static_cast<int>(criteria.size()) - shell::CriterionItemsToRemove(static_cast<int>(criteria.size()));
  for (gui::Control* list : {&criteria_1_, &criteria_2_}) {
    list->ClearItems();
    for (int i = 0; i < offered; ++i) list->AddItem(criteria[static_cast<std::size_t>(i)]);
    list->SetCurrentItem(0);
  }
  period_.ClearItems();
  for (std::string_view item : filter::PeriodSelectionList()) period_.AddItem(item);
  period_.SetCurrentItem(0);
  // The declared widths cut the longer items in the fonts Wine gives 宋体.
  FitToItems(period_, true);
  FitToItems(criteria_1_, false);
  FitToItems(criteria_2_, false);
  tips_off_.SetChecked(true);
  tips_off_.SetVisible(false);
  SkinButton(transform_button_, res::EmbeddedPicture(res::kTransformButton), "变换/复位", true);
  fixed_tav_.SetVisible(true);
}

void ConsolePanel::ShowTransformControls(bool on) {
  for (gui::Control* c : {&smile_, &joy_, &smooth_, &transform_group_, &store_, &fetch_}) c->SetVisible(on);
  if (on) fixed_tav_.SetChecked(false);
  fixed_tav_.SetVisible(!on);
}

std::string ConsolePanel::ChosenClassItem() const {
  const int chosen = transform_group_.CurrentItem();
  return chosen < 0 ? std::string() : transform_group_.ItemText(chosen);
}

// --- The filter's boxes -----------------------------------------------------------

filter::StageChoice ConsolePanel::ReadStage(const FilterRow& row) {
  filter::StageChoice s;
  s.criterion_index = row.criterion.CurrentItem();
  s.criterion = row.criterion.ItemText(s.criterion_index);
  s.value_index = row.value.CurrentItem();
  s.value = row.value.ItemText(s.value_index);
  s.typed = std::string(shell::TypedValueText(row.value.Text(), row.typed_limit));
  s.position_index = row.position.CurrentItem();
  s.position = row.position.ItemText(s.position_index);
  s.exclude = row.exclude.Checked();
  return s;
}

filter::FilterChoices ConsolePanel::FilterChoices() const {
  filter::FilterChoices c;
  if (group_six_.Checked()) {
    c.type = filter::NumberType::kGroupSix;
  } else if (group_three_.Checked()) {
    c.type = filter::NumberType::kGroupThree;
  }
  c.period = period_.ItemText(period_.CurrentItem());
  c.first = ReadStage(stage_1_);
  c.second_stage = refilter_.Checked();
  c.second = ReadStage(stage_2_);
  return c;
}

void ConsolePanel::OnCriterionChosen(FilterRow& row) {
  row.value.ClearItems();
  row.position.ClearItems();
  row.position.SetEnabled(true);
  // An item without a criterion (none, the separator, the items without a
  // test) leaves both boxes empty.
  const filter::FilterCriterion* criterion =
      filter::FindCriterionForChooser(row.criterion.ItemText(row.criterion.CurrentItem()));
  if (criterion && criterion->lists) {
    const filter::ChooserLists lists = criterion->lists();
    for (const std::string& value : lists.values) row.value.AddItem(value);
    for (const std::string& position : lists.positions) row.position.AddItem(position);
    if (!lists.notice.empty()) ShowNoticeBox(&form_, "", lists.notice, "");
    if (lists.typed_limit > 0) {
      row.typed_limit = lists.typed_limit;
      row.value.SetTextLimit(lists.typed_limit);
    }
    if (!lists.position_enabled) row.position.SetEnabled(false);
  }
  row.value.SetCurrentItem(0);
  row.position.SetCurrentItem(0);
  panel_.Redraw();
}

void ConsolePanel::OnValueChosen(FilterRow& row) {
  const filter::FilterCriterion* criterion =
      filter::FindCriterionForChooser(row.criterion.ItemText(row.criterion.CurrentItem()));
  if (criterion && criterion->value_chosen) {
    const filter::ValueChosenEffect effect = criterion->value_chosen(row.value.ItemText(row.value.CurrentItem()));
    if (effect.positions) {
      row.position.ClearItems();
      for (const std::string& position : *effect.positions) row.position.AddItem(position);
      row.position.SetCurrentItem(0);
    }
    if (effect.clear_position) row.position.SetCurrentItem(-1);
    if (effect.position_enabled) row.position.SetEnabled(*effect.position_enabled);
  }
  row.position.Redraw();
}

void ConsolePanel::ResetFilter() {
  group_all_.SetChecked(true);
  for (gui::Control* box : {&group_six_, &group_three_, &refilter_, &stage_1_.exclude, &stage_2_.exclude}) {
    box->SetChecked(false);
  }
  for (gui::Control* list : {&criteria_1_, &criteria_2_, &period_}) list->SetCurrentItem(0);
  for (FilterRow* row : {&stage_1_, &stage_2_}) {
    for (gui::Control* box : {&row->value, &row->position}) {
      box->ClearItems();
      box->SetEnabled(true);
    }
  }
  panel_.Redraw();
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
