// The main road in one product configuration, named by the environment
// variable APP_PRODUCT ("福彩3DZorbin", "福彩3DTavrin", "排列3Zorbin" or
// "排列3Tavrin"; CTest runs this program once for each): start over the
// configuration's own shipped history, every table of its menu, shut-down.
// The tables' column widths are made for 宋体 and 仿宋, and some figures
// (four bold digits in a summary row) are wider than their cells in the
// fonts the prefix gives those names: the grid draws those condensed, and
// what it draws (read back from a metafile it paints into) must show each
// such figure, and each table's widest, whole.
#include <gtest/gtest.h>
#include <windows.h>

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
#include "controls/navbar/nav_bar.hpp"
#include "platform/fileio/fileio.hpp"
#include "platform/gui/controls.hpp"
#include "platform/gui/gridview/gridview.hpp"
#include "platform/gui/gui_test_support.hpp"
#include "platform/recorddb/recorddb.hpp"
#include "platform/text/gbk_print.hpp"
#include "platform/win32/subclass.hpp"
#include "platform/win32/wide.hpp"
#include "stats/driver/table_cache.hpp"
#include "stats/driver/table_driver.hpp"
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

// Measures figures in a font: where their ink begins and ends, which is
// what a cell clips.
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

  // The ink of `text` drawn at x = 0: from its first to past its last inked column.
  std::pair<int, int> Ink(const LOGFONTW& font, const std::wstring& text) {
    SelectObject(dc_, Font(font));
    SIZE size{};
    GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &size);
    ABC first{}, last{};
    GetCharABCWidthsW(dc_, text.front(), text.front(), &first);
    GetCharABCWidthsW(dc_, text.back(), text.back(), &last);
    return {first.abcA, size.cx - last.abcC};
  }

  // The width of a cell's ink in the cell's face, height and style (the
  // LOGFONT fields the grid paints with).
  int InkWidth(const grid::GridModel& g, int row, int column) {
    LOGFONTW lf{};
    lf.lfHeight = -g.FontHeight(row, column);
    lf.lfWeight = (g.FontStyle(row, column) & grid::kFontBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (g.FontStyle(row, column) & grid::kFontItalic) ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(lf.lfFaceName, win32::Wide(g.FontName(row, column)).c_str(), LF_FACESIZE - 1);
    const auto [left, right] = Ink(lf, win32::Wide(g.ReadCell(row, column)));
    return right - left;
  }

 private:
  HFONT Font(const LOGFONTW& lf) {
    HFONT& font = fonts_[{lf.lfFaceName, lf.lfHeight, lf.lfWidth, lf.lfWeight, lf.lfItalic}];
    if (!font) font = CreateFontIndirectW(&lf);
    return font;
  }

  HDC dc_;
  std::map<std::tuple<std::wstring, LONG, LONG, LONG, BYTE>, HFONT> fonts_;
};

// What the grid draws: each text it hands to ExtTextOutW while it paints
// `area` into a metafile, with the font then selected and the box the text
// is clipped to, in client coordinates.
struct DrawnText {
  std::wstring text;
  LOGFONTW font{};
  bool stock_font = false;  // drawn in a stock font, not one the grid made
  POINT at{};
  RECT clip{};
};

struct MetafileReading {
  std::map<DWORD, LOGFONTW> fonts;  // by handle-table index
  std::optional<DWORD> selected;
  std::vector<DrawnText> texts;
};

int CALLBACK ReadMetafileRecord(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
  MetafileReading& reading = *reinterpret_cast<MetafileReading*>(data);
  if (record->iType == EMR_EXTCREATEFONTINDIRECTW) {
    const auto* font = reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(record);
    reading.fonts[font->ihFont] = font->elfw.elfLogFont;
  } else if (record->iType == EMR_DELETEOBJECT) {
    reading.fonts.erase(reinterpret_cast<const EMRDELETEOBJECT*>(record)->ihObject);
  } else if (record->iType == EMR_SELECTOBJECT) {
    const DWORD object = reinterpret_cast<const EMRSELECTOBJECT*>(record)->ihObject;
    const DWORD stock = object & ~0x80000000u;
    if (object & 0x80000000u) {
      const bool stock_font = (stock >= OEM_FIXED_FONT && stock <= SYSTEM_FIXED_FONT) || stock == DEFAULT_GUI_FONT;
      if (stock_font) reading.selected.reset();
    } else if (reading.fonts.count(object) != 0) {
      reading.selected = object;
    }
  } else if (record->iType == EMR_EXTTEXTOUTW) {
    const auto* out = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
    if (out->emrtext.nChars == 0) return 1;  // a fill, no text
    DrawnText drawn;
    drawn.text.assign(reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(record) + out->emrtext.offString),
                      out->emrtext.nChars);
    if (reading.selected) {
      drawn.font = reading.fonts[*reading.selected];
    } else {
      drawn.stock_font = true;
    }
    drawn.at = {out->emrtext.ptlReference.x, out->emrtext.ptlReference.y};
    drawn.clip = {out->emrtext.rcl.left, out->emrtext.rcl.top, out->emrtext.rcl.right, out->emrtext.rcl.bottom};
    reading.texts.push_back(std::move(drawn));
  }
  return 1;
}

