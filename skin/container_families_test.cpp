// The painting helpers and containers on real windows: which children a
// control's paint leaves out, the tinted picture behind a control, copies
// from the window's composition, the IP-address dots, and the container
// record's bookkeeping.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "skin/background_painter.hpp"
#include "skin/container_record.hpp"
#include "skin/control_paint.hpp"
#include "skin/core/control_paint_rules.hpp"
#include "skin/core/options.hpp"
#include "skin/skin_test_window.hpp"

namespace skin::core {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

HWND MakeStatic(HWND parent, int x, int y, int width, int height, DWORD ex_style = 0) {
  return CreateWindowExW(ex_style, L"STATIC", L"", WS_CHILD | WS_VISIBLE, x, y, width, height, parent, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

void SetIntProperty(HWND w, const wchar_t* name, int value) {
  SetPropW(w, name, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(value)));
}

// A memory DC of the window's client size, black.
struct MemoryPicture {
  explicit MemoryPicture(HWND w, int extra_width = 0) {
    RECT client{};
    GetClientRect(w, &client);
    dc = CreateRegisteredMemoryDc(client.right + extra_width, client.bottom);
  }
  ~MemoryPicture() { ReleaseMemoryDc(dc); }
  void Fill(COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    RECT all{0, 0, 4000, 4000};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
  }
  HDC dc = nullptr;
};

class ControlPaintTest : public SkinWindowFixture {
 protected:
  void SetUp() override { ResetSkinModuleOptions(); }
  void TearDown() override {
    ResetSkinModuleOptions();
    SkinWindowFixture::TearDown();
  }
  // A shown, skinned window with a grey picture; its index.
  int Skin(HWND w) {
    ApplyWindowSkin(w, {});
    ShowWindow(w, SW_SHOWNOACTIVATE);
    GiveGreyPicture(w, *SkinRecordOf(w));
    return FindSkinWindowIndex(w);
  }
  // Which of the points the control's paint leaves out: each is painted red
  // through the control's background DC and read back.
  static std::vector<bool> LeftOut(HWND control, const std::vector<POINT>& points) {
    MemoryPicture picture(control);
    picture.Fill(RGB(0, 0, 0));
    HDC dc = GetControlBackgroundDc(control, picture.dc, true);
    EXPECT_EQ(dc, picture.dc);
    picture.Fill(kRed);
    std::vector<bool> out;
    for (POINT p : points) out.push_back(GetPixel(picture.dc, p.x, p.y) != kRed);
    return out;
  }
};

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
    HWND w = MakeWindow();
    const int index = Skin(w);
    HWND control = MakeStatic(w, 20, 20, 200, 100);
    MakeStatic(control, 100, 50, 90, 50);  // reaches to (190, 100)
    MakeStatic(control, -10, -10, 30, 30);
    int command = 0;
    switch (c.kind) {
      case kPlainWindow:
        break;
      case kSkinnedNonContainer:
        ASSERT_GT(RegisterSkinControl(index, ControlFamily::kEdits, control), 0);
        break;
      case kContainer: {
        auto record = std::make_shared<SkinContainerRecord>();
        record->window = control;
        record->client_width = 150;
        record->client_height = 80;
        ASSERT_EQ(AddSkinContainer(index, record), 1);
        break;
      }
      case kPanel:
        command = AddControlCommand([](int code, int, int) { return code == 5 ? int(PackPanelSize(150, 80)) : 0; });
        SetIntProperty(control, L"Wxk_LBID", command);
        break;
    }
    EXPECT_EQ(LeftOut(control, probes), c.left_out) << c.kind;
    if (command) ClearControlCommand(command);
    DestroyWindow(w);
  }
}

TEST_F(ControlPaintTest, SkinnedWindowCutsItsChildrenAtItsClientSizeAndNeverLeavesOutAnEmbeddedSkinnedWindow) {
  HWND w = MakeWindow(WS_OVERLAPPEDWINDOW, 300, 200);
  Skin(w);
  MakeStatic(w, 250, 150, 100, 100);  // past the client's right and bottom
  HWND inner = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 10, 60, 60, w, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  ApplyWindowSkin(inner, {});
  ASSERT_GT(FindSkinWindowIndex(inner), 0);
  SkinRecordOf(w)->client_width = 280;  // as last composed, smaller than now
  EXPECT_EQ(LeftOut(w, {{260, 160}, {285, 160}, {30, 30}}), (std::vector<bool>{true, false, false}));
  DestroyWindow(inner);
}

