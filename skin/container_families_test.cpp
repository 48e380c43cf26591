// The painting helpers and containers on real windows: which children a
// control's paint leaves out, the tinted picture behind a control, copies
// from the window's composition, the IP-address dots, and the container
// record's bookkeeping.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <optional>

#include "platform/gui/test_pictures.hpp"
#include "platform/win32/gdi.hpp"
#include "platform/win32/property_names.hpp"
#include "skin/background_painter.hpp"
#include "skin/container.hpp"
#include "skin/container_paint.hpp"
#include "skin/container_record.hpp"
#include "skin/control_paint.hpp"
#include "skin/core/control_paint_rules.hpp"
#include "skin/core/options.hpp"
#include "skin/core/tab_layout.hpp"
#include "skin/skin_test_window.hpp"
#include "skin/test_control.hpp"

namespace skin::core {
namespace {

// Probe colour. The tests fill a picture with black, set the clip, then fill with red: a pixel
// that reads back red was inside the clip, and one that does not was left out.
constexpr COLORREF kRed = RGB(255, 0, 0);
// Shown windows are plain pop-ups, which the display shows and hides at
// once; a framed window waits for a window manager on every hide.
constexpr DWORD kShownStyle = WS_POPUP;

// Makes a visible child with no text and no control id. The tests rarely destroy one themselves,
// since Windows destroys a child along with its parent.
HWND MakeStatic(HWND parent, int x, int y, int width, int height, DWORD ex_style = 0) {
  return CreateWindowExW(ex_style, L"STATIC", L"", WS_CHILD | WS_VISIBLE, x, y, width, height, parent, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

// Three panels one above the other.
std::vector<HWND> ThreeBoxes(HWND parent) {
  std::vector<HWND> boxes;
  // The tops are at 10, 70 and 130 with a height of 50, so a gap of 10 pixels keeps the boxes from
  // overlapping.
  for (int i = 0; i < 3; ++i) boxes.push_back(MakeStatic(parent, 10, 10 + 60 * i, 100, 50));
  return boxes;
}

// A window property holds a handle, so the number is widened to pointer size before the cast. A
// stored 0 reads back as a null handle, which GetPropW also returns for a missing property; a test
// that needs a property to count must store something else.
void SetIntProperty(HWND w, const wchar_t* name, int value) {
  SetPropW(w, name, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(value)));
}

// A memory DC of the window's client size, black.
struct MemoryPicture {
  // GetClientRect puts left and top at 0, so right and bottom are the width and height. The extra
  // width gives a test room to see drawing that falls past the control's right edge.
  explicit MemoryPicture(HWND w, int extra_width = 0) {
    RECT client{};
    GetClientRect(w, &client);
    dc = CreateRegisteredMemoryDc(client.right + extra_width, client.bottom);
  }
  // The picture owns its DC until the end of the scope, so a test must not release it, and a
  // window property that holds the handle is good only that long.
  ~MemoryPicture() { ReleaseMemoryDc(dc); }
  // The rectangle is far larger than the windows used here, and GDI cuts it to the bitmap and to
  // the DC's current clip region. That cut is what lets a second fill show which pixels a clip
  // excludes.
  void Fill(COLORREF color) {
    RECT all{0, 0, 4000, 4000};
    win32::FillSolid(dc, all, color);
  }
  HDC dc = nullptr;
};

class ControlPaintTest : public SkinWindowFixture {
 protected:
  // The skin options are shared by the whole test program. They are reset before a test as well as
  // after it, so that a transparency or alpha value set elsewhere cannot change the pixels
  // expected here.
  void SetUp() override { ResetSkinModuleOptions(); }
  void TearDown() override {
    ResetSkinModuleOptions();
    SkinWindowFixture::TearDown();
  }
  // A shown, skinned window with a grey picture; its index.
  int Skin(HWND w) {
    // The skin comes first because the lines below dereference the window's record, which exists
    // only after a successful skinning.
    ApplyWindowSkin(w, {});
    // Skinning adds a system menu, which puts a pop-up in the hands of the
    // display's window manager; without one, every hide would wait for it.
    SetWindowLongPtrW(w, GWL_STYLE, GetWindowLongPtrW(w, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_SYSMENU));
    // The window is shown only after its style is changed, so it never appears with the system
    // menu. It is shown without activation, so the focus stays where it was.
    ShowWindow(w, SW_SHOWNOACTIVATE);
    // Replaces the skin's picture with flat RGB(128, 128, 128). The later pixel checks use this
    // grey as the value of a spot where nothing was drawn or tinted.
    GiveGreyPicture(w, *SkinRecordOf(w));
    return FindSkinWindowIndex(w);
  }
  // Which of the points the control's paint leaves out: each is painted red
  // through the control's background DC and read back.
  static std::vector<bool> LeftOut(HWND control, const std::vector<POINT>& points) {
    // A new picture for each call keeps one call's clip from narrowing the next. The points are in
    // the control's client coordinates and must lie inside its client area: outside the bitmap
    // GetPixel returns CLR_INVALID, which is not red and would be counted as left out.
    MemoryPicture picture(control);
    picture.Fill(RGB(0, 0, 0));
    ExcludeChildrenFromClip(control, picture.dc);
    picture.Fill(kRed);
    std::vector<bool> out;
    for (POINT p : points) out.push_back(GetPixel(picture.dc, p.x, p.y) != kRed);
    return out;
  }
};

// The first child covers x 100 to 189 and y 50 to 99, the second shows from 0 to 19 both ways.
// Against a limit of 150 x 80 the probe (120, 60) is in the child and within the limit, (170, 60)
// is past its width, (120, 90) is past its height, (5, 5) is in the second child, and (40, 40) is
// in no child, so it must be painted in each case.
TEST_F(ControlPaintTest, ChildrenLeftOutOfAControlsPaintDependOnWhatTheControlIs) {
  // Inside a 200 x 100 control: a child cut by a 150 x 80 limit, and one
  // partly above-left of the client origin.
  const std::vector<POINT> probes = {{120, 60}, {170, 60}, {120, 90}, {5, 5}, {40, 40}};
  enum Kind { kPlainWindow, kSkinnedNonContainer, kContainer, kPanel };
  struct Case {
    Kind kind;
    std::vector<bool> left_out;
  } cases[] = {
      {kPlainWindow, {true, true, true, true, false}},              // no limits: whole children
      {kSkinnedNonContainer, {false, false, false, false, false}},  // limits 0: its children paint over it
      {kContainer, {true, false, false, true, false}},              // cut at its client size of the last paint
      {kPanel, {true, false, false, true, false}},                  // cut at the size the panel reports
  };
  for (const Case& c : cases) {
    // A new window per case, so that a registration or property from one case cannot decide the
    // next. Destroying it at the end of the round takes the control and its children with it.
    HWND w = MakeWindow(kShownStyle);
    const int index = Skin(w);
    HWND control = MakeStatic(w, 20, 20, 200, 100);
    MakeStatic(control, 100, 50, 90, 50);  // reaches to (190, 100)
    MakeStatic(control, -10, -10, 30, 30);
    // Declared outside the switch so that the panel object is still alive and registered when
    // LeftOut runs; inside its case it would be gone before the paint.
    std::optional<TestControl> panel;
    switch (c.kind) {
      case kPlainWindow:
        break;
      case kSkinnedNonContainer:
        ASSERT_GT(RegisterSkinControl(index, ControlFamily::kEdits, control), 0);
        break;
      case kContainer: {
        auto record = std::make_shared<SkinContainerRecord>();
        record->window = control;
        // Deliberately smaller than the real 200 x 100. With equal sizes the probes could not tell
        // a cut at the recorded size from a cut at the current one.
        record->client_width = 150;
        record->client_height = 80;
        // Container numbers start at 1, and this is the first container of a freshly skinned
        // window.
        ASSERT_EQ(AddSkinContainer(index, record), 1);
        break;
      }
      case kPanel:
        panel.emplace(control);
        panel->SetClientSize(150, 80);
        // The property is the link from the window to the panel object: it holds the object's
        // place in the registry, through which the size of 150 x 80 can be asked for.
        SetIntProperty(control, win32::property::kPanelIndex, panel->RegistryIndex());
        break;
    }
    EXPECT_EQ(LeftOut(control, probes), c.left_out) << c.kind;
    DestroyWindow(w);
  }
}

TEST_F(ControlPaintTest, SkinnedWindowCutsItsChildrenAtItsClientSizeAndNeverLeavesOutAnEmbeddedSkinnedWindow) {
  HWND w = MakeWindow(kShownStyle, 300, 200);
  Skin(w);
  MakeStatic(w, 250, 150, 100, 100);  // past the client's right and bottom
  HWND inner = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 10, 60, 60, w, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  ApplyWindowSkin(inner, {});
  // Without a real skin on the inner window the probe at (30, 30) would land in an ordinary child
  // and be left out, so the check below would fail for a misleading reason.
  ASSERT_GT(FindSkinWindowIndex(inner), 0);
  // The child starts at x 250. The probe at 260 is in the child and below 280, so it is left out;
  // the one at 285 is in the child too but past 280, so it is painted, although the window is
  // wider than that now.
  SkinRecordOf(w)->client_width = 280;  // as last composed, smaller than now
  EXPECT_EQ(LeftOut(w, {{260, 160}, {285, 160}, {30, 30}}), (std::vector<bool>{true, false, false}));
  DestroyWindow(inner);
}

// The three children cover x 10 to 49, 60 to 99 and 110 to 149, and one probe sits in the middle
// of each. With the default options only the transparent child is painted over; once controls are
// transparent it is left out like the other two.
TEST_F(ControlPaintTest, TransparentChildShowsThroughUnlessControlsAreTransparent) {
  HWND w = MakeWindow(kShownStyle);
  Skin(w);
  HWND control = MakeStatic(w, 20, 20, 200, 100);
  MakeStatic(control, 10, 10, 40, 40, WS_EX_TRANSPARENT);
  HWND skinned = MakeStatic(control, 60, 10, 40, 40);
  // The property alone makes the child count as skinned for the clipping; no control is registered
  // for it.
  SetIntProperty(skinned, win32::property::kWindowIndex, 1);
  HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 110, 10, 40, 40, control, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  SetIntProperty(edit, win32::property::kWindowIndex, 1);
  const std::vector<POINT> probes = {{30, 30}, {80, 30}, {130, 30}};

  EXPECT_EQ(LeftOut(control, probes), (std::vector<bool>{false, true, true}));
  SetSkinControlOptions(true, 0, std::nullopt);  // every window set-up: transparent controls
  EXPECT_EQ(LeftOut(control, probes), (std::vector<bool>{true, true, true}));

  // Only children that are not skinned, or are edit boxes, are left out
  // here; a transparent child never is.
  MemoryPicture picture(control);
  picture.Fill(0);
  // The edit box carries the same property as the skinned child and is still left out, so its
  // class decides here, not the property. The black fill before and the red fill after work as in
  // LeftOut.
  ExcludeUnskinnedChildrenFromClip(control, picture.dc);
  picture.Fill(kRed);
  EXPECT_EQ(GetPixel(picture.dc, 30, 30), kRed);
  EXPECT_EQ(GetPixel(picture.dc, 80, 30), kRed);
  EXPECT_NE(GetPixel(picture.dc, 130, 30), kRed);
}

TEST_F(ControlPaintTest, ControlWithoutChildrenKeepsItsClip) {
  HWND w = MakeWindow(kShownStyle);
  Skin(w);
  HWND control = MakeStatic(w, 20, 20, 100, 50);
  MemoryPicture picture(control);
  ExcludeChildrenFromClip(control, picture.dc);
  // GetClipRgn copies into a region that must already exist, hence the empty one. It returns 0
  // when the DC has no clip region and 1 when it has one, so even a clip as large as the whole
  // picture would be noticed.
  win32::Region clip(CreateRectRgn(0, 0, 0, 0));
  EXPECT_EQ(GetClipRgn(picture.dc, clip), 0);  // still no clip region
}

// A plain transparent label (not one of the skin's controls) shows the
// window's picture behind it as it is, whatever wash the skin's own controls
// get; one brush per label at a time; nothing without a skinned window.
TEST_F(ControlPaintTest, PlainTransparentChildGetsTheUnwashedPictureBehindIt) {
  HWND w = MakeWindow(kShownStyle);
  Skin(w);
  SetSkinControlOptions(true, std::nullopt, std::nullopt);  // the skin's controls washed at 160
  HWND label = CreateWindowExW(0, L"STATIC", L"label", WS_CHILD | WS_VISIBLE, 20, 20, 100, 30, w, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  win32::WindowDc dc(label);
  // The label keeps its brush in a property, and the next call replaces and deletes it. A caller
  // must therefore not delete the returned brush, nor use it after asking for another for the same
  // label.
  HBRUSH first = MakeChildBackgroundBrush(dc, label);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetPropW(label, win32::property::kBackgroundBrush), first);
  HBRUSH second = MakeChildBackgroundBrush(dc, label);
  EXPECT_EQ(GetPropW(label, win32::property::kBackgroundBrush), second);
  // GetObjectType returns 0 for a handle that no longer names a GDI object.
  EXPECT_EQ(GetObjectType(first), 0u) << "the earlier brush is deleted";
  HDC memory = CreateRegisteredMemoryDc(100, 30);
  RECT all{0, 0, 100, 30};
  // Painting with the brush is how its picture is read. The result must be exactly 128: a white
  // wash at 160 would lift it to about 128 + 127 * 160 / 255, or 208.
  FillRect(memory, &all, second);
  EXPECT_EQ(GetPixel(memory, 50, 15), RGB(128, 128, 128));
  ReleaseMemoryDc(memory);

  HWND plain = MakeWindow(kShownStyle);
  HWND outside = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, plain, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
  win32::WindowDc plain_dc(outside);
  // The label's parent was never skinned, so there is no picture to make a brush from, and the
  // answer is null.
  EXPECT_EQ(MakeChildBackgroundBrush(plain_dc, outside), nullptr);
}

TEST_F(ControlPaintTest, PreparedPictureIsTheBackgroundUnderTheControlsTint) {
  HWND w = MakeWindow(kShownStyle);
  Skin(w);
  // The colours are COLORREF values with red in the lowest byte, so 0x0000FF is red. An empty
  // control_alpha leaves the start-up value in force, which differs from giving 0, where no wash
  // is put over the picture.
  struct Case {
    int color, alpha;
    std::optional<int> control_alpha;
    COLORREF pixel;
  } cases[] = {
      {0, 0, 0, RGB(128, 128, 128)},             // neither property, control alpha 0: the background untouched
      {0, 255, 0, RGB(0, 0, 0)},                 // black at full alpha
      {0x0000FF, 255, 0, RGB(255, 0, 0)},        // the control's own colour
      {0, 0, std::nullopt, RGB(208, 208, 208)},  // white at the start-up 160 over grey: 128 + 127 * 160 / 255
  };
  for (const Case& c : cases) {
    SetSkinControlOptions(true, c.control_alpha, std::nullopt);
    // The sunken edge and the scroll bar make the client area smaller than the window and shift it
    // inwards. Without them a mix-up of window and client coordinates would go unnoticed.
    HWND control = CreateWindowExW(WS_EX_CLIENTEDGE, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 20, 20, 100,
                                   60, w, nullptr, GetModuleHandleW(nullptr), nullptr);
    // The first and last cases must run with the two properties missing, not stored as 0. Black at
    // full alpha has colour 0 as well, so the alpha has to be tested too.
    if (c.color || c.alpha) {
      SetIntProperty(control, win32::property::kBackgroundColour, c.color);
      SetIntProperty(control, win32::property::kBackgroundAlpha, c.alpha);
    }
    RECT client{};
    GetClientRect(control, &client);
    const RECT inner = GetClientRectInWindow(control);
    // The client area starts 2 pixels in, the width of the sunken edge. The rectangle is relative
    // to the window's corner, yet its width must equal the client width, which leaves out the
    // scroll bar.
    EXPECT_EQ(inner.left, 2);
    EXPECT_EQ(inner.right - inner.left, client.right);
    const int before = RegisteredMemoryDcCount();
    HDC dc = PrepareControlPaintDc(control);
    ASSERT_NE(dc, nullptr);
    // The prepared DC is a registered memory DC that belongs to the caller. It must be released in
    // each round, as is done below, or the count would grow with each control painted.
    EXPECT_EQ(RegisteredMemoryDcCount(), before + 1);
    const COLORREF pixel = GetPixel(dc, 5, 5);
    // A difference of 2 per channel is allowed, since blending with an alpha from 0 to 255 rounds:
    // 128 + 127 * 160 / 255 is 207.7, not a whole number.
    EXPECT_NEAR(GetRValue(pixel), GetRValue(c.pixel), 2) << c.color << " " << c.alpha;
    EXPECT_NEAR(GetGValue(pixel), GetGValue(c.pixel), 2) << c.color << " " << c.alpha;
    EXPECT_NEAR(GetBValue(pixel), GetBValue(c.pixel), 2) << c.color << " " << c.alpha;
    EXPECT_TRUE(ReleaseMemoryDc(dc));
    DestroyWindow(control);
  }
}

TEST_F(ControlPaintTest, CopyFromCompositionUsesTheGivenDcOnlyOutsideClipUnskinnedOnlyMode) {
  HWND w = MakeWindow(kShownStyle);
  const int index = Skin(w);
  SkinWindowRecord& record = *SkinRecordOf(w);
  RECT all{0, 0, 4000, 4000};
  // Green is painted straight into the window's composition. It appears nowhere else in this test,
  // so a green pixel in a control's DC can only have been copied from there.
  win32::FillSolid(record.composite_dc, all, RGB(0, 200, 0));
  HWND control = MakeStatic(w, 20, 20, 100, 50);
  // Registration gives the control the record that the copy depends on; the plain control at the
  // end of the test goes without one and stays black.
  RegisterSkinControl(index, ControlFamily::kEdits, control);

  MemoryPicture given(control);
  given.Fill(0);
  // The third argument switches on the mode that clips out unskinned children only. In that mode
  // the DC passed in is not drawn on, so the black fill must survive.
  PaintControlWithChildrenClipped(control, false, true, given.dc);
  EXPECT_EQ(GetPixel(given.dc, 10, 10), RGB(0, 0, 0));  // drawn on a fresh window DC instead

  PaintControlWithChildrenClipped(control, false, false, given.dc);
  EXPECT_EQ(GetPixel(given.dc, 10, 10), RGB(0, 200, 0));
  win32::Region clip(CreateRectRgn(0, 0, 0, 0));
  // The copy is made with the children clipped out, but on return the DC has no clip region again,
  // so later drawing by its owner is not cut off.
  EXPECT_EQ(GetClipRgn(given.dc, clip), 0);  // the caller's DC keeps its clip

  HWND plain = MakeStatic(w, 20, 100, 100, 50);  // no record to copy from: nothing drawn
  MemoryPicture untouched(plain);
  untouched.Fill(0);
  PaintControlWithChildrenClipped(plain, false, false, untouched.dc);
  EXPECT_EQ(GetPixel(untouched.dc, 10, 10), RGB(0, 0, 0));
}

TEST_F(ControlPaintTest, IpAddressControlGetsOneDotRightOfEachField) {
  // The IP-address class belongs to the common controls and is registered by this call; creating
  // the window before it would fail.
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_INTERNET_CLASSES};
  ASSERT_TRUE(InitCommonControlsEx(&icc));
  HWND w = MakeWindow(kShownStyle);
  Skin(w);
  HWND ip = CreateWindowExW(0, WC_IPADDRESSW, L"", WS_CHILD | WS_VISIBLE, 20, 20, 160, 24, w, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(ip, nullptr);
  MemoryPicture picture(ip, 8);  // the last field ends at the control's edge; its dot lies past it
  picture.Fill(RGB(255, 255, 255));
  DrawIpAddressDots(ip, picture.dc);
  RECT client{};
  GetClientRect(ip, &client);
  int fields = 0;
  // FindWindowExW returns the next Edit child after the one passed in, so the loop visits the
  // fields in turn and ends on null. The counter goes up with each step, which makes it the number
  // of fields found.
  for (HWND field = FindWindowExW(ip, nullptr, L"Edit", nullptr); field;
       field = FindWindowExW(ip, field, L"Edit", nullptr), ++fields) {
    const RECT r = GetWindowRectInParent(field);
    bool dark = false;
    // A dot counts as found when one of the four pixels just right of the field, near half height,
    // is darker than 200 on the white ground. This tolerates a dot that is off by a pixel. A pixel
    // outside the picture reads as CLR_INVALID, whose red part is 255, so it never counts as dark.
    for (int dx = 1; dx <= 2; ++dx) {
      for (int dy = 0; dy <= 1; ++dy)
        dark |= GetRValue(GetPixel(picture.dc, r.right + dx, client.bottom / 2 + dy)) < 200;
    }
    EXPECT_TRUE(dark) << "field " << fields;
  }
  EXPECT_EQ(fields, 4);
}

TEST_F(ControlPaintTest, MemoryDcIsTransparentOrThePictureInItsOwnSize) {
  const int before = RegisteredMemoryDcCount();
  // With no picture data the DC gets a bitmap of the given size, 32 bits deep and filled with
  // zeros.
  HDC empty = CreateMemoryDc(10, 5, {}, false);
  ASSERT_NE(empty, nullptr);
  BITMAP info{};
  // The bitmap selected into the DC tells the true size, which the DC itself does not report.
  GetObjectW(GetCurrentObject(empty, OBJ_BITMAP), sizeof(info), &info);
  EXPECT_EQ(info.bmWidth, 10);
  EXPECT_EQ(info.bmHeight, 5);
  EXPECT_EQ(info.bmBitsPixel, 32);
  EXPECT_EQ(GetPixel(empty, 3, 3), RGB(0, 0, 0));
  // The generator gives opaque pixels with red above green and blue, the reverse of COLORREF.
  // Columns 0 to 3 are red and 4 to 6 blue, so the probes at x 1 and x 5 would catch swapped
  // channels as well as a wrong width.
  const std::string png = testpictures::MakePng(7, 3, [](int x, int) { return x < 4 ? 0xFFFF0000u : 0xFF0000FFu; });
  HDC picture = CreateMemoryDc(100, 100, png, true);  // the size given is not used
  ASSERT_NE(picture, nullptr);
  GetObjectW(GetCurrentObject(picture, OBJ_BITMAP), sizeof(info), &info);
  EXPECT_EQ(info.bmWidth, 7);
  EXPECT_EQ(info.bmHeight, 3);
  EXPECT_EQ(GetPixel(picture, 1, 1), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(picture, 5, 1), RGB(0, 0, 255));
  EXPECT_EQ(RegisteredMemoryDcCount(), before + 2);
  // Data that cannot be decoded gives null. The count is back at its starting value once the two
  // good DCs are released, so the failed call leaves no registered DC behind.
  EXPECT_EQ(CreateMemoryDc(0, 0, "not a picture", true), nullptr);
  EXPECT_TRUE(ReleaseMemoryDc(empty));
  EXPECT_TRUE(ReleaseMemoryDc(picture));
  EXPECT_EQ(RegisteredMemoryDcCount(), before);
}

TEST_F(ControlPaintTest, ContainersMoveDownWhenAnEarlierOneGoesAndAStaleHandleFindsNothing) {
  HWND w = MakeWindow(kShownStyle);
  const int index = Skin(w);
  const std::vector<HWND> boxes = ThreeBoxes(w);
  for (int i = 0; i < 3; ++i) {
    auto record = std::make_shared<SkinContainerRecord>();
    record->window = boxes[i];
    // The returned number counts from 1, so 0 is free to mean that a window is not a container, as
    // the checks further down use it.
    EXPECT_EQ(AddSkinContainer(index, record), i + 1);
  }
  auto again = std::make_shared<SkinContainerRecord>();
  again->window = boxes[1];
  // Adding a window that is already registered returns its existing number. The new record is
  // dropped and the first one stays in use.
  EXPECT_EQ(AddSkinContainer(index, again), 2);  // registered once
  EXPECT_NE(FindSkinContainer(boxes[1]), again.get());

  // With the first record gone, the second and third move from 2 and 3 to 1 and 2. The number kept
  // in each window's property has to move with them, or a lookup through it would reach a
  // neighbour's record.
  RemoveSkinContainer(boxes[0]);
  EXPECT_EQ(FindSkinContainer(boxes[0]), nullptr);
  EXPECT_EQ(Property(boxes[0], win32::property::kOwnIndex), 0);
  EXPECT_EQ(FindSkinContainerIndex(index, boxes[1]), 1);
  EXPECT_EQ(Property(boxes[1], win32::property::kOwnIndex), 1);
  EXPECT_EQ(Property(boxes[2], win32::property::kOwnIndex), 2);
  ASSERT_NE(FindSkinContainer(boxes[2]), nullptr);
  EXPECT_EQ(FindSkinContainer(boxes[2])->window, boxes[2]);

  // A child about to move marks its container; one of a panel does not.
  HWND child = MakeStatic(boxes[2], 5, 5, 20, 20);
  // The call is given the child, not the container: it marks the record of the child's parent.
  MarkContainerBackgroundStale(child);
  EXPECT_TRUE(FindSkinContainer(boxes[2])->child_moved);
  EXPECT_FALSE(FindSkinContainer(boxes[1])->child_moved);
  SetIntProperty(boxes[1], win32::property::kPanelIndex, 1);
  MarkContainerBackgroundStale(MakeStatic(boxes[1], 5, 5, 20, 20));
  EXPECT_FALSE(FindSkinContainer(boxes[1])->child_moved);

  // Properties copied onto another window name no record of it.
  HWND stranger = MakeStatic(w, 200, 10, 20, 20);
  SetIntProperty(stranger, win32::property::kWindowIndex, index);
  SetIntProperty(stranger, win32::property::kOwnIndex, 1);
  // The copied numbers do lead to a record, that of boxes[1]. A lookup must therefore also compare
  // the record's window with the one asked about before it returns anything.
  EXPECT_EQ(FindSkinContainer(stranger), nullptr);
  RemoveSkinContainer(boxes[2]);
  RemoveSkinContainer(boxes[1]);
  EXPECT_EQ(FindSkinContainerIndex(index, boxes[1]), 0);
  EXPECT_EQ(SkinContainerAt(index, 1), nullptr);  // back to the blank entry
}

// The rectangle is in the tab control's client coordinates. It starts out as zeros, so an item
// number that does not exist gives an empty rectangle and not stray values.
EdgeRect TabItemRect(HWND tab, int item) {
  RECT r{};
  SendMessageW(tab, TCM_GETITEMRECT, item, reinterpret_cast<LPARAM>(&r));
  return {r.left, r.top, r.right, r.bottom};
}

// Containers on a skinned window: what the attach takes, the tab control
// and group box as the skin paints them (probed on the window's
// composition), input answered as by the plain control, the procedure's
// answers to its children, and nothing left after destruction.
class ContainerTest : public ControlPaintTest {
 protected:
  void SetUp() override {
    ControlPaintTest::SetUp();
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    // The table of operations is shared by the whole program, and several tests put in lambdas
    // that capture their own locals. A copy is kept so that TearDown can take those out again.
    saved_ = ContainerOperations();
  }
  void TearDown() override {
    // Put back first, so that the base clean-up already runs with the saved operations and not
    // with lambdas whose captured locals are gone.
    ContainerOperations() = saved_;
    ControlPaintTest::TearDown();
  }
  static HWND MakeTab(HWND parent, DWORD style, int width = 300, int height = 150) {
    HWND tab = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 20, 20, width,
                               height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    const wchar_t* names[] = {L"One", L"Two", L"Three"};
    for (int i = 0; i < 3; ++i) {
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      // The structure also serves for reading item texts, so its pointer is not const. Inserting
      // an item only reads the string, which makes the cast harmless.
      item.pszText = const_cast<wchar_t*>(names[i]);
      SendMessageW(tab, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    return tab;
  }
  static HWND MakeButton(HWND parent, DWORD style, const wchar_t* text, int x, int y, int width, int height) {
    return CreateWindowExW(0, L"BUTTON", text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  }
  // A pixel of the control's picture in its window's composition.
  static COLORREF Composed(HWND control, int x, int y) {
    // Shifts a client point of the control by the control's place in its skinned window and reads
    // the window's composition there, so what covers the screen does not matter. The control needs
    // a skinned ancestor, and it must have been painted first, usually by UpdateWindow.
    const RECT place = GetClientRectInSkinWindow(control);
    const SkinWindowRecord* record = SkinRecordAt(FindSkinnedAncestorIndex(control));
    return GetPixel(record->composite_dc, place.left + x, place.top + y);
  }
  // The messages are sent, not posted, so the control has handled the whole click when this
  // returns. The button-up carries no button flag, as the button is no longer held.
  static void Click(HWND window, int x, int y) {
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  }
  ContainerFamilyOperations saved_;
};

// The value that GiveGreyPicture puts behind the controls. A composed pixel equal to it shows the
// window's picture with no line, wash or tint on top.
constexpr COLORREF kGrey = RGB(128, 128, 128);

TEST_F(ContainerTest, GroupBoxIsAButtonWithTheFourBit) {
  HWND w = MakeWindow(kShownStyle);
  MakeStatic(w, 0, 0, 10, 10);
  // The style values explain the results: group box is 7, radio button 4 and three-state 5, which
  // contain the bit 4, while automatic radio button is 9 and push button 0, which do not. The last
  // case has the bit but the wrong class, so both are needed.
  struct Case {
    DWORD style;
    const wchar_t* cls;
    bool group_box;
  } cases[] = {
      {BS_GROUPBOX, L"BUTTON", true},         {BS_RADIOBUTTON, L"BUTTON", true}, {BS_3STATE, L"BUTTON", true},
      {BS_AUTORADIOBUTTON, L"BUTTON", false}, {BS_PUSHBUTTON, L"BUTTON", false}, {BS_GROUPBOX, L"STATIC", false},
  };
  for (const Case& c : cases) {
    HWND h = CreateWindowExW(0, c.cls, L"", WS_CHILD | c.style, 0, 0, 10, 10, w, nullptr, GetModuleHandleW(nullptr),
                             nullptr);
    EXPECT_EQ(IsGroupBox(h), c.group_box) << c.style;
  }
}

TEST_F(ContainerTest, AttachTakesTabsAndGroupBoxesWithTheirKindAndFontAndEachContainerOnce) {
  HWND w = MakeWindow(kShownStyle);
  const int index = Skin(w);
  HWND tab = MakeTab(w, 0);
  HWND box = MakeButton(w, BS_GROUPBOX, L"Box", 20, 180, 200, 80);
  HWND panel = MakeStatic(w, 240, 180, 100, 80);
  // A negative height asks for the character height itself, so this font has size 16, which the
  // record must show. It has to be set before the attach, which takes the size and the bold bit
  // from it.
  win32::Font font(CreateFontW(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial"));
  SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
  struct Case {
    HWND window;
    ContainerKind kind;
    bool skin_background;
    int font_size;
  } cases[] = {
      {tab, ContainerKind::kTabControl, true, 12},  // no font set: the default
      {box, ContainerKind::kGroupBox, true, 16},
      {panel, ContainerKind::kOther, false, 12},
  };
  // The option asks for no skinned background, but tab controls and group boxes get one
  // regardless; only the other kind keeps the value passed in. The records are checked in a second
  // loop, once the three windows are attached.
  for (const Case& c : cases) AttachSkinToContainer(c.window, {.skin_background = false});
  for (const Case& c : cases) {
    const SkinContainerRecord* record = FindSkinContainer(c.window);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->kind, c.kind);
    EXPECT_EQ(record->skin_background, c.skin_background);
    EXPECT_TRUE(record->stale);
    if (c.kind != ContainerKind::kOther) {
      EXPECT_EQ(record->font_size, c.font_size);
    }
  }
  EXPECT_EQ(FindSkinContainer(box)->font_style & 1, 1);  // bold
  // The colour differs from the first attach, so a record that was overwritten or replaced would
  // show 0xFF here.
  AttachSkinToContainer(box, {.background_color = 0xFF});
  EXPECT_EQ(FindSkinContainer(box)->background_color, 0u);  // the first attach stands
  EXPECT_EQ(SkinRecordAt(index)->Family(ControlFamily::kContainers).Count(), 3);
  AttachSkinToContainer(w);  // the skinned window is no container of itself
  HWND plain = MakeWindow(kShownStyle);
  HWND outside = MakeStatic(plain, 0, 0, 50, 50);
  AttachSkinToContainer(outside);  // no skinned ancestor
  EXPECT_EQ(FindSkinContainer(outside), nullptr);
  EXPECT_EQ(FindSkinContainer(w), nullptr);
  DestroyWindow(w);
}

TEST_F(ContainerTest, ChildrenOfANewContainerAreAttachedByTheFamilies) {
  HWND w = MakeWindow(kShownStyle);
  Skin(w);
  HWND panel = MakeStatic(w, 20, 20, 200, 100);
  HWND radio = MakeButton(panel, BS_AUTORADIOBUTTON, L"r", 10, 10, 80, 20);
  std::vector<HWND> seen;
  // An attacher is called with a number and the new container. Comparing the whole list, not just
  // its first entry, also shows that it ran exactly once.
  ContainerOperations().attachers.push_back([&](int, HWND parent) { seen.push_back(parent); });
  AttachSkinToContainer(panel);
  ContainerOperations().attachers.pop_back();  // the list outlives this test's `seen`
  EXPECT_GT(Property(radio, win32::property::kOwnIndex), 0);  // the check-box family took it
  EXPECT_EQ(seen, std::vector<HWND>{panel});
}

TEST_F(ContainerTest, SkinnedButtonAboutToMoveMarksItsContainersPictureOutOfDate) {
  HWND w = MakeWindow(kShownStyle);
  Skin(w);
  HWND panel = MakeStatic(w, 20, 20, 200, 100);
  HWND button = MakeButton(panel, BS_PUSHBUTTON, L"b", 10, 10, 80, 20);
  AttachSkinToContainer(panel);
  ASSERT_GT(Property(button, win32::property::kOwnIndex), 0);  // the push-button family took it
  SkinContainerRecord& record = *FindSkinContainer(panel);
  // Cleared by hand, so that the check below can only be satisfied by the move itself and not by
  // something done while attaching.
  record.child_moved = false;
  // Only the position changes, from x 10 to 30; SWP_NOSIZE makes the two zeros for the size
  // meaningless. The button's messages are handled before the call returns, so the mark can be
  // read at once.
  SetWindowPos(button, nullptr, 30, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(record.child_moved);
}

// The selected band: on the page's edge the frame is open under the
// selected tab, and closed away from the tabs.
struct BandProbe {
  POINT open, closed;
};
// Works out the two points from the control's own item rectangle and row count, run through
// LayOutTabPage, so no tab size is written into the tests. Right and bottom edges are exclusive,
// hence the last pixel at bottom - 1 or right - 1. The closed point lies 20 pixels short of the
// far end and must stay clear of the selected tab.
BandProbe ProbeBand(HWND tab, int selected) {
  RECT client{};
  GetClientRect(tab, &client);
  const TabSide side = TabSideOf(static_cast<unsigned>(GetWindowLongPtrW(tab, GWL_STYLE)));
  const EdgeRect s = TabItemRect(tab, selected);
  const int rows = static_cast<int>(SendMessageW(tab, TCM_GETROWCOUNT, 0, 0));
  const EdgeRect a = LayOutTabPage(side, client.right, client.bottom, s, rows).page;
  const int x = (s.left + s.right) / 2, y = (s.top + s.bottom) / 2;
  switch (side) {
    case TabSide::kTop:
      return {{x, a.top}, {client.right - 20, a.top}};
    case TabSide::kBottom:
      return {{x, a.bottom - 1}, {client.right - 20, a.bottom - 1}};
    case TabSide::kLeft:
      return {{a.left, y}, {a.left, client.bottom - 20}};
    case TabSide::kRight:
      return {{a.right - 1, y}, {a.right - 1, client.bottom - 20}};
  }
  return {};
}

TEST_F(ContainerTest, SelectedTabFlowsIntoItsPageOnEverySide) {
  // TCS_RIGHT and TCS_BOTTOM are the same bit. It means the right side only together with
  // TCS_VERTICAL, which is why both the second and the fourth case are needed.
  struct Case {
    const char* what;
    DWORD style;
  } cases[] = {
      {"top", 0},
      {"bottom", TCS_BOTTOM},
      {"left", TCS_VERTICAL | TCS_MULTILINE},
      {"right", TCS_VERTICAL | TCS_RIGHT | TCS_MULTILINE},
  };
  for (const Case& c : cases) {
    HWND w = MakeWindow(kShownStyle);
    Skin(w);
    HWND tab = MakeTab(w, c.style);
    SendMessageW(tab, TCM_SETCURSEL, 1, 0);
    AttachSkinToContainer(tab);
    // Makes the control paint at once instead of when messages are next fetched; the composition
    // holds no frame to probe until then. The check on NeedsFullPaint confirms that the paint took
    // place.
    UpdateWindow(tab);
    ASSERT_FALSE(FindSkinContainer(tab)->NeedsFullPaint()) << c.what;
    const BandProbe probe = ProbeBand(tab, 1);
    EXPECT_EQ(Composed(tab, probe.open.x, probe.open.y), kGrey) << c.what;
    EXPECT_LT(GetRValue(Composed(tab, probe.closed.x, probe.closed.y)), 120) << c.what;  // the dark frame line
    DestroyWindow(w);
  }
}

TEST_F(ContainerTest, SelectedTabIsLightAndOthersAreWashedOrTintedByTheirContainer) {
  struct Case {
    const char* what;
    ColorRef color;
    COLORREF other_tab;  // 0: a white wash over the grey, lighter than it and darker than the selected tab
  } cases[] = {
      {"plain", 0, 0},
      {"on a red container", RGB(255, 0, 0), RGB(255, 0, 0)},
  };
  for (const Case& c : cases) {
    HWND w = MakeWindow(kShownStyle);
    Skin(w);
    HWND tab = MakeTab(w, 0);
    AttachSkinToContainer(tab, {.background_color = c.color});
    UpdateWindow(tab);
    // The test selects nothing itself: a tab control selects the first item inserted, so item 0 is
    // the selected one. Both tabs are in one row, so one height serves for both.
    const EdgeRect selected = TabItemRect(tab, 0), other = TabItemRect(tab, 2);
    const int y = (selected.top + selected.bottom) / 2;
    // Text sits in the middle; near the left edge the body shows.
    EXPECT_GT(GetGValue(Composed(tab, selected.left + 4, y)), 200) << c.what;
    // With a red container the tab must be pure red. Otherwise it must lie between the grey 128
    // and 200, lighter than the picture but darker than the selected tab. The selected tab is
    // checked in the green channel, which a red tint would bring down to 0.
    const COLORREF body = Composed(tab, other.left + 4, y);
    if (c.other_tab) {
      EXPECT_EQ(body, c.other_tab) << c.what;
    } else {
      EXPECT_LT(GetRValue(body), 200) << c.what;
      EXPECT_GT(GetRValue(body), 128) << c.what;
    }
    DestroyWindow(w);
  }
}

TEST_F(ContainerTest, ClicksAndKeysSelectTabsAsOnThePlainControlAndThePictureFollows) {
  HWND w = MakeWindow(kShownStyle);
  Skin(w);
  HWND skinned = MakeTab(w, 0);
  // An unskinned twin with the same size and texts serves as the reference, so one click point
  // fits both controls and the expected answer comes from the control itself.
  HWND plain_window = MakeWindow(kShownStyle);
  ShowWindow(plain_window, SW_SHOWNOACTIVATE);
  HWND plain = MakeTab(plain_window, 0);
  AttachSkinToContainer(skinned);
  UpdateWindow(skinned);
  const EdgeRect second = TabItemRect(skinned, 1);
  for (HWND tab : {skinned, plain}) Click(tab, (second.left + second.right) / 2, (second.top + second.bottom) / 2);
  EXPECT_EQ(SendMessageW(skinned, TCM_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(SendMessageW(plain, TCM_GETCURSEL, 0, 0), 1);
  UpdateWindow(skinned);
  BandProbe probe = ProbeBand(skinned, 1);
  EXPECT_EQ(Composed(skinned, probe.open.x, probe.open.y), kGrey);
  // The same point was open while the first tab was selected. Dark there now means that the page's
  // frame was drawn afresh and not merely added to.
  const BandProbe before = ProbeBand(skinned, 0);  // tabs on top: the frame shows again under the first
  EXPECT_LT(GetRValue(Composed(skinned, before.open.x, before.open.y)), 120);

  for (HWND tab : {skinned, plain}) {
    SetFocus(tab);
    SendMessageW(tab, WM_KEYDOWN, VK_RIGHT, 0);
    SendMessageW(tab, WM_KEYUP, VK_RIGHT, 0);
  }
  // The two controls are compared with each other and not with a fixed number, so the test holds
  // whatever the plain control does with the key.
  EXPECT_EQ(SendMessageW(skinned, TCM_GETCURSEL, 0, 0), SendMessageW(plain, TCM_GETCURSEL, 0, 0));
  const int now = static_cast<int>(SendMessageW(skinned, TCM_GETCURSEL, 0, 0));
  UpdateWindow(skinned);
  probe = ProbeBand(skinned, now);
  EXPECT_EQ(Composed(skinned, probe.open.x, probe.open.y), kGrey);
}

TEST_F(ContainerTest, GroupBoxFrameStopsUnderItsCaption) {
  // The box is 200 wide and the probes lie on the frame's top line at y 5. An offset of -14
  // becomes x 186, 13 stays 13, and 0 becomes the middle, 100. The open point must show the bare
  // picture where the caption interrupts the line, the closed one the dark line.
  struct Case {
    DWORD align;
    int open_x, closed_x;  // on the frame's top line, as offsets: >= 0 from the left, < 0 from the right
  } cases[] = {
      {0, -14, 20},  // no alignment bits: the caption ends 10 pixels from the right
      {BS_RIGHT, -14, 20},
      {BS_LEFT, 13, -20},
      {BS_CENTER, 0, 20},  // 0: the middle
  };
  for (const Case& c : cases) {
    HWND w = MakeWindow(kShownStyle);
    Skin(w);
    // Underscores have their ink at the foot of the text line, so the open probe at mid-height
    // meets the background of the caption and not a letter.
    HWND box = MakeButton(w, BS_GROUPBOX | c.align, L"____", 20, 20, 200, 80);
    AttachSkinToContainer(box);
    UpdateWindow(box);
    auto x_of = [](int offset) { return offset == 0 ? 100 : offset > 0 ? offset : 200 + offset; };
    EXPECT_EQ(Composed(box, x_of(c.open_x), 5), kGrey) << c.align;
    EXPECT_LT(GetRValue(Composed(box, x_of(c.closed_x), 5)), 120) << c.align;
    EXPECT_LT(GetRValue(Composed(box, 0, 40)), 120) << c.align;  // the left frame line
    DestroyWindow(w);
  }
}

TEST_F(ContainerTest, ProcedureAnswersItsChildrenAsItsOptionsSay) {
  HWND w = MakeWindow(kShownStyle);
  Skin(w);
  HWND panel = MakeStatic(w, 20, 20, 300, 200);
  HWND label = MakeStatic(panel, 10, 10, 50, 20);
  HWND combo = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 10, 40, 100, 100, panel,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
  HWND combo_edit = FindWindowExW(combo, nullptr, L"Edit", nullptr);
  ASSERT_NE(combo_edit, nullptr);
  SetIntProperty(label, win32::property::kTextColour, 0x0000FF);
  SetIntProperty(label, win32::property::kDisabledTextColour, 0x606060);
  int pictures = 0;
  // Stands in for the real picture maker and counts its calls, so the test can tell whether an
  // answer needed a picture. The small bitmap is enough to make a brush from.
  ContainerOperations().make_control_background_bitmap = [&](HWND) {
    ++pictures;
    return win32::Bitmap(CreateCompatibleBitmap(win32::WindowDc(nullptr), 4, 4));
  };
  AttachSkinToContainer(panel, {.skin_background = false});
  win32::MemoryDc dc;
  // Asks the panel for a child's colours as the child would: the DC goes in wParam, the child in
  // lParam, and the answer is the background brush. The text colour is set on the DC, where the
  // checks read it.
  auto colour = [&](UINT msg, HWND child) {
    return SendMessageW(panel, msg, reinterpret_cast<WPARAM>(dc.get()), reinterpret_cast<LPARAM>(child));
  };

  colour(WM_CTLCOLORSTATIC, label);  // controls not transparent: the panel's own answer
  EXPECT_EQ(pictures, 0);
  EXPECT_EQ(GetPropW(label, win32::property::kBackgroundBrush), nullptr);

  SetSkinControlOptions(true, 0, std::nullopt);
  // The returned brush is the one kept in the label's property, so it belongs to the child's
  // record-keeping and is deleted when the next one is made.
  const LRESULT brush = colour(WM_CTLCOLORSTATIC, label);
  EXPECT_EQ(reinterpret_cast<HANDLE>(brush), GetPropW(label, win32::property::kBackgroundBrush));
  EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(brush)), static_cast<DWORD>(OBJ_BRUSH));
  EXPECT_EQ(GetTextColor(dc), 0x0000FFu);
  EnableWindow(label, FALSE);
  const LRESULT second = colour(WM_CTLCOLORSTATIC, label);
  EXPECT_EQ(GetTextColor(dc), 0x606060u);
  EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(brush)), 0u);  // one brush per child at a time
  // The button message is answered with the stock empty brush, and the brush the label held is
  // deleted on this path too, as the next check shows.
  EXPECT_EQ(colour(WM_CTLCOLORBTN, label), reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH)));
  EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(second)), 0u);
  const int before = pictures;
  // The edit's parent is the combo box, not the panel. The panel therefore makes neither a brush
  // nor a picture for it.
  colour(WM_CTLCOLOREDIT, combo_edit);  // the combo box answers for its edit
  EXPECT_EQ(GetPropW(combo_edit, win32::property::kBackgroundBrush), nullptr);
  EXPECT_EQ(pictures, before);

  // Erasing never paints, also without a skinned background; a size change
  // makes the picture stale, a move of a panel that paints itself does not.
  SkinContainerRecord& record = *FindSkinContainer(panel);
  // The flag is cleared before each kind of change that follows. The reference must not be used
  // after the panel is destroyed at the end of the test, since its record leaves the list then.
  record.stale = false;
  EXPECT_EQ(SendMessageW(panel, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.get()), 0), 1);
  SetWindowPos(panel, nullptr, 30, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_FALSE(record.stale);
  SetWindowPos(panel, nullptr, 0, 0, 310, 210, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(record.stale);

  // Owner-drawn items: a list box's go to the panel's own procedure.
  int drawn = 0;
  // Counts the call and then yields true, so the message is reported as drawn.
  ContainerOperations().draw_owner_drawn_item = [&](int, const DRAWITEMSTRUCT&) { return ++drawn, true; };
  HWND button = MakeButton(panel, BS_OWNERDRAW, L"b", 10, 80, 50, 20);
  // The two properties are enough to make the button pass as a skinned control. The item type is
  // then the only difference between the first two messages, and the missing properties on the
  // label decide the third.
  SetIntProperty(button, win32::property::kWindowIndex, 1);
  SetIntProperty(button, win32::property::kOwnIndex, 1);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_LISTBOX;
  item.hwndItem = button;
  SendMessageW(panel, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(drawn, 0);
  item.CtlType = ODT_BUTTON;
  EXPECT_EQ(SendMessageW(panel, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item)), 1);
  EXPECT_EQ(drawn, 1);
  item.hwndItem = label;  // not skinned
  SendMessageW(panel, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(drawn, 1);

  // The brush a child holds goes with the container.
  colour(WM_CTLCOLORSTATIC, label);
  const HGDIOBJ last = GetPropW(label, win32::property::kBackgroundBrush);
  ASSERT_NE(last, nullptr);
  // Destroying the panel also deletes the brush that its label still held, and takes the panel out
  // of the family, whose Find answers 0 for an unknown window.
  DestroyWindow(panel);
  EXPECT_EQ(GetObjectType(last), 0u);
  EXPECT_EQ(SkinRecordOf(w)->Family(ControlFamily::kContainers).Find(panel), 0);
}

TEST_F(ContainerTest, NotificationsMarkTabsStaleAndRepaintChildrenTheyLeaveUnpainted) {
  HWND w = MakeWindow(kShownStyle);
  Skin(w);
  HWND panel = MakeStatic(w, 10, 10, 380, 280);
  AttachSkinToContainer(panel, {.skin_background = false});
  HWND tab = MakeTab(panel, 0, 200, 100);
  AttachSkinToContainer(tab);
  UpdateWindow(tab);
  ASSERT_FALSE(FindSkinContainer(tab)->stale);
  // The notification goes to the tab's parent, as the control itself would send it. The panel's
  // procedure must find the tab's own record from the header and mark that one.
  NMHDR header{tab, 0, static_cast<UINT>(TCN_SELCHANGING)};
  SendMessageW(panel, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  EXPECT_TRUE(FindSkinContainer(tab)->stale);
  SendMessageW(panel, WM_NOTIFY, 0, 1);  // an unreadable header goes on untouched

  SetSkinControlOptions(true, 0, std::nullopt);
  // The numeric codes overlap between classes, so a code means nothing without the sender's class:
  // EN_UPDATE asks for a repaint from an edit box but not from a static control.
  struct Case {
    const wchar_t* cls;
    DWORD style;
    WORD code;
    bool repainted;
  } cases[] = {
      {L"EDIT", 0, EN_UPDATE, true},
      {L"EDIT", 0, EN_VSCROLL, true},
      {L"EDIT", 0, EN_SETFOCUS, false},
      {L"LISTBOX", 0, LBN_SELCHANGE, true},
      {L"LISTBOX", 0, LBN_DBLCLK, false},
      {L"COMBOBOX", CBS_DROPDOWNLIST, CBN_SELCHANGE, true},
      {L"COMBOBOX", CBS_DROPDOWNLIST, CBN_KILLFOCUS, true},
      {L"STATIC", 0, EN_UPDATE, false},
  };
  for (const Case& c : cases) {
    HWND child = CreateWindowExW(0, c.cls, L"", WS_CHILD | WS_VISIBLE | c.style, 220, 10, 100, 60, panel, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    UpdateWindow(child);
    // Leaves the child with nothing to paint, so an update region found after the command can only
    // come from the panel's handling of it.
    ValidateRect(child, nullptr);
    // The notification code travels in the high word of wParam and the control id, here 0, in the
    // low word.
    SendMessageW(panel, WM_COMMAND, MAKEWPARAM(0, c.code), reinterpret_cast<LPARAM>(child));
    EXPECT_EQ(GetUpdateRect(child, nullptr, FALSE) != FALSE, c.repainted) << c.code;
    DestroyWindow(child);
  }
  // Shown again, a container that paints its background composes it anew.
  ShowWindow(tab, SW_HIDE);
  // Cleared after the hide, so that only showing the tab again can set it.
  FindSkinContainer(tab)->stale = false;
  ShowWindow(tab, SW_SHOW);
  EXPECT_TRUE(FindSkinContainer(tab)->stale);
}

TEST_F(ContainerTest, DestroyingAContainerRenumbersTheOthersAndDetachUnhooks) {
  HWND w = MakeWindow(kShownStyle);
  const int index = Skin(w);
  const std::vector<HWND> boxes = ThreeBoxes(w);
  for (HWND box : boxes) AttachSkinToContainer(box);
  // Destroying the window is enough to remove its record: the third box moves from 3 to 2, in the
  // list and in its property.
  DestroyWindow(boxes[1]);
  EXPECT_EQ(FindSkinContainerIndex(index, boxes[2]), 2);
  EXPECT_EQ(Property(boxes[2], win32::property::kOwnIndex), 2);
  // Detaches by number, which is boxes[0] here, and leaves the window itself alive. The last box
  // moves on to number 1.
  DetachSkinContainer(index, 1);
  EXPECT_EQ(FindSkinContainer(boxes[0]), nullptr);
  EXPECT_EQ(Property(boxes[2], win32::property::kOwnIndex), 1);
  // Unhooked: its erase goes to the plain procedure again.
  SkinContainerRecord* last = FindSkinContainer(boxes[2]);
  ASSERT_NE(last, nullptr);
  last->stale = false;
  // Number 1, which boxes[0] used to have, now belongs to boxes[2]. If the hook were still in
  // place, this size message could mark the wrong container's record, so that is the flag checked.
  SendMessageW(boxes[0], WM_SIZE, 0, MAKELPARAM(50, 50));
  EXPECT_FALSE(last->stale);
}

TEST_F(ContainerTest, BackgroundBehindAWindowComesFromItsOwner) {
  HWND w = MakeWindow(kShownStyle);
  const int index = Skin(w);
  // A blue container holding a red group box and a plain child.
  HWND outer = MakeStatic(w, 10, 10, 300, 200);
  AttachSkinToContainer(outer, {.background_color = RGB(0, 0, 255)});
  HWND box = MakeButton(outer, BS_GROUPBOX, L"", 10, 10, 100, 60);
  AttachSkinToContainer(box, {.background_color = RGB(255, 0, 0)});
  HWND child = MakeStatic(outer, 150, 10, 40, 40);
  // A panel with its own picture, green, holding a child.
  HWND shape = MakeStatic(w, 10, 220, 100, 60);
  SetIntProperty(shape, win32::property::kShapeBox, 1);
  // The property set below stores only the DC's handle, so this picture has to live until the loop
  // has painted the child of the panel.
  MemoryPicture green(shape);
  green.Fill(RGB(0, 200, 0));
  SetPropW(shape, win32::property::kPanelBackground, green.dc);
  HWND inside = MakeStatic(shape, 10, 10, 40, 40);
  struct Case {
    const char* what;
    HWND window;
    POINT probe;
    COLORREF pixel;
  } cases[] = {
      {"group box below its top", box, {5, 10}, RGB(255, 0, 0)},
      {"group box's top band takes the enclosing colour", box, {5, 2}, RGB(0, 0, 255)},
      {"a child of the coloured container", child, {5, 5}, RGB(0, 0, 255)},
      {"a child of a panel with its own picture", inside, {5, 5}, RGB(0, 200, 0)},
      {"the window itself", w, {5, 5}, kGrey},
  };
  for (const Case& c : cases) {
    MemoryPicture picture(c.window);
    picture.Fill(0);
    // The picture starts black, a colour that no case expects, so a background that was not
    // painted fails the check. In the group box y 2 lies in the top band and takes the outer blue,
    // while y 10 is below it and shows the box's own red.
    PaintContainerBackground(c.window, picture.dc, RECT{0, 0, 40, 40});
    EXPECT_EQ(GetPixel(picture.dc, c.probe.x, c.probe.y), c.pixel) << c.what;
  }
  EXPECT_GT(index, 0);
}

TEST_F(ContainerTest, DockedChildrenFollowTheirContainersSize) {
  HWND w = MakeWindow(kShownStyle);
  Skin(w);
  HWND panel = MakeStatic(w, 10, 10, 300, 200);
  HWND full = MakeStatic(panel, 0, 0, 10, 10), inset = MakeStatic(panel, 0, 0, 10, 10);
  HWND loose = MakeStatic(panel, 50, 50, 10, 10);
  AttachSkinToContainer(panel);
  auto& docked = FindSkinContainer(panel)->docked_children;
  docked.push_back({full, 20, 0, true});
  docked.push_back({inset, 30, 40, false});
  // The width goes from 300 to 200 and the docked children are laid out before the call returns.
  // Both keep 2 pixels free at the right, 200 - 2 = 198. The first reaches the bottom at 100, the
  // second stops 2 short at 98, and the child that is not in the list keeps its place.
  SetWindowPos(panel, nullptr, 0, 0, 200, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(GetRectRelativeToWindow(panel, full).left, 2);
  EXPECT_EQ(GetRectRelativeToWindow(panel, full).right, 198);
  EXPECT_EQ(GetRectRelativeToWindow(panel, full).bottom, 100);
  EXPECT_EQ(GetRectRelativeToWindow(panel, inset).right, 198);
  EXPECT_EQ(GetRectRelativeToWindow(panel, inset).bottom, 98);
  EXPECT_EQ(GetRectRelativeToWindow(panel, loose).left, 50);  // not docked
}

TEST_F(ContainerTest, InvalidatingBackgroundsReachesEveryKeptPictureOfThatWindowOnly) {
  HWND w = MakeWindow(kShownStyle), other = MakeWindow(kShownStyle);
  const int index = Skin(w);
  Skin(other);
  HWND panel = MakeStatic(w, 10, 10, 100, 100), foreign = MakeStatic(other, 10, 10, 100, 100);
  AttachSkinToContainer(panel);
  AttachSkinToContainer(foreign);
  // A new container starts out stale. Without clearing both flags the first two checks would prove
  // nothing and the one on the foreign container would fail.
  for (HWND p : {panel, foreign}) FindSkinContainer(p)->stale = FindSkinContainer(p)->child_moved = false;
  std::vector<int> families;
  // Records the window number that each call passes. The list must hold that one number once, so a
  // second call or one for the other window would show.
  ContainerOperations().invalidate_backgrounds.push_back([&](int k) { families.push_back(k); });
  HWND custom = MakeStatic(w, 200, 10, 50, 50), foreign_custom = MakeStatic(other, 200, 10, 50, 50);
  SetIntProperty(custom, win32::property::kWindowIndex, index);
  SetIntProperty(foreign_custom, win32::property::kWindowIndex, FindSkinWindowIndex(other));
  // Each control is tied to a skinned window by the number in its window's property. The two
  // differ only in that number, so the redraw flags show that it decides which controls are
  // reached.
  TestControl inside(custom), outside(foreign_custom);
  InvalidateSkinBackgrounds(w);
  EXPECT_TRUE(FindSkinContainer(panel)->stale);
  EXPECT_TRUE(FindSkinContainer(panel)->child_moved);
  EXPECT_FALSE(FindSkinContainer(foreign)->stale);
  EXPECT_EQ(families, std::vector<int>{index});
  EXPECT_TRUE(inside.RedrawFlag());
  EXPECT_FALSE(outside.RedrawFlag()) << "a control of another skinned window";
}

}  // namespace
}  // namespace skin::core
