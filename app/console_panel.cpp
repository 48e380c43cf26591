/*
 * Runs the console box on the main form: it declares and looks up the controls, and its handlers
 * change the digit classes, filter choices and table menu behind the tables. A handler that
 * changes the driver's state pauses the table worker, edits a copy of the classes and hands it
 * back along with the pause, and where needed has TablesPage draw the current table again. Long
 * handlers hold a RunInWork, which disables the controls that start runs, and filtering_ turns
 * away a second filter run while events are let through. The filter and the transform steps work
 * in the Tavrin edition alone.
 */
#include "app/console_panel.hpp"

#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "app/core/class_console.hpp"
#include "app/core/edition_layout.hpp"
#include "app/core/filter_console.hpp"
#include "app/notice_box.hpp"
#include "app/tables_page.hpp"
#include "app/update_panel.hpp"
#include "app/window_helpers.hpp"
#include "filter/criteria/catalogue.hpp"
#include "filter/filter_run.hpp"
#include "filter/period_selection.hpp"
#include "platform/gui/controls.hpp"
#include "platform/gui/runtime.hpp"
#include "platform/settings/settings.hpp"
#include "res/embedded.hpp"
#include "stats/core/digit_classes.hpp"
#include "stats/core/random.hpp"
#include "stats/driver/table_cache.hpp"
#include "stats/driver/table_dispatch.hpp"
#include "stats/driver/table_driver.hpp"

