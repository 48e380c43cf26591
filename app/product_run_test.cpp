// The main road in one product configuration, named by the environment
// variable APP_PRODUCT ("福彩3DZorbin", "福彩3DTavrin", "排列3Zorbin" or
// "排列3Tavrin"; CTest runs this program once for each): start over the
// configuration's own shipped history, every table of its menu, shut-down. The tables' column widths are made for 宋体 and
// 仿宋; each table's widest figures must fit their cells in the fonts the
// prefix gives those names.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/config/product_config.hpp"
#include "app/shell.hpp"
#include "app/step_clock.hpp"
#include "controls/controls.hpp"
#include "platform/fileio/fileio.hpp"
#include "platform/gui/gridview/gridview.hpp"
#include "platform/gui/gui_test_support.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "stats/driver/table_driver.hpp"
#include "platform/text/gbk_print.hpp"
#include "platform/win32/subclass.hpp"
#include "platform/win32/wide.hpp"
#include "stats/driver/table_cache.hpp"
#include "tests/support/temp_folder.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;
using text::Gbk;

// The configuration this run is about; nothing for a missing or unknown name.
std::optional<config::ProductConfig> ProductUnderTest() {
  wchar_t name[64] = {};
  const DWORD length = GetEnvironmentVariableW(L"APP_PRODUCT", name, 64);
  if (length == 0 || length >= 64) return std::nullopt;
  return config::ProductConfigNamed(win32::Narrow(name));
}

