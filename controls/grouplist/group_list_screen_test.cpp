// The grouped list as its user sees it: a skinned form with the list on a
// child window, driven by the pointer's window messages, read back from
// the window's surface. Headers and items lit by hover and selection,
// badges that show while their item is hovered, an element docked beside
// its title, one-row repaints that leave the other rows alone, scrolling,
// and the back buffer that always holds what the window shows.
// When SKIN_SHOTS names a folder, the list at rest, hovered and scrolled
// is saved there as pictures.
#include "controls/grouplist/skin_group_list.hpp"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "controls/grouplist/grouplist_test_support.hpp"
#include "platform/gui/form.hpp"
#include "platform/gui/gui_test_support.hpp"
#include "platform/gui/test_pictures.hpp"
#include "skin/skin_test_window.hpp"

namespace {

using controls::grouplist::Rect;
using testpictures::Near;
using testpictures::Pixels;

constexpr int kWidth = 300, kHeight = 240;  // the list's client area
constexpr int kItemHeight = 50;

// Colours as they appear on the screen, 0xRRGGBB. The list's own colours
// are COLORREFs (0xBBGGRR): the white background reads the same both ways.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kIconBlue = 0x1030E0, kBadgeMagenta = 0xFF00FF, kDockedRed = 0xE01010;
// The skin's accent 0xDDCA22 is red 0x22, green 0xCA, blue 0xDD. Over
// white at alpha 120: 34 x 120/255 + 255 x 135/255 = 151.0, 202 x 120/255
// + 135 = 230.1, 221 x 120/255 + 135 = 239.0. At alpha 60 (hover): 8.0 +
// 195 = 203.0, 47.5 + 195 = 242.5, 52.0 + 195 = 247.0.
constexpr std::uint32_t kPressed = 0x97E6EF, kHovered = 0xCBF2F7;
// The press fill laid over the hover fill, which a selected and hovered
// row must not show: 16.0 + 203 x 135/255 = 123.5, 95.1 + 242.5 x 135/255
// = 223.4, 104.0 + 247 x 135/255 = 234.8.
constexpr std::uint32_t kPressedOverHovered = 0x7BDFEB;

std::string SolidPng(int width, int height, std::uint32_t rgb) {
  return testpictures::MakePng(width, height, [rgb](int, int) { return 0xFF000000u | rgb; });
}

// The list's window: a plain child of the form (the kind of window a form
// places), answering the pointer itself.
HWND MakeListWindow(HWND parent) {
  return CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 20, 30, kWidth, kHeight, parent,
                         nullptr, GetModuleHandleW(nullptr), nullptr);
}

int CountNear(const Pixels& p, const Rect& area, std::uint32_t rgb, int tolerance) {
  int n = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (Near(p.at(x, y), rgb, tolerance)) ++n;
  return n;
}

