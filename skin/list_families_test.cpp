// The list-type families on real windows under Wine: list boxes, list views
// and tree views, column headers, owner-drawn items and skinned menus in a
// skinned test window whose picture is grey. Each control is attached once,
// paints at the places its painter fixes, answers clicks, the wheel and the
// keyboard as the same control does unskinned, and leaves no record, memory
// DC or foreign image list destroyed behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gui/test_pictures.hpp"
#include "platform/text/gbk.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/property_names.hpp"
#include "platform/win32/subclass.hpp"
#include "platform/win32/wide.hpp"
#include "skin/background_painter.hpp"
#include "skin/control_paint.hpp"
#include "skin/core/options.hpp"
#include "skin/core/tree_view_layout.hpp"
#include "skin/edit_box.hpp"
#include "skin/list_control.hpp"
#include "skin/list_header.hpp"
#include "skin/owner_draw.hpp"
#include "skin/push_button.hpp"
#include "skin/skin_button.hpp"
#include "skin/skin_test_window.hpp"
#include "skin/tree_view.hpp"

namespace skin::core {
namespace {

// Brackets each test with leak checks. SetUp notes how many memory DCs are registered, TearDown
// expects that number again and no header or list record left, and then puts the module-wide state
// back: overlay operations, options and menu table. A new test that changes other module-wide
// state has to restore it here too, or it reaches the tests that follow.
class ListFamiliesTest : public SkinWindowFixture {
 protected:
  // This static function hides the base class's one, so it has to call it itself. The two flags
  // register the list-view class, the column-header class that comes with it, and the tree-view
  // class, before a test creates one of them by name.
  static void SetUpTestSuite() {
    SkinWindowFixture::SetUpTestSuite();
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&init);
  }
  void SetUp() override { dcs_ = RegisteredMemoryDcCount(); }
  // The base's teardown has to run first. Several tests end with their window still standing, and
  // the counts below can only come out right once those windows, and the controls in them, are
  // gone.
  void TearDown() override {
    SkinWindowFixture::TearDown();
    EXPECT_EQ(SkinHeaderRecordCount(), 0) << "a header's record outlived its window";
    EXPECT_EQ(SkinListRecordCount(), 0) << "a list control's record outlived its window";
    // The empty braces make an empty optional, not a set of empty functions. The family's own
    // overlay operations therefore return, and the lambdas of an ended test, which point into its
    // local OverlayCalls, are dropped.
    SetListOverlayOperations({});
    EXPECT_EQ(RegisteredMemoryDcCount(), dcs_) << "every paint gives its memory DCs back";
    ResetSkinModuleOptions();
    SkinMenuTable().clear();
  }
  // A skinned window whose picture behind the controls is grey.
  SkinWindowRecord& Skin(HWND w) {
    // Applying the skin comes first because the record is dereferenced on the next line without a
    // check. It also attaches controls that already exist: the address-field test finds its list
    // record after this call alone. Controls and options a test depends on must therefore be in
    // place before Skin is called.
    ApplyWindowSkin(w, {});
    SkinWindowRecord& record = *SkinRecordOf(w);
    GiveGreyPicture(w, record);
    return record;
  }
  HWND Child(HWND parent, const wchar_t* cls, DWORD style, int x, int y, int width, int height) {
    return CreateWindowExW(0, cls, L"", WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  }
  // A report-view list view with two columns 100 and 80 wide and rows "0" .. "n - 1".
  HWND ReportView(HWND parent, int x, int y, int rows = 0, DWORD style = 0) {
    // The fixed width of 240 matters to the header tests: the two columns end at 180, which leaves
    // a strip to the right of them that belongs to no column.
    HWND view = Child(parent, WC_LISTVIEWW, LVS_REPORT | WS_BORDER | style, x, y, 240, 150);
    const wchar_t* titles[] = {L"期号", L"号码"};
    for (int i = 0; i < 2; ++i) {
      LVCOLUMNW column{};
      column.mask = LVCF_TEXT | LVCF_WIDTH;
      column.cx = i == 0 ? 100 : 80;
      column.pszText = const_cast<wchar_t*>(titles[i]);
      SendMessageW(view, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
    for (int r = 0; r < rows; ++r) {
      std::wstring text = std::to_wstring(r);
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = r;
      // The local string only has to live through the call, since SendMessageW returns after the
      // list view has copied the text.
      item.pszText = text.data();
      SendMessageW(view, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    return view;
  }
  // With auto-attach off, a family's attach leaves the control that `make`
  // puts into a new skinned window plain.
  template <class Make, class Find>
  void ExpectLeftPlainWithAutoAttachOff(Make make, void (*attach)(int, HWND), Find find) {
    // The option is switched off before the control and the skin exist, because applying the skin
    // would otherwise attach the control. The explicit attach call afterwards then has to refuse
    // as well, so both ways in are covered by the one expectation.
    SetSkinControlOptions(false, std::nullopt, std::nullopt);
    HWND w = MakeWindow();
    HWND control = make(w);
    Skin(w);
    attach(FindSkinWindowIndex(w), w);
    EXPECT_EQ(find(control), nullptr) << "auto-attach off";
    // The calling test goes on after this helper, so the options return to their defaults here and
    // not only in TearDown. Options the caller had set before are lost as well. The window made
    // here stays open until TearDown.
    ResetSkinModuleOptions();
  }
  // The number of registered memory DCs before the test made a window. The tree painting test also
  // compares against it while its window is open.
  int dcs_ = 0;
};

// Empties the queue and returns at once when nothing is left. Messages are not translated, so a
// key message would produce no character; the tests send keys straight to the control. A WM_PAINT
// keeps coming back until its window is validated, so a control that painted without doing so
// would keep this loop running.
void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// A click as the controls see it: the release already queued, so a control
// that watches for a drag finds it at once.
void Click(HWND w, int x, int y) {
  SendMessageW(w, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  PostMessageW(w, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  // Delivers the release if the control did not already take it from the queue in a loop of its
  // own while handling the press.
  Pump();
}

// ---- List-type controls ----

HWND ListBoxWithItems(HWND parent, DWORD style, int x, int y, int items) {
  HWND list = CreateWindowExW(0, L"ListBox", L"", WS_CHILD | WS_VISIBLE | style, x, y, 120, 100, parent, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  for (int i = 0; i < items; ++i) {
    std::wstring text = L"第" + std::to_wstring(i) + L"期";
    // An owner-drawn list box without LBS_HASSTRINGS would keep the pointer instead of the text,
    // and the string dies at the end of each turn. The callers therefore give such a box either
    // that style or no items.
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  return list;
}

// Appends behind the last child, so items stand in the order of the calls. The returned handle is
// what a caller passes as the parent of a deeper item.
HTREEITEM AddTreeItem(HWND tree, HTREEITEM parent, const wchar_t* text) {
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT;
  insert.item.pszText = const_cast<wchar_t*>(text);
  return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

// A tree of `roots` roots with three children each, the first root expanded.
HWND TreeWithItems(HWND parent, DWORD style, int x, int y, int roots = 1) {
  HWND tree = CreateWindowExW(0, WC_TREEVIEWW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | style, x, y, 160, 120, parent,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
  for (int r = 0; r < roots; ++r) {
    HTREEITEM root = AddTreeItem(tree, TVI_ROOT, L"根");
    // The children go in before the root is expanded, because expanding an item without children
    // has no effect. With 12 roots the tree shows 1 + 3 + 11 = 15 rows, more than its 120 pixels
    // can hold, so it can scroll.
    for (const wchar_t* child : {L"百位", L"十位", L"个位"}) AddTreeItem(tree, root, child);
    if (r == 0) SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
  }
  return tree;
}

// Records what the skin asks of the overlay scroll bars, without making real windows. The
// functions from Operations keep a pointer to this object, so it must neither move nor end while
// messages can still reach a list control.
struct OverlayCalls {
  std::vector<std::pair<bool, bool>> made;  // vertical, visible
  int vertical_paints = 0, horizontal_paints = 0;
  ListOverlayOperations Operations() {
    ListOverlayOperations ops;
    ops.create = [this](HWND, bool vertical, bool visible) {
      // The entry is added before the handle is computed, so the handles run 1, 2, 3 and are never
      // null, which a caller could take for a failed creation.
      made.emplace_back(vertical, visible);
      return reinterpret_cast<HWND>(static_cast<INT_PTR>(made.size()));  // a stand-in handle
    };
    ops.paint = [this](HWND, bool vertical, int) { ++(vertical ? vertical_paints : horizontal_paints); };
    // Part 1 is reported for whatever point is asked, so a test can send a mouse message with a
    // meaningless position and still expect a hot part. The place operation is left unset, as the
    // interface permits.
    ops.hit_test = [](HWND, bool, LPARAM) { return 1; };
    return ops;
  }
};

// Runs the same checks with transparent and with opaque controls. Nothing here attaches the
// controls explicitly: the skin has to find the address control and, while transparent, its four
// inner edit fields by itself.
TEST_F(ListFamiliesTest, AddressFieldsAreEditBoxesAndGetBrushesCutFromThePictureOnlyWhileControlsAreTransparent) {
  for (bool transparent : {true, false}) {
    SCOPED_TRACE(transparent);
    SetSkinControlOptions(true, transparent ? std::optional<int>(0) : std::nullopt, std::nullopt);
    HWND w = MakeWindow(WS_OVERLAPPEDWINDOW, 400, 200);
    HWND address = Child(w, WC_IPADDRESSW, 0, 20, 20, 140, 24);
    Skin(w);
    ASSERT_NE(FindSkinListRecord(address), nullptr);
    std::vector<HWND> fields;
    // Passing the last found field as the starting point gives the next one in the same parent,
    // and null ends the walk. Starting from null each time would return the first field for ever.
    for (HWND f = FindWindowExW(address, nullptr, L"Edit", nullptr); f;
         f = FindWindowExW(address, f, L"Edit", nullptr)) {
      fields.push_back(f);
    }
    ASSERT_EQ(fields.size(), 4u);
    for (HWND f : fields) EXPECT_EQ(FindSkinEdit(f) != nullptr, transparent);

    const auto colour = [&] {
      // The temporary window DC lives until the end of the full expression, so it is still valid
      // while the address control answers the message.
      return SendMessageW(address, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(win32::WindowDc(fields[0]).get()),
                          reinterpret_cast<LPARAM>(fields[0]));
    };
    // Two requests are needed to see the replacement: the second one has to make a new brush,
    // delete the first and put the new one on the field. The property is read after both, so it is
    // compared with the second answer.
    const auto first = colour();
    const auto second = colour();
    const auto kept = reinterpret_cast<LRESULT>(GetPropW(fields[0], win32::property::kBackgroundBrush));
    if (transparent) {
      EXPECT_EQ(kept, second);  // the brush the answer handed out, kept on the field
      EXPECT_NE(first, second);
      // GetObjectType gives 0 for a handle that no longer names a GDI object, which is how the
      // deletion of the first brush shows.
      EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(first)), 0u);  // one brush per field: the first is gone
    } else {
      EXPECT_EQ(kept, 0);  // the control answered itself
    }
    DestroyWindow(w);
    ResetSkinModuleOptions();
  }
}

TEST_F(ListFamiliesTest, ListControlsAreAttachedOnceByKind) {
  SetSkinControlOptions(true, 0, std::nullopt);
  HWND w = MakeWindow(WS_OVERLAPPEDWINDOW, 700, 500);
  HWND list = ListBoxWithItems(w, WS_VSCROLL | WS_BORDER | LBS_DISABLENOSCROLL, 10, 10, 3);
  HWND owner_drawn = ListBoxWithItems(w, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 140, 10, 0);
  HWND simple = Child(w, L"ComboBox", CBS_SIMPLE, 270, 10, 120, 100);
  HWND simple_owner = Child(w, L"ComboBox", CBS_SIMPLE | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 400, 10, 120, 100);
  HWND view = ReportView(w, 10, 120);
  HWND sorted = ReportView(w, 260, 120, 0, LVS_SORTASCENDING);
  HWND tree = TreeWithItems(w, TVS_HASBUTTONS, 10, 280);
  HWND picker = Child(w, DATETIMEPICK_CLASSW, 0, 200, 280, 120, 24);
  HWND address = Child(w, WC_IPADDRESSW, 0, 200, 320, 140, 24);
  HWND simple_list = FindWindowExW(simple, nullptr, L"ComboLBox", nullptr);
  HWND owner_list = FindWindowExW(simple_owner, nullptr, L"ComboLBox", nullptr);
  ASSERT_NE(simple_list, nullptr);
  // The frame is added by hand so that its absence after attaching proves that the skin removed
  // it, and not that the list never had one.
  SetWindowLongPtrW(simple_list, GWL_EXSTYLE, GetWindowLongPtrW(simple_list, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
  OverlayCalls overlays;
  // The recording operations have to be in place before the skin is applied, since that already
  // attaches the controls and creates their overlays. Set later, they would miss those calls.
  SetListOverlayOperations(overlays.Operations());
  Skin(w);
  const int index = FindSkinWindowIndex(w);
  AttachSkinToListControls(index, w);
  AttachSkinToListControls(index, w);  // a second attach does nothing

  struct Case {
    const char* name;
    HWND control;
    int position;  // in attach order; 0: left plain
  };
  // Controls left plain use up no number: the list view is 4, directly after the simple combo's
  // list, although an owner-drawn combo was created between them. Nor is it plain creation order,
  // since the address control is 6 and the picker 7 while the picker was made first.
  const Case cases[] = {{"list box", list, 1},
                        {"owner-drawn list box", owner_drawn, 2},
                        {"simple combo's list", simple_list, 3},
                        {"owner-drawn combo's list", owner_list, 0},
                        {"list view", view, 4},
                        {"sorted list view", sorted, 0},
                        {"tree view", tree, 5},
                        {"address control", address, 6},
                        {"date picker", picker, 7}};
  for (const Case& c : cases) {
    EXPECT_EQ(FindSkinListRecord(c.control) != nullptr, c.position > 0) << c.name;
    // A control that was left plain carries no index property, which reads as 0, so one number in
    // the table serves both expectations.
    EXPECT_EQ(Property(c.control, win32::property::kOwnIndex), c.position) << c.name;
  }
  EXPECT_EQ(SkinListRecordCount(), 7);
  EXPECT_EQ(SkinRecordOf(w)->Family(ControlFamily::kListControls).Count(), 7);
  // Overlays for list boxes, list views and trees: both, hidden without the scroll style.
  const std::vector<std::pair<bool, bool>> made = {{true, true},  {false, false}, {true, false}, {false, false},
                                                   {true, false}, {false, false}, {true, false}, {false, false}};
  // Four controls ask for overlays, the vertical one before the horizontal one, which makes eight
  // calls. Only the first list box has WS_VSCROLL, hence the single visible bar. The simple
  // combo's list, the address control and the picker ask for none, and the second attach adds no
  // further calls.
  EXPECT_EQ(overlays.made, made);
  EXPECT_EQ(GetWindowLongPtrW(simple_list, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);  // the drop-down list lost its frame
  // Without a text background colour the list view leaves the picture visible between the letters
  // of its rows.
  EXPECT_EQ(SendMessageW(view, LVM_GETTEXTBKCOLOR, 0, 0), static_cast<LRESULT>(CLR_NONE));
  EXPECT_EQ(SendMessageW(tree, TVM_GETLINECOLOR, 0, 0), 0x808080);
  EXPECT_EQ(Property(tree, win32::property::kBackgroundColour), -1);
  EXPECT_EQ(Property(tree, win32::property::kBackgroundAlpha), 0);

  // This runs in a second window while the first still holds its seven records, so the check looks
  // at the new control and not at the total count.
  ExpectLeftPlainWithAutoAttachOff([](HWND parent) { return ListBoxWithItems(parent, 0, 10, 10, 1); },
                                   AttachSkinToListControls, FindSkinListRecord);
  DestroyWindow(w);
  EXPECT_EQ(SkinListRecordCount(), 0);
}

TEST_F(ListFamiliesTest, ListBoxPaintsOverThePictureWithItsBorder) {
  SetSkinControlOptions(true, 0, std::nullopt);  // transparent, no wash
  HWND w = MakeWindow();
  // LBS_NOINTEGRALHEIGHT keeps the box at its full 100 pixels. Otherwise it would shrink to whole
  // rows, and the point at height 90 sampled below could fall outside it.
  HWND list = ListBoxWithItems(w, WS_BORDER | LBS_NOINTEGRALHEIGHT, 10, 10, 2);
  HWND owner_drawn = ListBoxWithItems(w, WS_BORDER | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT, 150, 10, 0);
  SkinWindowRecord& record = Skin(w);
  AttachSkinToListControls(FindSkinWindowIndex(w), w);
  ShowWindow(w, SW_SHOW);
  UpdateWindow(w);
  Pump();
  const RECT at = GetWindowRectInSkinWindow(list);
  const RECT client = GetClientRectInWindow(list);
  // Coordinates count from the control's window corner, border included, so (0, 40) lies on the
  // border. A point inside the client area needs client.left and client.top added.
  auto composed = [&](int x, int y) { return GetPixel(record.composite_dc, at.left + x, at.top + y); };
  // The control's own painting reached the composition through the memory
  // DC (it fills its background itself), the border ring around it.
  EXPECT_EQ(composed(client.left + 60, client.top + 90), RGB(255, 255, 255));
  int ink = 0;
  // Looks along one line through the first row and counts dark pixels. A single fixed point could
  // fall between two letters, depending on the font.
  for (int x = 0; x < 40; ++x) ink += GetRValue(composed(client.left + x, client.top + 6)) < 100 ? 1 : 0;
  EXPECT_GT(ink, 0) << "the first item's text";
  const COLORREF idle = composed(0, 40);
  // The picture is grey 128, so a border drawn over it in faint black has to come out darker than
  // that.
  EXPECT_LT(GetRValue(idle), 128);  // the faint black border over the picture
  EXPECT_FALSE(FindSkinListRecord(list)->needs_repaint);
  SetFocus(list);
  EXPECT_TRUE(FindSkinListRecord(list)->focused);
  EXPECT_NE(composed(0, 40), idle);  // the accent while focused

  // The owner-drawn list box erases and paints itself: nothing of it reaches the composition.
  const RECT other = GetWindowRectInSkinWindow(owner_drawn);
  const RECT other_client = GetClientRectInWindow(owner_drawn);
  // Black is what the composition holds where nothing has been drawn into it.
  EXPECT_EQ(GetPixel(record.composite_dc, other.left + other_client.left + 50, other.top + other_client.top + 50),
            RGB(0, 0, 0));
}

// Whether each kind's WM_PAINT put its picture into the window's
// composition: the controls that paint into the memory DC do while the
// module's controls are transparent; none does otherwise.
TEST_F(ListFamiliesTest, EachKindPaintsIntoTheCompositionOnlyWhileTransparent) {
  for (const bool transparent : {true, false}) {
    if (transparent) {
      SetSkinControlOptions(true, 0, std::nullopt);
    } else {
      ResetSkinModuleOptions();
    }
    HWND w = MakeWindow(WS_OVERLAPPEDWINDOW, 600, 400);
    struct Case {
      const char* name;
      HWND control;
      bool composed;  // while transparent
    };
    const Case cases[] = {
        {"list box", ListBoxWithItems(w, WS_BORDER, 10, 10, 2), true},
        {"list view", ReportView(w, 150, 10, 2), true},
        {"date picker", Child(w, DATETIMEPICK_CLASSW, 0, 400, 10, 140, 24), true},
        {"address control", Child(w, WC_IPADDRESSW, 0, 400, 60, 140, 24), true},
        {"owner-drawn list box", ListBoxWithItems(w, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 10, 200, 2), false},
    };
    SkinWindowRecord& record = Skin(w);
    AttachSkinToListControls(FindSkinWindowIndex(w), w);
    ShowWindow(w, SW_SHOW);
    UpdateWindow(w);
    Pump();
    for (const Case& c : cases) {
      const RECT at = GetClientRectInSkinWindow(c.control);
      // Samples the middle of the width, three pixels above the lower edge, which keeps clear of
      // the border and of the text in the upper rows.
      const COLORREF middle = GetPixel(record.composite_dc, (at.left + at.right) / 2, at.bottom - 3);
      EXPECT_EQ(middle != RGB(0, 0, 0), transparent && c.composed) << c.name << (transparent ? "" : ", opaque");
      // The flag is the exact opposite of the pixel check: a paint through the memory DC clears
      // it, while a control that paints itself leaves it set.
      EXPECT_EQ(FindSkinListRecord(c.control)->needs_repaint, !(transparent && c.composed)) << c.name;
    }
    DestroyWindow(w);
  }
}

TEST_F(ListFamiliesTest, HoverRepaintsTheBorderOncePerControlAndFamily) {
  HWND w = MakeWindow();
  HWND list = ListBoxWithItems(w, WS_BORDER, 10, 10, 2);
  SkinWindowRecord& record = Skin(w);
  AttachSkinToListControls(FindSkinWindowIndex(w), w);
  // The first move over the list sets three things together: the control's hovered flag and mouse
  // position, and the window's note of which family and which index was painted hot last. Index 1
  // is this list, the first one attached.
  SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  SkinListRecord& entry = *FindSkinListRecord(list);
  EXPECT_TRUE(entry.hovered);
  EXPECT_EQ(entry.mouse_x, 5);
  EXPECT_EQ(record.hover.family, HoverFamily::kListControls);
  EXPECT_EQ(record.hover.painted_index, 1);
  // The flag is cleared by hand as a probe. Painting the hover border again would set it, so a
  // flag still false after the next move shows that no second paint took place.
  entry.hovered = false;
  SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(6, 6));
  EXPECT_FALSE(entry.hovered);                    // moving within one list: no second border paint
  record.hover.family = HoverFamily::kTrackbars;  // the mouse came from a trackbar with the same index
  SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(7, 7));
  EXPECT_TRUE(entry.hovered);
  // Leaving undoes both sides, the control's own state and the window's note. Index 0 means that
  // no control is painted hot, so the next entry counts as new.
  SendMessageW(list, WM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(entry.hovered);
  EXPECT_EQ(entry.mouse_x, -1);
  EXPECT_EQ(record.hover.painted_index, 0);
}

TEST_F(ListFamiliesTest, ScrollingAndKeysKeepTheOverlaysInStep) {
  HWND w = MakeWindow();
  HWND list = ListBoxWithItems(w, WS_VSCROLL | WS_HSCROLL | LBS_DISABLENOSCROLL, 10, 10, 30);
  OverlayCalls overlays;
  SetListOverlayOperations(overlays.Operations());
  Skin(w);
  AttachSkinToListControls(FindSkinWindowIndex(w), w);
  struct Step {
    UINT msg;
    WPARAM wparam;
    int vertical, horizontal;  // paints of each overlay
  };
  // A wheel turn or an arrow key may move the list either way, so both overlays are repainted; a
  // scroll message repaints just its own bar, and a letter key neither. The wheel amount is the
  // signed high word: -120 is stored as 0xFF88 and means one notch down.
  const Step steps[] = {{WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 1, 1},
                        {WM_VSCROLL, SB_LINEDOWN, 1, 0},
                        {WM_HSCROLL, SB_LINERIGHT, 0, 1},
                        {WM_KEYDOWN, VK_DOWN, 1, 1},
                        {WM_KEYDOWN, 'A', 0, 0}};
  for (const Step& step : steps) {
    overlays.vertical_paints = overlays.horizontal_paints = 0;
    // Cleared before each message so that the message itself has to set it again. This also holds
    // for the letter key, which repaints no overlay but still marks the list.
    FindSkinListRecord(list)->needs_repaint = false;
    SendMessageW(list, step.msg, step.wparam, 0);
    EXPECT_EQ(overlays.vertical_paints, step.vertical) << step.msg;
    EXPECT_EQ(overlays.horizontal_paints, step.horizontal) << step.msg;
    EXPECT_TRUE(FindSkinListRecord(list)->needs_repaint) << step.msg;
  }
  // The hit code HTVSCROLL selects the vertical overlay. The position can be 0 because the
  // recorded hit test answers part 1 for every point.
  SendMessageW(list, WM_NCMOUSEMOVE, HTVSCROLL, 0);
  EXPECT_EQ(FindSkinListRecord(list)->overlay_hot_part, 1);
  SendMessageW(list, WM_NCMOUSELEAVE, 0, 0);
  EXPECT_EQ(FindSkinListRecord(list)->overlay_hot_part, 0);
}

// What a control shows after each input: its selection and first visible row.
struct Observed {
  int selection = -1, top = -1;
  friend bool operator==(const Observed&, const Observed&) = default;
};

Observed Observe(HWND control, ListKind kind) {
  switch (kind) {
    case ListKind::kListBox:
      // Both messages answer -1 when nothing is selected, just as the list view's search does
      // below, so "no selection" looks the same for the kinds compared here.
      return {static_cast<int>(SendMessageW(control, LB_GETCURSEL, 0, 0)),
              static_cast<int>(SendMessageW(control, LB_GETTOPINDEX, 0, 0))};
    case ListKind::kListView:
      return {static_cast<int>(SendMessageW(control, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)),
              static_cast<int>(SendMessageW(control, LVM_GETTOPINDEX, 0, 0))};
    default: {
      // A tree: the selected and first visible items counted from the top.
      auto position = [control](HTREEITEM item) {
        int n = 0;
        // Walks the expanded items from the root and counts until the wanted one turns up. A null
        // item, or one inside a collapsed branch, is not met and gives -1. With the first root
        // expanded, its first child is 1 and the second root is 4.
        for (HTREEITEM i = TreeView_GetRoot(control); i; i = TreeView_GetNextVisible(control, i), ++n) {
          if (i == item) return n;
        }
        return -1;
      };
      return {position(TreeView_GetSelection(control)), position(TreeView_GetFirstVisible(control))};
    }
  }
}

// Gives the same input to a plain and to a skinned control of each kind and compares what they
// show after each step. The plain run comes first and is the yardstick, so no row heights or
// scroll distances are written down here.
TEST_F(ListFamiliesTest, ClicksWheelAndKeysWorkAsOnThePlainControls) {
  SetSkinControlOptions(true, 0, std::nullopt);
  struct Kind {
    const char* name;
    ListKind kind;
  };
  for (const Kind& k : {Kind{"list box", ListKind::kListBox}, Kind{"list view", ListKind::kListView},
                        Kind{"tree view", ListKind::kTreeView}}) {
    // Element 0 holds the plain run and element 1 the skinned one. Each gets three observations in
    // the order click, key, wheel, and the checks after the loop rely on that order.
    std::vector<Observed> seen[2];
    for (int skinned = 0; skinned < 2; ++skinned) {
      HWND w = MakeWindow();
      HWND control = k.kind == ListKind::kListBox    ? ListBoxWithItems(w, WS_VSCROLL | LBS_NOTIFY, 10, 10, 40)
                     : k.kind == ListKind::kListView ? ReportView(w, 10, 10, 40)
                                                     : TreeWithItems(w, TVS_HASBUTTONS | TVS_LINESATROOT, 10, 10, 12);
      if (skinned) {
        Skin(w);
        AttachSkinToListControls(FindSkinWindowIndex(w), w);
        ASSERT_NE(FindSkinListRecord(control), nullptr) << k.name;
      }
      ShowWindow(w, SW_SHOW);
      UpdateWindow(w);
      SetFocus(control);
      // The second row: below a list view's header, on a tree item's text.
      POINT at{20, 25};
      if (k.kind == ListKind::kListView) at.y = 45;
      if (k.kind == ListKind::kTreeView) {
        RECT text{};
        // TRUE asks for the rectangle of the text alone. A click in the middle of the whole row
        // could miss the text, and one on the button would expand the item instead of selecting
        // it.
        TreeView_GetItemRect(control, TreeView_GetNextVisible(control, TreeView_GetRoot(control)), &text, TRUE);
        at = {(text.left + text.right) / 2, (text.top + text.bottom) / 2};
      }
      Click(control, at.x, at.y);
      seen[skinned].push_back(Observe(control, k.kind));
      SendMessageW(control, WM_KEYDOWN, VK_DOWN, 0);
      SendMessageW(control, WM_KEYUP, VK_DOWN, 0);
      seen[skinned].push_back(Observe(control, k.kind));
      SendMessageW(control, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(60, 60));
      Pump();
      seen[skinned].push_back(Observe(control, k.kind));
      DestroyWindow(w);
    }
    EXPECT_EQ(seen[1], seen[0]) << k.name;
    // Two runs in which nothing happened would also be equal. These three checks on the plain run
    // make sure that the click, the key and the wheel each had an effect, so that the comparison
    // means something.
    EXPECT_GE(seen[0][0].selection, 0) << k.name << ": the click selected an item";
    EXPECT_EQ(seen[0][1].selection, seen[0][0].selection + 1) << k.name << ": the key moved the selection";
    EXPECT_GT(seen[0][2].top, seen[0][1].top) << k.name << ": the wheel scrolled";
  }
}

// ---- Tree views ----

TEST_F(ListFamiliesTest, TreeItemTextsAreCutAtAWholeCharacter) {
  HWND w = MakeWindow();
  HWND tree = TreeWithItems(w, 0, 10, 10);
  struct Case {
    const char* name;
    std::wstring text;
    std::size_t bytes;
  };
  // The limit is 512 bytes of GBK, where a Chinese character takes two. In the last case the
  // letter takes byte 1 and 255 characters take bytes 2 to 511. The next one would need bytes 512
  // and 513, so it is dropped whole and 511 bytes remain.
  const Case cases[] = {
      {"short", L"号码", 4},
      {"ASCII beyond the buffer", std::wstring(600, L'x'), 512},
      {"exactly the buffer", std::wstring(256, L'码'), 512},
      {"a character would straddle the end", L"a" + std::wstring(350, L'码'), 511},
  };
  for (const Case& c : cases) {
    HTREEITEM item = AddTreeItem(tree, TVI_ROOT, c.text.c_str());
    const std::string got = ReadTreeItemText(tree, item);
    EXPECT_EQ(got.size(), c.bytes) << c.name;
    EXPECT_EQ(got, std::string(text::GbkCutBytes(win32::Narrow(c.text), kTreeItemTextBytes))) << c.name;
  }
}

// Pixels of the composition in the tree's client coordinates.
struct TreePicture {
  HDC composition;
  RECT at, client;
  // The tree's place is read once, here, so the object has to be made after the window has its
  // final position and size.
  TreePicture(HWND tree, const SkinWindowRecord& record)
      : composition(record.composite_dc), at(GetWindowRectInSkinWindow(tree)), client(GetClientRectInWindow(tree)) {}
  COLORREF operator()(int x, int y) const {
    return GetPixel(composition, at.left + client.left + x, at.top + client.top + y);
  }
  int Count(const TreeRect& r, bool (*match)(COLORREF)) const {
    int n = 0;
    // The right and bottom edges are excluded. The match function is a plain pointer, so only free
    // functions and lambdas without captures fit.
    for (int x = r.left; x < r.right; ++x) {
      for (int y = r.top; y < r.bottom; ++y) n += match((*this)(x, y)) ? 1 : 0;
    }
    return n;
  }
};

// The margins are chosen for drawing over the test picture: its grey of 128 passes neither this
// test nor Whitish nor Dark, so background inside a counted rectangle adds nothing.
bool Greenish(COLORREF c) { return GetGValue(c) > GetRValue(c) + 30 && GetGValue(c) > GetBValue(c) + 30; }
bool Whitish(COLORREF c) { return GetRValue(c) > 220 && GetGValue(c) > 220 && GetBValue(c) > 220; }
bool Dark(COLORREF c) { return GetRValue(c) < 60 && GetGValue(c) < 60 && GetBValue(c) < 60; }

void SetStateImage(HWND tree, HTREEITEM item, int image) {
  TVITEMW tv{};
  tv.mask = TVIF_STATE | TVIF_HANDLE;
  tv.hItem = item;
  tv.stateMask = TVIS_STATEIMAGEMASK;
  // The image number goes into bits 12 to 15 of the state, so image 2 becomes 0x2000. The state
  // mask limits the change to those bits and leaves selection and expansion as they are.
  tv.state = INDEXTOSTATEIMAGEMASK(image);
  SendMessageW(tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
}

TEST_F(ListFamiliesTest, TreeIsDrawnByTheSkinOverThePicture) {
  SetSkinControlOptions(true, 0, std::nullopt);
  HWND w = MakeWindow();
  const DWORD style = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_CHECKBOXES;
  HWND tree = TreeWithItems(w, style, 10, 10);
  // The colour is set explicitly because a tree still on the system colour gets white text from
  // the skin, and the checks below look for dark strokes.
  SendMessageW(tree, TVM_SETTEXTCOLOR, 0, RGB(0, 0, 0));
  HTREEITEM root = TreeView_GetRoot(tree);
  HTREEITEM first = TreeView_GetChild(tree, root);
  HTREEITEM second = TreeView_GetNextSibling(tree, first);
  HTREEITEM third = TreeView_GetNextSibling(tree, second);
  // One child each gives the second and third items a button. Expanding only the second then
  // yields a minus on one and a plus on the other. The child has to exist before the expand
  // message can work.
  AddTreeItem(tree, second, L"0");
  AddTreeItem(tree, third, L"1");
  SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(second));
  TreeView_SelectItem(tree, first);
  SetStateImage(tree, first, 2);
  SetStateImage(tree, second, 3);
  SetStateImage(tree, third, 1);
  SkinWindowRecord& record = Skin(w);
  AttachSkinToListControls(FindSkinWindowIndex(w), w);
  ShowWindow(w, SW_SHOW);
  UpdateWindow(w);
  Pump();
  ASSERT_NE(FindSkinListRecord(tree), nullptr);
  EXPECT_TRUE(FindSkinListRecord(tree)->needs_repaint);  // a tree is drawn anew at every paint
  const TreePicture composed(tree, record);

  struct Case {
    const char* name;
    HTREEITEM item;
    bool selected, button, plus, mark;
  };
  const Case cases[] = {
      {"selected and checked", first, true, false, false, true},
      {"expanded, third state", second, false, true, false, true},
      {"collapsed, empty box", third, false, true, true, false},
  };
  for (const Case& c : cases) {
    const TreeItemFacts facts = ReadTreeItemFacts(tree, c.item);
    // Positions come from the item's own facts and layout instead of fixed numbers, so the checks
    // hold for whatever row height and font the system gives the tree.
    const TreeItemLayout layout = LayoutTreeItem(TreeStyleFrom(style), facts, -1, -1);
    const COLORREF fill = composed(facts.text.left + 1, facts.text.top + 1);
    // A COLORREF keeps blue in its high byte: 0xFF8800 is red 0, green 0x88 and blue 0xFF. Over
    // the grey picture red and blue are equal, so a clear lead of blue means that the selection
    // was filled.
    EXPECT_EQ(GetBValue(fill) > GetRValue(fill) + 50, c.selected) << c.name << ": the selection fill 0xFF8800";
    ASSERT_EQ(layout.has_button, c.button) << c.name;
    if (c.button) {
      const int x = layout.button_x, y = layout.button_y;
      EXPECT_GT(GetRValue(composed(x + 1, y + 2)), 200) << c.name << ": the button's light face";
      // Relative to the button's corner, (3, 4) lies on the horizontal stroke that both signs
      // have, while (4, 2) lies above it on the vertical stroke that only a plus has.
      EXPECT_TRUE(Dark(composed(x + 3, y + 4))) << c.name << ": the minus in the text colour";
      EXPECT_EQ(Dark(composed(x + 4, y + 2)), c.plus) << c.name << ": the plus stroke";
    }
    // Starts one pixel inside and ends before the far edge, so the frame of the check box is left
    // out and only a mark inside it can count.
    const TreeRect box{layout.box_x + 1, layout.box_y + 1, layout.box_x + kTreeCheckBoxSize,
                       layout.box_y + kTreeCheckBoxSize};
    EXPECT_EQ(composed.Count(box, Greenish) > 0, c.mark) << c.name << ": the check box's mark";
    if (!c.selected) {
      EXPECT_GT(composed.Count(facts.text, Dark), 0) << c.name << ": the text in the tree's colour";
    }
  }
  // The small square of the third state sits in the middle of its box.
  const TreeItemLayout square = LayoutTreeItem(TreeStyleFrom(style), ReadTreeItemFacts(tree, second), -1, -1);
  EXPECT_TRUE(Greenish(composed(square.box_x + 5, square.box_y + 5)));
  EXPECT_EQ(composed(composed.client.right - composed.client.left - 3, 2), RGB(128, 128, 128));  // beside the rows
  EXPECT_EQ(RegisteredMemoryDcCount(), dcs_ + 2);  // only the window's own two
}

TEST_F(ListFamiliesTest, TreeWithTheSystemTextColourDrawsWhiteText) {
  SetSkinControlOptions(true, 0, std::nullopt);
  HWND w = MakeWindow();
  HWND tree = TreeWithItems(w, TVS_HASBUTTONS, 10, 10);
  // Checks the starting condition: without a colour of its own the tree answers with this marker
  // value, which is not a usable colour. If it answered otherwise, the white text below would
  // prove nothing about that case.
  ASSERT_EQ(static_cast<COLORREF>(SendMessageW(tree, TVM_GETTEXTCOLOR, 0, 0)), 0xFFFFFFFFu);  // the system colour
  SkinWindowRecord& record = Skin(w);
  AttachSkinToListControls(FindSkinWindowIndex(w), w);
  // Painted by a direct call, so the composition is filled although the window is never shown.
  PaintSkinTreeView(tree);
  const TreeItemFacts facts = ReadTreeItemFacts(tree, TreeView_GetRoot(tree));
  const TreePicture composed(tree, record);
  EXPECT_GT(composed.Count(facts.text, Whitish), 0);
  EXPECT_EQ(composed.Count(facts.text, Dark), 0);
}

TEST_F(ListFamiliesTest, TreeLeavesItsImageListToItsOwner) {
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
  ImageList_Add(images, win32::Bitmap(CreateDibSection32(16, 16)), nullptr);  // the list copies it
  SetSkinControlOptions(true, 0, std::nullopt);
  HWND w = MakeWindow();
  HWND tree = TreeWithItems(w, TVS_HASBUTTONS, 10, 10);
  SendMessageW(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
  Skin(w);
  AttachSkinToListControls(FindSkinWindowIndex(w), w);
  PaintSkinTreeView(tree);
  // The window goes first, with the tree and its record. Only then can the count show whether the
  // list survived them. The destroy call below both proves that the handle is still valid and
  // frees it.
  DestroyWindow(w);
  EXPECT_EQ(ImageList_GetImageCount(images), 1);
  EXPECT_TRUE(ImageList_Destroy(images));
}

// ---- Column headers ----

int Red(COLORREF c) { return GetRValue(c); }
bool IsGrey(COLORREF c) { return c == RGB(128, 128, 128); }

HWND HeaderWithItems(HWND parent, DWORD style, int x, int y, std::vector<int> widths) {
  // The items start at the left edge in the order given. Widths of 100 and 80 put them at 0 to 99
  // and 100 to 179, and the rest of the 300 pixels stays free of items; the sampled points below
  // rely on this.
  HWND header = CreateWindowExW(0, WC_HEADERW, L"", WS_CHILD | WS_VISIBLE | style, x, y, 300, 24, parent, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  for (std::size_t i = 0; i < widths.size(); ++i) {
    HDITEMW item{};
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
    item.cxy = widths[i];
    item.fmt = HDF_LEFT | HDF_STRING;
    item.pszText = const_cast<wchar_t*>(L"列");
    SendMessageW(header, HDM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
  return header;
}

TEST_F(ListFamiliesTest, HeadersAreAttachedOnceWithTheirListViewsHeaders) {
  HWND w = MakeWindow();
  HWND plain = HeaderWithItems(w, HDS_BUTTONS, 10, 10, {100, 80});
  HWND view = ReportView(w, 10, 50);
  // This header is a child of the list view and not of the skinned window, so attaching has to ask
  // the list view for it rather than find it among the direct children.
  HWND view_header = reinterpret_cast<HWND>(SendMessageW(view, LVM_GETHEADER, 0, 0));
  Skin(w);
  const int index = FindSkinWindowIndex(w);
  AttachSkinToHeaders(index, w);
  AttachSkinToHeaders(index, w);  // a second attach does nothing
  EXPECT_EQ(SkinHeaderRecordCount(), 2);
  ASSERT_NE(FindSkinHeaderRecord(plain), nullptr);
  ASSERT_NE(FindSkinHeaderRecord(view_header), nullptr);
  EXPECT_TRUE(FindSkinHeaderRecord(plain)->buttons);
  // The indices follow the order of attaching: the header standing directly in the window gets 1
  // and the list view's header gets 2. The second attach changes neither.
  EXPECT_EQ(Property(plain, win32::property::kOwnIndex), 1);
  EXPECT_EQ(Property(view_header, win32::property::kOwnIndex), 2);
  EXPECT_EQ(Property(view_header, win32::property::kWindowIndex), index);
  EXPECT_EQ(SkinRecordOf(w)->Family(ControlFamily::kHeaders).Count(), 2);

  ExpectLeftPlainWithAutoAttachOff([](HWND parent) { return HeaderWithItems(parent, 0, 10, 10, {50}); },
                                   AttachSkinToHeaders, FindSkinHeaderRecord);
  DestroyWindow(w);
  EXPECT_EQ(SkinHeaderRecordCount(), 0);
}

TEST_F(ListFamiliesTest, HeaderPaintsItsItemsAndTheLastColumnToTheListViewsEdge) {
  HWND w = MakeWindow();
  HWND plain = HeaderWithItems(w, HDS_BUTTONS, 10, 10, {100, 80});
  HWND view = ReportView(w, 10, 50);
  HWND view_header = reinterpret_cast<HWND>(SendMessageW(view, LVM_GETHEADER, 0, 0));
  SkinWindowRecord& record = Skin(w);
  AttachSkinToHeaders(FindSkinWindowIndex(w), w);
  PaintHeader(plain);
  PaintHeader(view_header);

  auto at = [&](HWND header, int x, int y) {
    RECT r = GetWindowRectInSkinWindow(header);
    return GetPixel(record.composite_dc, r.left + x, r.top + y);
  };
  // With a first item 100 wide, x = 80 lies in its body, right of the short title, and x = 99 is
  // its last pixel column, where the separator is drawn.
  const COLORREF body = at(plain, 80, 12), separator = at(plain, 99, 12);
  EXPECT_FALSE(IsGrey(body));               // wash and gradient over the picture
  EXPECT_GT(Red(body), 160);                // a light wash
  EXPECT_LT(Red(separator), Red(body));     // the separator is darker than the item
  EXPECT_TRUE(IsGrey(at(plain, 250, 12)));  // right of the last item: the picture behind
  RECT list_client{};
  GetClientRect(view, &list_client);
  // The columns end at 180, yet the list view is about 240 wide. A point three pixels before its
  // right edge therefore lies beyond the last column, and it matches the point at 170 inside that
  // column only if the painter stretched it.
  EXPECT_EQ(at(view_header, list_client.right - 3, 10), at(view_header, 170, 10));  // the last column reaches the edge

  // The screen shows what the composition holds, beside the items too.
  ShowWindow(w, SW_SHOW);
  UpdateWindow(w);
  PaintHeader(plain);
  const testpictures::Pixels shown = testpictures::ReadWindow(plain);
  EXPECT_EQ(shown.at(250, 12), 0x808080u);
  // The two values order their bytes differently: the picture read from the screen has red in the
  // high byte and a COLORREF has blue there, so red and blue are swapped before comparing.
  EXPECT_EQ(shown.at(80, 12), static_cast<std::uint32_t>((Red(body) << 16) | (GetGValue(body) << 8) | GetBValue(body)));
}

TEST_F(ListFamiliesTest, HeaderHoverFollowsItemsAndLeavesDividersAlone) {
  HWND w = MakeWindow();
  HWND buttons = HeaderWithItems(w, HDS_BUTTONS, 10, 10, {100, 80});
  HWND flat = HeaderWithItems(w, 0, 10, 50, {100, 80});
  SkinWindowRecord& record = Skin(w);
  AttachSkinToHeaders(FindSkinWindowIndex(w), w);
  auto at = [&](HWND header, int x, int y) {
    RECT r = GetWindowRectInSkinWindow(header);
    return GetPixel(record.composite_dc, r.left + x, r.top + y);
  };
  struct Case {
    HWND header;
    bool overlay;
  };
  // Both headers track the hover alike, but only the one with HDS_BUTTONS changes its look. The
  // sample at x = 80 is away from the pointer at 50, so it shows the look of the whole item.
  for (const Case& c : {Case{buttons, true}, Case{flat, false}}) {
    PaintHeader(c.header);
    const COLORREF idle = at(c.header, 80, 12);
    SendMessageW(c.header, WM_MOUSEMOVE, 0, MAKELPARAM(50, 12));
    SkinHeaderRecord& h = *FindSkinHeaderRecord(c.header);
    EXPECT_TRUE(h.hover.hover);  // hover is tracked with or without buttons
    EXPECT_EQ(h.hover.hot_item, 1);
    EXPECT_EQ(record.hover.family, HoverFamily::kHeaders);
    EXPECT_EQ(at(c.header, 80, 12) != idle, c.overlay);
    // Hot items count from 1, and 0 means none. The divider is at 100, so 97 is in the zone where
    // a drag resizes the column, and there the first item must lose its hover although the pointer
    // is still over it.
    SendMessageW(c.header, WM_MOUSEMOVE, 0, MAKELPARAM(97, 12));  // 3 pixels from the divider
    EXPECT_EQ(h.hover.hot_item, 0);
    EXPECT_FALSE(h.hover.hover);
    EXPECT_EQ(at(c.header, 80, 12), idle);  // the hover look is gone
    // Moves onto the second item first, so that there is a hover for the leave message to clear.
    SendMessageW(c.header, WM_MOUSEMOVE, 0, MAKELPARAM(150, 12));
    SendMessageW(c.header, WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(h.hover.hover);
    EXPECT_EQ(record.hover.painted_index, 0);
  }
}

// Notes the column clicks a list view reports to its parent.
struct ColumnClicks {
  std::vector<int> columns;
  win32::SubclassId Watch(HWND parent) {
    // The lambda keeps a pointer to this object, which has to outlive the parent's message
    // handling. It only listens and passes each message on, so the parent behaves as it would
    // without it.
    return win32::Subclass(parent, [this](const win32::WindowMessage& m) -> LRESULT {
      if (m.msg == WM_NOTIFY) {
        const auto* n = reinterpret_cast<const NMHDR*>(m.lparam);
        // The notification is read as a plain NMHDR first and as the larger list-view structure
        // only once the code matches, since other notifications carry other structures. Columns
        // count from 0.
        if (n->code == LVN_COLUMNCLICK) columns.push_back(reinterpret_cast<const NMLISTVIEW*>(m.lparam)->iSubItem);
      }
      return win32::CallNext(m);
    });
  }
};

TEST_F(ListFamiliesTest, HeaderClicksReachTheListViewAsUnskinned) {
  std::vector<int> seen[2];
  for (int skinned = 0; skinned < 2; ++skinned) {
    HWND w = MakeWindow();
    HWND view = ReportView(w, 10, 10, 3);
    HWND header = reinterpret_cast<HWND>(SendMessageW(view, LVM_GETHEADER, 0, 0));
    ColumnClicks clicks;
    clicks.Watch(w);
    if (skinned) {
      Skin(w);
      AttachSkinToHeaders(FindSkinWindowIndex(w), w);
      ASSERT_NE(FindSkinHeaderRecord(header), nullptr);
    }
    // With columns of 100 and 80 pixels, x = 150 lies in column 1 and x = 40 in column 0, so the
    // expected order is 1, 0. Clicking the second column first would expose a handler that always
    // reports the first.
    Click(header, 150, 10);
    Click(header, 40, 10);
    // Copied before the extra press and release that follow in the skinned run, because these
    // would be reported as one more click and make the two runs differ.
    seen[skinned] = clicks.columns;
    if (skinned) {
      SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 10));
      EXPECT_EQ(FindSkinHeaderRecord(header)->pressed_item, 1);
      SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(40, 10));
      EXPECT_EQ(FindSkinHeaderRecord(header)->pressed_item, 0);
    }
    DestroyWindow(w);
  }
  EXPECT_EQ(seen[1], seen[0]);
  EXPECT_EQ(seen[0], (std::vector<int>{1, 0}));
}

TEST_F(ListFamiliesTest, HeaderLeavesTheImageListToItsOwner) {
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
  ImageList_Add(images, win32::Bitmap(CreateDibSection32(16, 16)), nullptr);  // the list copies it
  HWND w = MakeWindow();
  HWND header = HeaderWithItems(w, 0, 10, 10, {100});
  SendMessageW(header, HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
  HDITEMW item{};
  item.mask = HDI_FORMAT | HDI_IMAGE;
  // The format is replaced as a whole, so the flags for left alignment and text have to be
  // repeated beside the new image flag, or the item would lose its title.
  item.fmt = HDF_LEFT | HDF_STRING | HDF_IMAGE;
  item.iImage = 0;
  SendMessageW(header, HDM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  Skin(w);
  AttachSkinToHeaders(FindSkinWindowIndex(w), w);
  PaintHeader(header);
  DestroyWindow(w);
  EXPECT_EQ(ImageList_GetImageCount(images), 1);  // still alive: the header did not own it
  EXPECT_TRUE(ImageList_Destroy(images));
}

TEST_F(ListFamiliesTest, MeasuredTextGrowsWithTheText) {
  const int one = MeasureStringGdiPlus("8", "宋体", 12, 0);
  const int three = MeasureStringGdiPlus("888", "宋体", 12, 0);
  EXPECT_GT(one, 1);
  EXPECT_GT(three, one);
  // An empty text measures 1 and not 0. That is why a single digit has to come out above 1 before
  // its measure says anything about the glyph.
  EXPECT_EQ(MeasureStringGdiPlus("", "宋体", 12, 0), 1);
}

// ---- Owner-drawn items and skinned menus ----

struct MenuFixture {
  HMENU menu = CreatePopupMenu();
  ~MenuFixture() { DestroyMenu(menu); }
  // Appends an owner-drawn item naming entry `table`, item `index`.
  void Add(UINT id, int table, int index, UINT state = 0) {
    // For an owner-drawn item the last argument is no string but a number kept with the item. It
    // packs the table entry and the item within it, both counted from 1.
    AppendMenuW(menu, MF_OWNERDRAW, id, reinterpret_cast<LPCWSTR>(EncodeMenuItemData(table, index)));
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE;
    info.fState = state;
    // FALSE means that the item is looked up by its id and not by position, so ids must be unique
    // within a menu. A repeated id would change the state of the earlier item.
    SetMenuItemInfoW(menu, id, FALSE, &info);
  }
};

// Draws one item of `menu` into a fresh 120 x 24 picture filled with green.
struct ItemPicture {
  // Registered like the skin's own memory DCs, so it takes part in the count that TearDown checks;
  // the destructor has to give it back. Green was chosen because the red, grey and blue tests
  // further down all reject it, which keeps untouched pixels recognisable.
  HDC dc = CreateRegisteredMemoryDc(120, 24);
  ItemPicture() {
    RECT all{0, 0, 120, 24};
    win32::FillSolid(dc, all, RGB(0, 255, 0));
  }
  ~ItemPicture() { ReleaseMemoryDc(dc); }
  // Fills in what the system would send for drawing the whole item. For a menu item the window
  // field carries the menu handle, cast, as the Win32 message does.
  DRAWITEMSTRUCT Item(UINT type, HWND item, UINT id, ULONG_PTR data, UINT state = 0) const {
    DRAWITEMSTRUCT d{};
    d.CtlType = type;
    d.itemID = id;
    d.itemAction = ODA_DRAWENTIRE;
    d.itemState = state;
    d.hwndItem = item;
    d.hDC = dc;
    d.rcItem = {0, 0, 120, 24};
    d.itemData = data;
    return d;
  }
  int Count(int x0, int x1, bool (*match)(COLORREF)) const {
    int n = 0;
    for (int x = x0; x < x1; ++x) {
      for (int y = 0; y < 24; ++y) n += match(GetPixel(dc, x, y)) ? 1 : 0;
    }
    return n;
  }
};

bool Reddish(COLORREF c) { return GetRValue(c) > 150 && GetGValue(c) < 100 && GetBValue(c) < 100; }
// The upper limit of 200 keeps the nearly white menu background of 254 out of the count, and the
// small differences allow for smoothed edges of the letters.
bool Greyish(COLORREF c) {
  return GetRValue(c) < 200 && std::abs(GetRValue(c) - GetGValue(c)) < 12 && std::abs(GetRValue(c) - GetBValue(c)) < 12;
}
bool Bluish(COLORREF c) { return GetBValue(c) > 200 && GetRValue(c) < 60 && GetGValue(c) < 60; }

TEST_F(ListFamiliesTest, MenuItemsShowWhatTheirStateSays) {
  HWND w = MakeWindow();
  Skin(w);
  const int index = FindSkinWindowIndex(w);
  const std::string blue_icon = testpictures::MakePng(16, 16, [](int, int) { return 0xFF0000FFu; });
  MenuFixture m;
  SkinMenuRecord entry;
  entry.menu = m.menu;
  SkinMenuItemRecord text;
  text.text = "开奖号码";
  text.text_color = RGB(255, 0, 0);
  SkinMenuItemRecord iconed = text;
  iconed.icon = blue_icon;
  SkinMenuItemRecord separator;
  separator.separator = true;
  // The separator gets a text on purpose: its case expects no red pixel, which shows that the text
  // is ignored.
  separator.text = "不画";
  entry.items = {text, iconed, separator};
  SkinMenuTable().push_back(entry);

  struct Case {
    const char* name;
    int item;
    UINT menu_state, item_state;
    bool red_text, grey_text, blue_icon, background_white;
  };
  // State arrives by two routes. Highlight and check mark are set on the menu item itself and must
  // be looked up through the menu, while disabled comes in the draw structure. Items count from 1
  // in the order of the entry's list.
  const Case cases[] = {
      {"plain", 1, 0, 0, true, false, false, true},
      {"disabled is grey", 1, 0, ODS_DISABLED, false, true, false, true},
      {"highlighted", 1, MFS_HILITE, 0, true, false, false, false},
      {"icon", 2, 0, 0, true, false, true, true},
      {"checked hides the icon", 2, MFS_CHECKED, 0, true, false, false, true},
      {"separator: lines only", 3, MFS_HILITE, 0, false, false, false, true},
  };
  UINT id = 100;
  for (const Case& c : cases) {
    // Each case appends an item of its own under a fresh id, so the highlight or check mark of an
    // earlier case cannot leak into the next.
    m.Add(++id, 1, c.item, c.menu_state);
    ItemPicture picture;
    DRAWITEMSTRUCT d =
        picture.Item(ODT_MENU, reinterpret_cast<HWND>(m.menu), id, EncodeMenuItemData(1, c.item), c.item_state);
    EXPECT_TRUE(DrawOwnerDrawnItem(index, d)) << c.name;
    // The icon column lies left of x = 22 and the text right of it, so colours are counted in
    // separate strips. Grey is checked only where it is expected; its absence elsewhere is not
    // claimed.
    EXPECT_EQ(picture.Count(22, 120, Reddish) > 0, c.red_text) << c.name;
    if (c.grey_text) {
      EXPECT_GT(picture.Count(22, 120, Greyish), 0) << c.name;
    }
    EXPECT_EQ(picture.Count(2, 18, Bluish) > 0, c.blue_icon) << c.name;
    EXPECT_EQ(GetPixel(picture.dc, 110, 3) == RGB(254, 254, 254), c.background_white) << c.name;
    EXPECT_NE(GetPixel(picture.dc, 10, 1), RGB(254, 254, 254)) << c.name;  // the icon column's tint
  }
  // The separator's lines lie at half the height, over the background.
  ItemPicture picture;
  DRAWITEMSTRUCT d = picture.Item(ODT_MENU, reinterpret_cast<HWND>(m.menu), id, EncodeMenuItemData(1, 3));
  DrawOwnerDrawnItem(index, d);
  // The item is 24 high, so its middle is row 12, and the line there must be darker than the
  // background of 254. Row 5 lies clear of the lines.
  EXPECT_LT(GetRValue(GetPixel(picture.dc, 60, 12)), 254);
  EXPECT_EQ(GetPixel(picture.dc, 60, 5), RGB(254, 254, 254));
}

TEST_F(ListFamiliesTest, MenuColourFallsBackToTheAccent) {
  HWND w = MakeWindow();
  Skin(w);
  MenuFixture m;
  m.Add(1, 1, 1);
  m.Add(2, 2, 1);
  SkinMenuItemRecord item;
  SkinMenuTable().push_back({m.menu, kNoMenuColor, {item}});
  // Two entries share one menu handle and differ only in colour. The number packed into the item
  // data decides which one paints, so the second is reachable although a search by handle stops at
  // the first.
  SkinMenuTable().push_back({m.menu, RGB(255, 0, 0), {item}});  // found second: FindSkinMenuIndex gives the first
  EXPECT_EQ(FindSkinMenuIndex(m.menu), 1);
  ItemPicture accent, red;
  DrawOwnerDrawnItem(FindSkinWindowIndex(w),
                     accent.Item(ODT_MENU, reinterpret_cast<HWND>(m.menu), 1, EncodeMenuItemData(1, 1)));
  DrawOwnerDrawnItem(FindSkinWindowIndex(w),
                     red.Item(ODT_MENU, reinterpret_cast<HWND>(m.menu), 2, EncodeMenuItemData(2, 1)));
  const COLORREF a = GetPixel(accent.dc, 18, 12), r = GetPixel(red.dc, 18, 12);
  EXPECT_NE(a, r);
  EXPECT_GT(GetRValue(r), GetBValue(r));  // red tint
  // Written with blue in the high byte, 0xDDCA22 has blue 0xDD, green 0xCA and red 0x22, so even a
  // faint tint of it leaves blue ahead of red.
  EXPECT_GT(GetBValue(a), GetRValue(a));  // the accent 0xDDCA22 is blue-green
}

TEST_F(ListFamiliesTest, OwnerDrawnItemsTheSkinDoesNotPaintAreLeftAlone) {
  HWND w = MakeWindow();
  HWND standard = MakeChild(w, BS_PUSHBUTTON, 10);
  HWND radio = MakeChild(w, BS_AUTORADIOBUTTON, 40);
  Skin(w);  // takes the push button and the radio button
  HWND plain = MakeChild(w, BS_PUSHBUTTON, 70);  // made later: no entry
  const int index = FindSkinWindowIndex(w);
  ASSERT_NE(FindSkinButton(standard), nullptr);
  // Makes sure that the radio button has an entry. Its refusal below then comes from its kind,
  // unlike that of the plain button, which is refused for lack of one.
  ASSERT_NE(FindSkinButton(radio), nullptr);
  MenuFixture m;
  m.Add(1, 1, 1);
  m.Add(2, 1, 9);
  SkinMenuTable().push_back({m.menu, kNoMenuColor, {SkinMenuItemRecord{}}});
  // This menu appears in no entry, while the item data used with it names a valid entry and item.
  // Decodable data alone must therefore not be enough for the skin to paint.
  HMENU foreign = CreatePopupMenu();

  struct Case {
    const char* name;
    UINT type;
    HWND item;
    UINT id;
    ULONG_PTR data;
    bool painted;
  };
  const Case cases[] = {
      {"standard push button", ODT_BUTTON, standard, 0, 0, true},
      {"radio buttons paint themselves", ODT_BUTTON, radio, 0, 0, false},
      {"a button without an entry", ODT_BUTTON, plain, 0, 0, false},
      {"a menu the skin does not know", ODT_MENU, reinterpret_cast<HWND>(foreign), 1, EncodeMenuItemData(1, 1), false},
      {"an item index out of range", ODT_MENU, reinterpret_cast<HWND>(m.menu), 2, EncodeMenuItemData(1, 9), false},
      {"a table index out of range", ODT_MENU, reinterpret_cast<HWND>(m.menu), 1, EncodeMenuItemData(7, 1), false},
      {"list-view items", ODT_LISTVIEW, plain, 0, 0, false},
      {"tab items", ODT_TAB, plain, 0, 0, false},
  };
  for (const Case& c : cases) {
    ItemPicture picture;
    EXPECT_EQ(DrawOwnerDrawnItem(index, picture.Item(c.type, c.item, c.id, c.data)), c.painted) << c.name;
    // The return value and the picture have to agree: a refused item leaves the green fill
    // untouched, so the caller can still draw it itself.
    EXPECT_EQ(GetPixel(picture.dc, 40, 10) != RGB(0, 255, 0), c.painted) << c.name;
  }
  DestroyMenu(foreign);
}

}  // namespace
}  // namespace skin::core
