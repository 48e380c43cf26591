// One test window with a control of every family, skinned with
// ApplyWindowSkin alone under Wine: every control attached through the one
// list of family attachers (containers' children too), painted into the
// window's composition at the places the painters fix, answering input as
// its plain twin does, the families' hooks joined (owner-drawn items,
// colour answers, background invalidation, overlay scroll bars), and
// nothing of any family left after DestroyWindow.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <string>
#include <vector>

#include "platform/win32/gdi.hpp"
#include "platform/win32/property_names.hpp"
#include "skin/background_painter.hpp"
#include "skin/combo_box.hpp"
#include "skin/common_control.hpp"
#include "skin/container.hpp"
#include "skin/container_record.hpp"
#include "skin/core/options.hpp"
#include "skin/core/owner_draw_layout.hpp"
#include "skin/edit_box.hpp"
#include "skin/fade_engine.hpp"
#include "skin/list_control.hpp"
#include "skin/list_header.hpp"
#include "skin/overlay_scroll.hpp"
#include "skin/owner_draw.hpp"
#include "skin/progress_bar.hpp"
#include "skin/skin_button.hpp"
#include "skin/skin_test_window.hpp"
#include "skin/toolbar.hpp"
#include "skin/trackbar.hpp"
#include "skin/up_down.hpp"