::testing::AssertionResult Looks(const Pixels& p, int x, int y, std::uint32_t want, int tolerance = 3) {
  const std::uint32_t got = p.at(x, y);
  if (Near(got, want, tolerance)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hex << "(" << std::dec << x << ", " << y << ") is " << std::hex << got
                                       << ", not " << want;
}

// A frameless skinned form 360 x 320 with the list at (20, 30), white and
// bordered, items 50 high, a cell column of 70. Groups "甲组", "乙组" and
// "丙组", three items each, collapsed; every item with a blue 16 x 16
// icon and a cell text. Item (1, 1): title alone, a magenta badge. Item
// (1, 2): a second line and a text element "查看". Item (1, 3): a second
// line and a red icon element docked right of its title.
//
// With group 1 open the rows lie at: header 1 y 3..29, items 29..79,
// 79..129, 129..179, header 2 179..205, header 3 205..231. Headers run
// from x 3, items from x 5, both to 297.
class ListOnScreen : public ::testing::Test {
 public:
  void SetUp() override {
    form_ = gui::Form::Create(gui::FormSpec{
        .caption = "福彩3D", .left = 0, .top = 0, .width = 360, .height = 320, .frame = gui::Frame::None});
    ASSERT_TRUE(form_);
    skin::core::SkinOverPicture(form_->Hwnd(), SolidPng(32, 32, 0x5080B0));
    window_ = MakeListWindow(form_->Hwnd());
    ASSERT_NE(window_, nullptr);
    list_ = std::make_unique<controls::SkinGroupList>();
    controls::grouplist::CreateOptions o;
    o.item_height = kItemHeight;
    o.background = kWhite;
    o.background_alpha = 255;
    o.border = 1;
    ASSERT_GT(list_->Create(window_, o), 0);
    Fill();
    // The pointer starts away from the list, wherever an earlier program left it.
    SetCursorPos(600, 500);
    guitest::ShowQuietly(form_->Hwnd());
    SetWindowPos(form_->Hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    PaintAll();
  }
  void TearDown() override {
    list_.reset();
    if (IsWindow(window_)) DestroyWindow(window_);
    form_.reset();
  }

  controls::grouplist::GroupList& List() { return list_->List(); }

  void Fill() {
    controls::grouplist::GroupList& list = List();
    const std::string icon = SolidPng(16, 16, kIconBlue);
    for (const char* caption : {"甲组", "乙组", "丙组"}) {
      const int g = list.AddGroup(caption);
      list.AddItem(g, std::string(caption) + "一号", icon);
      list.AddItem(g, std::string(caption) + "二号", icon, "", "第二行");
      list.AddItem(g, "三号", icon, "", "和值 12");
    }
    ASSERT_GT(list.AddColumn(70), 0);
    ASSERT_EQ(list.ColumnCount(), 2);
    for (int g = 1; g <= 3; ++g)
      for (int i = 1; i <= 3; ++i) list.SetItem(g, i, "格" + std::to_string(i), {}, {}, 2);
    ASSERT_EQ(list.AddItemBadge(1, 1, SolidPng(12, 12, kBadgeMagenta), "开奖"), 1);
    ASSERT_GT(list.AddElement(1, 1, 2, controls::grouplist::testing::Element("查看", 30, 16)), 0);
    controls::grouplist::NewElement docked;
    docked.icon = SolidPng(12, 12, kDockedRed);
    docked.width = 16;
    docked.height = 16;
    ASSERT_GT(list.AddElement(1, 1, 3, docked), 0);
    ASSERT_EQ(list.SetElementAlignment({1, 1, 3, 1}, controls::grouplist::kFirstLineRight), 1);
  }

  // A full rendering, shown.
  void PaintAll() {
    list_->Redraw();
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    guitest::Pump();
  }

  // The pointer comes to (x, y) of the list, as the mouse brings it; the
  // messages that follow run, as the program's loop runs them.
  void MoveTo(int x, int y) {
    POINT screen{x, y};
    ClientToScreen(window_, &screen);
    SetCursorPos(screen.x, screen.y);
    SendMessageW(window_, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    guitest::Pump();
  }
  void Click(int x, int y) {
    MoveTo(x, y);
    SendMessageW(window_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(window_, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    guitest::Pump();
  }
  // The pointer goes away from the list.
  void Leave() {
    SetCursorPos(600, 500);
    SendMessageW(window_, WM_MOUSELEAVE, 0, 0);
    guitest::Pump();
  }

  Pixels Screen() const { return testpictures::ReadWindow(window_); }
  Pixels BackBuffer() const { return testpictures::ReadDc(list_->GetBackBufferDc(), kWidth, kHeight); }

  // The form as it is on the screen, kept when SKIN_SHOTS names a folder.
  void Keep(const char* name) const {
    const char* folder = std::getenv("SKIN_SHOTS");
    if (!folder) return;
    std::filesystem::create_directories(folder);
    testpictures::SavePng(testpictures::ReadScreen(form_->Hwnd()), std::filesystem::path(folder) / name);
  }

  std::unique_ptr<gui::Form> form_;
  HWND window_ = nullptr;
  std::unique_ptr<controls::SkinGroupList> list_;
};

// Probes away from every text, icon and element: x 180, three pixels
// below a row's top edge (inside its shape's rim).
constexpr int kProbeX = 180, kProbeDown = 3;

TEST_F(ListOnScreen, AHeaderLightsOpensAndIsSelected) {
  int opened = 0;
  List().handlers().group_opened = [&](int g) { opened = g; };
  Pixels p = Screen();
  EXPECT_TRUE(Looks(p, kProbeX, 3 + kProbeDown, kWhite)) << "header 1 at rest";
  // The place item (1, 1)'s icon will take, x 8..24, y 29 + 17 = 46..62:
  // header 2's plain ground under its glyph (y 34..48) while group 1 is shut.
  EXPECT_TRUE(Looks(p, 16, 52, kWhite));

  MoveTo(kProbeX, 16);
  EXPECT_TRUE(Looks(Screen(), kProbeX, 3 + kProbeDown, kHovered)) << "header 1 hovered";
  Click(kProbeX, 16);
  EXPECT_EQ(opened, 1);
  p = Screen();
  EXPECT_TRUE(Looks(p, kProbeX, 3 + kProbeDown, kPressed)) << "header 1 selected under the pointer";
  EXPECT_FALSE(Near(p.at(kProbeX, 3 + kProbeDown), kPressedOverHovered, 3));
  EXPECT_TRUE(Looks(p, 16, 52, kIconBlue, 8)) << "item (1, 1)'s icon below the opened header";
  // Header 2 moved down to 179: its plain ground there.
  EXPECT_TRUE(Looks(p, kProbeX, 179 + kProbeDown, kWhite));
  Keep("grouplist-header-selected.png");
}

TEST_F(ListOnScreen, AnItemLightsUnderThePointerAndWhenSelected) {
  Click(kProbeX, 16);
  const int top = 79;  // item (1, 2)
  EXPECT_TRUE(Looks(Screen(), kProbeX, top + kProbeDown, kWhite)) << "item (1, 2) at rest";

  MoveTo(kProbeX, top + 20);
  Pixels p = Screen();
  EXPECT_TRUE(Looks(p, kProbeX, top + kProbeDown, kHovered)) << "item (1, 2) hovered";
  EXPECT_TRUE(Looks(p, kProbeX, 3 + kProbeDown, kPressed)) << "header 1 stays selected, no longer hovered";
  Keep("grouplist-hovered.png");

  Click(kProbeX, top + 20);
  p = Screen();
  EXPECT_TRUE(Looks(p, kProbeX, top + kProbeDown, kPressed)) << "item (1, 2) selected and hovered";
  EXPECT_FALSE(Near(p.at(kProbeX, top + kProbeDown), kPressedOverHovered, 3));
  EXPECT_TRUE(Looks(p, kProbeX, 3 + kProbeDown, kWhite)) << "header 1 lost the selection";

  Leave();
  EXPECT_TRUE(Looks(Screen(), kProbeX, top + kProbeDown, kPressed)) << "selected, the pointer gone";
}

// Badge 1 of item (1, 1): left 5 + trunc(0.7 x 50) + 6 = 46, top 79 - 20
// = 59; its picture is drawn 12 x 12 at (48, 61).
TEST_F(ListOnScreen, ABadgeShowsOnlyWhileItsItemIsHovered) {
  Click(kProbeX, 16);
  const Rect picture{48, 61, 60, 73};
  MoveTo(kProbeX, 104);  // item (1, 2)
  EXPECT_EQ(CountNear(Screen(), picture, kBadgeMagenta, 8), 0) << "another item hovered";
  MoveTo(kProbeX, 40);
  EXPECT_EQ(CountNear(Screen(), picture, kBadgeMagenta, 8), 144) << "item (1, 1) hovered";
  Keep("grouplist-badge.png");
  Leave();
  EXPECT_EQ(CountNear(Screen(), picture, kBadgeMagenta, 8), 0) << "the pointer left";
  MoveTo(kProbeX, 40);
  MoveTo(kProbeX, 234);  // below the last row
  EXPECT_EQ(CountNear(Screen(), picture, kBadgeMagenta, 8), 0) << "the pointer on no row";
}

// The element docked right of item (1, 3)'s first line: its left edge two
// pixels inside the right of the title's measured box, at trunc(box x) +
// trunc(box width) - 2; centred on the line, one pixel higher. The title
// starts past the item's left edge 5, the icon's 16 and 4: x 25. The
// 12 x 12 red icon is drawn 13 x 13 two pixels inside the 16 x 16 element.
TEST_F(ListOnScreen, ADockedElementStandsRightOfItsTitle) {
  Click(kProbeX, 16);
  Leave();
  const controls::grouplist::ItemRecord* item = List().Item(1, 3);
  ASSERT_NE(item, nullptr);
  const controls::grouplist::FloatBox title = item->title_box;
  EXPECT_FLOAT_EQ(title.x, 25.0f);
  ASSERT_GT(title.width, 20.0f) << "\"三号\" is two 12-pixel glyphs wide";
  const int x = static_cast<int>(title.x) + static_cast<int>(title.width) - 2;
  const int y = static_cast<int>(title.y - (16 - static_cast<int>(title.height)) / 2.0 - 1);
  EXPECT_GE(y, 129);
  // Where hit tests find it too.
  EXPECT_EQ(item->elements.elements[0].rect.left, x);
  EXPECT_EQ(item->elements.elements[0].rect.top, y);
  const Pixels p = Screen();
  EXPECT_TRUE(Looks(p, x + 8, y + 8, kDockedRed, 8));
  // Every red pixel of the row is within the element's icon.
  const int inside = CountNear(p, Rect{x + 2, y + 2, x + 15, y + 15}, kDockedRed, 8);
  EXPECT_GE(inside, 121);
  EXPECT_EQ(CountNear(p, Rect{5, 129, 297, 179}, kDockedRed, 8), inside);
  // The title's glyphs end left of the element.
  int darkest_right = 0;
  for (int py = 129; py < 179; ++py)
    for (int px = 25; px < x; ++px)
      if ((p.at(px, py) & 0xFF) < 0x40 && ((p.at(px, py) >> 8) & 0xFF) < 0x40) darkest_right = std::max(darkest_right, px);
  EXPECT_GT(darkest_right, 25 + 12) << "the title is drawn";
  Keep("grouplist-docked.png");
}

// A row that changes alone is copied to the window alone: every pixel
// outside its band stays as it was, byte for byte.
TEST_F(ListOnScreen, ARowChangingAloneLeavesTheOtherRows) {
  Click(kProbeX, 16);
  Leave();
  struct Step {
    const char* name;
    int pointer_y;
    int band_top, band_bottom;  // the rows that may change
  };
  const Step steps[] = {
      {"onto item (1, 2) from no row", 104, 79, 129},
      {"on to item (1, 3)", 154, 79, 179},
      {"onto header 2", 192, 129, 205},
  };
  for (const Step& step : steps) {
    const Pixels before = Screen();
    MoveTo(kProbeX, step.pointer_y);
    const Pixels after = Screen();
    int changed_inside = 0, changed_outside = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        if (before.at(x, y) == after.at(x, y)) continue;
        (y >= step.band_top && y < step.band_bottom ? changed_inside : changed_outside) += 1;
      }
    EXPECT_EQ(changed_outside, 0) << step.name;
    EXPECT_GT(changed_inside, 1000) << step.name;
  }
}

// All groups open: 3 x 26 + 9 x 50 = 528 pixels of rows in 234, so the bar
// shows; a notch of the wheel scrolls one item line, 50 pixels, and every
// row is drawn 50 pixels higher.
TEST_F(ListOnScreen, ScrolledRowsAreDrawnShifted) {
  for (int g = 1; g <= 3; ++g) List().ExpandGroup(g);
  PaintAll();
  ASSERT_TRUE(List().scroll().shown);
  const Pixels before = Screen();
  Keep("grouplist-rest.png");
  SendMessageW(window_, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
  guitest::Pump();
  ASSERT_EQ(List().scroll().position, kItemHeight);
  const Pixels after = Screen();
  Keep("grouplist-scrolled.png");
  // Left of the bar (x 280 on) and inside the border's rounded corners.
  int differing = 0;
  for (int y = 4; y < kHeight - 3 - kItemHeight; ++y)
    for (int x = 6; x < 278; ++x)
      if (after.at(x, y) != before.at(x, y + kItemHeight)) ++differing;
  EXPECT_EQ(differing, 0);
  // Header 1 (3..29 before) is gone above the top margin, and the icon of
  // item (1, 1) (46..62) is at -4..12, cut at the margin 3.
  EXPECT_TRUE(Looks(after, 16, 8, kIconBlue, 8));
  EXPECT_FALSE(Near(after.at(16, 1), kIconBlue, 8)) << "drawn over the top margin";
}

// The back buffer holds what the window shows: after a full rendering,
// and after single rows were redrawn into it and copied out.
TEST_F(ListOnScreen, TheBackBufferIsWhatTheWindowShows) {
  Click(kProbeX, 16);
  ASSERT_NE(list_->GetBackBufferDc(), nullptr);
  PaintAll();
  const auto same = [&](const char* when) {
    const Pixels window = Screen(), buffer = BackBuffer();
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (window.at(x, y) != buffer.at(x, y)) ++differing;
    EXPECT_EQ(differing, 0) << when;
  };
  same("after a full rendering");
  MoveTo(kProbeX, 40);
  MoveTo(kProbeX, 104);
  Click(kProbeX, 154);
  same("after rows were redrawn alone");
}

}  // namespace