namespace app {
namespace fs = std::filesystem;
using gui::Kind;
namespace option = gui::option;

// The constructor finds the controls by these names, so a renamed control has to be renamed there
// too. 外形框6 and 外形框7 have the same place and size, since ApplyEdition destroys one of them
// according to the game.
std::vector<gui::ControlSpec> ConsolePanel::Rows() {
  return {
      // The console (its Tavrin controls go in the other edition).
      {.name = "控制台", .kind = Kind::PictureBox, .container = "选择夹1", .left = 111, .top = 0, .width = 446,
       .height = 269, .options = option::Hidden},
      {.name = "标签1", .kind = Kind::Label, .container = "控制台", .left = 0, .top = 0, .width = 446,
       .height = 20, .text = "控  制  台"},
      {.name = "按钮7", .kind = Kind::Button, .container = "控制台", .left = 412, .top = 1, .width = 30,
       .height = 30, .text = "返回"},
      {.name = "外形框4", .kind = Kind::PictureBox, .container = "控制台", .left = 4, .top = 34, .width = 250,
       .height = 160},
      {.name = "单选框13", .kind = Kind::RadioButton, .container = "外形框4", .left = 6, .top = 4, .width = 54,
       .height = 16, .text = "全部", .options = option::Checked},
      {.name = "单选框14", .kind = Kind::RadioButton, .container = "外形框4", .left = 64, .top = 4, .width = 54,
       .height = 16, .text = "组六"},
      {.name = "单选框15", .kind = Kind::RadioButton, .container = "外形框4", .left = 122, .top = 4, .width = 54,
       .height = 16, .text = "组三"},
      {.name = "组合框7", .kind = Kind::ComboBox, .container = "外形框4", .left = 180, .top = 2, .width = 66,
       .height = 200},
      {.name = "组合框1", .kind = Kind::ComboBox, .container = "外形框4", .left = 6, .top = 28, .width = 90,
       .height = 200},
      {.name = "组合框2", .kind = Kind::ComboBox, .container = "外形框4", .left = 100, .top = 28, .width = 70,
       .height = 200, .options = option::Editable},
      {.name = "组合框3", .kind = Kind::ComboBox, .container = "外形框4", .left = 174, .top = 28, .width = 70,
       .height = 200},
      {.name = "选择框6", .kind = Kind::CheckBox, .container = "外形框4", .left = 6, .top = 58, .width = 60,
       .height = 16, .text = "再滤"},
      {.name = "组合框4", .kind = Kind::ComboBox, .container = "外形框4", .left = 6, .top = 80, .width = 90,
       .height = 200},
      {.name = "组合框5", .kind = Kind::ComboBox, .container = "外形框4", .left = 100, .top = 80, .width = 70,
       .height = 200, .options = option::Editable},
      {.name = "组合框6", .kind = Kind::ComboBox, .container = "外形框4", .left = 174, .top = 80, .width = 70,
       .height = 200},
      {.name = "选择框10", .kind = Kind::CheckBox, .container = "外形框4", .left = 6, .top = 110, .width = 60,
       .height = 16, .text = "排 除"},
      {.name = "选择框11", .kind = Kind::CheckBox, .container = "外形框4", .left = 70, .top = 110, .width = 60,
       .height = 16, .text = "排 除"},
      {.name = "按钮6", .kind = Kind::Button, .container = "外形框4", .left = 200, .top = 110, .width = 40,
       .height = 40, .text = "过滤"},
      {.name = "外形框5", .kind = Kind::PictureBox, .container = "控制台", .left = 260, .top = 34, .width = 180,
       .height = 44},
      {.name = "列宽条", .kind = Kind::Trackbar, .container = "外形框5", .left = 4, .top = 4, .width = 120,
       .height = 30},
      {.name = "锁定框", .kind = Kind::CheckBox, .container = "外形框5", .left = 128, .top = 10, .width = 48,
       .height = 16, .text = "锁定"},
      {.name = "外形框6", .kind = Kind::PictureBox, .container = "控制台", .left = 260, .top = 82, .width = 180,
       .height = 64},
      {.name = "选择框21", .kind = Kind::CheckBox, .container = "外形框6", .left = 4, .top = 4, .width = 40,
       .height = 16, .text = "1机"},
      {.name = "选择框22", .kind = Kind::CheckBox, .container = "外形框6", .left = 46, .top = 4, .width = 40,
       .height = 16, .text = "2机"},
      {.name = "选择框23", .kind = Kind::CheckBox, .container = "外形框6", .left = 88, .top = 4, .width = 40,
       .height = 16, .text = "1球"},
      {.name = "选择框24", .kind = Kind::CheckBox, .container = "外形框6", .left = 130, .top = 4, .width = 40,
       .height = 16, .text = "2球"},
      {.name = "选择框12", .kind = Kind::CheckBox, .container = "外形框6", .left = 4, .top = 24, .width = 84,
       .height = 16, .text = "合并试机号"},
      {.name = "选择框20", .kind = Kind::CheckBox, .container = "外形框6", .left = 90, .top = 24, .width = 84,
       .height = 16, .text = "只看试机号"},
      {.name = "外形框7", .kind = Kind::PictureBox, .container = "控制台", .left = 260, .top = 82, .width = 180,
       .height = 64},
      {.name = "单选框16", .kind = Kind::RadioButton, .container = "外形框7", .left = 4, .top = 4, .width = 56,
       .height = 16, .text = "排列3", .options = option::Checked},
      {.name = "单选框17", .kind = Kind::RadioButton, .container = "外形框7", .left = 62, .top = 4, .width = 56,
       .height = 16, .text = "中排3"},
      {.name = "单选框18", .kind = Kind::RadioButton, .container = "外形框7", .left = 120, .top = 4, .width = 56,
       .height = 16, .text = "后排3"},
      {.name = "单选框19", .kind = Kind::RadioButton, .container = "外形框7", .left = 4, .top = 24, .width = 56,
       .height = 16, .text = "124排3"},
      {.name = "单选框20", .kind = Kind::RadioButton, .container = "外形框7", .left = 62, .top = 24, .width = 56,
       .height = 16, .text = "125排3"},
      {.name = "单选框21", .kind = Kind::RadioButton, .container = "外形框7", .left = 120, .top = 24, .width = 56,
       .height = 16, .text = "235排3"},
      {.name = "遗漏值框", .kind = Kind::CheckBox, .container = "控制台", .left = 4, .top = 200, .width = 96,
       .height = 16, .text = "显/隐遗漏值"},
      {.name = "启用变换", .kind = Kind::CheckBox, .container = "控制台", .left = 104, .top = 200, .width = 84,
       .height = 16, .text = "启用Tavrin"},
      {.name = "提示选择框", .kind = Kind::CheckBox, .container = "控制台", .left = 4, .top = 246, .width = 180,
       .height = 16, .text = "我知道了,关闭教学提示"},
      {.name = "Tav变换钮", .kind = Kind::Button, .container = "控制台", .left = 192, .top = 196, .width = 36,
       .height = 36, .text = "变换"},
      {.name = "按钮9", .kind = Kind::Button, .container = "控制台", .left = 400, .top = 150, .width = 36,
       .height = 36, .text = "确定"},
      // The transform's own controls show while 启用变换 is checked.
      {.name = "笑钮", .kind = Kind::Button, .container = "控制台", .left = 236, .top = 200, .width = 28,
       .height = 28, .options = option::Hidden},
      {.name = "乐钮", .kind = Kind::Button, .container = "控制台", .left = 268, .top = 200, .width = 28,
       .height = 28, .options = option::Hidden},
      {.name = "顺钮", .kind = Kind::Button, .container = "控制台", .left = 300, .top = 200, .width = 28,
       .height = 28, .options = option::Hidden},
      {.name = "存组号钮", .kind = Kind::Button, .container = "控制台", .left = 332, .top = 196, .width = 36,
       .height = 36, .text = "组", .options = option::Hidden},
      {.name = "取组号钮", .kind = Kind::Button, .container = "控制台", .left = 372, .top = 196, .width = 36,
       .height = 36, .text = "组", .options = option::Hidden},
      {.name = "固定Tav数", .kind = Kind::CheckBox, .container = "控制台", .left = 104, .top = 222, .width = 96,
       .height = 16, .text = "禁用Tav类型", .options = option::Hidden},
      {.name = "组合框8", .kind = Kind::ComboBox, .container = "控制台", .left = 236, .top = 236, .width = 80,
       .height = 200, .items = {std::begin(shell::kClassChoiceItems), std::end(shell::kClassChoiceItems)},
       .options = option::Editable | option::Hidden},
      {.name = "加速器", .kind = Kind::CheckBox, .container = "控制台", .left = 320, .top = 240, .width = 96,
       .height = 16, .text = "表格加速器"},
  };
}

// The form has to be built from Rows() beforehand, as the controls are looked up by name. stage_1_
// and stage_2_ take criteria_1_ and criteria_2_, and members are initialised in the order of their
// declaration, so the two lists must stay declared ahead of the rows.
ConsolePanel::ConsolePanel(gui::Form& form, Program& program, stats::TableDriver& driver, menu::MenuModel& table_menu,
                           TablesPage& tables, UpdatePanel& update)
    : form_(form),
      program_(program),
      driver_(driver),
      table_menu_(table_menu),
      tables_(tables),
      update_(update),
      panel_(form.Get<gui::PictureBox>("控制台")),
      title_(form.Get<gui::Label>("标签1")),
      close_(form.Get<gui::Button>("按钮7")),
      filter_box_(form.Get<gui::PictureBox>("外形框4")),
      width_box_(form.Get<gui::PictureBox>("外形框5")),
      test_3d_box_(form.Get<gui::PictureBox>("外形框6")),
      test_p3_box_(form.Get<gui::PictureBox>("外形框7")),
      group_all_(form.Get<gui::RadioButton>("单选框13")),
      group_six_(form.Get<gui::RadioButton>("单选框14")),
      group_three_(form.Get<gui::RadioButton>("单选框15")),
      period_(form.Get<gui::ComboBox>("组合框7")),
      criteria_1_(form.Get<gui::ComboBox>("组合框1")),
      criteria_2_(form.Get<gui::ComboBox>("组合框4")),
      refilter_(form.Get<gui::CheckBox>("选择框6")),
      stage_1_{criteria_1_, form.Get<gui::ComboBox>("组合框2"), form.Get<gui::ComboBox>("组合框3"), form.Get<gui::CheckBox>("选择框10")},
      stage_2_{criteria_2_, form.Get<gui::ComboBox>("组合框5"), form.Get<gui::ComboBox>("组合框6"), form.Get<gui::CheckBox>("选择框11")},
      filter_(form.Get<gui::Button>("按钮6")),
      column_slider_(form.Get<gui::Trackbar>("列宽条")),
      lock_widths_(form.Get<gui::CheckBox>("锁定框")),
      omission_(form.Get<gui::CheckBox>("遗漏值框")),
      transform_(form.Get<gui::CheckBox>("启用变换")),
      tips_off_(form.Get<gui::CheckBox>("提示选择框")),
      transform_button_(form.Get<gui::Button>("Tav变换钮")),
      smile_(form.Get<gui::Button>("笑钮")),
      joy_(form.Get<gui::Button>("乐钮")),
      smooth_(form.Get<gui::Button>("顺钮")),
      store_(form.Get<gui::Button>("存组号钮")),
      fetch_(form.Get<gui::Button>("取组号钮")),
      fixed_tav_(form.Get<gui::CheckBox>("固定Tav数")),
      transform_group_(form.Get<gui::ComboBox>("组合框8")),
      accelerator_(form.Get<gui::CheckBox>("加速器")),
      history_options_(form) {
  close_.On(gui::EventKind::Click, [this](gui::Event&) { Hide(); });
  for (FilterRow* row : {&stage_1_, &stage_2_}) {
    // The handlers keep `row`, the address of a member of this object, so the panel must stay
    // where it is for as long as the form can raise these events.
    row->criterion.On(gui::EventKind::ItemChosen, [this, row](gui::Event&) { OnCriterionChosen(*row); });
    row->value.On(gui::EventKind::ItemChosen, [this, row](gui::Event&) { OnValueChosen(*row); });
  }
  filter_.On(gui::EventKind::RightClick, [this](gui::Event&) { ResetFilter(); });
  // 禁用Tav类型 keeps the classes in memory only while the transform is off.
  fixed_tav_.On(gui::EventKind::Click, [this](gui::Event&) {
    if (TransformChecked()) fixed_tav_.SetChecked(false);
  });
  MakeDraggable(panel_, panel_);
  MakeDraggable(title_, panel_);
}

// Binds the handlers that reach beyond the panel's own boxes: to the driver, the tables, the
// settings file and the filter run. Until it is called, a left click on 过滤 starts nothing, while
// the right click bound in the constructor already resets the boxes.
void ConsolePanel::WireEvents(Hooks hooks) {
  hooks_ = std::move(hooks);
  accelerator_.On(gui::EventKind::Click, [this](gui::Event&) { OnAcceleratorClicked(); });
  omission_.On(gui::EventKind::Click,
               [this](gui::Event&) { tables_.ShowOmissionValues(omission_.Checked() ? 1 : 0); });
  column_slider_.On(gui::EventKind::PositionChanged, [this](gui::Event&) { ApplyColumnWidthSlider(); });
  filter_.On(gui::EventKind::Click, [this](gui::Event&) { OnFilterButtonClicked(); });
  transform_button_.On(gui::EventKind::Click, [this](gui::Event&) { OnClassTransformClicked(); });
  transform_.On(gui::EventKind::Click, [this](gui::Event&) { OnEnableTransformClicked(); });
  history_options_.ConfirmButton().On(gui::EventKind::Click, [this](gui::Event&) { OnApplyHistoryOptionsClicked(); });
  transform_button_.On(gui::EventKind::RightClick, [this](gui::Event&) { OnClassTransformRightClicked(); });
  // The three class buttons share their handlers and differ by the settings key alone: a click
  // stores the class in force under the key, a right click writes back its default text.
  for (const auto& [button, key] : {std::pair{&smile_, stats::kCustomClassAKey},
                                    std::pair{&joy_, stats::kCustomClassBKey},
                                    std::pair{&smooth_, stats::kCustomClassCKey}}) {
    button->On(gui::EventKind::Click, [this, key](gui::Event&) { OnClassButtonClicked(key); });
    button->On(gui::EventKind::RightClick, [this, key](gui::Event&) { OnClassButtonRightClicked(key); });
  }
  store_.On(gui::EventKind::Click, [this](gui::Event&) { OnSaveGroupNumberClicked(); });
  store_.On(gui::EventKind::RightClick, [this](gui::Event&) { OnSaveGroupNumberRightClicked(); });
  fetch_.On(gui::EventKind::Click, [this](gui::Event&) { OnLoadGroupNumbersClicked(); });
  for (gui::Control* type : NumberTypeButtons()) {
    type->On(gui::EventKind::Click, [this](gui::Event&) { OnNumberTypeClicked(); });
  }
}

// An empty text means that no type is chosen, which covers 全部 as well as buttons that no longer
// exist. The result selects the section of the settings file through ClassSection and the classes
// loaded for a filter run.
std::string ConsolePanel::SelectedGroupType() const {
  if (group_six_.Exists() && group_six_.Checked()) return "组六";
  if (group_three_.Exists() && group_three_.Checked()) return "组三";
  return {};
}

void ConsolePanel::ApplyEdition(const Program& program) {
  if (!program.Tavrin()) {
    // Names the form does not have are skipped. After this the destroyed controls are gone for the
    // rest of the run; the handlers of the filter, the transform step and the class buttons test
    // Tavrin() before anything else.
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
  SkinButton(history_options_.ConfirmButton(), res::EmbeddedPicture(res::kConfirmButton), std::nullopt, true);
  // The test-number options of the game the working files were made for.
  const bool game_3d = program.product.game == config::Game::kThreeD;
  (game_3d ? test_p3_box_ : test_3d_box_).Destroy();
  // For 3D this dresses 外形框6, with 外形框7 just destroyed; for 排列3 it is the other way round. The
  // same condition has to choose both, or the skin would go to a destroyed box.
  SkinContainer(game_3d ? test_3d_box_ : test_p3_box_, back, 1);
  // Both criterion lists offer the criteria up to the 66th: the items after
  // it have no test in this edition.
  const std::span<const std::string_view> criteria = filter::FilterCriterionList();
  // CriterionItemsToRemove gives the length of the tail to leave out. If a list had 70 items and 4
  // were to be removed, indices 0 to 65 would be offered, which is 66 items.
  const int offered = static_cast<int>(criteria.size()) - shell::CriterionItemsToRemove(static_cast<int>(criteria.size()));
  for (gui::ComboBox* list : {&criteria_1_, &criteria_2_}) {
    // Emptied before filling, so that items declared or added earlier are not listed twice.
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
  // Checked and hidden, so the user cannot change it from here on. Restore can still set it from
  // the stored settings, and Save writes its state back.
  tips_off_.SetChecked(true);
  tips_off_.SetVisible(false);
  SkinButton(transform_button_, res::EmbeddedPicture(res::kTransformButton), "变换/复位", true);
  fixed_tav_.SetVisible(true);
}

// Switches between two sets of controls that exclude each other: with the transform on, the class
// buttons, the group box and the store and fetch buttons show; with it off, 禁用Tav类型 shows instead.
void ConsolePanel::ShowTransformControls(bool on) {
  for (gui::Control* c :
       std::initializer_list<gui::Control*>{&smile_, &joy_, &smooth_, &transform_group_, &store_, &fetch_})
    c->SetVisible(on);
  // Unchecked as well as hidden, so that no check stays behind in a box the user cannot see. The
  // constructor's click handler keeps the same rule.
  if (on) fixed_tav_.SetChecked(false);
  fixed_tav_.SetVisible(!on);
}

// CurrentItem() is negative when no list item is chosen, which an editable box allows. Text typed
// into the box is not returned here; a transform step reads that through Text().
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
  // The value box can be typed into, so its text is kept apart from the chosen item's index and
  // text. It passes through TypedValueText with the limit OnCriterionChosen stored for this row.
  s.typed = std::string(shell::TypedValueText(row.value.Text(), row.typed_limit));
  s.position_index = row.position.CurrentItem();
  s.position = row.position.ItemText(s.position_index);
  s.exclude = row.exclude.Checked();
  return s;
}

// With 全部 checked neither branch is taken and the type keeps its default. The second row is read
// even when 再滤 is off; second_stage tells whether it counts, so a reader of the result must test
// that first.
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

// Refills a row's value and position boxes for the criterion just chosen. The old items go first,
// and the position box is enabled again because the criterion chosen before may have disabled it.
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
      // The limit is kept twice and both have to agree: the box applies it while the user types,
      // and ReadStage uses the row's copy when it reads the text. A criterion that gives no limit
      // leaves the earlier one in place.
      row.typed_limit = lists.typed_limit;
      row.value.SetTextLimit(lists.typed_limit);
    }
    if (!lists.position_enabled) row.position.SetEnabled(false);
  }
  row.value.SetCurrentItem(0);
  row.position.SetCurrentItem(0);
  panel_.Redraw();
}

