// The grouped list on a child window of a skinned form: clicks, double
// clicks and the right button reaching the handlers, scrolling by the wheel
// and the embedded bar, the hover and element marks with their one-row
// repaints, the whole list's background and border, what letting go of
// the window leaves behind, and handlers that end the list while called.
// The list with its scroll bar is kept as a picture under
// test-results/grouplist/ of the build folder.
#include "controls/grouplist/skin_group_list.hpp"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "controls/base/registry.hpp"
#include "controls/grouplist/grouplist_test_support.hpp"
#include "graphics/gfx.hpp"
#include "platform/gui/form.hpp"
#include "platform/gui/gui_test_support.hpp"
#include "platform/gui/test_pictures.hpp"
#include "skin/background_painter.hpp"
#include "skin/core/options.hpp"
#include "skin/skin_module.hpp"
#include "skin/skin_test_window.hpp"

inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline void PrintTo(const RECT& r, std::ostream* os) {
  *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace {

using controls::grouplist::ElementRef;
using controls::grouplist::testing::Element;
using controls::grouplist::Rect;
using controls::grouplist::RowCanvas;
using testpictures::Near;

constexpr int kWidth = 300, kHeight = 200;  // the list's client area
constexpr std::uint32_t kBackdrop = 0x5080B0;

// What reached the host's own procedure.
std::vector<UINT> g_reached;

LRESULT CALLBACK HostProcedure(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
  g_reached.push_back(msg);
  return DefWindowProcW(window, msg, wparam, lparam);
}

HWND MakeHost(HWND parent) {
  static const bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = HostProcedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = L"GroupListTestHost";
    return RegisterClassW(&wc) != 0;
  }();
  if (!registered) return nullptr;
  return CreateWindowExW(0, L"GroupListTestHost", L"", WS_CHILD | WS_VISIBLE, 10, 40, kWidth, kHeight, parent, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

bool Reached(UINT msg) {
  for (UINT m : g_reached)
    if (m == msg) return true;
  return false;
}

std::string SolidPng(int width, int height, std::uint32_t rgb) {
  return testpictures::MakePng(width, height, [rgb](int, int) { return 0xFF000000u | rgb; });
}

std::uint32_t Rgb(COLORREF c) { return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// The list with its copies onto the window counted.
class ProbedList : public controls::SkinGroupList {
 public:
  RECT BandOf(int group, int item) const {
    RECT client{};
    GetClientRect(Window(), &client);
    const std::optional<Rect> band = RowBand(group, item, {client.right, client.bottom});
    return band ? RECT{band->left, band->top, band->right, band->bottom} : RECT{};
  }
  using SkinGroupList::Pictures;

  std::vector<RECT> copies;

 protected:
  void CopyToWindow(HDC target, const RECT& area) override {
    copies.push_back(area);
    SkinGroupList::CopyToWindow(target, area);
  }
};

// Green, opaque, behind everything; the border as asked.
controls::grouplist::CreateOptions GreenBackground(int border = 1) {
  controls::grouplist::CreateOptions o;
  o.background = 0x00FF00;
  o.background_alpha = 255;
  o.border = border;
  return o;
}

// A skinned frameless form with the list's host as a child: three groups
// "甲组" (4 items), "乙组" (3), "丙组" (2), collapsed; items with icons and
// second lines, a cell column, a badge on item (1, 1) and an element on
// item (1, 3). Rows are 26 high from y = 3; items are indented to x = 5.
class ListOnForm : public ::testing::Test {
 public:
  void SetUp() override {
    form_ = gui::Form::Create(gui::FormSpec{
        .caption = "福彩3D", .left = 10, .top = 10, .width = 360, .height = 280, .frame = gui::Frame::None});
    ASSERT_TRUE(form_);
    skin::core::SkinOverPicture(form_->Hwnd(), SolidPng(32, 32, kBackdrop));
    host_ = MakeHost(form_->Hwnd());
    ASSERT_NE(host_, nullptr);
    g_reached.clear();
    list_ = std::make_unique<ProbedList>();
  }
  void TearDown() override {
    list_.reset();
    if (IsWindow(host_)) DestroyWindow(host_);
    form_.reset();
  }

  void CreateAndFill(const controls::grouplist::CreateOptions& options = {}) {
    ASSERT_GT(list_->Create(host_, options), 0);
    Fill();
  }
  void Fill() {
    controls::grouplist::GroupList& list = List();
    const std::string icon = SolidPng(16, 16, 0xE01010);
    const std::vector<std::pair<std::string, int>> groups = {{"甲组", 4}, {"乙组", 3}, {"丙组", 2}};
    for (const auto& [caption, count] : groups) {
      const int g = list.AddGroup(caption);
      for (int i = 1; i <= count; ++i) list.AddItem(g, caption + std::to_string(i), icon, "", "第二行");
    }
    list.AddColumn(60);
    list.AddItemBadge(1, 1, SolidPng(12, 12, 0x10E010), "开奖");
    ASSERT_GT(list.AddElement(1, 1, 3, Element("查看", 30, 16)), 0);
  }

  controls::grouplist::GroupList& List() { return list_->List(); }

  void ShowAndPaint() {
    guitest::ShowQuietly(form_->Hwnd());
    SetWindowPos(form_->Hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RedrawWindow(host_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    guitest::Pump();
    list_->copies.clear();
  }

  // The pointer comes to (x, y) of the list, as the mouse brings it.
  void MoveTo(int x, int y) {
    POINT screen{x, y};
    ClientToScreen(host_, &screen);
    SetCursorPos(screen.x, screen.y);
    SendMessageW(host_, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  }
  void Send(UINT msg, int x, int y) { SendMessageW(host_, msg, 0, MAKELPARAM(x, y)); }
  void Click(int x, int y) {
    Send(WM_LBUTTONDOWN, x, y);
    Send(WM_LBUTTONUP, x, y);
  }

  // The centre of a laid-out rectangle.
  static POINT Centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

  std::unique_ptr<gui::Form> form_;
  HWND host_ = nullptr;
  std::unique_ptr<ProbedList> list_;
};

// Rows as they lie with group 1 expanded: header 1 at y 3..29, its items
// at 29, 55, 81 and 107, header 2 at 133, header 3 at 159..185.
TEST_F(ListOnForm, ClicksReachTheirHandlers) {
  CreateAndFill();
  std::vector<std::string> log;
  controls::grouplist::Handlers& h = List().handlers();
  const auto row = [&log](const char* what) {
    return [&log, what](int g, int i) { log.push_back(std::string(what) + std::to_string(g) + "," + std::to_string(i)); };
  };
  h.select = row("select ");
  h.item = row("item ");
  h.right_button_down = row("right down ");
  h.right_button_up = row("right up ");
  h.group_opened = [&log](int g) { log.push_back("opened " + std::to_string(g)); };
  h.group_closed = [&log](int g) { log.push_back("closed " + std::to_string(g)); };
  h.badge = [&log](int g, int i, int b) {
    log.push_back("badge " + std::to_string(g) + "," + std::to_string(i) + "," + std::to_string(b));
  };
  ShowAndPaint();

  struct Step {
    const char* name;
    std::function<void()> act;
    std::vector<std::string> expected;
    int expanded;                     // group 1 afterwards
    std::pair<int, int> selected;     // afterwards
  };
  const std::vector<Step> steps = {
      {"a click on a collapsed header opens it, then selects it", [&] { Click(150, 16); },
       {"opened 1", "select 1,0"}, 1, {1, 0}},
      {"a click on an item selects it", [&] { Click(150, 68); }, {"select 1,2"}, 1, {1, 2}},
      {"a double click on an item", [&] { Send(WM_LBUTTONDBLCLK, 150, 94); }, {"item 1,3"}, 1, {1, 2}},
      {"the right button on a header",
       [&] {
         Send(WM_RBUTTONDOWN, 150, 146);
         Send(WM_RBUTTONUP, 150, 146);
       },
       {"right down 2,0", "right up 2,0"}, 1, {1, 2}},
      {"below the last row nothing is called",
       [&] {
         Click(150, 192);
         Send(WM_LBUTTONDBLCLK, 150, 192);
         Send(WM_RBUTTONDOWN, 150, 192);
         Send(WM_RBUTTONUP, 150, 192);
       },
       {}, 1, {1, 2}},
      // Badge 1 of item (1, 1): x 5 + 18 + 6 = 29 .. 48, y 55 - 20 = 35 .. 53.
      {"a click on the badge the pointer is on reports it and selects nothing",
       [&] {
         MoveTo(38, 44);
         Click(38, 44);
       },
       {"badge 1,1,1"}, 1, {1, 2}},
      {"a click on an expanded header closes it, then selects it", [&] { Click(150, 16); },
       {"closed 1", "select 1,0"}, 0, {1, 0}},
  };
  for (const Step& step : steps) {
    log.clear();
    step.act();
    EXPECT_EQ(log, step.expected) << step.name;
    EXPECT_EQ(List().IsGroupExpanded(1), step.expanded) << step.name;
    EXPECT_EQ(std::make_pair(List().selected_group(), List().selected_item()), step.selected) << step.name;
  }
  // The badge's tip is the tool's text over the badge's place.
  wchar_t text[32] = L"";
  TTTOOLINFOW info{};
  info.cbSize = sizeof(info);
  info.hwnd = host_;
  info.uId = 1;
  info.lpszText = text;
  SendMessageW(list_->TooltipWindow(), TTM_GETTEXTW, 32, reinterpret_cast<LPARAM>(&info));
  EXPECT_STREQ(text, L"开奖");
}

// All three groups open: 12 rows of 26 in 194 pixels between the margins,
// so the bar shows with the range 0 to 312 - 200 + 6 = 118 and a line of 26.
TEST_F(ListOnForm, TheWheelAndTheBarScrollTheRows) {
  CreateAndFill();
  for (int g = 1; g <= 3; ++g) List().ExpandGroup(g);
  ShowAndPaint();
  ASSERT_TRUE(List().scroll().shown);
  ASSERT_TRUE(list_->Bar().Shown());
  EXPECT_EQ(list_->Bar().Maximum(), 118);
  // The bar is part of the rendering: its track, whitened over the skin's
  // picture, is lighter than the picture beside it.
  const auto brightness = [&](int x, int y) {
    const COLORREF c = GetPixel(list_->GetBackBufferDc(), x, y);
    return GetRValue(c) + GetGValue(c) + GetBValue(c);
  };
  EXPECT_GT(brightness(290, 150), brightness(150, 150) + 30);
  const std::filesystem::path folder = std::filesystem::current_path() / "test-results" / "grouplist";
  std::filesystem::create_directories(folder);
  testpictures::SavePng(testpictures::ReadWindow(host_), folder / "scroll-bar.png");

  struct Step {
    const char* name;
    std::function<void()> act;
    int position;
  };
  const std::vector<Step> steps = {
      {"a notch towards the user", [&] { SendMessageW(host_, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0); }, 26},
      {"another", [&] { SendMessageW(host_, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0); }, 52},
      {"a notch away", [&] { SendMessageW(host_, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0); }, 26},
      // The bar's down arrow: x 283..298, y 2 + 197 - 16 = 183 .. 198.
      {"the bar's down arrow", [&] { Click(290, 190); }, 52},
      {"the bar's up arrow", [&] { Click(290, 8); }, 26},
  };
  for (const Step& step : steps) {
    list_->copies.clear();
    step.act();
    EXPECT_EQ(List().scroll().position, step.position) << step.name;
    EXPECT_EQ(List().Group(1)->header.top, 3 - step.position) << step.name;
    EXPECT_EQ(List().Item(3, 2)->rect.top, 3 + 11 * 26 - step.position) << step.name;
    // Shown at once, not at a later paint.
    ASSERT_FALSE(list_->copies.empty()) << step.name;
    EXPECT_TRUE(list_->copies.back() == (RECT{0, 0, kWidth, kHeight})) << step.name;
  }
}

// The pointer's marks are the core's; each change redraws the rows it
// concerns, each alone, and copies only their bands to the window.
TEST_F(ListOnForm, PointerMarksRepaintOnlyTheirRows) {
  CreateAndFill();
  using Move = std::tuple<int, int, int, int>;
  std::vector<Move> hovers;
  List().handlers().hover = [&](int g, int i, int og, int oi) { hovers.emplace_back(g, i, og, oi); };
  List().ExpandGroup(1);
  ShowAndPaint();
  const RECT item1 = list_->BandOf(1, 1), item2 = list_->BandOf(1, 2), item3 = list_->BandOf(1, 3);

  MoveTo(150, 42);
  EXPECT_EQ(std::make_pair(List().hover_group(), List().hover_item()), std::make_pair(1, 1));
  EXPECT_TRUE(List().Item(1, 1)->hovered);
  EXPECT_EQ(list_->copies, (std::vector<RECT>{item1}));

  list_->copies.clear();
  MoveTo(150, 68);
  EXPECT_FALSE(List().Item(1, 1)->hovered);
  EXPECT_TRUE(List().Item(1, 2)->hovered);
  EXPECT_EQ(list_->copies, (std::vector<RECT>{item1, item2}));
  EXPECT_EQ(hovers, (std::vector<Move>{{1, 1, 0, 0}, {1, 2, 1, 1}}));

  // Onto the element of item 3: the element lights, the hovered row stays.
  // (Its plain part is taken away from the element and from the place of
  // its blank badge, x 29 .. 48.)
  const Rect element = List().Item(1, 3)->elements.elements[0].rect;
  const POINT on = Centre(element);
  hovers.clear();
  MoveTo(element.right < 240 ? 250 : 70, 94);
  EXPECT_EQ(std::make_pair(List().hover_group(), List().hover_item()), std::make_pair(1, 3));
  EXPECT_TRUE(List().hot_element().none());
  list_->copies.clear();
  MoveTo(on.x, on.y);
  EXPECT_EQ(List().hot_element(), (ElementRef{1, 1, 3, 1}));
  EXPECT_TRUE(List().Item(1, 3)->elements.elements[0].hot);
  EXPECT_EQ(std::make_pair(List().hover_group(), List().hover_item()), std::make_pair(1, 3));
  EXPECT_EQ(list_->copies, (std::vector<RECT>{item3}));
  EXPECT_EQ(GetCursor(), skin::core::SkinModuleResources().hand_cursor);

  // Below the last row: the element and the row let go, with no handler call.
  list_->copies.clear();
  MoveTo(150, 192);
  EXPECT_TRUE(List().hot_element().none());
  EXPECT_FALSE(List().Item(1, 3)->elements.elements[0].hot);
  EXPECT_EQ(std::make_pair(List().hover_group(), List().hover_item()), std::make_pair(0, 0));
  EXPECT_FALSE(List().Item(1, 3)->hovered);
  EXPECT_EQ(list_->copies, (std::vector<RECT>{item3, item3}));
  EXPECT_EQ(hovers, (std::vector<Move>{{1, 3, 1, 2}}));

  // The pointer leaves the window: the marks go.
  MoveTo(150, 16);
  EXPECT_TRUE(List().Group(1)->hovered);
  SendMessageW(host_, WM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(List().Group(1)->hovered);
  EXPECT_EQ(std::make_pair(List().hover_group(), List().hover_item()), std::make_pair(0, 0));
}

// A pressed element is let go of when the button comes up anywhere in the
// list, and when the pointer leaves the window, also after a press that no
// move came before.
TEST_F(ListOnForm, APressedElementIsLetGoOf) {
  CreateAndFill();
  std::vector<ElementRef> clicked;
  List().handlers().element = [&](const ElementRef& e) { clicked.push_back(e); };
  List().ExpandGroup(1);
  ShowAndPaint();
  const Rect element = List().Item(1, 3)->elements.elements[0].rect;
  const POINT on = Centre(element);
  const auto pressed = [&] { return List().Item(1, 3)->elements.elements[0].pressed; };

  Send(WM_LBUTTONDOWN, on.x, on.y);
  EXPECT_TRUE(pressed());
  EXPECT_EQ(List().pressed_element(), (ElementRef{1, 1, 3, 1}));
  EXPECT_EQ(clicked, (std::vector<ElementRef>{{1, 1, 3, 1}}));
  EXPECT_EQ(List().selected_group(), 0) << "an element's press selects nothing";
  Send(WM_LBUTTONUP, 150, 192);
  EXPECT_FALSE(pressed());
  EXPECT_TRUE(List().pressed_element().none());

  // A press that no move came before, and the pointer gone out of the
  // window before the button comes up (no pending request for the leave
  // is left from before the press).
  POINT screen = on;
  ClientToScreen(host_, &screen);
  SetCursorPos(screen.x, screen.y);
  TRACKMOUSEEVENT cancel{sizeof(cancel), TME_CANCEL | TME_HOVER | TME_LEAVE, host_, 0};
  TrackMouseEvent(&cancel);
  Send(WM_LBUTTONDOWN, on.x, on.y);
  ASSERT_TRUE(pressed());
  SetCursorPos(1000, 700);
  EXPECT_TRUE(guitest::PumpUntil([&] { return !pressed(); }, 300)) << "the pointer left, the element stays pressed";
  EXPECT_TRUE(List().pressed_element().none());
}

// The background colour over the whole list and the border (a dark line
// on the edge, a light rounded one inside it), by hand: black at alpha 80
// over green gives green 255 x 175 / 255; white at 120 over green gives
// red and blue 120. A paint with nothing changed shows the back buffer
// again; a new size renders afresh; erasing never paints.
TEST_F(ListOnForm, PaintsTheBackgroundAndBorderAndShowsTheBufferAgain) {
  ASSERT_GT(list_->Create(host_, GreenBackground()), 0);
  ShowAndPaint();
  HDC buffer = list_->GetBackBufferDc();
  ASSERT_NE(buffer, nullptr);
  const auto at = [&](int x, int y) { return Rgb(GetPixel(list_->GetBackBufferDc(), x, y)); };
  EXPECT_TRUE(Near(at(150, 100), 0x00FF00, 2)) << std::hex << at(150, 100);
  EXPECT_TRUE(Near(at(0, 100), 0x00AF00, 4)) << std::hex << at(0, 100);
  EXPECT_TRUE(Near(at(kWidth - 1, 100), 0x00AF00, 4)) << std::hex << at(kWidth - 1, 100);
  EXPECT_TRUE(Near(at(150, 0), 0x00AF00, 4)) << std::hex << at(150, 0);
  EXPECT_TRUE(Near(at(1, 100), 0x78FF78, 4)) << std::hex << at(1, 100);
  EXPECT_TRUE(Near(at(150, 1), 0x78FF78, 4)) << std::hex << at(150, 1);
  EXPECT_TRUE(Near(testpictures::ReadWindow(host_).at(150, 100), 0x00FF00, 2));

  // Nothing changed: one copy of the buffer as it is.
  SetPixel(buffer, 150, 100, RGB(255, 0, 0));
  InvalidateRect(host_, nullptr, FALSE);
  UpdateWindow(host_);
  EXPECT_EQ(list_->copies, (std::vector<RECT>{{0, 0, kWidth, kHeight}}));
  EXPECT_TRUE(Near(testpictures::ReadWindow(host_).at(150, 100), 0xFF0000, 2));

  HDC screen = GetDC(host_);
  EXPECT_EQ(SendMessageW(host_, WM_ERASEBKGND, reinterpret_cast<WPARAM>(screen), 0), 1);
  ReleaseDC(host_, screen);
  EXPECT_FALSE(Reached(WM_ERASEBKGND));
  EXPECT_TRUE(Near(testpictures::ReadWindow(host_).at(150, 100), 0xFF0000, 2)) << "erased";

  SendMessageW(host_, WM_SIZE, SIZE_RESTORED, MAKELPARAM(kWidth, kHeight));
  InvalidateRect(host_, nullptr, FALSE);
  UpdateWindow(host_);
  EXPECT_TRUE(Near(testpictures::ReadWindow(host_).at(150, 100), 0x00FF00, 2)) << "not rendered afresh";

  // Without the border the edge is the background.
  ProbedList plain;
  HWND other = MakeHost(form_->Hwnd());
  ASSERT_GT(plain.Create(other, GreenBackground(0)), 0);
  RedrawWindow(other, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_TRUE(Near(Rgb(GetPixel(plain.GetBackBufferDc(), 0, 100)), 0x00FF00, 2));
  DestroyWindow(other);
}

// Letting go of the window leaves nothing of the list on it: its messages
// go to the window's own procedure, no registry entry, no timer of the
// bar, no tool, no back buffer. (The procedure's address is not compared:
// under Wine the tooltip keeps its own subclass of the window after its
// tool is deleted.)
TEST_F(ListOnForm, DetachingLeavesNothingBehind) {
  CreateAndFill();
  const int index = list_->RegistryIndex();
  const int bar_index = list_->Bar().RegistryIndex();
  List().handlers().item = [](int, int) { ADD_FAILURE() << "a detached list heard a double click"; };
  for (int g = 1; g <= 3; ++g) List().ExpandGroup(g);
  ShowAndPaint();
  const int buffers = skin::core::RegisteredMemoryDcCount() - 1;
  HDC buffer = list_->GetBackBufferDc();
  ASSERT_NE(buffer, nullptr);
  HWND tips = list_->TooltipWindow();
  ASSERT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 1);
  Send(WM_LBUTTONDOWN, 290, 190);  // the bar's down arrow, held: its repeat timer runs

  list_->Destroy();
  for (int i : {index, bar_index}) {
    const controls::ControlRegistryEntry* entry = controls::Registry().At(i);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->free) << i;
    EXPECT_EQ(entry->window, nullptr) << i;
  }
  EXPECT_EQ(controls::ControlOf<controls::SkinGroupList>(host_), nullptr);
  EXPECT_EQ(controls::ControlOf<controls::ScrollBar>(host_), nullptr);
  EXPECT_FALSE(KillTimer(host_, controls::ScrollBar::kRepeatTimer));
  EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 0);
  EXPECT_EQ(list_->GetBackBufferDc(), nullptr);
  EXPECT_FALSE(skin::core::ReleaseMemoryDc(buffer)) << "the back buffer is still the skin's";
  EXPECT_EQ(skin::core::RegisteredMemoryDcCount(), buffers);
  EXPECT_EQ(List().GroupCount(), 0);

  // What the list ended or answered itself reaches the window's own
  // procedure again, and a press on the bar's place starts nothing.
  g_reached.clear();
  Send(WM_LBUTTONDBLCLK, 150, 16);
  HDC dc = GetDC(host_);
  SendMessageW(host_, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  ReleaseDC(host_, dc);
  InvalidateRect(host_, nullptr, FALSE);
  UpdateWindow(host_);
  for (UINT msg : {WM_LBUTTONDBLCLK, WM_ERASEBKGND, WM_PAINT}) EXPECT_TRUE(Reached(msg)) << msg;
  Send(WM_LBUTTONDOWN, 290, 190);
  EXPECT_FALSE(KillTimer(host_, controls::ScrollBar::kRepeatTimer));
  EXPECT_NE(GetCapture(), host_);
  Send(WM_LBUTTONUP, 290, 190);

  // Bound again, on the lowest free entries.
  EXPECT_GT(list_->Create(host_), 0);
  EXPECT_EQ(std::min(list_->RegistryIndex(), list_->Bar().RegistryIndex()), std::min(index, bar_index));
}

// The window's destruction lets go of everything once: the back buffer,
// the grey copies of icons, the entry; letting go again and the object's
// end change nothing more.
TEST_F(ListOnForm, DestroyingTheWindowFreesEverythingOnce) {
  CreateAndFill();
  List().ExpandGroup(1);
  List().SetItemGreyed(1, 2);
  const controls::grouplist::PictureId grey = List().Item(1, 2)->grey_icon;
  ASSERT_FALSE(list_->Pictures().Grey(grey).empty());
  ShowAndPaint();
  ASSERT_NE(list_->GetBackBufferDc(), nullptr);
  const int buffers = skin::core::RegisteredMemoryDcCount() - 1;

  DestroyWindow(host_);
  EXPECT_FALSE(list_->Bound());
  EXPECT_EQ(skin::core::RegisteredMemoryDcCount(), buffers);
  EXPECT_TRUE(list_->Pictures().Grey(grey).empty());
  EXPECT_EQ(List().GroupCount(), 0);
  list_->Destroy();
  list_.reset();
  EXPECT_EQ(skin::core::RegisteredMemoryDcCount(), buffers);
}

// A handler may clear the list, destroy its window or the list object
// itself: the list does nothing more with what went, and calls no later
// handler of the same event for a row that is gone.
TEST_F(ListOnForm, HandlersMayEndTheList) {
  struct Case {
    const char* name;
    std::function<void(ListOnForm&)> in_opened;
    bool bound_after;
    bool window_after;
  };
  const std::vector<Case> cases = {
      {"clears the groups", [](ListOnForm& t) { t.List().ClearGroups(); }, true, true},
      {"destroys the window", [](ListOnForm& t) { DestroyWindow(t.host_); }, false, false},
      {"destroys the list", [](ListOnForm& t) { t.list_.reset(); }, false, true},
  };
  for (const Case& c : cases) {
    if (!IsWindow(host_)) host_ = MakeHost(form_->Hwnd());
    list_ = std::make_unique<ProbedList>();
    CreateAndFill();
    ShowAndPaint();
    std::vector<std::string> log;
    List().handlers().group_opened = [&, c](int) {
      log.push_back("opened");
      c.in_opened(*this);
    };
    List().handlers().select = [&](int, int) { log.push_back("select"); };
    Click(150, 16);
    guitest::Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"opened"})) << c.name;
    EXPECT_EQ(IsWindow(host_) != FALSE, c.window_after) << c.name;
    EXPECT_EQ(list_ != nullptr && list_->Bound(), c.bound_after) << c.name;
    if (IsWindow(host_)) {
      // The window still answers the pointer.
      MoveTo(150, 16);
      Click(150, 40);
      guitest::Pump();
    }
  }

  // A hover handler and a double click that end the window.
  list_ = std::make_unique<ProbedList>();
  if (!IsWindow(host_)) host_ = MakeHost(form_->Hwnd());
  CreateAndFill();
  ShowAndPaint();
  List().handlers().hover = [this](int, int, int, int) { DestroyWindow(host_); };
  MoveTo(150, 16);
  EXPECT_FALSE(IsWindow(host_));
  EXPECT_FALSE(list_->Bound());

  host_ = MakeHost(form_->Hwnd());
  list_ = std::make_unique<ProbedList>();
  CreateAndFill();
  ShowAndPaint();
  List().handlers().item = [this](int, int) { list_.reset(); };
  Send(WM_LBUTTONDBLCLK, 150, 16);
  EXPECT_EQ(list_, nullptr);
  g_reached.clear();
  Send(WM_LBUTTONDOWN, 150, 16);
  EXPECT_TRUE(Reached(WM_LBUTTONDOWN));
}

// With icon clicks on, a click on the glyph or icon as last painted
// reports it and neither toggles nor selects; with them off, the glyph is
// part of the header. Header 1 is at x 3, y 3..29: its 14 x 14 glyph at
// (3 + 3, trunc(3 + (26 - 14) / 2 - 1)) = (6, 8). Item (1, 2) lies at
// x 5, y 55..81: its 16 x 16 icon at (5 + 3, 55 + (26 - 16) / 2) = (8, 60).
TEST_F(ListOnForm, IconClicksHitTheGlyphAndTheIconAsPainted) {
  CreateAndFill();
  std::vector<std::string> log;
  List().handlers().select = [&log](int g, int i) { log.push_back("select " + std::to_string(g) + "," + std::to_string(i)); };
  List().handlers().group_opened = [&log](int g) { log.push_back("opened " + std::to_string(g)); };
  List().ExpandGroup(1);
  List().SetIconClickHandler(1, [&log](int g, int i) { log.push_back("icon " + std::to_string(g) + "," + std::to_string(i)); });
  ShowAndPaint();
  EXPECT_EQ(List().Group(1)->glyph_rect, (Rect{6, 8, 20, 22}));
  EXPECT_EQ(List().Item(1, 2)->icon_rect, (Rect{8, 60, 24, 76}));

  Click(12, 15);
  Click(15, 68);
  EXPECT_EQ(log, (std::vector<std::string>{"icon 1,0", "icon 1,2"}));
  EXPECT_EQ(List().IsGroupExpanded(1), 1);
  EXPECT_EQ(List().selected_group(), 0);

  log.clear();
  List().SetIconClickHandler(0, {});
  List().CollapseGroup(1);
  ShowAndPaint();
  Click(12, 15);
  EXPECT_EQ(log, (std::vector<std::string>{"opened 1", "select 1,0"}));
}

// A new list lights its rows in the skin's accent and shows 14 x 14
// chevrons for its groups, a different one for open groups; a bound list
// refuses a second binding and keeps all it had.
TEST_F(ListOnForm, CreateSetsTheLooksAndBindsOnce) {
  const skin::core::ModuleOptions saved = skin::core::SkinModuleOptions();
  skin::core::SkinModuleOptions().accent_color = 0x123456;
  CreateAndFill();
  skin::core::SkinModuleOptions() = saved;
  EXPECT_EQ(List().options().press_colour, 0x123456);
  EXPECT_EQ(List().options().hover_colour, 0x123456);
  for (const std::string* glyph : {&List().collapsed_glyph(), &List().expanded_glyph()}) {
    graphics::GfxBitmap picture;
    ASSERT_TRUE(picture.FromBytes(*glyph));
    EXPECT_EQ(picture.GetWidth(), 14u);
    EXPECT_EQ(picture.GetHeight(), 14u);
  }
  EXPECT_NE(List().collapsed_glyph(), List().expanded_glyph());

  const int index = list_->RegistryIndex();
  controls::grouplist::CreateOptions taller;
  taller.item_height = 50;
  EXPECT_EQ(list_->Create(host_, taller), 0);
  EXPECT_EQ(list_->Create(MakeHost(form_->Hwnd())), 0);
  EXPECT_EQ(list_->RegistryIndex(), index);
  EXPECT_EQ(List().GroupCount(), 3);
  EXPECT_EQ(List().GetItemHeight(), 26);
  ProbedList none;
  EXPECT_EQ(none.Create(nullptr), 0);
}

}  // namespace
