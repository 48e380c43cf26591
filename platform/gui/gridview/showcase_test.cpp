// Both controls side by side as the main window places them, with a table
// of Chinese titles in the grid: the text must come out as glyphs. With
// CONTROLS_SHOWCASE_SECONDS set, the window stays up that long so that a
// screenshot of the display can be taken, then as long with its print
// preview open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gui/gridview/gridview.hpp"
#include "platform/gui/gridview/gui_test_support.hpp"
#include "platform/gui/rolldown/rolldown.hpp"

namespace {

constexpr COLORREF kAccent = RGB(0x1F, 0x5C, 0x8B);
constexpr COLORREF kBand = RGB(0xFF, 0xE8, 0xC8);
constexpr COLORREF kMark = RGB(0xC0, 0x20, 0x20);

// A small statistics table: two header rows, draw rows, two summary rows.
grid::GridModel SampleTable() {
  grid::GridModel g;
  const int draws = 24;
  g.SetColumnCount(33);
  g.SetRowCount(draws + 4);
  g.SetFixedRows(2);
  g.SetFixedColumns(3);
  g.SetFixedBackColour(kAccent);
  const int last_row = g.RowCount() - 1;
  g.SetFontName(0, 0, last_row, 32, "仿宋");
  g.SetFontHeight(0, 0, 0, 32, 14);
  g.SetFontStyle(0, 0, last_row, 32, grid::kFontBold);
  g.SetAlignment(0, 0, last_row, 32, grid::HorizontalAlignment::kCentre);
  g.SetTextColour(0, 0, 1, 32, 0xFFFFFF);
  g.SetTextColour(0, 0, last_row, 2, 0xFFFFFF);
  g.SetRowHeight(0, 22);
  g.MergeCells(0, 0, 1, 0);
  g.WriteCell(0, 0, "期号");
  g.MergeCells(0, 1, 1, 1);
  g.WriteCell(0, 1, "奖号");
  g.MergeCells(0, 2, 1, 2);
  g.WriteCell(0, 2, "类型");
  const char* positions[] = {"百  位  分  布", "十  位  分  布", "个  位  分  布"};
  for (int p = 0; p < 3; ++p) {
    const int first = 3 + 10 * p;
    g.MergeCells(0, first, 0, first + 9);
    g.WriteCell(0, first, positions[p]);
    for (int d = 0; d < 10; ++d) g.WriteCell(1, first + d, d);
    if (p == 1) g.SetBackColour(2, first, draws + 1, first + 9, kBand);
  }
  g.SetColumnWidth(0, 60);
  g.SetColumnWidth(1, 40);
  g.SetColumnWidth(2, 40);
  for (int c = 3; c < 33; ++c) g.SetColumnWidth(c, 22);
  const char* kinds[] = {"组六", "组三", "豹子"};
  for (int i = 0; i < draws; ++i) {
    const int row = 2 + i;
    const int number = (i * 379 + 123) % 1000;
    const int digits[] = {number / 100, number / 10 % 10, number % 10};
    g.WriteCell(row, 0, std::to_string(2024001 + i));
    char text[4] = {static_cast<char>('0' + digits[0]), static_cast<char>('0' + digits[1]),
                    static_cast<char>('0' + digits[2]), 0};
    g.WriteCell(row, 1, std::string_view(text));
    g.WriteCell(row, 2, kinds[digits[0] == digits[1] && digits[1] == digits[2]   ? 2
                              : digits[0] == digits[1] || digits[1] == digits[2] ? 1
                                                                                 : 0]);
    for (int p = 0; p < 3; ++p) {
      const int column = 3 + 10 * p + digits[p];
      g.WriteCell(row, column, digits[p]);
      g.SetTextColour(row, column, row, column, kMark);
    }
  }
  g.MergeCells(draws + 2, 0, draws + 2, 2);
  g.WriteCell(draws + 2, 0, "本  期  遗  漏");
  g.MergeCells(draws + 3, 0, draws + 3, 2);
  g.WriteCell(draws + 3, 0, "最 大 遗 漏 值");
  return g;
}

TEST(Showcase, ChineseTitlesInTheGridAndTheMenuDrawAsGlyphs) {
  guitest::HostWindow host(820, 520, L"\u7edf\u8ba1\u8868", true);  // 统计表
  HWND menu_window = rolldown::Create(host.get(), 1, 22, 104, 415, 1);
  HWND grid_window = gridview::Create(host.get(), 110, 0, 705, 515, 2);
  rolldown::RollDownMenu* menu = rolldown::RollDownMenu::Attach(menu_window);
  gridview::GridView* grid = gridview::GridView::Attach(grid_window);
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(grid, nullptr);

  const struct {
    const char* caption;
    std::vector<const char*> items;
  } groups[] = {
      {"常 规 表", {"综 合 表", "和 值 表", "和 尾 表", "跨 散 度", "二分类表", "除 三 余", "大 中 小"}},
      {"双 位 表", {"位 和 1", "位 和 2"}},
      {"组 合 表", {"号码分布", "二码分布"}},
      {"功 能 表", {"分类六码", "组六特征"}},
  };
  for (const auto& group : groups) {
    const int g = menu->AddGroup(group.caption);
    for (const char* item : group.items) menu->AddItem(g, item, rolldown::kUnselectedIcon);
  }
  menu->SetItemIcon(0, 0, rolldown::kSelectedIcon);
  menu->SetItemDisabled(0, 5, true);
  grid->SetModel(SampleTable());
  guitest::PumpMessages();

  // The title cells hold white ink on the accent colour, and two different
  // titles do not draw the same picture (as missing glyphs would).
  const RECT client = guitest::ClientOf(grid_window);
  guitest::Canvas shot(client.right, client.bottom);
  guitest::CaptureClient(grid_window, shot);
  auto white = [](COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) > 200; };
  const RECT first{0, 0, 59, 41}, second{60, 0, 99, 41};
  EXPECT_GT(shot.Count(first, white), 20);
  EXPECT_GT(shot.Count(second, white), 20);
  auto pattern = [&](const RECT& area) {
    const RECT ink = shot.Bounds(area, white);
    std::vector<bool> bits;
    for (int y = ink.top; y < ink.bottom; ++y) {
      for (int x = ink.left; x < ink.right; ++x) bits.push_back(white(shot.Pixel(x, y)));
    }
    return bits;
  };
  EXPECT_NE(pattern(first), pattern(second));

  // The window for a while, then its print preview for as long.
  if (const char* seconds = std::getenv("CONTROLS_SHOWCASE_SECONDS")) {
    auto hold = [milliseconds = 1000ull * std::strtoul(seconds, nullptr, 10)] {
      const ULONGLONG until = GetTickCount64() + milliseconds;
      while (GetTickCount64() < until) {
        guitest::PumpMessages();
        Sleep(50);
      }
    };
    SetForegroundWindow(host.get());
    hold();
    HWND preview = grid->OpenPrintPreview();
    hold();
    DestroyWindow(preview);
  }
}

}  // namespace
