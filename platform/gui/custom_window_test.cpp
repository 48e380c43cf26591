// The base of the program's own window classes: the object's life with its
// window, painting, hover and presses.
#include "controls/base/custom_window.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/gui/gui_test_support.hpp"
#include "platform/gui/test_pictures.hpp"

namespace {

// Checks the base of the window classes through a small probe that paints one colour, records the
// messages handed to it and counts its hover and press changes. The fixture makes a host window
// with a probe child anew for each test, and destroying the host takes the probe with it, so the
// process-wide count of live probes is back at zero when the next test starts. Mouse messages are
// sent straight to the probe, and their effect can be read as soon as the call returns.
constexpr COLORREF kPainted = RGB(0x20, 0x80, 0x40);

int g_alive = 0;

class Probe : public controls::CustomWindow {
 public:
  // The throw comes before the count rises, and no destructor runs for an object whose constructor
  // threw, so a refused probe leaves g_alive as it was.
  Probe(HWND window, const CREATESTRUCTW& create) : CustomWindow(window) {
    if (create.lpCreateParams) throw std::runtime_error("refused");
    ++g_alive;
  }
  ~Probe() override { --g_alive; }

  using CustomWindow::BeginPress;
  using CustomWindow::EndPress;

  std::vector<UINT> handled;
  int hover_changes = 0;
  int press_changes = 0;

 private:
  void Paint(HDC dc, const RECT& area) override { win32::FillSolid(dc, area, kPainted); }
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam) override {
    handled.push_back(message);
    return Default(message, wparam, lparam);
  }
  void OnHoverChanged() override { ++hover_changes; }
  void OnPressChanged() override { ++press_changes; }
};

using ProbeClass = controls::WindowClass<Probe>;

class CustomWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ProbeClass::Register({.name = L"ProgramTestProbe"}));
    host_ = guitest::MakePlainWindow();
    window_ = ProbeClass::Create(0, L"", WS_CHILD | WS_VISIBLE, 0, 0, 40, 30, host_, 5);
    probe_ = ProbeClass::Attach(window_);
    ASSERT_NE(probe_, nullptr);
  }
  void TearDown() override {
    // A child window goes with its parent, which ends the probe too. IsWindow(nullptr) is false,
    // so a SetUp that stopped before making the host is covered.
    if (IsWindow(host_)) DestroyWindow(host_);
  }
  HWND host_ = nullptr;
  HWND window_ = nullptr;
  Probe* probe_ = nullptr;
};

TEST_F(CustomWindowTest, TheObjectLivesExactlyAsLongAsItsWindow) {
  EXPECT_EQ(g_alive, 1);
  EXPECT_EQ(probe_->Window(), window_);
  EXPECT_EQ(ProbeClass::Attach(host_), nullptr) << "a window of another class";
  EXPECT_EQ(ProbeClass::Attach(nullptr), nullptr);
  EXPECT_TRUE(ProbeClass::Register({.name = L"ProgramTestProbe"})) << "registering again is harmless";
  DestroyWindow(window_);
  EXPECT_EQ(g_alive, 0);
  // An object that refuses to be made refuses the window.
  int refuse = 1;
  // The address arrives as lpCreateParams; the constructor asks only whether it is null, so the
  // value 1 plays no part.
  EXPECT_EQ(ProbeClass::Create(0, L"", WS_CHILD, 0, 0, 10, 10, host_, 0, &refuse), nullptr);
  EXPECT_EQ(g_alive, 0);
}

TEST_F(CustomWindowTest, PaintServesWmPaintAndWmPrintClientAndNeitherReachesHandle) {
  const testpictures::Pixels printed = testpictures::PrintClient(window_);
  ASSERT_EQ(printed.width, 40);
  // The expected value is written 0xRRGGBB, while a COLORREF keeps red in its low byte: RGB(0x20,
  // 0x80, 0x40) is looked for as 0x208040.
  EXPECT_TRUE(testpictures::Near(printed.at(20, 15), 0x208040, 0));
  // A child gets no WM_PAINT while its host is hidden. RDW_UPDATENOW then has the painting done
  // before the loop reads the list.
  ShowWindow(host_, SW_SHOWNA);
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  for (UINT m : probe_->handled) {
    EXPECT_TRUE(m != WM_PAINT && m != WM_PRINTCLIENT && m != WM_ERASEBKGND) << std::hex << m;
  }
}

TEST_F(CustomWindowTest, HoverLastsFromTheFirstMoveUntilThePointerLeaves) {
  EXPECT_FALSE(probe_->Hovering());
  SendMessageW(window_, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
  SendMessageW(window_, WM_MOUSEMOVE, 0, MAKELPARAM(4, 3));
  EXPECT_TRUE(probe_->Hovering());
  EXPECT_EQ(probe_->hover_changes, 1) << "one change for many moves";
  SendMessageW(window_, WM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(probe_->Hovering());
  EXPECT_EQ(probe_->hover_changes, 2);
  // Handle still hears the moves.
  EXPECT_EQ(std::count(probe_->handled.begin(), probe_->handled.end(), WM_MOUSEMOVE), 2);
}

TEST_F(CustomWindowTest, APressEndsWithTheReleaseOrWithTheCaptureWhateverTakesIt) {
  // A release completes a press.
  probe_->BeginPress();
  EXPECT_TRUE(probe_->Pressed());
  EXPECT_EQ(GetCapture(), window_);
  EXPECT_TRUE(probe_->EndPress());
  EXPECT_FALSE(probe_->Pressed());
  EXPECT_NE(GetCapture(), window_);
  EXPECT_FALSE(probe_->EndPress()) << "a release without a press";

  // What ends a press before its release: the release then completes nothing.
  struct Case {
    const char* what;
    void (*end)(HWND window, HWND other);
  };
  const Case cases[] = {
      {"another window takes the mouse", [](HWND, HWND other) { SetCapture(other); }},
      {"the capture is released", [](HWND, HWND) { ReleaseCapture(); }},
      {"a modal loop starts", [](HWND, HWND) { controls::CancelMousePress(); }},
      {"WM_CANCELMODE", [](HWND window, HWND) { SendMessageW(window, WM_CANCELMODE, 0, 0); }},
      {"the window is disabled", [](HWND window, HWND) { EnableWindow(window, FALSE); }},
      {"the window is hidden", [](HWND window, HWND) { ShowWindow(window, SW_HIDE); }},
  };
  for (const Case& c : cases) {
    // Undoes the case before: the last but one leaves the window disabled, which would spoil the
    // one after it.
    EnableWindow(window_, TRUE);
    ShowWindow(window_, SW_SHOWNA);
    probe_->BeginPress();
    ASSERT_TRUE(probe_->Pressed()) << c.what;
    // Taken after BeginPress, so the start of the press is not counted as its end.
    const int changes = probe_->press_changes;
    c.end(window_, host_);
    EXPECT_FALSE(probe_->Pressed()) << c.what;
    EXPECT_NE(GetCapture(), window_) << c.what;
    EXPECT_EQ(probe_->press_changes, changes + 1) << c.what << ": told once";
    EXPECT_FALSE(probe_->EndPress()) << c.what;
    // After the first case the host still holds the capture; the next press must not start with it
    // held there.
    ReleaseCapture();
  }
}

}  // namespace