std::vector<DrawnText> DrawnTexts(gridview::GridView& view, const RECT& area) {
  HDC screen = GetDC(nullptr);
  HDC recording = CreateEnhMetaFileW(screen, nullptr, nullptr, nullptr);
  ReleaseDC(nullptr, screen);
  if (!recording) return {};
  view.PaintTo(recording, area);
  HENHMETAFILE recorded = CloseEnhMetaFile(recording);
  MetafileReading reading;
  EnumEnhMetaFile(nullptr, recorded, ReadMetafileRecord, &reading, nullptr);
  DeleteEnhMetaFile(recorded);
  return reading.texts;
}

// What is wrong with the text the grid draws in a cell: nothing (empty)
// when it draws the cell's whole text once, its ink inside the box it is
// clipped to in the font it is drawn in.
std::string DrawnTextFault(gridview::GridView& view, FigureRuler& ruler, int row, int column) {
  view.EnsureVisible(row, column);
  const std::optional<RECT> cell = view.CellRect(row, column);
  if (!cell) return "not shown";
  std::vector<DrawnText> inside;
  for (DrawnText& t : DrawnTexts(view, *cell)) {
    if (t.clip.left >= cell->left && t.clip.right <= cell->right && t.clip.top >= cell->top &&
        t.clip.bottom <= cell->bottom) {
      inside.push_back(std::move(t));
    }
  }
  if (inside.size() != 1) return "drawn " + std::to_string(inside.size()) + " times";
  const DrawnText& t = inside.front();
  if (t.text != win32::Wide(view.Model().ReadCell(row, column))) return "drawn as \"" + win32::Narrow(t.text) + "\"";
  if (t.stock_font) return "drawn in a stock font";
  const auto [left, right] = ruler.Ink(t.font, t.text);
  if (t.at.x + left < t.clip.left || t.at.x + right > t.clip.right) {
    return "ink " + std::to_string(t.at.x + left) + "-" + std::to_string(t.at.x + right) + " clipped to " +
           std::to_string(t.clip.left) + "-" + std::to_string(t.clip.right) + " (font width " +
           std::to_string(t.font.lfWidth) + ")";
  }
  return {};
}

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

// Whether the grid shows the table of a cache file: its size and its
// header rows (the widths follow the console's slider).
bool ShowsTable(const grid::GridModel& shown, const fs::path& cache_file) {
  grid::GridModel cached;
  if (cached.LoadFromFile(cache_file) != grid::CacheLoadResult::kLoaded) return false;
  if (cached.RowCount() != shown.RowCount() || cached.ColumnCount() != shown.ColumnCount()) return false;
  for (int r = 0; r < std::min(2, cached.RowCount()); ++r) {
    for (int c = 0; c < cached.ColumnCount(); ++c) {
      if (cached.ReadCell(r, c) != shown.ReadCell(r, c)) return false;
    }
  }
  return true;
}

struct FigureFit {
  std::string misfits;  // "row,column "text": what is wrong with it" lines
  int widest = 0;       // the widest ink of any figure in its cell's own font
  int condensed = 0;    // figures wider than their cells in their own font
};