TEST_F(ControlPaintTest, TransparentChildShowsThroughUnlessControlsAreTransparent) {
  HWND w = MakeWindow();
  Skin(w);
  HWND control = MakeStatic(w, 20, 20, 200, 100);
  MakeStatic(control, 10, 10, 40, 40, WS_EX_TRANSPARENT);
  HWND skinned = MakeStatic(control, 60, 10, 40, 40);
  SetIntProperty(skinned, L"Hw_FuID", 1);
  HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 110, 10, 40, 40, control, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  SetIntProperty(edit, L"Hw_FuID", 1);
  const std::vector<POINT> probes = {{30, 30}, {80, 30}, {130, 30}};

  EXPECT_EQ(LeftOut(control, probes), (std::vector<bool>{false, true, true}));
  SetSkinControlOptions(true, 0, std::nullopt);  // every window set-up: transparent controls
  EXPECT_EQ(LeftOut(control, probes), (std::vector<bool>{true, true, true}));

  // Only children that are not skinned, or are edit boxes, are left out
  // here; a transparent child never is.
  MemoryPicture picture(control);
  picture.Fill(0);
  GetDcExcludingUnskinnedChildren(control, picture.dc, true);
  picture.Fill(kRed);
  EXPECT_EQ(GetPixel(picture.dc, 30, 30), kRed);
  EXPECT_EQ(GetPixel(picture.dc, 80, 30), kRed);
  EXPECT_NE(GetPixel(picture.dc, 130, 30), kRed);
}

TEST_F(ControlPaintTest, ControlWithoutChildrenKeepsItsClip) {
  HWND w = MakeWindow();
  Skin(w);
  HWND control = MakeStatic(w, 20, 20, 100, 50);
  MemoryPicture picture(control);
  GetControlBackgroundDc(control, picture.dc, true);
  HRGN clip = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(picture.dc, clip), 0);  // still no clip region
  DeleteObject(clip);
}

TEST_F(ControlPaintTest, PreparedPictureIsTheBackgroundUnderTheControlsTint) {
  HWND w = MakeWindow();
  Skin(w);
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
    HWND control = CreateWindowExW(WS_EX_CLIENTEDGE, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 20, 20, 100,
                                   60, w, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (c.color || c.alpha) {
      SetIntProperty(control, L"Kj_bjys", c.color);
      SetIntProperty(control, L"Kj_bjystmd", c.alpha);
    }
    RECT client{};
    GetClientRect(control, &client);
    const RECT inner = GetClientRectInWindow(control);
    EXPECT_EQ(inner.left, 2);
    EXPECT_EQ(inner.right - inner.left, client.right);
    const int before = RegisteredMemoryDcCount();
    HDC dc = PrepareControlPaintDc(control);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(RegisteredMemoryDcCount(), before + 1);
    const COLORREF pixel = GetPixel(dc, 5, 5);
    EXPECT_NEAR(GetRValue(pixel), GetRValue(c.pixel), 2) << c.color << " " << c.alpha;
    EXPECT_NEAR(GetGValue(pixel), GetGValue(c.pixel), 2) << c.color << " " << c.alpha;
    EXPECT_NEAR(GetBValue(pixel), GetBValue(c.pixel), 2) << c.color << " " << c.alpha;
    EXPECT_TRUE(ReleaseMemoryDc(dc));
    DestroyWindow(control);
  }
}

TEST_F(ControlPaintTest, CopyFromCompositionUsesTheGivenDcOnlyOutsideClipUnskinnedOnlyMode) {
  HWND w = MakeWindow();
  const int index = Skin(w);
  SkinWindowRecord& record = *SkinRecordOf(w);
  RECT all{0, 0, 4000, 4000};
  HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
  FillRect(record.composition_dc, &all, green);
  DeleteObject(green);
  HWND control = MakeStatic(w, 20, 20, 100, 50);
  RegisterSkinControl(index, ControlFamily::kEdits, control);

  MemoryPicture given(control);
  given.Fill(0);
  PaintControlWithChildrenClipped(control, false, true, given.dc);
  EXPECT_EQ(GetPixel(given.dc, 10, 10), RGB(0, 0, 0));  // drawn on a fresh window DC instead

  PaintControlWithChildrenClipped(control, false, false, given.dc);
  EXPECT_EQ(GetPixel(given.dc, 10, 10), RGB(0, 200, 0));
  HRGN clip = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(given.dc, clip), 0);  // the caller's DC keeps its clip
  DeleteObject(clip);

  HWND plain = MakeStatic(w, 20, 100, 100, 50);  // no record to copy from: nothing drawn
  MemoryPicture untouched(plain);
  untouched.Fill(0);
  PaintControlWithChildrenClipped(plain, false, false, untouched.dc);
  EXPECT_EQ(GetPixel(untouched.dc, 10, 10), RGB(0, 0, 0));
}

