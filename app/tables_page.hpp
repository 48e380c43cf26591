#pragma once
// The tables page of the main window: the draw-count box, the roll-down
// menu of the tables, the grid that shows the chosen one, the listing of
// the class tables' digit classes and the strip that shows while a table
// is built. It is the one way to the driver's tables for the main window
// and the console: showing a table, the menu kept in step with the table
// menu, the omission values and the column widths.

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/program.hpp"
#include "app/step_clock.hpp"
#include "platform/gui/controls.hpp"
#include "platform/gui/form.hpp"
#include "platform/menu/menu.hpp"

namespace stats {
class TableDriver;
struct ShowRequest;
}
namespace gridview {
class GridView;
}
namespace rolldown {
class RollDownMenu;
}

namespace app {

class TablesPage {
 public:
  // What the console decides for a table shown.
  struct Hooks {
    // A filter run is in work: it redraws the current table itself.
    std::function<bool()> busy;
    // The console's choices the table is built with (the number type, the
    // reload of the digit classes).
    std::function<void(stats::ShowRequest&)> prepare;
    // A new table went into the grid: the console applies its column
    // widths and omission values.
    std::function<void()> shown;
  };

  // The page's part of the main window's form table.
  static std::vector<gui::ControlSpec> Rows();

  // Resolves the page's controls on the main window's form.
  TablesPage(gui::Form& form, Program& program, stats::TableDriver& driver, menu::MenuModel& table_menu);
  TablesPage(const TablesPage&) = delete;
  TablesPage& operator=(const TablesPage&) = delete;

  // Wires the menu, the grid and the draw-count box; once, after the
  // window's parts exist.
  void WireEvents(Hooks hooks);
  // Fits the page's controls into the resized tab control `tabs`.
  void Fit(const gui::Control& tabs);

  gridview::GridView* Grid() const;
  rolldown::RollDownMenu* MenuControl() const;
  gui::EditBox& DrawCountBox() const { return draw_count_; }     // 编辑框1
  gui::EditBox& ClassMembers() const { return class_members_; }  // 编辑框2
  gui::PictureBox& BuildStrip() const { return build_strip_; }   // 表格进度图框

  // The roll-down menu shows the table menu anew (its open group kept).
  void SyncMenu();
  // A table menu click: the table of `group`, `item` in the grid. Asked
  // while a table is shown, it follows that one (the last one asked for
  // meanwhile); nothing while a filter runs (the run redraws it itself)
  // or once the window is going.
  void Show(int group, int item);
  void ShowCurrent() { Show(table_menu_.CurrentGroup(), table_menu_.CurrentItem()); }
  // A table is being shown (its build lets events run).
  bool Showing() const { return showing_table_; }
  // The window is being destroyed: no table is shown any more.
  void Close() { gone_ = true; }

  // A click on a digit cell of the composite table's forecast rows marks
  // it with its digit, a second one clears it; the marks live in the grid
  // only, so the next table shown takes them away.
  void OnTableCellClicked(int row, int column);
  void OnTableDoubleClicked();
  int ShowOmissionValues(int mode);
  // The column widths of the table on screen at the slider's `position`.
  void ApplyColumnWidthSlider(int position);
  // A key released in 编辑框1: Enter shows the current table anew with the
  // typed number of draws.
  void OnDrawCountKeyReleased(int key);
  // The text of 编辑框2 for the class tables' group: the three-way
  // listing for "Tav三分类", else the two-way one; empty for another group.
  std::string ClassListing(int group, int item) const;

  // The steps of the last table menu click, for the test log.
  const StepClock& LastClickSteps() const { return click_steps_; }

 private:
  void ShowNow(int group, int item);
  void SetTablePointers(HCURSOR menu_pointer, HCURSOR grid_pointer);

  Program& program_;
  stats::TableDriver& driver_;
  menu::MenuModel& table_menu_;
  gui::Form& form_;
  Hooks hooks_;
  gui::EditBox& draw_count_;      // 编辑框1
  gui::Control& menu_box_;        // 卷帘式菜单1
  rolldown::RollDownMenu& menu_;  // its menu, while menu_box_ exists
  gui::EditBox& class_members_;   // 编辑框2
  gui::Control& grid_box_;        // 表格1
  gridview::GridView& grid_;      // its grid, while grid_box_ exists
  gui::PictureBox& build_strip_;  // 表格进度图框
  std::vector<int> shown_column_widths_;  // ColumnWidths at the last display
  bool showing_table_ = false;
  std::optional<std::pair<int, int>> queued_;  // group and item asked for while showing
  bool gone_ = false;
  StepClock click_steps_;
};

}  // namespace app