// Every cell of the table that shows only digits (issue numbers, draw
// numbers, counts, digit-set labels) and is wider in its own font than
// its cell (a merged cell offers all its columns), and the widest of
// them all: what the grid draws there must show the whole figure.
FigureFit FitFigures(gridview::GridView& view, FigureRuler& ruler) {
  const grid::GridModel& g = view.Model();
  FigureFit fit;
  std::vector<std::pair<int, int>> to_check;
  std::pair<int, int> widest{-1, -1};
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
      // The box the grid centres a text in, or keeps it two pixels off its edges.
      const int room = width - 1 - (g.Alignment(r, c) == grid::HorizontalAlignment::kCentre ? 0 : 4);
      const int needed = ruler.InkWidth(g, r, c);
      if (needed > fit.widest) {
        fit.widest = needed;
        widest = {r, c};
      }
      if (needed > room) {
        ++fit.condensed;
        to_check.emplace_back(r, c);
      }
    }
  }
  if (widest.first >= 0 && std::find(to_check.begin(), to_check.end(), widest) == to_check.end()) {
    to_check.push_back(widest);
  }
  for (const auto& [r, c] : to_check) {
    const std::string fault = DrawnTextFault(view, ruler, r, c);
    if (!fault.empty()) {
      fit.misfits += std::to_string(r) + "," + std::to_string(c) + " \"" + std::string(g.ReadCell(r, c)) + "\": " +
                     fault + "\n";
    }
  }
  view.ScrollTo(0, 0);
  return fit;
}

TEST(ProductRun, TheMainRoadOverTheProductsOwnHistoryWithEveryFigureInItsCell) {
  const std::optional<config::ProductConfig> product = ProductUnderTest();
  ASSERT_TRUE(product.has_value()) << "APP_PRODUCT names no product configuration";
  const std::string full_name = config::ProductFullName(*product);
  const bool pick3 = product->game == config::Game::kPickThree;
  const bool tavrin = product->edition == stats::Edition::kTavrin;

  // The run directory as the build lays it out, in a folder of this
  // configuration's own (the four runs may go side by side).
  testsupport::TempFolder folder("product-" + std::string(config::GameCode(product->game)) + "-" + std::string(stats::EditionWord(product->edition)));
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
  EXPECT_EQ(Gbk(start.Get<gui::Label>("透明标签1").Text()), Gbk("欢迎使用" + full_name));
  EXPECT_EQ(Gbk(start.Get<gui::Label>("透明标签2").Text()), Gbk("版本  V3.62"));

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
  EXPECT_EQ(shell.NavigationBar()->IsButtonHidden(4), !tavrin);  // "控 制 台"
  EXPECT_EQ(main.Find<gui::PictureBox>("外形框6") != nullptr, tavrin && !pick3);      // the 3D game's test-number options

  // Every table of the menu, twice: first as the cache has it (built by
  // the click, or by the background builder meanwhile), then all from the
  // cache. The omission figures of the summary rows come from the whole
  // history, so they are its widest whatever the number of draws shown.
  FigureRuler ruler;
  const menu::MenuModel& menu = shell.TableMenu();
  int tables = 0;
  int widest = 0;
  int condensed = 0;
  std::vector<double> cold_waits, cached_waits;
  for (int round = 0; round < 2; ++round) {
    for (int group : menu.VisibleGroups()) {
      for (int item : menu.VisibleItems(group)) {
        const std::string caption(menu.ItemText(group, item));
        const bool cached = fs::exists(stats::TableCacheFile(run, group, menu.ItemNumber(group, item)));
        const double clicked = StepClock::NowMilliseconds();
        shell.Main()->Tables().Show(group, item);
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
        // The figures are read in the second round, when every click shows
        // its table from the cache: a first click may show nothing new
        // while the background builder holds that very table.
        // A disabled item (until the filter's choice fits) shows nothing.
        if (round == 0 || menu.IsItemDisabled(group, item)) continue;
        if (grid->Model().RowCount() <= shell.Driver()->ShownDrawCount()) continue;  // an entry without a table of its own
        EXPECT_TRUE(ShowsTable(grid->Model(), stats::TableCacheFile(run, group, menu.ItemNumber(group, item))))
            << Gbk(caption) << " is not the table shown";
        ++tables;
        const FigureFit fit = FitFigures(*grid, ruler);
        EXPECT_EQ(fit.misfits, "") << Gbk(caption);
        widest = std::max(widest, fit.widest);
        condensed += fit.condensed;
        // The grid shows its table from the top-left again, painted.
        UpdateWindow(grid->Window());
      }
    }
  }
  EXPECT_GE(tables, tavrin ? 25 : 20);
  std::cout << "[ log      ] " << Gbk(full_name) << ": " << tables << " tables, history of " << history.records
            << " draws, widest figure " << widest << " px, " << condensed
            << " figures wider than their cells, drawn condensed\n";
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