// Nothing here reads the screen, but tests beside it that do (the pointer
// resting on a button, pixels read back) must not find this run's
// screen-wide main window over theirs.
void KeepBelowOtherTests(HWND window) {
  SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// What a shipped history holds: its records and the issue of the last.
struct ShippedHistory {
  int records = 0;
  std::string last_issue;
};

ShippedHistory ReadShippedHistory(const fs::path& file) {
  ShippedHistory h;
  if (!recorddb::OpenDatabase(file, config::BuildDatabasePassword())) return h;
  recorddb::SetCurrentDatabase(file);
  h.records = recorddb::RecordCount();
  recorddb::LastRecord();
  if (h.records > 0) h.last_issue = std::string(recorddb::ReadField("期号"));
  recorddb::CloseDatabase(file);
  return h;
}

// Measures figures as the grid draws them, in the cell's face, height and
// style (the LOGFONT fields the grid paints with): the width of their ink,
// which is what a cell clips.
class FigureRuler {
 public:
  FigureRuler() : dc_(CreateCompatibleDC(nullptr)) {}
  ~FigureRuler() {
    SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    for (auto& [key, font] : fonts_) DeleteObject(font);
    DeleteDC(dc_);
  }
  FigureRuler(const FigureRuler&) = delete;
  FigureRuler& operator=(const FigureRuler&) = delete;

  int InkWidth(const grid::GridModel& g, int row, int column) {
    SelectObject(dc_, Font(std::string(g.FontName(row, column)), g.FontHeight(row, column), g.FontStyle(row, column)));
    const std::wstring w = win32::Wide(g.ReadCell(row, column));
    SIZE size{};
    GetTextExtentPoint32W(dc_, w.c_str(), static_cast<int>(w.size()), &size);
    ABC first{}, last{};
    GetCharABCWidthsW(dc_, w.front(), w.front(), &first);
    GetCharABCWidthsW(dc_, w.back(), w.back(), &last);
    return size.cx - first.abcA - last.abcC;
  }

 private:
  HFONT Font(const std::string& face, int height, int style) {
    HFONT& font = fonts_[{face, height, style}];
    if (!font) {
      LOGFONTW lf{};
      lf.lfHeight = -height;
      lf.lfWeight = (style & grid::kFontBold) ? FW_BOLD : FW_NORMAL;
      lf.lfItalic = (style & grid::kFontItalic) ? TRUE : FALSE;
      lf.lfCharSet = DEFAULT_CHARSET;
      wcsncpy(lf.lfFaceName, win32::Wide(face).c_str(), LF_FACESIZE - 1);
      font = CreateFontIndirectW(&lf);
    }
    return font;
  }

  HDC dc_;
  std::map<std::tuple<std::string, int, int>, HFONT> fonts_;
};

// The waits a user feels, from the click to its table on screen: from the
// start button to the main window's first table, and from a menu item to
// its table.
constexpr double kStartToFirstTableLimitMs = 300;
constexpr double kMenuClickToTableLimitMs = 50;

// When the grid shows what it was last given: it has painted and has
// nothing left to paint.
class PaintClock {
 public:
  explicit PaintClock(HWND grid) : grid_(grid) {
    id_ = win32::Subclass(grid, [this](const win32::WindowMessage& m) -> LRESULT {
      const LRESULT result = win32::CallNext(m);
      if (m.msg == WM_PAINT) {
        last_paint_ = StepClock::NowMilliseconds();
        ++paints_;
      }
      return result;
    });
  }
  ~PaintClock() { win32::RemoveSubclass(grid_, id_); }
  PaintClock(const PaintClock&) = delete;
  PaintClock& operator=(const PaintClock&) = delete;

  // The time on the performance counter the grid's table was on screen:
  // `now_painted` when nothing is left to paint (it was painted by then),
  // else when the paint the events run next has ended; nothing when that
  // paint never comes.
  std::optional<double> TableOnScreen(double now_painted) {
    if (!GetUpdateRect(grid_, nullptr, FALSE)) return now_painted;
    paints_ = 0;
    const bool painted = guitest::PumpUntil([&] { return paints_ > 0 && !GetUpdateRect(grid_, nullptr, FALSE); });
    if (!painted) return std::nullopt;
    return last_paint_;
  }

 private:
  HWND grid_;
  win32::SubclassId id_{};
  double last_paint_ = 0;
  int paints_ = 0;
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string Rounded(double ms) { return std::to_string(static_cast<int>(ms + 0.5)); }

// "median N ms of K: a b c ..."
std::string WaitsText(const std::vector<double>& waits) {
  std::string text = "median " + Rounded(Median(waits)) + " ms of " + std::to_string(waits.size()) + ":";
  for (double w : waits) text += " " + Rounded(w);
  return text;
}

bool IsFigure(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

struct FigureFit {
  std::string misfits;  // "row,column "text" needs N of M" lines
  int widest = 0;       // the widest ink of any figure
  int beyond_layout = 0;
};

// How wide 宋体 draws the cell's figures: half the font height each.
int SongTiExtent(const grid::GridModel& g, int row, int column) {
  return static_cast<int>(g.ReadCell(row, column).size()) * (g.FontHeight(row, column) / 2);
}

// Every cell of the table that shows only digits (issue numbers, draw
// numbers, counts, digit-set labels): their ink within the cell less its
// grid line; a merged cell offers all its columns. A figure that even 宋体
// draws wider than its column has no room in any font: counted, not judged.
FigureFit FitFigures(const grid::GridModel& g, FigureRuler& ruler) {
  FigureFit fit;
  for (int r = 0; r < g.RowCount(); ++r) {
    for (int c = 0; c < g.ColumnCount(); ++c) {
      const std::string_view text = g.ReadCell(r, c);
      if (!IsFigure(text)) continue;
      int width = g.ColumnWidth(c);
      if (const std::optional<grid::CellRange> merged = g.MergedRangeAt(r, c)) {
        if (merged->first_row != r || merged->first_column != c) continue;  // hidden under the merge
        width = 0;
        for (int k = merged->first_column; k <= merged->last_column; ++k) width += g.ColumnWidth(k);
      }
      const int room = width - 1;
      if (SongTiExtent(g, r, c) > width) {
        ++fit.beyond_layout;
        continue;
      }
      const int needed = ruler.InkWidth(g, r, c);
      fit.widest = std::max(fit.widest, needed);
      if (needed > room) {
        fit.misfits += std::to_string(r) + "," + std::to_string(c) + " \"" + std::string(text) + "\" needs " +
                       std::to_string(needed) + " of " + std::to_string(room) + "\n";
      }
    }
  }
  return fit;
}

TEST(ProductRun, TheMainRoadOverTheProductsOwnHistoryWithEveryFigureInItsCell) {
  const std::optional<config::ProductConfig> product = ProductUnderTest();
  ASSERT_TRUE(product.has_value()) << "APP_PRODUCT names no product configuration";
  const std::string full_name = config::ProductFullName(*product);
  const bool pick3 = product->game_code == "p3";
  const bool tavrin = product->edition == stats::Edition::kTavrin;

  // The run directory as the build lays it out, in a folder of this
  // configuration's own (the four runs may go side by side).
  testsupport::TempFolder folder("product-" + product->game_code + "-" + std::string(stats::EditionWord(product->edition)));
  const fs::path run = folder.path();
  for (const auto& entry : fs::directory_iterator(RUN_DIRECTORY)) {
    if (entry.path().extension() == ".dat" || entry.path().filename() == "res") {
      fs::copy(entry.path(), run / entry.path().filename(), fs::copy_options::recursive);
    }
  }
  // The game's own history, and 排列5's beside 排列3's: the build made them
  // from the published histories, which a checkout must have.
  const ShippedHistory history = ReadShippedHistory(run / (pick3 ? "p3.dat" : "3d.dat"));
  ASSERT_GT(history.records, 1000) << "the shipped history is missing or empty: is ../shared/data there?";
  if (pick3) {
    EXPECT_EQ(ReadShippedHistory(run / "pl5.dat").records, history.records);
  }

  ShellOptions options;
  options.run_directory = run;
  options.product = *product;
  options.end_process = [](int) {};
  Shell shell(options);
  ASSERT_TRUE(shell.LoadStartWindow());
  gui::Form& start = *shell.StartWindow();
  ASSERT_TRUE(guitest::PumpUntil([&] { return start.Visible(); }));
  KeepBelowOtherTests(start.Hwnd());
  EXPECT_EQ(Gbk(start.Get("透明标签1").Text()), Gbk("欢迎使用" + full_name));
  EXPECT_EQ(Gbk(start.Get("透明标签2").Text()), Gbk("版本  V3.62"));

  const double start_clicked = StepClock::NowMilliseconds();
  shell.OnStartButtonClicked();
  ASSERT_NE(shell.MainWindow(), nullptr);
  gui::Form& main = *shell.MainWindow();
  gridview::GridView* grid = shell.VisibleGrid();
  ASSERT_NE(grid, nullptr);
  ASSERT_GT(grid->Model().RowCount(), 0) << "the main window showed without its first table";
  PaintClock paint_clock(main.Get("表格1").Hwnd());
  // Painted by the time the window was shown, unless the grid waits for a paint still.
  const std::optional<double> first_table =
      paint_clock.TableOnScreen(shell.StartSteps().EndOf("shown").value_or(StepClock::NowMilliseconds()));
  ASSERT_TRUE(first_table.has_value()) << "the first table was never painted";
  const double start_wait = *first_table - start_clicked;
  KeepBelowOtherTests(main.Hwnd());
  EXPECT_EQ(Gbk(main.Caption()), Gbk(full_name));
  EXPECT_EQ(shell.LastIssueNumber(), history.last_issue);

  EXPECT_EQ(shell.TableMenu().GroupCount(), tavrin ? 6 : 4);
  EXPECT_EQ(shell.NavigationBar()->IsButtonCollapsed(4), !tavrin);  // "控 制 台"
  EXPECT_EQ(main.Find("外形框6") != nullptr, tavrin && !pick3);      // the 3D game's test-number options

  // Every table of the menu, twice: first as the cache has it (built by
  // the click, or by the background builder meanwhile), then all from the
  // cache. The omission figures of the summary rows come from the whole
  // history, so they are its widest whatever the number of draws shown.
  FigureRuler ruler;
  const menu::MenuModel& menu = shell.TableMenu();
  int tables = 0;
  int widest = 0;
  int beyond_layout = 0;
  std::vector<double> cold_waits, cached_waits;
  for (int round = 0; round < 2; ++round) {
    for (int group : menu.VisibleGroups()) {
      for (int item : menu.VisibleItems(group)) {
        const std::string caption(menu.ItemText(group, item));
        const bool cached = fs::exists(stats::TableCacheFile(run, group, menu.ItemNumber(group, item)));
        const double clicked = StepClock::NowMilliseconds();
        shell.Main()->OnTableMenuItemClicked(group, item);
        const std::optional<double> on_screen = paint_clock.TableOnScreen(StepClock::NowMilliseconds());
        ASSERT_TRUE(on_screen.has_value()) << Gbk(caption) << " was never painted";
        (cached ? cached_waits : cold_waits).push_back(*on_screen - clicked);
        // The click's steps, then the paint that put its table on screen (a
        // click that showed nothing new has no such paint).
        const StepClock& steps = shell.Main()->LastClickSteps();
        std::cout << "[ log      ] " << Gbk(caption) << ", " << (cached ? "cached" : "cold") << " "
                  << Rounded(*on_screen - clicked) << " ms: " << steps.Text();
        if (const std::optional<double> shown = steps.EndOf("pointers and members")) {
          std::cout << ", painted " << Rounded(*on_screen - *shown) << " ms";
        }
        std::cout << "\n";
        if (round > 0) continue;
        const grid::GridModel& g = grid->Model();
        if (g.RowCount() <= shell.Driver()->ShownDrawCount()) continue;  // an entry without a table of its own
        ++tables;
        const FigureFit fit = FitFigures(g, ruler);
        EXPECT_EQ(fit.misfits, "") << Gbk(caption);
        widest = std::max(widest, fit.widest);
        beyond_layout += fit.beyond_layout;
      }
    }
  }
  EXPECT_GE(tables, tavrin ? 25 : 20);
  std::cout << "[ log      ] " << Gbk(full_name) << ": " << tables << " tables, history of " << history.records
            << " draws, widest figure " << widest << " px, " << beyond_layout
            << " figures wider than their columns were made for\n";
  std::cout << "[ log      ] " << Gbk(full_name) << ": start button to first table " << Rounded(start_wait)
            << " ms (" << shell.StartSteps().Text() << ")\n";
  std::cout << "[ log      ] " << Gbk(full_name) << ": menu click to table, not cached: " << WaitsText(cold_waits)
            << "\n";
  std::cout << "[ log      ] " << Gbk(full_name) << ": menu click to table, cached: " << WaitsText(cached_waits)
            << "\n";
  // The times are logged against their targets, not asserted: a loaded
  // machine stretches them, and speed is judged from the log (and the
  // benchmarks), never by a test that fails on a slow moment.
  const auto verdict = [](double ms, double limit) {
    return std::string(ms <= limit ? "within" : "OVER") + " its target of " + std::to_string(static_cast<int>(limit)) +
           " ms";
  };
  EXPECT_FALSE(cold_waits.empty());
  std::cout << "[ log      ] " << Gbk(full_name) << ": start " << verdict(start_wait, kStartToFirstTableLimitMs)
            << "; median click, not cached, " << verdict(Median(cold_waits), kMenuClickToTableLimitMs)
            << "; median click, cached, " << verdict(Median(cached_waits), kMenuClickToTableLimitMs) << "\n";

  shell.OnExitMenuSelected();
  EXPECT_TRUE(guitest::PumpUntil([&] { return !main.IsOpen(); }));
  const std::string ini = fileio::ReadWholeFile(run / "user.ini").value_or("");
  EXPECT_NE(ini.find("软件名称=" + full_name), std::string::npos) << Gbk(ini);
}

}  // namespace
}  // namespace app
