// The program's one subclassing helper: order of a stack of subclasses,
// removal at any moment, and the life of the callables.
#include "platform/win32/subclass.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "platform/gui/gui_test_support.hpp"

namespace {

constexpr UINT kProbe = WM_APP + 7;
constexpr UINT kInner = WM_APP + 8;

// State captured by a callable only: it is gone exactly when the callable is.
struct Captured {
  std::shared_ptr<int> state = std::make_shared<int>(42);
  std::weak_ptr<int> watch = state;
};

class SubclassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hwnd_ = guitest::MakePlainWindow();
    ASSERT_NE(hwnd_, nullptr);
  }
  void TearDown() override {
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
  }
  HWND hwnd_ = nullptr;
};

TEST_F(SubclassTest, TheNewestSeesAMessageFirstAndMayChangeTheAnswer) {
  std::string order;
  win32::SubclassId first = win32::Subclass(hwnd_, [&](const win32::WindowMessage& m) -> LRESULT {
    if (m.msg != kProbe) return win32::CallNext(m);
    order += "first ";
    return win32::CallNext(m) + 10;
  });
  win32::SubclassId second = win32::Subclass(hwnd_, [&](const win32::WindowMessage& m) -> LRESULT {
    if (m.msg != kProbe) return win32::CallNext(m);
    order += "second ";
    win32::WindowMessage changed = m;
    changed.wparam = 5;
    return win32::CallNext(changed) * 2;
  });
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  EXPECT_NE(first, second);
  // The window's own procedure answers 0 to an application message.
  EXPECT_EQ(SendMessageW(hwnd_, kProbe, 0, 0), 20);
  EXPECT_EQ(order, "second first ");

  // A swallowed message goes no further.
  win32::SubclassId third = win32::Subclass(hwnd_, [&](const win32::WindowMessage& m) -> LRESULT {
    if (m.msg == kProbe) return 99;
    return win32::CallNext(m);
  });
  order.clear();
  EXPECT_EQ(SendMessageW(hwnd_, kProbe, 0, 0), 99);
  EXPECT_EQ(order, "");

  // Removed in the middle of the chain: the others stay.
  EXPECT_TRUE(win32::RemoveSubclass(hwnd_, third));
  EXPECT_TRUE(win32::RemoveSubclass(hwnd_, second));
  EXPECT_EQ(SendMessageW(hwnd_, kProbe, 0, 0), 10);
  EXPECT_TRUE(win32::IsSubclassed(hwnd_, first));
  EXPECT_FALSE(win32::IsSubclassed(hwnd_, second));
}

TEST_F(SubclassTest, RemovalInsideItsOwnCallKeepsTheCallableUntilTheCallReturns) {
  Captured captured;
  std::weak_ptr<int> watch = captured.watch;
  int calls = 0;
  win32::SubclassId id = 0;
  id = win32::Subclass(hwnd_, [&, state = std::move(captured.state)](const win32::WindowMessage& m) -> LRESULT {
    if (m.msg != kProbe) return win32::CallNext(m);
    ++calls;
    EXPECT_TRUE(win32::RemoveSubclass(m.hwnd, id));
    // Still inside the call: the captured state must be intact.
    EXPECT_EQ(*state, 42);
    EXPECT_FALSE(watch.expired());
    return win32::CallNext(m) + 1;
  });
  ASSERT_NE(id, 0u);
  EXPECT_FALSE(watch.expired());
  EXPECT_EQ(SendMessageW(hwnd_, kProbe, 0, 0), 1);
  EXPECT_TRUE(watch.expired()) << "destroyed when the call returned";
  EXPECT_EQ(SendMessageW(hwnd_, kProbe, 0, 0), 0);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(win32::RemoveSubclass(hwnd_, id)) << "a second removal finds nothing";
}

TEST_F(SubclassTest, RemovalDuringANestedMessageWaitsForTheOuterCall) {
  Captured captured;
  std::weak_ptr<int> watch = captured.watch;
  win32::SubclassId id = 0;
  int inner_seen = 0;
  id = win32::Subclass(hwnd_, [&, state = std::move(captured.state)](const win32::WindowMessage& m) -> LRESULT {
    if (m.msg == kInner) {
      ++inner_seen;
      win32::RemoveSubclass(m.hwnd, id);
      return 7;
    }
    if (m.msg == kProbe) {
      LRESULT inner = SendMessageW(m.hwnd, kInner, 0, 0);  // removes this very subclass
      EXPECT_EQ(*state, 42);
      EXPECT_FALSE(watch.expired());
      // Once removed, the subclass no longer sees messages.
      EXPECT_EQ(SendMessageW(m.hwnd, kInner, 0, 0), 0);
      return inner;
    }
    return win32::CallNext(m);
  });
  ASSERT_NE(id, 0u);
  EXPECT_EQ(SendMessageW(hwnd_, kProbe, 0, 0), 7);
  EXPECT_EQ(inner_seen, 1);
  EXPECT_TRUE(watch.expired());
}

TEST_F(SubclassTest, ADestroyedWindowTakesItsSubclassesAlong) {
  Captured captured;
  std::weak_ptr<int> watch = captured.watch;
  bool saw_ncdestroy = false;
  win32::SubclassId id = win32::Subclass(hwnd_, [&, state = std::move(captured.state)](const win32::WindowMessage& m) -> LRESULT {
    if (m.msg == WM_NCDESTROY) saw_ncdestroy = true;
    return win32::CallNext(m);
  });
  ASSERT_NE(id, 0u);
  DestroyWindow(hwnd_);
  EXPECT_TRUE(saw_ncdestroy);
  EXPECT_TRUE(watch.expired());
  EXPECT_FALSE(win32::IsSubclassed(hwnd_, id));
  EXPECT_FALSE(win32::RemoveSubclass(hwnd_, id));
}

TEST_F(SubclassTest, RefusesWhatItCannotServe) {
  EXPECT_EQ(win32::Subclass(hwnd_, nullptr), 0u);
  EXPECT_EQ(win32::Subclass(nullptr, [](const win32::WindowMessage& m) { return win32::CallNext(m); }), 0u);
  // Another thread's window cannot be subclassed from here.
  win32::SubclassId from_elsewhere = 1;
  std::thread other([&] {
    from_elsewhere = win32::Subclass(hwnd_, [](const win32::WindowMessage& m) { return win32::CallNext(m); });
  });
  other.join();
  EXPECT_EQ(from_elsewhere, 0u);
  // An id of another window is not this window's.
  HWND second = guitest::MakePlainWindow();
  win32::SubclassId id = win32::Subclass(second, [](const win32::WindowMessage& m) { return win32::CallNext(m); });
  EXPECT_FALSE(win32::RemoveSubclass(hwnd_, id));
  EXPECT_TRUE(win32::RemoveSubclass(second, id));
  DestroyWindow(second);
}

}  // namespace