// Adjusts the position box to the value just chosen, for criteria that ask for it. Parts of the
// effect that are not set leave the box as it is.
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
    // Comes after the refill, which chooses item 0, and so wins over it: an effect with both new
    // positions and clear_position ends with a filled list and no item chosen.
    if (effect.clear_position) row.position.SetCurrentItem(-1);
    if (effect.position_enabled) row.position.SetEnabled(*effect.position_enabled);
  }
  row.position.Redraw();
}

// Puts the boxes back to no filter, and nothing else: the driver and the table menu keep the
// choices of the last run until a new run or ForgetFilterRun hands over others.
void ConsolePanel::ResetFilter() {
  group_all_.SetChecked(true);
  for (gui::Checkable* box : std::initializer_list<gui::Checkable*>{&group_six_, &group_three_, &refilter_,
                                                                    &stage_1_.exclude, &stage_2_.exclude}) {
    box->SetChecked(false);
  }
  for (gui::ComboBox* list : {&criteria_1_, &criteria_2_, &period_}) list->SetCurrentItem(0);
  for (FilterRow* row : {&stage_1_, &stage_2_}) {
    for (gui::ComboBox* box : {&row->value, &row->position}) {
      box->ClearItems();
      // A criterion may have disabled the position box. Empty and enabled is also how
      // OnCriterionChosen leaves a row whose item has no criterion.
      box->SetEnabled(true);
    }
  }
  panel_.Redraw();
}

