#pragma once
// The selection tool window (1024 x 576, frameless): the type and method
// bars, the method pages, the condition panel with one row of option boxes
// per condition, its scroll bar, and on the right the buttons, the slot
// buttons and the result box. The main window embeds it in its 缩水 page.
//
// The window is a view: it reads its controls into a selection::PanelState
// and hands that to the core (run, report, condition sets, export), then
// shows what the core returns. Writing a state back (a reset, a restored
// condition set) goes through one place, Apply, which also enables the
// rows, shows the pages and colours the special rows as that state needs,
// so a restore never replays clicks and nothing else runs while it works.

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/controls.hpp"
#include "platform/gui/form.hpp"
#include "selection/core/condition_set.hpp"
#include "selection/core/condition_table.hpp"
#include "selection/core/export_file.hpp"
#include "selection/core/panel_state.hpp"
#include "selection/core/report.hpp"
#include "selection/core/selection_run.hpp"
#include "stats/core/digit_classes.hpp"
#include "stats/core/edition.hpp"

namespace selection {

// What the window needs of the program.
struct SelectionToolContext {
  std::filesystem::path run_directory;  // "user.ini" and the pictures of "res"
  stats::Edition edition = stats::Edition::kZorbin;
  std::function<ProductTexts()> product;               // read at every report and save
  std::function<stats::DigitClasses()> digit_classes;  // read at every run; empty: the default classes
  // The local time: the year of the forecast issue, the time stamp of a
  // save. Empty: the computer's clock.
  std::function<LocalTime()> clock;
  // Says a failure to the user (a save or an import that did not work).
  std::function<void(std::string_view message)> notify;
};

class SelectionToolWindow {
 public:
  // Makes the form hidden, builds the condition panel of the edition and
  // ticks 选择框1 when "显示选号条件" of "基本配置" is exactly "真"; nullptr
  // when the form cannot be made. `owner`: the main window, whose height
  // sets the Tavrin panel's scroll range.
  static std::unique_ptr<SelectionToolWindow> Create(SelectionToolContext context, gui::Form* owner);
  ~SelectionToolWindow();
  SelectionToolWindow(const SelectionToolWindow&) = delete;
  SelectionToolWindow& operator=(const SelectionToolWindow&) = delete;

  gui::Form& Form() const { return *form_; }
  const ConditionTable& Table() const { return table_; }

  // Everything the user has set, as the controls hold it now.
  PanelState ReadPanel() const;
  // The controls set to `state`, with the rows, pages, colours and the
  // panel's place that it needs.
  void Apply(const PanelState& state);

  // The option box with this tag, the select-all button of a row (nullptr
  // when it has none), slot button n (1-5).
  gui::SuperButton& OptionBox(int tag) const { return *boxes_[static_cast<std::size_t>(tag - 1)]; }
  gui::SuperButton* SelectAllButton(int row) const { return select_all_[static_cast<std::size_t>(row)]; }
  gui::Button& SlotButton(int slot) const { return *slots_[static_cast<std::size_t>(slot - 1)]; }
  const SelectionRun& LastRun() const { return last_run_; }

 private:
  SelectionToolWindow(SelectionToolContext context, std::unique_ptr<gui::Form> form, gui::Form* owner);
  void Build();
  void DrawPanel(const PanelLayout& layout);
  void WireEvents();

  // Layout.
  void OnResized();
  void PlacePanel();
  void OnPanelScrolled();
  void ShowPages(int page);  // -1 hides them
  void ShowPagesOfMethod();
  void OnMethodClicked(int page, bool disables_rows);
  void OnExclusionModeClicked();
  void OnRandomPickClicked();
  void OnExtendedPickToggled();

  // Rows.
  void SetRowsDisabled(const std::vector<std::string_view>& names, bool disabled);
  void SetRowDisabled(int row, bool disabled);
  void SetRowColours(std::string_view name, bool include);
  void PaintSpecialRows();
  void ToggleConditionMode(std::string_view name);
  void OnOptionBoxClicked(gui::SuperButton& box);
  void OnSelectAllClicked(gui::SuperButton& button);
  void OnSelectAllRightClicked(gui::SuperButton& button);
  void SyncSelectAll(int row);