namespace skin::core {
namespace {

// Blue well above red: the accent colour (RGB 34, 202, 221) showing
// through; the grey picture, white washes and black outlines keep the
// channels equal.
bool Tinted(COLORREF c) { return GetBValue(c) > GetRValue(c) + 5; }

HWND Make(const wchar_t* kind, const wchar_t* text, DWORD style, HWND parent, int x, int y, int width, int height,
          DWORD ex_style = 0) {
  return CreateWindowExW(ex_style, kind, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

// One control of every family, made before the window is skinned.
struct Controls {
  HWND push, check, radio, edit, combo, list, view, header, tree, trackbar, progress, spin, buddy, tab, page_edit,
      group, toolbar;
};

Controls MakeControls(HWND w) {
  Controls c{};
  c.push = Make(L"BUTTON", L"8888", BS_PUSHBUTTON, w, 10, 10, 80, 24);
  c.check = Make(L"BUTTON", L"8888", BS_AUTOCHECKBOX, w, 10, 40, 80, 20);
  c.radio = Make(L"BUTTON", L"8888", BS_AUTORADIOBUTTON, w, 10, 64, 80, 20);
  c.edit = Make(L"Edit", L"", ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER, w, 10, 90, 120, 80);
  std::wstring lines;
  for (int i = 0; i < 40; ++i) lines += L"8888\r\n";
  SetWindowTextW(c.edit, lines.c_str());
  c.combo = Make(L"ComboBox", L"", CBS_DROPDOWNLIST, w, 10, 180, 120, 200);
  for (const wchar_t* item : {L"one", L"two"}) SendMessageW(c.combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  c.list = Make(L"ListBox", L"", WS_VSCROLL | WS_BORDER | LBS_NOINTEGRALHEIGHT, w, 140, 10, 120, 160);
  for (int i = 0; i < 100; ++i) SendMessageW(c.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"8888"));
  c.view = Make(WC_LISTVIEWW, L"", LVS_REPORT, w, 270, 10, 200, 100);
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.cx = 100;
  column.pszText = const_cast<wchar_t*>(L"8888");
  SendMessageW(c.view, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  c.header = reinterpret_cast<HWND>(SendMessageW(c.view, LVM_GETHEADER, 0, 0));
  c.tree = Make(WC_TREEVIEWW, L"", TVS_HASBUTTONS, w, 270, 120, 200, 100);
  TVINSERTSTRUCTW item{};
  item.hParent = TVI_ROOT;
  item.item.mask = TVIF_TEXT;
  item.item.pszText = const_cast<wchar_t*>(L"8888");
  SendMessageW(c.tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  c.trackbar = Make(TRACKBAR_CLASSW, L"", 0, w, 480, 10, 200, 30);
  SendMessageW(c.trackbar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
  SendMessageW(c.trackbar, TBM_SETPOS, TRUE, 20);
  c.progress = Make(PROGRESS_CLASSW, L"", 0, w, 480, 50, 200, 20);
  SendMessageW(c.progress, PBM_SETRANGE32, 0, 100);
  SendMessageW(c.progress, PBM_SETPOS, 50, 0);
  c.buddy = Make(L"Edit", L"5", WS_BORDER, w, 480, 80, 60, 22);
  c.spin = Make(UPDOWN_CLASSW, L"", UDS_SETBUDDYINT | UDS_ALIGNRIGHT, w, 0, 0, 0, 0);
  SendMessageW(c.spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(c.buddy), 0);
  SendMessageW(c.spin, UDM_SETRANGE32, 0, 100);
  SendMessageW(c.spin, UDM_SETPOS32, 0, 5);
  c.tab = Make(WC_TABCONTROLW, L"", WS_CLIPSIBLINGS, w, 140, 240, 300, 150);
  for (const wchar_t* name : {L"One", L"Two", L"Three"}) {
    TCITEMW tab_item{};
    tab_item.mask = TCIF_TEXT;
    tab_item.pszText = const_cast<wchar_t*>(name);
    SendMessageW(c.tab, TCM_INSERTITEMW, TabCtrl_GetItemCount(c.tab), reinterpret_cast<LPARAM>(&tab_item));
  }
  c.page_edit = Make(L"Edit", L"", ES_MULTILINE | WS_VSCROLL | WS_BORDER, c.tab, 20, 40, 150, 90);
  SetWindowTextW(c.page_edit, lines.c_str());
  c.group = Make(L"BUTTON", L"8888", BS_GROUPBOX, w, 480, 120, 200, 100);
  c.toolbar = Make(TOOLBARCLASSNAMEW, L"", CCS_NOPARENTALIGN | CCS_NORESIZE | TBSTYLE_FLAT, w, 10, 420, 300, 30);
  SendMessageW(c.toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  TBBUTTON button{};
  button.iBitmap = I_IMAGENONE;
  button.idCommand = 1;
  button.fsState = TBSTATE_ENABLED;
  button.fsStyle = BTNS_BUTTON | BTNS_SHOWTEXT;
  button.iString = reinterpret_cast<INT_PTR>(L"8888");
  SendMessageW(c.toolbar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
  return c;
}

// Everything a family keeps per control, and the module's tables.
struct Leftovers {
  int lists, headers, edits, combos, trackbars, progress_bars, up_downs, common, transparent, overlays, fades, dcs;
  bool operator==(const Leftovers&) const = default;
};
Leftovers Count() {
  return {SkinListRecordCount(),
          SkinHeaderRecordCount(),
          SkinEditRecordCount(),
          SkinComboRecordCount(),
          SkinTrackbarCount(),
          SkinProgressBarCount(),
          SkinUpDownCount(),
          SkinCommonControlRecordCount(),
          SkinTransparentChildCount(),
          OverlayScrollRecordCount(),
          static_cast<int>(RunningFades().size()),
          RegisteredMemoryDcCount()};
}

class AllFamiliesTest : public SkinWindowFixture {
 protected:
  static void SetUpTestSuite() {
    SkinWindowFixture::SetUpTestSuite();
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&init);
  }
  void SetUp() override { before_ = Count(); }
  void TearDown() override {
    SkinWindowFixture::TearDown();
    ResetSkinModuleOptions();
    SkinMenuTable().clear();
    EXPECT_EQ(Count(), before_) << "a family kept something of a destroyed window";
  }
  // A shown window with every family, skinned, with a grey picture behind
  // its controls in place of the one the frame composes.
  HWND SkinnedWindow(Controls& c) {
    HWND w = MakeWindow(WS_OVERLAPPEDWINDOW, 700, 470);
    c = MakeControls(w);
    SetSkinControlOptions(true, 0, std::nullopt);  // as the program's windows do: transparent controls
    ApplyWindowSkin(w, {});
    record_ = SkinRecordOf(w);
    GiveGreyPicture(w, *record_);
    ShowWindow(w, SW_SHOWNOACTIVATE);
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    for (MSG msg; PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);) DispatchMessageW(&msg);
    return w;
  }
  // A pixel of the composed picture at (x, y) of the control's window.
  COLORREF Composed(HWND control, int x, int y) const {
    const RECT at = GetWindowRectInSkinWindow(control);
    return GetPixel(record_->composite_dc, at.left + x, at.top + y);
  }
  Leftovers before_{};
  SkinWindowRecord* record_ = nullptr;
};

TEST_F(AllFamiliesTest, ApplyWindowSkinAttachesEveryFamilyOnceWithContainersChildren) {
  Controls c;
  HWND w = SkinnedWindow(c);
  ApplyWindowSkin(w, {});  // a second skin attaches nothing twice
  const int index = FindSkinWindowIndex(w);
  ASSERT_EQ(index, 1);
  const OverlayScrollRecord* list_overlays = FindOverlayScrollBars(c.list);
  const OverlayScrollRecord* edit_overlays = FindOverlayScrollBars(c.edit);
  struct Case {
    const char* what;
    bool attached;
  } cases[] = {
      {"push button", FindSkinButton(c.push) != nullptr},
      {"check box", FindSkinButton(c.check) != nullptr},
      {"radio button", FindSkinButton(c.radio) != nullptr},
      {"edit box", FindSkinEdit(c.edit) != nullptr},
      {"edit box's overlay", edit_overlays && edit_overlays->v_overlay && IsWindow(edit_overlays->v_overlay)},
      {"combo box", FindSkinCombo(c.combo) != nullptr},
      {"list box", FindSkinListRecord(c.list) != nullptr},
      {"list box's overlay", list_overlays && list_overlays->v_overlay && IsWindowVisible(list_overlays->v_overlay)},
      {"list view", FindSkinListRecord(c.view) != nullptr},
      {"list view's header", FindSkinHeaderRecord(c.header) != nullptr},
      {"tree view", FindSkinListRecord(c.tree) != nullptr},
      {"trackbar", FindSkinTrackbar(c.trackbar) != nullptr},
      {"progress bar", FindSkinProgressBar(c.progress) != nullptr},
      {"up-down", FindSkinUpDown(c.spin) != nullptr},
      {"up-down's buddy edit", FindSkinEdit(c.buddy) != nullptr},
      {"tab control", FindSkinContainer(c.tab) != nullptr},
      {"edit on the tab's page",
       FindSkinEdit(c.page_edit) != nullptr && Property(c.page_edit, win32::property::kWindowIndex) == index},
      {"group box", FindSkinContainer(c.group) != nullptr},
      {"toolbar", FindSkinCommonControl(c.toolbar) != nullptr},
  };
  for (const Case& k : cases) EXPECT_TRUE(k.attached) << k.what;
  EXPECT_EQ(FindSkinContainer(c.tab)->kind, ContainerKind::kTabControl);
  EXPECT_EQ(FindSkinContainer(c.group)->kind, ContainerKind::kGroupBox);
  // Each control once: the families' lists hold each control one time.
  const struct {
    ControlFamily family;
    int count;
  } lists[] = {{ControlFamily::kButtons, 3}, {ControlFamily::kEdits, 3},      {ControlFamily::kListControls, 3},
               {ControlFamily::kHeaders, 1}, {ControlFamily::kTrackbars, 1},  {ControlFamily::kProgressBars, 1},
               {ControlFamily::kUpDowns, 1}, {ControlFamily::kContainers, 2}, {ControlFamily::kCommonControls, 1}};
  for (const auto& l : lists) {
    EXPECT_EQ(record_->Family(l.family).Count(), l.count) << static_cast<int>(l.family);
  }
  // The list-type controls have both overlays from the start, edits only
  // by their scroll styles: list box, list view, tree view, two edits.
  EXPECT_EQ(OverlayScrollRecordCount(), 5);
}

TEST_F(AllFamiliesTest, EveryFamilyPaintsItsSkinnedLookIntoTheComposition) {
  Controls c;
  SkinnedWindow(c);
  // Trackbar: the white thumb over the channel, the accent band before it.
  RECT channel{}, thumb{};
  SendMessageW(c.trackbar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  SendMessageW(c.trackbar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  const int bar_y = channel.top + (channel.bottom - channel.top - 4) / 2;
  EXPECT_GT(GetRValue(Composed(c.trackbar, (thumb.left + thumb.right) / 2, bar_y + 2)), 235);
  EXPECT_TRUE(Tinted(Composed(c.trackbar, channel.left + 4, bar_y + 1)));
  // Progress bar: the accent fill up to the position, the trough after it.
  EXPECT_TRUE(Tinted(Composed(c.progress, 50, 10)));
  EXPECT_FALSE(Tinted(Composed(c.progress, 150, 10)));
  EXPECT_GT(GetRValue(Composed(c.progress, 150, 3)), 128);
  // Tab control: the selected tab light, another tab washed over the grey.
  RECT first{}, third{};
  TabCtrl_GetItemRect(c.tab, 0, &first);
  TabCtrl_GetItemRect(c.tab, 2, &third);
  const int tab_y = (first.top + first.bottom) / 2;
  EXPECT_GT(GetGValue(Composed(c.tab, first.left + 4, tab_y)), 200);
  const COLORREF other = Composed(c.tab, third.left + 4, tab_y);
  EXPECT_GT(GetRValue(other), 128);
  EXPECT_LT(GetRValue(other), 200);
  // The list box's overlay: the accent thumb, the arrow cell's white wash.
  HWND overlay = FindOverlayScrollBars(c.list)->v_overlay;
  SCROLLBARINFO bar{};
  bar.cbSize = sizeof(bar);
  GetScrollBarInfo(c.list, OBJID_VSCROLL, &bar);
  RECT placed{};
  GetWindowRect(overlay, &placed);
  const int width = placed.right - placed.left;
  EXPECT_TRUE(Tinted(Composed(overlay, width / 2, (bar.xyThumbTop + bar.xyThumbBottom) / 2)));
  EXPECT_FALSE(Tinted(Composed(overlay, 4, 14)));
  EXPECT_GT(GetRValue(Composed(overlay, 4, 14)), 140);
  // The edit box's overlay is painted the same way.
  HWND edit_overlay = FindOverlayScrollBars(c.edit)->v_overlay;
  EXPECT_GT(GetRValue(Composed(edit_overlay, 4, 14)), 140);
  // Scrolled, the edit's overlay shows its thumb where the real bar has it.
  SendMessageW(c.edit, WM_VSCROLL, SB_PAGEDOWN, 0);
  SCROLLBARINFO edit_bar{};
  edit_bar.cbSize = sizeof(edit_bar);
  GetScrollBarInfo(c.edit, OBJID_VSCROLL, &edit_bar);
  ASSERT_GT(edit_bar.xyThumbTop, 17);
  EXPECT_TRUE(Tinted(Composed(edit_overlay, 8, (edit_bar.xyThumbTop + edit_bar.xyThumbBottom) / 2)));
  // Everything else: its picture reached the composition (still black where
  // nothing painted) over the grey behind it.
  const struct {
    const char* what;
    HWND control;
  } painted[] = {{"edit frame", c.edit}, {"list box", c.list},   {"list view", c.view}, {"tree view", c.tree},
                 {"group box", c.group}, {"toolbar", c.toolbar}, {"header", c.header}};
  for (const auto& p : painted) {
    const RECT at = GetWindowRectInSkinWindow(p.control);
    int shown = 0, all = 0;
    for (int y = at.top; y < at.bottom; y += 3) {
      for (int x = at.left; x < at.right; x += 3, ++all)
        shown += GetPixel(record_->composite_dc, x, y) != RGB(0, 0, 0);
    }
    EXPECT_GT(shown, all / 2) << p.what;
  }
}

TEST_F(AllFamiliesTest, InputWorksAsOnThePlainControls) {
  Controls c;
  SkinnedWindow(c);
  HWND plain_window = MakeWindow(WS_OVERLAPPEDWINDOW, 700, 470);
  Controls p = MakeControls(plain_window);
  ShowWindow(plain_window, SW_SHOWNOACTIVATE);
  for (HWND check : {c.check, p.check}) {
    SendMessageW(check, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(check, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  }
  EXPECT_EQ(SendMessageW(c.check, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(p.check, BM_GETCHECK, 0, 0), BST_CHECKED);
  for (HWND trackbar : {c.trackbar, p.trackbar}) {
    SendMessageW(trackbar, WM_KEYDOWN, VK_RIGHT, 0);
    SendMessageW(trackbar, WM_KEYUP, VK_RIGHT, 0);
  }
  EXPECT_EQ(SendMessageW(c.trackbar, TBM_GETPOS, 0, 0), 21);
  EXPECT_EQ(SendMessageW(p.trackbar, TBM_GETPOS, 0, 0), 21);
  for (HWND list : {c.list, p.list}) {
    RECT r{};
    GetWindowRect(list, &r);
    SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA * 10)),
                 MAKELPARAM(r.left + 20, r.top + 40));
  }
  EXPECT_GT(SendMessageW(c.list, LB_GETTOPINDEX, 0, 0), 0);
  EXPECT_EQ(SendMessageW(c.list, LB_GETTOPINDEX, 0, 0), SendMessageW(p.list, LB_GETTOPINDEX, 0, 0));
  RECT second{};
  TabCtrl_GetItemRect(c.tab, 1, &second);
  for (HWND tab : {c.tab, p.tab}) {
    SendMessageW(tab, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(second.left + 5, second.top + 5));
    SendMessageW(tab, WM_LBUTTONUP, 0, MAKELPARAM(second.left + 5, second.top + 5));
  }
  EXPECT_EQ(TabCtrl_GetCurSel(c.tab), 1);
  EXPECT_EQ(TabCtrl_GetCurSel(p.tab), 1);
  for (HWND edit : {c.buddy, p.buddy}) {
    SendMessageW(edit, WM_KEYDOWN, VK_END, 0);
    SendMessageW(edit, WM_CHAR, '7', 0);
  }
  wchar_t skinned_text[16]{}, plain_text[16]{};
  GetWindowTextW(c.buddy, skinned_text, 16);
  GetWindowTextW(p.buddy, plain_text, 16);
  EXPECT_STREQ(skinned_text, plain_text);
  EXPECT_STRNE(skinned_text, L"5");
}

TEST_F(AllFamiliesTest, HooksReachTheFamiliesFromWindowAndContainers) {
  Controls c;
  HWND w = SkinnedWindow(c);

  // A skinned menu's item drawn through the window's WM_DRAWITEM.
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_OWNERDRAW, 1, reinterpret_cast<LPCWSTR>(EncodeMenuItemData(1, 1)));
  SkinMenuItemRecord item;
  item.text = "8888";
  SkinMenuTable().push_back({menu, kNoMenuColor, {item}});
  HDC picture = CreateRegisteredMemoryDc(120, 24);
  RECT all{0, 0, 120, 24};
  win32::FillSolid(picture, all, RGB(0, 255, 0));
  DRAWITEMSTRUCT d{};
  d.CtlType = ODT_MENU;
  d.itemID = 1;
  d.itemAction = ODA_DRAWENTIRE;
  d.hwndItem = reinterpret_cast<HWND>(menu);
  d.hDC = picture;
  d.rcItem = all;
  d.itemData = EncodeMenuItemData(1, 1);
  EXPECT_EQ(SendMessageW(w, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&d)), TRUE);
  EXPECT_NE(GetPixel(picture, 110, 3), RGB(0, 255, 0));  // the item's background
  d.CtlType = ODT_MENU;                                  // on a container the same road
  FillRect(picture, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(SendMessageW(c.tab, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&d)), 1);
  EXPECT_NE(GetPixel(picture, 110, 3), RGB(0, 0, 0));
  ReleaseMemoryDc(picture);
  DestroyMenu(menu);

  // A container answers its child's colour message with the picture behind it.
  ASSERT_TRUE(SkinModuleOptions().transparent_controls);
  HWND label = Make(L"Static", L"8888", 0, c.tab, 200, 40, 60, 20);
  win32::WindowDc dc(label);
  const LRESULT brush =
      SendMessageW(c.tab, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.get()), reinterpret_cast<LPARAM>(label));
  EXPECT_NE(brush, 0);
  EXPECT_EQ(reinterpret_cast<LRESULT>(GetPropW(label, win32::property::kBackgroundBrush)),
            brush);  // the pattern brush it keeps

  // Invalidating the window's backgrounds reaches the list and common-control records.
  FindSkinListRecord(c.list)->needs_repaint = false;
  FindSkinCommonControl(c.toolbar)->needs_full_repaint = false;
  InvalidateSkinBackgrounds(w);
  EXPECT_TRUE(FindSkinListRecord(c.list)->needs_repaint);
  EXPECT_TRUE(FindSkinCommonControl(c.toolbar)->needs_full_repaint);

  // A page edit scrolled without a scroll message: its overlay follows the
  // container's EN_CHANGE.
  HWND overlay = FindOverlayScrollBars(c.page_edit)->v_overlay;
  ASSERT_NE(overlay, nullptr);
  PaintOverlayVScrollBar(c.page_edit);
  SCROLLBARINFO bar{};
  bar.cbSize = sizeof(bar);
  GetScrollBarInfo(c.page_edit, OBJID_VSCROLL, &bar);
  RECT placed{};
  GetWindowRect(overlay, &placed);
  const int middle = (placed.right - placed.left) / 2, thumb = (bar.xyThumbTop + bar.xyThumbBottom) / 2;
  ASSERT_TRUE(Tinted(Composed(overlay, middle, thumb)));
  SendMessageW(c.page_edit, EM_LINESCROLL, 0, 30);
  SendMessageW(c.tab, WM_COMMAND, MAKEWPARAM(0, EN_CHANGE), reinterpret_cast<LPARAM>(c.page_edit));
  EXPECT_FALSE(Tinted(Composed(overlay, middle, thumb)));  // the thumb moved down
}

TEST_F(AllFamiliesTest, DestroyingTheWindowLeavesNoRecordOverlayFadeOrMemoryDc) {
  Controls c;
  HWND w = SkinnedWindow(c);
  HWND overlay = FindOverlayScrollBars(c.list)->v_overlay;
  SendMessageW(c.push, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));  // a hover fade may start
  ASSERT_NE(Count(), before_);
  DestroyWindow(w);
  EXPECT_EQ(SkinWindowCount(), 0);
  EXPECT_FALSE(IsWindow(overlay));
  EXPECT_EQ(Count(), before_);
  EXPECT_EQ(FindSkinListRecord(c.list), nullptr);
  EXPECT_EQ(FindSkinContainer(c.tab), nullptr);
}

TEST_F(AllFamiliesTest, TwoFamiliesOnOneControlEachForgetOnlyTheirOwn) {
  // A transparent progress bar: the transparent children's table subclasses
  // it without a list, then the progress family registers it in its list
  // (the later subclass sees WM_NCDESTROY last, after the first table forgot).
  HWND w = MakeWindow(WS_OVERLAPPEDWINDOW, 400, 300);
  ApplyWindowSkin(w, {});
  const int index = FindSkinWindowIndex(w);
  HWND bar = Make(PROGRESS_CLASSW, L"", 0, w, 20, 20, 200, 20, WS_EX_TRANSPARENT);
  HWND other = Make(PROGRESS_CLASSW, L"", 0, w, 20, 60, 200, 20);
  AttachSkinToTransparentChildren(index, w);
  AttachSkinToProgressBars(index, w);
  ASSERT_NE(FindSkinProgressBar(bar), nullptr);
  ASSERT_TRUE(IsSkinnedTransparentChild(bar));
  SkinWindowRecord& record = *SkinRecordOf(w);
  ASSERT_EQ(record.Family(ControlFamily::kProgressBars).Find(bar), 1);
  DestroyWindow(bar);
  EXPECT_EQ(record.Family(ControlFamily::kProgressBars).Find(bar), 0) << "a stale entry for a destroyed control";
  EXPECT_EQ(record.Family(ControlFamily::kProgressBars).Find(other), 2);  // the later one keeps its place
  EXPECT_EQ(Property(other, win32::property::kOwnIndex), 2);
  EXPECT_EQ(SkinProgressBarCount(), 1);
  EXPECT_FALSE(IsSkinnedTransparentChild(bar));
}

}  // namespace
}  // namespace skin::core