// The counterpart of Save: a setting added to one has to be added to the other, or it does not
// survive a restart. The panel gets its stored place but keeps its present size.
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

// --- The handlers ------------------------------------------------------------------

ConsolePanel::RunInWork::RunInWork(ConsolePanel& console, gui::Control& started_by)
    : console_(console), started_by_(started_by) {
  // Runs can nest, and the first one alone disables the controls. In a fetch,
  // OnLoadGroupNumbersClicked holds one, OnClassTransformClicked adds a second and, with a
  // criterion over the classes, OnFilterButtonClicked a third: the count goes 1, 2, 3 and back
  // down to 0.
  if (console_.runs_in_work_++ == 0) {
    for (gui::Control* c : console_.RunStarters()) c->SetEnabled(false);
  }
  started_by_.SetPointer(gui::Pointer::Wait);
}

// Can be called more than once: ended_ makes a later call do nothing, as a second decrement would
// enable the controls while an outer run is still in work.
void ConsolePanel::RunInWork::End() {
  if (ended_) return;
  ended_ = true;
  started_by_.SetPointer(gui::Pointer::Default);
  if (--console_.runs_in_work_ == 0) {
    // Reached by the outermost run alone. Enabled any earlier, the controls would let a click
    // start a run inside one that has not finished.
    for (gui::Control* c : console_.RunStarters()) c->SetEnabled(true);
  }
}