  // Run and report.
  void OnSelectNumbersClicked();
  void WriteReport();
  ProductTexts Product() const;
  LocalTime Now() const;
  stats::DigitClasses Classes() const;

  // Condition sets.
  void OnResetClicked();
  void OnResetRightClicked();
  void RestoreOnto(std::string_view snapshot);
  void OnSlotClicked(int slot);
  void SetSlot(int slot, std::string snapshot);

  // Files and transfer.
  void OnSaveClicked();
  void OnImportClicked();
  void SendResult(gui::EditBox& box, std::string_view hint_word, int& send_count);
  void Notify(std::string_view message) const;

  SelectionToolContext context_;
  std::unique_ptr<gui::Form> form_;
  gui::Form* owner_;
  const ConditionTable& table_;

  gui::Canvas& type_bar_;                  // 画板0
  gui::Canvas& method_bar_;                // 画板1
  gui::TabControl& pages_;                 // 选号夹
  gui::Canvas& panel_;                     // 画板2
  gui::SuperButton& option_template_;      // 标准钮
  gui::SuperButton& select_all_template_;  // 全选
  gui::ScrollBar& scroll_;                 // 多功能条4
  gui::Canvas& right_;                     // 画板3
  gui::Button& send_exclusion_;            // 按钮1 送入排除
  gui::Canvas& recommendations_;           // 推荐QQ框 (its list comes with the skin)
  gui::CheckBox& show_conditions_;         // 选择框1
  gui::ComboBox& category_;                // 分类框
  gui::Button& send_base_set_;             // 按钮2 送入大底
  gui::Button& clear_slots_;               // 清暂存
  gui::Button& save_;                      // 保存
  gui::Button& select_;                    // 选号
  gui::Button& reset_;                     // 重置
  gui::PictureBox& waiting_;               // 选号等待框
  gui::EditBox& result_box_;               // 结果框
  gui::PictureBox& slot_holder_;           // 暂存图片框
  gui::Button& import_;                    // 导入大底
  gui::ComboBox& banker_position_;         // 组合框1
  gui::FileDialog& dialog_;                // 通用对话框1
  gui::RadioButton& positional_;           // 定位单选框
  gui::RadioButton& unpositioned_;         // 不定位单选框
  gui::RadioButton& banker_drag_;          // 胆拖单选框
  gui::RadioButton& base_set_import_;      // 大底导入单选框
  gui::CheckBox& exclusion_mode_;          // 排除方式框
  gui::CheckBox& random_pick_;             // 条件随机框
  gui::CheckBox& extended_pick_;           // 启用Tav选框
  gui::CheckBox& two_digit_include_;       // 二码包含框
  gui::CheckBox& any_pair_sum_exclude_;    // 任意位和排除框
  gui::CheckBox& any_sum_tail_exclude_;    // 任意合排除框
  gui::CheckBox& any_difference_exclude_;  // 任意差排除框
  gui::EditBox& base_set_box_;             // 大底框
  gui::EditBox& excluded_numbers_box_;     // 排除号码框

  // By tag: radio buttons from 2001, check boxes from 3001, edit boxes
  // from 4001; option boxes from 1; select-all buttons per row.
  std::vector<gui::RadioButton*> radios_;
  std::vector<gui::CheckBox*> checks_;
  std::vector<gui::EditBox*> edits_;
  std::vector<gui::SuperButton*> boxes_;
  std::vector<gui::SuperButton*> select_all_;
  std::array<gui::Button*, kConditionSetSlotCount> slots_{};

  std::array<std::string, kConditionSetSlotCount> slot_sets_;
  std::string reset_undo_;
  SelectionRun last_run_;
  int exclusion_send_count_ = 0;
  int base_set_send_count_ = 0;
  bool placing_ = false;  // the scroll bar's range is being set: its position event is ours
};

}  // namespace selection