TEST_F(ControlPaintTest, IpAddressControlGetsOneDotRightOfEachField) {
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_INTERNET_CLASSES};
  ASSERT_TRUE(InitCommonControlsEx(&icc));
  HWND w = MakeWindow();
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
  for (HWND field = FindWindowExW(ip, nullptr, L"Edit", nullptr); field;
       field = FindWindowExW(ip, field, L"Edit", nullptr), ++fields) {
    const RECT r = GetWindowRectInParent(field);
    bool dark = false;
    for (int dx = 1; dx <= 2; ++dx) {
      for (int dy = 0; dy <= 1; ++dy)
        dark |= GetRValue(GetPixel(picture.dc, r.right + dx, client.bottom / 2 + dy)) < 200;
    }
    EXPECT_TRUE(dark) << "field " << fields;
  }
  EXPECT_EQ(fields, 4);
}

TEST_F(ControlPaintTest, CommandsReachOnlyTheirRegistryEntry) {
  const int first = AddControlCommand([](int code, int a, int b) { return code * 100 + a * 10 + b; });
  const int second = AddControlCommand([](int, int, int) { return 7; });
  EXPECT_EQ(SendControlCommand(first, 1, 2, 3), 123);
  EXPECT_EQ(SendControlCommand(second, 5, 0, 0), 7);
  EXPECT_EQ(SendControlCommand(0, 5, 0, 0), 0);
  EXPECT_EQ(SendControlCommand(second + 1, 5, 0, 0), 0);
  ClearControlCommand(first);
  EXPECT_EQ(SendControlCommand(first, 1, 2, 3), 0);
  EXPECT_EQ(SendControlCommand(second, 5, 0, 0), 7);  // later entries keep their index
  ClearControlCommand(second);
}

TEST_F(ControlPaintTest, ContainersMoveDownWhenAnEarlierOneGoesAndAStaleHandleFindsNothing) {
  HWND w = MakeWindow();
  const int index = Skin(w);
  HWND boxes[3];
  for (int i = 0; i < 3; ++i) {
    boxes[i] = MakeStatic(w, 10, 10 + 60 * i, 100, 50);
    auto record = std::make_shared<SkinContainerRecord>();
    record->window = boxes[i];
    EXPECT_EQ(AddSkinContainer(index, record), i + 1);
  }
  auto again = std::make_shared<SkinContainerRecord>();
  again->window = boxes[1];
  EXPECT_EQ(AddSkinContainer(index, again), 2);  // registered once
  EXPECT_NE(FindSkinContainer(boxes[1]), again.get());

  RemoveSkinContainer(boxes[0]);
  EXPECT_EQ(FindSkinContainer(boxes[0]), nullptr);
  EXPECT_EQ(Property(boxes[0], L"Hw_lbID"), 0);
  EXPECT_EQ(FindSkinContainerIndex(index, boxes[1]), 1);
  EXPECT_EQ(Property(boxes[1], L"Hw_lbID"), 1);
  EXPECT_EQ(Property(boxes[2], L"Hw_lbID"), 2);
  ASSERT_NE(FindSkinContainer(boxes[2]), nullptr);
  EXPECT_EQ(FindSkinContainer(boxes[2])->window, boxes[2]);

  // A child about to move marks its container; one of a panel does not.
  HWND child = MakeStatic(boxes[2], 5, 5, 20, 20);
  MarkContainerBackgroundStale(child);
  EXPECT_TRUE(FindSkinContainer(boxes[2])->child_moved);
  EXPECT_FALSE(FindSkinContainer(boxes[1])->child_moved);
  SetIntProperty(boxes[1], L"Wxk_LBID", 1);
  MarkContainerBackgroundStale(MakeStatic(boxes[1], 5, 5, 20, 20));
  EXPECT_FALSE(FindSkinContainer(boxes[1])->child_moved);

  // Properties copied onto another window name no record of it.
  HWND stranger = MakeStatic(w, 200, 10, 20, 20);
  SetIntProperty(stranger, L"Hw_FuID", index);
  SetIntProperty(stranger, L"Hw_lbID", 1);
  EXPECT_EQ(FindSkinContainer(stranger), nullptr);
  RemoveSkinContainer(boxes[2]);
  RemoveSkinContainer(boxes[1]);
  EXPECT_EQ(FindSkinContainerIndex(index, boxes[1]), 0);
  EXPECT_EQ(SkinContainerAt(index, 1), nullptr);  // back to the blank entry
}

}  // namespace
}  // namespace skin::core