void ConsolePanel::OnAcceleratorClicked() {
  // The driver has the last word: it returns the state to show, which can differ from what the
  // user clicked, and the box is then set to it. The hook is optional and learns the final state,
  // not the clicked one.
  gui::CheckBox& box = Accelerator();
  const bool shown = driver_.OnTableAcceleratorClicked(box.Checked());
  if (shown != box.Checked()) box.SetChecked(shown);
  if (hooks_.accelerator_shown) hooks_.accelerator_shown(shown);
}

void ConsolePanel::ApplyColumnWidthSlider() { tables_.ApplyColumnWidthSlider(column_slider_.Position()); }

// Applies the choices in the boxes to the working files and draws the current table from the
// result. `from_transform` tells that OnClassTransformClicked has just set the group number, which
// must then be left alone; a plain click puts it back to 0.
void ConsolePanel::OnFilterButtonClicked(bool from_transform) {
  // A table in work reads the very files the run rewrites (its build lets
  // events run, a click among them): the click is not taken.
  if (!program_.Tavrin() || tables_.Showing() || filtering_ || Closing()) return;
  // A data download (a later build) replaces the working history the run
  // selects from: no run while one is in work.
  if (RefusedWhileDownloading()) return;
  if (driver_.RefuseQuickRepeat()) return;
  // Set before the worker is paused, since events can run during that wait: a click handled there
  // meets the flag and returns. The refusals above come earlier, so they have nothing to undo.
  filtering_ = true;
  gui::Control& button = FilterButton();
  RunInWork in_work(*this, button);
  // The run and the redraw share the record database with the table
  // worker: it stays stopped until the current table is on screen again.
  std::optional<stats::WorkerPause> pause;
  pause.emplace(driver_.PauseWorker());
  // The events that ran meanwhile may have ended the program: its working
  // files are gone.
  if (Closing()) {
    filtering_ = false;
    in_work.End();
    return;
  }
  const filter::FilterChoices choices = FilterChoices();
  const fs::path& run = program_.run_directory;
  std::string notice;
  stats::DigitClasses classes = driver_.GetDigitClasses();
  // A transform step has just put its group in force: the next step goes
  // on from it.
  if (!from_transform) classes.SetTransformGroupNumber(0);
  // The stored classes are loaded into the local copy. The driver goes on with its old ones until
  // the run has succeeded, so a failed run needs nothing put back.
  if (stats::ShouldReloadDigitClasses(TransformChecked(), FixedTavChecked())) {
    classes.LoadCustomDigitClasses(program_.SettingsFile(), SelectedGroupType());
  }
  // Worked out before the run but applied after it, because a failed run must leave the menu as it
  // was.
  const filter::TableMenuUpdate menu_update = filter::UpdateTableMenuForFilter(choices);
  const filter::FilterRunResult result = filter::RunFilter(
      *pause, {.run_dir = run, .password = driver_.Settings().database_password, .choices = choices, .classes = classes});
  if (!result.ok) {
    // The shown history and pool are those of the last run: so stay the
    // menu, the classes, the tables' choices and every cached table.
    pause.reset();
    // The worker, the flag and the controls are released before the notice is shown, so that
    // nothing stays stopped or disabled while the user reads it.
    filtering_ = false;
    in_work.End();
    ShowNoticeBox(&form_, "", result.error, "");
    return;
  }
  // The files now hold the new selection. Classes, choices and menu are brought in line with them
  // under the same pause, so the worker cannot wake between two of these steps and build from a
  // mixed state.
  driver_.SetDigitClasses(*pause, std::move(classes));
  driver_.SetFilterChoices(*pause, shell::FilterChoicesSnapshotOf(choices));
  driver_.SetStage1Choice(*pause, shell::Stage1ChoiceOf(choices));
  custom_class_criterion_ = menu_update.custom_class_criterion;
  shell::ApplyTableMenuUpdate(table_menu_, menu_update);
  tables_.DrawCountBox().SetText(
      stats::DrawCountText(stats::ComputeShownWindow(result.history_count, driver_.RequestedDrawCount())));
  // Every cached table was built from the data before the run.
  if (!stats::ResetTableCacheFolders(run, 1)) {
    // The run has succeeded and its data stands, so a cache that could not be cleared becomes a
    // notice instead of a failure.
    notice = "表格缓存无法清除，部分表格可能仍按过滤前的数据显示。  ";
  }
  driver_.SetTableBuildStage(0);
  // A disabled table is never shown by a run: item 0 of its group instead.
  const int group = table_menu_.CurrentGroup();
  if (table_menu_.IsItemDisabled(group, table_menu_.CurrentItem())) table_menu_.SetCurrent(group, 0);
  tables_.SyncMenu();
  // From here tables_.Showing() is what holds off another run while the table is being built; the
  // worker stays paused and the controls stay disabled until after Show.
  filtering_ = false;
  tables_.Show(table_menu_.CurrentGroup(), table_menu_.CurrentItem());
  pause.reset();
  in_work.End();
  // The cache notice comes first if there is one, then those of the run, with a line break between
  // two texts and none before the first.
  for (const std::string& line : result.notices) notice += (notice.empty() ? "" : "\r\n") + line;
  if (!notice.empty()) ShowNoticeBox(&form_, "", notice, "");
}

