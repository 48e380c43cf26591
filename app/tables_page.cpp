// The tables page: the table menu's clicks shown in the grid through the
// table driver, with the build strip while a table is built.
#include "app/tables_page.hpp"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "app/notice_box.hpp"
#include "platform/gui/controls.hpp"
#include "platform/gui/gridview/gridview.hpp"
#include "platform/gui/rolldown/rolldown.hpp"
#include "platform/gui/runtime.hpp"
#include "platform/settings/settings.hpp"
#include "stats/core/basic_tables/basic_tables.hpp"
#include "stats/core/engine/table_frame.hpp"
#include "stats/driver/table_cache.hpp"
#include "stats/driver/table_display.hpp"
#include "stats/driver/table_driver.hpp"

namespace app {
using gui::Kind;
namespace option = gui::option;

std::vector<gui::ControlSpec> TablesPage::Rows() {
  return {
      {.name = "透明标签显示", .kind = Kind::TransparentLabel, .container = "选择夹1", .left = 4, .top = 4,
       .width = 32, .height = 16, .text = "显示"},
      {.name = "编辑框1", .kind = Kind::EditBox, .container = "选择夹1", .left = 38, .top = 2, .width = 46,
       .height = 18, .text = "60"},
      {.name = "透明标签期", .kind = Kind::TransparentLabel, .container = "选择夹1", .left = 88, .top = 4,
       .width = 16, .height = 16, .text = "期"},
      {.name = "卷帘式菜单1", .container = "选择夹1", .left = 1, .top = 22, .width = 104, .height = 415,
       .type = rolldown::kControlType},
      {.name = "编辑框2", .kind = Kind::EditBox, .container = "选择夹1", .left = 1, .top = 439, .width = 104,
       .height = 50, .options = option::Multiline | option::ReadOnly},
      {.name = "表格1", .container = "选择夹1", .left = 110, .top = -1, .width = 500, .height = 365,
       .type = gridview::kControlType},
      {.name = "表格进度图框", .kind = Kind::PictureBox, .container = "选择夹1", .left = 347, .top = 273,
       .width = 260, .height = 16, .options = option::Hidden},
  };
}

TablesPage::TablesPage(gui::Form& form, Program& program, stats::TableDriver& driver, menu::MenuModel& table_menu)
    : program_(program),
      driver_(driver),
      table_menu_(table_menu),
      form_(form),
      draw_count_(form.Get<gui::EditBox>("编辑框1")),
      menu_box_(form.Get("卷帘式菜单1")),
      menu_(form.Get<rolldown::RollDownMenu>("卷帘式菜单1")),
      class_members_(form.Get<gui::EditBox>("编辑框2")),
      grid_box_(form.Get("表格1")),
      grid_(form.Get<gridview::GridView>("表格1")),
      build_strip_(form.Get<gui::PictureBox>("表格进度图框")) {}

void TablesPage::WireEvents(Hooks hooks) {
  hooks_ = std::move(hooks);
  draw_count_.On(gui::EventKind::KeyUp, [this](gui::Event& e) { OnDrawCountKeyReleased(e.key); });
  if (rolldown::RollDownMenu* menu = MenuControl()) {
    menu->SetDisabledItemsClickable(true);
    menu->SetOnItemClicked([this](int group, int item) {
      table_menu_.SetCurrent(group, item);
      Show(group, item);
    });
    menu->SetOnGroupOpened([this](int group) {
      // The opened group's items all show as not selected at once, its
      // first item current; no table is built.
      for (int i = 0; i < table_menu_.ItemCount(group); ++i) table_menu_.SetItemIcon(group, i, 2);
      if (rolldown::RollDownMenu* control = MenuControl()) {
        table_menu_.SetCurrent(group, control->Model().CurrentItem());
      }
      SyncMenu();
      // The class tables' group lists its classes.
      if (program_.Tavrin()) class_members_.SetText(ClassListing(group, 0));
    });
  }
  if (gridview::GridView* grid = Grid()) {
    grid->SetOnCellDoubleClicked([this](int, int) { OnTableDoubleClicked(); });
    grid->SetOnCellClicked([this](int row, int column) { OnTableCellClicked(row, column); });
  }
}

void TablesPage::Fit(const gui::Control& tabs) {
  grid_box_.Move(menu_box_.Left() + menu_box_.Width() + 1, draw_count_.Top(), tabs.Width() - menu_box_.Width() - 5,
                 tabs.Height() - 4);
  class_members_.Move(class_members_.Left(), class_members_.Top(), class_members_.Width(),
                      tabs.Height() - class_members_.Top());
  build_strip_.Move(grid_box_.Left(), grid_box_.Height() - build_strip_.Height(), grid_box_.Width(),
                    build_strip_.Height());
}

void TablesPage::ApplyColumnWidthSlider(int position) {
  gridview::GridView* grid = Grid();
  if (!grid) return;
  const std::vector<int> widths = shown_column_widths_;
  grid->Edit([&](grid::GridModel& m) { stats::ApplyColumnWidthSlider(m, widths, position); });
}

gridview::GridView* TablesPage::Grid() const {
  return grid_box_.Exists() ? &grid_ : nullptr;
}

rolldown::RollDownMenu* TablesPage::MenuControl() const {
  return menu_box_.Exists() ? &menu_ : nullptr;
}

void TablesPage::SyncMenu() {
  rolldown::RollDownMenu* control = MenuControl();
  if (!control) return;
  menu::MenuModel copy = table_menu_;
  copy.SetOpenGroup(control->Model().OpenGroup() < copy.GroupCount() ? control->Model().OpenGroup()
                                                                     : copy.CurrentGroup());
  control->SetModel(std::move(copy));
}

void TablesPage::SetTablePointers(HCURSOR menu_pointer, HCURSOR grid_pointer) {
  if (rolldown::RollDownMenu* menu = MenuControl()) menu->SetPointer(menu_pointer);
  if (gridview::GridView* grid = Grid()) grid->SetPointer(grid_pointer);
}

void TablesPage::Show(int group, int item) {
  // A click while a table is being shown (its build lets the events run)
  // waits for it: the table in work is shown first, then the last one
  // asked for meanwhile.
  if (showing_table_) {
    queued_ = {group, item};
    return;
  }
  ShowNow(group, item);
  while (queued_ && !gone_) {
    const std::pair<int, int> next = *queued_;
    queued_.reset();
    ShowNow(next.first, next.second);
  }
}

void TablesPage::ShowNow(int group, int item) {
  // A filter run rewrites the files a table reads: it redraws the current
  // table itself.
  if (showing_table_ || gone_ || (hooks_.busy && hooks_.busy())) return;
  showing_table_ = true;
  click_steps_.Start();
  gridview::GridView* grid = Grid();

  SetTablePointers(LoadCursorW(nullptr, IDC_WAIT), LoadCursorW(nullptr, IDC_WAIT));
  click_steps_.Mark("wait pointer");

  stats::ShowRequest request;
  if (hooks_.prepare) hooks_.prepare(request);
  request.building = [this](bool on) {
    build_strip_.SetVisible(on);
    if (on) {
      build_strip_.PlayAnimation();
      // The strip is on screen, and plays, before the build holds the thread.
      gui::DoEvents();
    } else {
      // What lay under the strip is painted with the table that follows,
      // not once more with the one it replaces.
      build_strip_.StopAnimation();
    }
  };

  // Only a table the driver shows replaces the grid's model: start empty
  // instead of copying the table on screen.
  grid::GridModel shown;
  const stats::ShowOutcome outcome = driver_.OnTableMenuItemClicked(group, item, shown, request);
  click_steps_.Mark("table from the driver");
  SyncMenu();
  click_steps_.Mark("menu");
  const auto done = [&] {
    SetTablePointers(LoadCursorW(nullptr, IDC_HAND), LoadCursorW(nullptr, IDC_ARROW));
    showing_table_ = false;
  };
  if (outcome.result == stats::ShowResult::kIgnored || outcome.result == stats::ShowResult::kNotInMenu) {
    done();
    return;
  }
  if (!outcome.draw_count_text.empty()) draw_count_.SetText(outcome.draw_count_text);
  if (outcome.result == stats::ShowResult::kNoRecords) {
    done();
    ShowNoticeBox(&form_, "", outcome.notice, "");
    return;
  }
  if (grid && (outcome.result == stats::ShowResult::kShownFromCache || outcome.result == stats::ShowResult::kBuilt)) {
    grid->SetModel(std::move(shown));
    const grid::GridModel& m = grid->Model();
    if (m.RowCount() > 0 && m.ColumnCount() > 1) grid->SetCurrentCell(m.RowCount() - 1, 1);
    click_steps_.Mark("grid");
    shown_column_widths_ = outcome.column_widths;
    if (program_.Tavrin() && hooks_.shown) hooks_.shown();
  }
  SetTablePointers(LoadCursorW(nullptr, IDC_HAND), LoadCursorW(nullptr, IDC_ARROW));
  class_members_.SetText(outcome.class_members_text);
  click_steps_.Mark("pointers and members");
  showing_table_ = false;
  // A table that could not be built because it is too large says so; the
  // grid keeps the table it showed.
  if (!outcome.notice.empty()) ShowNoticeBox(&form_, "", outcome.notice, "");
}

void TablesPage::OnTableCellClicked(int row, int column) {
  gridview::GridView* grid = Grid();
  if (!grid || showing_table_ || table_menu_.CurrentGroup() != 0 || table_menu_.CurrentItem() != 0) return;
  // Only the composite table of the shown draws: a grid that still shows
  // another table (one that could not be built) has other rows. Beside the
  // draws it has the two header rows, the forecast rows and the summary
  // rows less the one the finished layout deletes.
  const int shown = driver_.ShownDrawCount();
  constexpr int kRowsBesideDraws = 2 + stats::kCompositeForecastRows + stats::kSummaryRowCount - 1;
  if (grid->Model().RowCount() != shown + kRowsBesideDraws) return;
  grid->Edit([&](grid::GridModel& m) { stats::ToggleCompositeForecastCell(m, shown, row, column); });
}

void TablesPage::OnTableDoubleClicked() { ShowOmissionValues(driver_.OnTableDoubleClicked()); }

int TablesPage::ShowOmissionValues(int mode) {
  gridview::GridView* grid = Grid();
  if (!grid) return mode == 1 ? 1 : 0;
  int result = 0;
  const int shown = driver_.ShownDrawCount();
  grid->Edit([&](grid::GridModel& m) { result = stats::ShowOmissionValues(m, mode, shown); });
  return result;
}

void TablesPage::OnDrawCountKeyReleased(int key) {
  if (showing_table_ || gone_ || (hooks_.busy && hooks_.busy())) return;
  if (driver_.RefuseQuickRepeat()) return;
  draw_count_.SetPointer(gui::Pointer::Wait);
  {
    const stats::WorkerPause pause = driver_.PauseWorker();
    if (key == VK_RETURN) {
      // A negative count would leave the table fewer rows than its summary
      // rows need: it counts as none.
      const long long typed = settings::TextToWholeNumber(draw_count_.Text());
      driver_.SetRequestedDrawCount(static_cast<int>(std::clamp<long long>(typed, 0, 1'000'000'000)));
      stats::ResetTableCacheFolders(program_.run_directory, 1);
      driver_.SetTableBuildStage(0);
    }
  }
  if (key == VK_RETURN) ShowCurrent();
  draw_count_.SetPointer(gui::Pointer::Default);
}

std::string TablesPage::ClassListing(int group, int item) const {
  if (group != stats::kClassTableGroup) return {};
  return stats::ClassMembersText(driver_.GetDigitClasses(), group, item == 1 ? 1 : 0);
}

}  // namespace app
