// The roll-down menu in a real window: layout, what a click hits and
// reports, and what it paints (read back as pixels).
#include "platform/gui/rolldown/rolldown.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/gui/gridview/gui_test_support.hpp"

namespace {

using guitest::Canvas;
using menu::MenuRow;
using menu::ItemPosition;

constexpr int kWidth = 120;

class RollDownTest : public ::testing::Test {
 protected:
  RollDownTest() : host_(kWidth, 420) {
    window_ = rolldown::Create(host_.get(), 0, 0, kWidth, 420, 3);
    menu_ = rolldown::RollDownMenu::Attach(window_);
  }

  void SetUp() override {
    ASSERT_NE(menu_, nullptr);
    // Group 0 with four items, group 1 with two, group 2 with three, and a
    // group without items.
    const int g0 = menu_->AddGroup("常 规 表");
    for (const char* text : {"综 合 表", "和 值 表", "和 尾 表", "跨 散 度"}) menu_->AddItem(g0, text);
    const int g1 = menu_->AddGroup("双 位 表");
    for (const char* text : {"位 和 1", "位 和 2"}) menu_->AddItem(g1, text);
    const int g2 = menu_->AddGroup("T a v r i n");
    for (const char* text : {"Tav二分类", "Tav三分类", "Tav 二 码"}) menu_->AddItem(g2, text);
    menu_->AddGroup("排 列 5");
    menu_->SetOnItemClicked([this](int group, int item) {
      items_.push_back({group, item});
      current_in_handler_ = {menu_->Model().CurrentGroup(), menu_->Model().CurrentItem()};
    });
    menu_->SetOnGroupOpened([this](int group) { groups_.push_back(group); });
  }

  // Presses the left button at a height of the menu.
  void ClickAt(int y) { SendMessageW(window_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kWidth / 2, y)); }
  // The middle of a row; fails the test when the row is not shown.
  int Middle(const MenuRow& row) {
    const auto rect = menu_->RowRect(row);
    EXPECT_TRUE(rect.has_value()) << row.group << ", " << row.item;
    return rect ? (rect->top + rect->bottom) / 2 : -1;
  }

  guitest::HostWindow host_;
  HWND window_ = nullptr;
  rolldown::RollDownMenu* menu_ = nullptr;
  std::vector<ItemPosition> items_;
  std::vector<int> groups_;
  ItemPosition current_in_handler_{-1, -1};
};