// Makes one step of the transform: picks the group number, shuffles the digit classes and draws
// again. OnLoadGroupNumbersClicked comes through here too, after setting the number the step
// counts on from.
void ConsolePanel::OnClassTransformClicked() {
  if (!program_.Tavrin() || !TransformChecked() || tables_.Showing() || filtering_ || Closing()) return;
  // A typed group outside 1-41 is refused before anything changes.
  const shell::TransformGroupChoice choice =
      shell::ChooseTransformGroup(TransformGroupBox().Text(), driver_.GetDigitClasses().TransformGroupNumber());
  if (!choice.notice.empty()) {
    ShowNoticeBox(&form_, "", choice.notice, "");
    return;
  }
  gui::Control& button = TransformButton();
  RunInWork in_work(*this, button);
  // A step shows the class tables: from any other group it opens the first.
  if (table_menu_.CurrentGroup() < stats::kClassTableGroup) {
    // Groups above the class tables are left as they are. That is why the method tests for the
    // class group again before it adds a line to the member list.
    table_menu_.SetCurrent(stats::kClassTableGroup, 0);
    tables_.SyncMenu();
  }
  int group_index = 0;
  {
    // The block limits the pause: the new classes are handed over and the worker released before
    // the redraw, where a filter run takes a pause of its own.
    const stats::WorkerPause pause = driver_.PauseWorker();
    stats::DigitClasses classes = driver_.GetDigitClasses();
    // The transform follows 启用变换, which is checked here.
    classes.SetTransformMode(1);
    classes.ShuffleDigits(stats::ProcessRandomGenerator());
    classes.SetTransformGroupNumber(choice.number);
    // Group numbers count from 1 and indices from 0. Number 5 is stored as index 4, and the line
    // added to the member list below turns it back into "Tavrin第 5 组".
    classes.SetTransformGroupIndex(choice.number - 1);
    group_index = classes.TransformGroupIndex();
    driver_.SetDigitClasses(pause, std::move(classes));
    // The criteria over the classes are tested again with the new ones;
    // otherwise only the class tables change.
    if (!custom_class_criterion_) stats::ResetTableCacheFolders(program_.run_directory, 2);
  }
  if (custom_class_criterion_) {
    // A criterion over the classes selects different draws once the digits are shuffled, so the
    // whole filter runs again. Without `true` the run would put the group number back to 0 and the
    // next step would lose its place.
    OnFilterButtonClicked(true);
  } else {
    tables_.Show(table_menu_.CurrentGroup(), table_menu_.CurrentItem());
  }
  if (table_menu_.CurrentGroup() == stats::kClassTableGroup) {
    tables_.ClassMembers().AppendText("\r\nTavrin第 " + std::to_string(group_index + 1) + " 组");
  }
  // Emptied so that a typed group serves this step alone and is not read again by the next click.
  TransformGroupBox().SetText("");
  in_work.End();
}

// The two directions differ: switching on sets the mode and shows the controls without drawing a
// table, while switching off may load the stored classes again and redraws, which is why that
// branch alone holds a RunInWork.
void ConsolePanel::OnEnableTransformClicked() {
  gui::CheckBox& box = TransformBox();
  // Within a second of a table display the click is undone.
  if (driver_.RefuseQuickRepeat()) {
    // The box has already changed its state when the click arrives, so undoing the click means
    // switching it once more.
    box.SetChecked(!box.Checked());
    return;
  }
  const bool on = box.Checked();
  if (on) {
    // Nothing is redrawn until the first step.
    {
      const stats::WorkerPause pause = driver_.PauseWorker();
      stats::DigitClasses classes = driver_.GetDigitClasses();
      classes.SetTransformMode(1);
      // Handing over other classes clears the class tables' cache.
      driver_.SetDigitClasses(pause, std::move(classes));
    }
    // The list named the members of the classes in force before the transform. Steps append their
    // group line to it, and switching off fills it again from ClassListing.
    tables_.ClassMembers().SetText("");
    ShowTransformControls(true);
    return;
  }
  RunInWork in_work(*this, box);
  ShowTransformControls(false);
  {
    const stats::WorkerPause pause = driver_.PauseWorker();
    stats::DigitClasses classes = driver_.GetDigitClasses();
    classes.SetTransformMode(0);
    // The mode is passed as false because it has just been switched off, so the answer then rests
    // on 禁用Tav类型.
    if (stats::ShouldReloadDigitClasses(false, FixedTavChecked())) {
      classes.LoadCustomDigitClasses(program_.SettingsFile(), SelectedGroupType());
    }
    driver_.SetDigitClasses(pause, std::move(classes));
  }
  tables_.Show(table_menu_.CurrentGroup(), table_menu_.CurrentItem());
  // Comes after Show, so the listing belongs to the table on screen and to the classes handed over
  // above.
  tables_.ClassMembers().SetText(tables_.ClassListing(table_menu_.CurrentGroup(), table_menu_.CurrentItem()));
  in_work.End();
}

// Puts the group index back to 0 and leaves the mode and the group number alone. No table is drawn
// here.
void ConsolePanel::OnClassTransformRightClicked() {
  if (!program_.Tavrin()) return;
  const stats::WorkerPause pause = driver_.PauseWorker();
  stats::DigitClasses classes = driver_.GetDigitClasses();
  classes.SetTransformGroupIndex(0);
  driver_.SetDigitClasses(pause, std::move(classes));
}

// The section follows the number type chosen at the moment of the call, so the same key can stand
// for different entries under 组六 and 组三.
std::string ConsolePanel::ClassSection() const { return stats::CustomClassSection(SelectedGroupType()); }

// An empty key tells the store, clear and fetch handlers to do nothing; it is what they get
// outside the class tables. Inside them the key is derived from the current table's menu item.
std::string ConsolePanel::CurrentGroupListKey() const {
  if (table_menu_.CurrentGroup() != stats::kClassTableGroup) return {};
  return shell::GroupListKey(table_menu_.ItemText(stats::kClassTableGroup, table_menu_.CurrentItem()));
}

// A failed write is reported to the user but not to the caller. The callers make it their last
// step, so nothing after it relies on the value having been stored.
void ConsolePanel::WriteClassSetting(std::string_view key, std::string_view value) {
  if (!settings::WriteSetting(program_.SettingsFile(), ClassSection(), key, value)) {
    ShowNoticeBox(&form_, "", "设置文件 user.ini 无法写入，未能保存。  ", "");
  }
}

void ConsolePanel::OnClassButtonClicked(std::string_view key) {
  if (!program_.Tavrin() || table_menu_.CurrentGroup() != stats::kClassTableGroup) return;
  // Taken before ClearClassChoice below, which would otherwise leave nothing to tell which class
  // the user meant.
  const std::string chosen = ChosenClassItem();
  // The class in force now: in transform mode the current group's set.
  const std::string digits(stats::GetClassDigits(driver_.GetDigitClasses(), shell::ClassSourceLabel(key, chosen)));
  // The choice is used up even when the digits are refused below.
  ClearClassChoice();
  // A class loaded from fewer pieces lists fewer digits: storing it would
  // only pass the damage on.
  if (!shell::IsStorableClassText(digits)) {
    ShowNoticeBox(&form_, "", "这个分类不是五个数字，没有保存。  ", "");
    return;
  }
  WriteClassSetting(key, digits);
}

// Writes the default to the settings file and nothing more: the classes in force stay as they are
// until LoadCustomDigitClasses next reads the file.
void ConsolePanel::OnClassButtonRightClicked(std::string_view key) {
  if (!program_.Tavrin() || table_menu_.CurrentGroup() != stats::kClassTableGroup) return;
  WriteClassSetting(key, shell::DefaultClassText(key));
}

// Reads the current table's list, adds the group index in force and writes the list back. When
// ListWithGroupIndex returns nothing, the file is not touched.
void ConsolePanel::OnSaveGroupNumberClicked() {
  const std::string key = CurrentGroupListKey();
  if (!program_.Tavrin() || key.empty()) return;
  const std::string list = settings::ReadSetting(program_.SettingsFile(), ClassSection(), key, "");
  if (const std::optional<std::string> stored =
          shell::ListWithGroupIndex(list, driver_.GetDigitClasses().TransformGroupIndex())) {
    WriteClassSetting(key, *stored);
  }
}

void ConsolePanel::OnSaveGroupNumberRightClicked() {
  const std::string key = CurrentGroupListKey();
  if (!program_.Tavrin() || key.empty()) return;
  // An empty value clears the list for this table and number type; the lists under other keys or
  // in other sections stay.
  WriteClassSetting(key, "");
}