TEST(RollDownClass, AFormCreatesTheMenuByClassName) {
  guitest::HostWindow host(100, 100);
  ASSERT_TRUE(rolldown::RegisterWindowClass());
  HWND window = CreateWindowExW(0, rolldown::kWindowClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 80, 80, host.get(),
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(rolldown::RollDownMenu::Attach(window), nullptr);
  EXPECT_EQ(rolldown::RollDownMenu::Attach(host.get()), nullptr);
}

TEST_F(RollDownTest, CaptionsStackWithTheOpenGroupsItemsUnderItsCaption) {
  using rolldown::kCaptionHeight;
  using rolldown::kItemHeight;
  const std::pair<MenuRow, int> tops[] = {
      {{0, -1}, 0},
      {{0, 0}, kCaptionHeight},
      {{0, 3}, kCaptionHeight + 3 * kItemHeight},
      {{1, -1}, kCaptionHeight + 4 * kItemHeight},
      {{3, -1}, 3 * kCaptionHeight + 4 * kItemHeight},
  };
  for (const auto& [row, top] : tops) {
    const auto rect = menu_->RowRect(row);
    ASSERT_TRUE(rect.has_value()) << row.group << ", " << row.item;
    EXPECT_EQ(rect->top, top) << row.group << ", " << row.item;
    EXPECT_EQ(rect->bottom - rect->top, row.IsCaption() ? kCaptionHeight : kItemHeight);
    EXPECT_EQ(rect->right, kWidth);
  }
  EXPECT_FALSE(menu_->RowRect({1, 0}).has_value()) << "a closed group shows no items";
  EXPECT_FALSE(menu_->HitTest(kWidth / 2, 4 * kCaptionHeight + 4 * kItemHeight + 1).has_value()) << "below the last row";
}

TEST_F(RollDownTest, HiddenItemsTakeNoRoomAndCannotBeHit) {
  const int second = Middle({0, 1});
  const int last = Middle({0, 3});
  ASSERT_TRUE(menu_->SetItemHidden(0, 1, true));

  // Where the hidden item was, the next visible item now is.
  ClickAt(second);
  EXPECT_EQ(items_, (std::vector<ItemPosition>{{0, 2}}));
  EXPECT_FALSE(menu_->RowRect({0, 1}).has_value());

  // With the last item hidden too, what lies below moves up: the next
  // group's caption into its place, the caption after into the old last row's.
  items_.clear();
  ASSERT_TRUE(menu_->SetItemHidden(0, 3, true));
  EXPECT_EQ(menu_->HitTest(kWidth / 2, second + rolldown::kItemHeight), (MenuRow{1, -1}));
  EXPECT_EQ(menu_->HitTest(kWidth / 2, last), (MenuRow{2, -1}));

  // Where the menu's last row was before it was hidden there is nothing.
  const int bottom = Middle({3, -1});
  ASSERT_TRUE(menu_->SetGroupHidden(3, true));
  ClickAt(bottom);
  EXPECT_TRUE(items_.empty());
  EXPECT_TRUE(groups_.empty());
  EXPECT_FALSE(menu_->HitTest(kWidth / 2, bottom).has_value());

  // Shown again, it is hit again.
  ASSERT_TRUE(menu_->SetItemHidden(0, 1, false));
  ClickAt(second);
  EXPECT_EQ(items_, (std::vector<ItemPosition>{{0, 1}}));
}

TEST_F(RollDownTest, DisabledItemsAreNotChosen) {
  ASSERT_TRUE(menu_->SetCurrent(0, 0));
  ASSERT_TRUE(menu_->SetItemDisabled(0, 2, true));
  ClickAt(Middle({0, 2}));
  EXPECT_TRUE(items_.empty());
  EXPECT_EQ(menu_->Model().CurrentItem(), 0);
  EXPECT_TRUE(menu_->RowRect({0, 2}).has_value()) << "still shown";

  // A program that wants disabled items to answer can have it.
  menu_->SetDisabledItemsClickable(true);
  ClickAt(Middle({0, 2}));
  EXPECT_EQ(items_, (std::vector<ItemPosition>{{0, 2}}));
  EXPECT_EQ(menu_->Model().CurrentItem(), 2);
}

TEST_F(RollDownTest, ACaptionClickOpensItsGroup) {
  ClickAt(Middle({2, -1}));
  EXPECT_EQ(menu_->Model().OpenGroup(), 2);
  EXPECT_EQ(groups_, (std::vector<int>{2}));
  EXPECT_TRUE(items_.empty()) << "opening a group chooses no item";
  EXPECT_EQ(menu_->Model().CurrentGroup(), 2);
  EXPECT_EQ(menu_->Model().CurrentItem(), 0);
  // Group 0 closed: its items are gone and group 2's are under its caption.
  EXPECT_FALSE(menu_->RowRect({0, 0}).has_value());
  EXPECT_EQ(menu_->HitTest(kWidth / 2, Middle({2, -1}) + rolldown::kCaptionHeight), (MenuRow{2, 0}));

  // The open group's caption changes nothing.
  ClickAt(Middle({2, -1}));
  EXPECT_EQ(groups_, (std::vector<int>{2}));

  // Opening a group whose first item is hidden makes its first visible one
  // current.
  ASSERT_TRUE(menu_->SetItemHidden(1, 0, true));
  ClickAt(Middle({1, -1}));
  EXPECT_EQ(menu_->Model().CurrentGroup(), 1);
  EXPECT_EQ(menu_->Model().CurrentItem(), 1);

  // Hidden and deleted groups take no room.
  ASSERT_TRUE(menu_->SetGroupHidden(0, true));
  EXPECT_EQ(menu_->RowRect({1, -1}).value().top, 0);
  ASSERT_TRUE(menu_->DeleteGroup(1));  // the old group 2 moves up to 1
  EXPECT_EQ(menu_->Model().GroupCount(), 3);
  EXPECT_EQ(menu_->HitTest(kWidth / 2, 1), (MenuRow{1, -1}));
}

TEST_F(RollDownTest, CurrentGroupAndItemFollowAClick) {
  ClickAt(Middle({0, 3}));
  EXPECT_EQ(items_, (std::vector<ItemPosition>{{0, 3}}));
  EXPECT_EQ(current_in_handler_, (ItemPosition{0, 3})) << "current before the handler runs";
  ClickAt(Middle({1, -1}));
  ClickAt(Middle({1, 1}));
  EXPECT_EQ(menu_->Model().CurrentGroup(), 1);
  EXPECT_EQ(menu_->Model().CurrentItem(), 1);
  EXPECT_EQ(items_.back(), (ItemPosition{1, 1}));
}

// --- Painting ----------------------------------------------------------------------

// The darkest pixel of a row's text area: black for enabled text, the
// disabled grey for disabled text (anti-aliasing only makes pixels lighter).
int DarkestSum(const Canvas& canvas, const RECT& row) {
  int darkest = 3 * 255;
  for (int y = row.top; y < row.bottom; ++y) {
    for (int x = rolldown::kTextLeft; x < row.right; ++x) {
      const COLORREF c = canvas.Pixel(x, y);
      darkest = std::min(darkest, GetRValue(c) + GetGValue(c) + GetBValue(c));
    }
  }
  return darkest;
}

int CountColour(const Canvas& canvas, const RECT& r, COLORREF colour) {
  return canvas.Count(r, [colour](COLORREF c) { return c == colour; });
}

RECT IconBox(const RECT& row) {
  const int top = row.top + (row.bottom - row.top - rolldown::kIconSize) / 2;
  return RECT{rolldown::kIconLeft, top, rolldown::kIconLeft + rolldown::kIconSize, top + rolldown::kIconSize};
}

TEST_F(RollDownTest, PaintsCaptionsItemTextInItsStateAndTheSelectionIcons) {
  ASSERT_TRUE(menu_->SetItemDisabled(0, 2, true));
  for (int i = 0; i < 4; ++i) menu_->SetItemIcon(0, i, rolldown::kUnselectedIcon);
  menu_->SetItemIcon(0, 1, rolldown::kSelectedIcon);
  menu_->SetItemIcon(0, 3, menu::kNoIcon);
  const RECT client = guitest::ClientOf(window_);
  Canvas canvas(client.right, client.bottom);
  guitest::CaptureClient(window_, canvas);

  const RECT caption = menu_->RowRect({1, -1}).value();
  EXPECT_GT(CountColour(canvas, caption, rolldown::kCaptionColour), 0);
  EXPECT_GT(CountColour(canvas, caption, rolldown::kCaptionTextColour), 0) << "caption text";

  const RECT enabled = menu_->RowRect({0, 0}).value();
  const RECT disabled = menu_->RowRect({0, 2}).value();
  EXPECT_LT(DarkestSum(canvas, enabled), 60) << "enabled text is black";
  const int grey = 3 * GetRValue(rolldown::kDisabledTextColour);
  EXPECT_NEAR(DarkestSum(canvas, disabled), grey, 30) << "disabled text is grey";

  const RECT selected = IconBox(menu_->RowRect({0, 1}).value());
  const RECT other = IconBox(enabled);
  const RECT none = IconBox(menu_->RowRect({0, 3}).value());
  EXPECT_GT(CountColour(canvas, selected, rolldown::kSelectedIconColour), 20);
  EXPECT_EQ(CountColour(canvas, other, rolldown::kSelectedIconColour), 0);
  EXPECT_GT(CountColour(canvas, other, rolldown::kUnselectedIconColour), 10);
  EXPECT_EQ(CountColour(canvas, none, rolldown::kBackColour), rolldown::kIconSize * rolldown::kIconSize);
}

TEST_F(RollDownTest, AnImageListReplacesTheOwnGlyphs) {
  // Three 20 × 20 pictures of one colour each.
  HIMAGELIST images = ImageList_Create(rolldown::kIconSize, rolldown::kIconSize, ILC_COLOR24, 3, 0);
  ASSERT_NE(images, nullptr);
  const COLORREF colours[] = {RGB(0, 0xFF, 0), RGB(0, 0, 0xFF), RGB(0xFF, 0xFF, 0)};
  for (COLORREF colour : colours) {
    Canvas picture(rolldown::kIconSize, rolldown::kIconSize);
    SetDCBrushColor(picture.dc(), colour);
    RECT all{0, 0, rolldown::kIconSize, rolldown::kIconSize};
    FillRect(picture.dc(), &all, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    HBITMAP bitmap = CreateCompatibleBitmap(GetDC(nullptr), rolldown::kIconSize, rolldown::kIconSize);
    HDC copy = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, rolldown::kIconSize, rolldown::kIconSize, picture.dc(), 0, 0, SRCCOPY);
    SelectObject(copy, old);
    DeleteDC(copy);
    ASSERT_GE(ImageList_Add(images, bitmap, nullptr), 0);
    DeleteObject(bitmap);
  }
  menu_->SetImageList(images);
  menu_->SetItemIcon(0, 0, 1);
  const RECT client = guitest::ClientOf(window_);
  Canvas canvas(client.right, client.bottom);
  guitest::CaptureClient(window_, canvas);
  const RECT box = IconBox(menu_->RowRect({0, 0}).value());
  EXPECT_EQ(canvas.Pixel((box.left + box.right) / 2, (box.top + box.bottom) / 2), colours[1]);
  menu_->SetImageList(nullptr);
  ImageList_Destroy(images);
}

}  // namespace