// Brings back the next stored group of the current table: it sets the group number and then makes
// an ordinary transform step. group_list_position_ carries the place in the list from one click to
// the next.
void ConsolePanel::OnLoadGroupNumbersClicked() {
  const std::string key = CurrentGroupListKey();
  if (!program_.Tavrin() || key.empty()) return;
  const shell::StoredGroupTake take = shell::TakeNextStoredGroup(
      settings::ReadSetting(program_.SettingsFile(), ClassSection(), key, ""), group_list_position_);
  // Kept before the test for a number, so a click that yields none still records the position it
  // was given.
  group_list_position_ = take.position;
  if (!take.group_number) return;
  gui::Control& button = FetchGroupButton();
  RunInWork in_work(*this, button);
  {
    // The step adds 1: the stored index comes back into force.
    const stats::WorkerPause pause = driver_.PauseWorker();
    stats::DigitClasses classes = driver_.GetDigitClasses();
    // Set to the index wanted, one below its number. With 6 set here and no group typed, the step
    // goes on to number 7 and stores index 7 - 1 = 6.
    classes.SetTransformGroupNumber(*take.group_number);
    driver_.SetDigitClasses(pause, std::move(classes));
  }
  // The pause has ended with the block above; the step takes its own and adds its RunInWork to the
  // one held here, so the controls stay disabled until the End below.
  OnClassTransformClicked();
  in_work.End();
}

void ConsolePanel::OnNumberTypeClicked() {
  // Another type reads its lists from another section, so a position in the old list means nothing
  // there; the fetch starts again at the beginning, and the group number goes back to 0 with it.
  group_list_position_ = 0;
  // The new type's classes come with the next class table or filter run.
  const stats::WorkerPause pause = driver_.PauseWorker();
  stats::DigitClasses classes = driver_.GetDigitClasses();
  classes.SetTransformGroupNumber(0);
  driver_.SetDigitClasses(pause, std::move(classes));
}

// Brings the boxes, the driver and the table menu back to the state without a filter, for data
// that holds no filter result. The caller passes the pause it already has; none is taken here, so
// the worker stays stopped until the caller lets it go.
void ConsolePanel::ForgetFilterRun(const stats::WorkerPause& pause) {
  if (!program_.Tavrin()) return;
  ResetFilter();
  // Read after the reset, so the driver and the menu get the same choices the boxes now show.
  const filter::FilterChoices choices = FilterChoices();
  driver_.SetFilterChoices(pause, shell::FilterChoicesSnapshotOf(choices));
  driver_.SetStage1Choice(pause, shell::Stage1ChoiceOf(choices));
  // The tables only a filter run makes meaningful go with it.
  const filter::TableMenuUpdate menu_update = filter::UpdateTableMenuForFilter(choices);
  custom_class_criterion_ = menu_update.custom_class_criterion;
  shell::ApplyTableMenuUpdate(table_menu_, menu_update);
  tables_.SyncMenu();
}

// Rebuilds the working history from the options chosen for the product's game. The order matters:
// pending draws are kept first, then the history is rebuilt, then the filter state and the cached
// tables made from the old data are dropped, and the current table is drawn last.
void ConsolePanel::OnApplyHistoryOptionsClicked() {
  if (!program_.Tavrin() || tables_.Showing() || filtering_ || Closing()) return;
  // The download replaces the very working history this rebuilds.
  if (RefusedWhileDownloading()) return;
  if (driver_.RefuseQuickRepeat()) return;
  gui::Control& button = history_options_.ConfirmButton();
  RunInWork in_work(*this, button);
  std::optional<stats::WorkerPause> pause;
  pause.emplace(driver_.PauseWorker());
  // Draws added or downloaded and not yet kept would be dropped by a
  // rebuild from the kept history: they are kept first.
  if (!update_.KeepPendingChanges(*pause)) {
    pause.reset();
    in_work.End();
    ShowNoticeBox(&form_, "", "   无法保存新添加的数据，请先点击更新面板的<返回>。  ", "");
    return;
  }
  const fs::path& run = program_.run_directory;
  // Passed to the rebuild by address, which may change it, and stored back afterwards whatever the
  // result.
  bool reshaped = update_.WorkingHistoryReshaped();
  shell::RebuildResult result;
  if (program_.product.game == config::Game::kThreeD) {
    result = shell::RebuildWithHistoryOptions(*pause, run, history_options_.Options3d(), &reshaped);
  } else {
    result = shell::RebuildWithPickThreeSource(*pause, run, history_options_.PickThreeSource(), &reshaped);
  }
  update_.SetWorkingHistoryReshaped(reshaped);
  // Every outcome but this one is treated as changed data, a failed rebuild included: the old
  // filter result and cached tables might no longer match the files.
  if (result.failed_step != shell::RebuildStep::kNothingChosen) {
    // The rebuilt shown history and pool hold no filter result.
    ForgetFilterRun(*pause);
    stats::ResetTableCacheFolders(run, 1);
    Panel().Redraw();
    pause.reset();
    tables_.Show(table_menu_.CurrentGroup(), table_menu_.CurrentItem());
  }
  // Does nothing when the branch above has already released the pause. It is needed when nothing
  // was chosen, so that the worker goes on before the notice is shown.
  pause.reset();
  in_work.End();
  if (!result.ok) ShowNoticeBox(&form_, "", result.error, "");
}

}  // namespace app
