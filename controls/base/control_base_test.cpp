// Binding objects to windows: by subclass and by the program's own class,
// the registry entries they take and give back, the lookup from a window to
// its object, and the skin's commands.
#include "controls/base/control_base.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <vector>

#include "controls/base/custom_window.hpp"
#include "platform/win32/property_names.hpp"

namespace {

using controls::CallControlCommand;
using controls::ControlBase;
using controls::ControlOf;
using controls::Registry;

constexpr UINT kHandled = WM_APP + 1;  // the objects answer it themselves
constexpr UINT kPassed = WM_APP + 2;   // the objects let it through

struct Seen {
  UINT msg;
  WPARAM wparam;
  LPARAM lparam;
  bool operator==(const Seen&) const = default;
};

// What reached the plain windows' own procedure.
std::vector<Seen> g_original;

LRESULT CALLBACK OriginalProcedure(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == kHandled || msg == kPassed) {
    g_original.push_back({msg, wparam, lparam});
    return 500 + static_cast<LRESULT>(msg - WM_APP);
  }
  return DefWindowProcW(window, msg, wparam, lparam);
}

constexpr wchar_t kPlainClass[] = L"ControlBaseTestPlain";

HWND MakePlainWindow(HWND parent) {
  static const bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = OriginalProcedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kPlainClass;
    return RegisterClassW(&wc) != 0;
  }();
  if (!registered) return nullptr;
  return CreateWindowExW(0, kPlainClass, L"", parent ? WS_CHILD : WS_OVERLAPPEDWINDOW, 0, 0, 120, 80, parent,
                         nullptr, GetModuleHandleW(nullptr), nullptr);
}

// An object bound to an existing window by subclass.
class Probe : public ControlBase {
 public:
  explicit Probe(const controls::ControlProperties& properties = controls::kNavBarProperties)
      : ControlBase(properties) {}
  ~Probe() override { Detach(); }
  using ControlBase::AttachSubclassed;
  using ControlBase::Detach;

  std::vector<Seen> seen;
  int detached = 0;
  int redraws = 0;

  void Redraw() override {
    ++redraws;
    ControlBase::Redraw();
  }

 private:
  LRESULT WindowProc(const win32::WindowMessage& m) override {
    if (m.msg == kHandled || m.msg == kPassed) seen.push_back({m.msg, m.wparam, m.lparam});
    if (m.msg == kHandled) return 42;
    return win32::CallNext(m);
  }
  void OnDetach() override { ++detached; }
};

class Wrong : public ControlBase {};

// An object of a class that takes no registry entry.
class Unlisted : public ControlBase {
 public:
  Unlisted() : ControlBase(controls::kNoProperties, controls::Listing::kUnlisted) {}
  using ControlBase::AttachSubclassed;
};

// An object whose handler destroys it and makes the next one (the program
// closing a form from a click and opening another). Every object of the
// class stands in one storage slot, so the next one takes the place of the
// destroyed one, as a heap would hand it out again: a base that touched
// the destroyed object afterwards would be handling its successor.
class SelfDestroying : public ControlBase {
 public:
  SelfDestroying() : ControlBase(controls::kPanelProperties) {}
  ~SelfDestroying() override { Detach(); }
  using ControlBase::AttachSubclassed;

  static void* operator new(std::size_t size) {
    if (size > sizeof(slot_) || slot_taken_) throw std::bad_alloc();
    slot_taken_ = true;
    return &slot_;
  }
  static void operator delete(void*) { slot_taken_ = false; }
  static SelfDestroying* InSlot() { return slot_taken_ ? std::launder(reinterpret_cast<SelfDestroying*>(&slot_)) : nullptr; }

  UINT destroy_on = 0;
  HWND next_window = nullptr;  // where the next object binds

 private:
  LRESULT WindowProc(const win32::WindowMessage& m) override {
    const LRESULT result = win32::CallNext(m);
    if (m.msg == destroy_on) {
      HWND next = next_window;
      delete this;
      (new SelfDestroying())->AttachSubclassed(next);
    }
    return result;
  }

  alignas(std::max_align_t) static inline std::byte slot_[256];
  static inline bool slot_taken_ = false;
};

// A window of the program's own class.
std::vector<Seen> g_own_seen;

class OwnWindow : public controls::CustomWindow {
 public:
  OwnWindow(HWND window, const CREATESTRUCTW&) : CustomWindow(window) {}

 private:
  void Paint(HDC dc, const RECT& area) override { FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW)); }
  LRESULT Handle(UINT msg, WPARAM wparam, LPARAM lparam) override {
    if (msg == kHandled || msg == kPassed) g_own_seen.push_back({msg, wparam, lparam});
    if (msg == kHandled) return 43;
    return Default(msg, wparam, lparam);
  }
};
using OwnClass = controls::WindowClass<OwnWindow>;

INT_PTR NumberProperty(HWND window, const wchar_t* name) { return reinterpret_cast<INT_PTR>(GetPropW(window, name)); }

class ControlBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Registry().Empty();
    g_original.clear();
    g_own_seen.clear();
    ASSERT_TRUE(OwnClass::Register({.name = L"ControlBaseTestOwn"}));
    host_ = MakePlainWindow(nullptr);
    ASSERT_NE(host_, nullptr);
  }
  void TearDown() override {
    DestroyWindow(host_);  // and every child window still there
    controls::SetSkinnedAncestorLookup({});
  }
  HWND Plain() { return MakePlainWindow(host_); }
  HWND Own() { return OwnClass::Create(0, L"", WS_CHILD, 0, 0, 120, 80, host_); }

  HWND host_ = nullptr;
};

TEST_F(ControlBaseTest, BothWaysBindTheObjectWhichSeesTheMessagesAndPassesTheRestOnUnchanged) {
  controls::SetSkinnedAncestorLookup([](HWND) { return 7; });
  HWND child = Plain();
  ASSERT_NE(child, nullptr);
  Probe probe;
  EXPECT_EQ(probe.RegistryIndex(), 0);
  EXPECT_FALSE(probe.RedrawFlag());
  ASSERT_TRUE(probe.AttachSubclassed(child));
  EXPECT_FALSE(probe.AttachSubclassed(child)) << "bound once";
  HWND own = Own();
  ASSERT_NE(own, nullptr);

  EXPECT_EQ(probe.RegistryIndex(), 1);
  EXPECT_TRUE(probe.RedrawFlag());
  EXPECT_EQ(probe.Window(), child);
  OwnWindow* own_object = OwnClass::Attach(own);
  ASSERT_NE(own_object, nullptr);
  EXPECT_EQ(own_object->RegistryIndex(), 2);
  EXPECT_EQ(Registry().Size(), 2);

  // The lookup answers the object of the asked type only.
  EXPECT_EQ(ControlOf<Probe>(child), &probe);
  EXPECT_EQ(ControlOf<ControlBase>(child), &probe);
  EXPECT_EQ(ControlOf<OwnWindow>(own), own_object);
  EXPECT_EQ(ControlOf<Wrong>(child), nullptr);
  EXPECT_EQ(ControlOf<Probe>(own), nullptr);
  EXPECT_EQ(ControlOf<Probe>(nullptr), nullptr);

  // Subclassed: the object answers what it handles; the rest reaches the
  // window's own procedure with its parameters and answers its result.
  EXPECT_EQ(SendMessageW(child, kHandled, 1, 2), 42);
  EXPECT_EQ(SendMessageW(child, kPassed, 3, -4), 502);
  EXPECT_EQ(probe.seen, (std::vector<Seen>{{kHandled, 1, 2}, {kPassed, 3, -4}}));
  EXPECT_EQ(g_original, (std::vector<Seen>{{kPassed, 3, -4}}));
  // The program's own class: the object reached through the window.
  EXPECT_EQ(SendMessageW(own, kHandled, 5, 6), 43);
  EXPECT_EQ(g_own_seen, (std::vector<Seen>{{kHandled, 5, 6}}));

  // The skin's marks: its window's index from the hook, the registry index,
  // a marker for the previous procedure.
  EXPECT_EQ(NumberProperty(child, win32::property::kWindowIndex), 7);
  EXPECT_EQ(NumberProperty(child, win32::property::kOwnIndex), 1);
  EXPECT_NE(NumberProperty(child, win32::property::kPreviousProcedure), 0);
  EXPECT_EQ(GetPropW(own, win32::property::kWindowIndex), nullptr) << "a class without properties marks nothing";
}

TEST_F(ControlBaseTest, EachClassMarksItsWindowWithItsOwnProperties) {
  struct Case {
    controls::ControlProperties properties;
    const wchar_t* index;
    const wchar_t* previous;
  };
  const Case cases[] = {
      {controls::kNavBarProperties, L"Hw_lbID", L"Hw_hProc"},
      {controls::kGroupListProperties, L"Hw_lbID", L"Hw_hProc"},
      {controls::kPanelProperties, L"Wxk_LBID", L"Wxk_hProc"},
      {controls::kScrollBarProperties, L"Hw_GdID", L"Hw_GdHproc"},
  };
  for (const Case& c : cases) {
    HWND window = Plain();
    Probe probe(c.properties);
    ASSERT_TRUE(probe.AttachSubclassed(window));
    EXPECT_EQ(NumberProperty(window, c.index), probe.RegistryIndex()) << c.index;
    EXPECT_NE(NumberProperty(window, c.previous), 0) << c.previous;
  }
}

TEST_F(ControlBaseTest, ADestroyedWindowFreesItsEntryForTheNextBindingLowestFirst) {
  HWND first_window = Plain();
  HWND second_window = Plain();
  Probe first, second;
  ASSERT_TRUE(first.AttachSubclassed(first_window));
  ASSERT_TRUE(second.AttachSubclassed(second_window));
  ASSERT_EQ(first.RegistryIndex(), 1);
  ASSERT_EQ(second.RegistryIndex(), 2);

  DestroyWindow(first_window);
  EXPECT_FALSE(first.Bound());
  EXPECT_EQ(first.detached, 1);
  EXPECT_EQ(ControlOf<Probe>(first_window), nullptr);
  const controls::ControlRegistryEntry* freed = Registry().At(1);
  ASSERT_NE(freed, nullptr);
  EXPECT_TRUE(freed->free);
  EXPECT_EQ(freed->window, nullptr);
  EXPECT_EQ(CallControlCommand(1, 2, 0, 0), 0) << "a freed entry reaches no control";

  // The next binding takes entry 1 again, without growing the registry.
  HWND own = Own();
  OwnWindow* own_object = OwnClass::Attach(own);
  ASSERT_NE(own_object, nullptr);
  EXPECT_EQ(own_object->RegistryIndex(), 1);
  EXPECT_EQ(Registry().Size(), 2);

  // A window of the program's own class gives its entry back as well.
  DestroyWindow(own);
  EXPECT_EQ(ControlOf<OwnWindow>(own), nullptr);
  ASSERT_NE(Registry().At(1), nullptr);
  EXPECT_TRUE(Registry().At(1)->free);
  EXPECT_EQ(second.RegistryIndex(), 2);
  EXPECT_EQ(ControlOf<Probe>(second_window), &second);
}

TEST_F(ControlBaseTest, AnUnlistedObjectIsFoundByItsWindowButTakesNoEntry) {
  HWND window = Plain();
  Probe listed;
  Unlisted unlisted;
  ASSERT_TRUE(unlisted.AttachSubclassed(window));
  ASSERT_TRUE(listed.AttachSubclassed(window));
  EXPECT_EQ(unlisted.RegistryIndex(), 0);
  EXPECT_EQ(listed.RegistryIndex(), 1) << "the listed one numbers as if the other were not there";
  EXPECT_EQ(Registry().Size(), 1);
  // Each type finds its own object on the shared window.
  EXPECT_EQ(ControlOf<Unlisted>(window), &unlisted);
  EXPECT_EQ(ControlOf<Probe>(window), &listed);
  EXPECT_EQ(ControlOf<ControlBase>(window), &unlisted) << "the oldest binding first";

  DestroyWindow(window);
  EXPECT_FALSE(unlisted.Bound());
  EXPECT_EQ(ControlOf<Unlisted>(window), nullptr);
  ASSERT_NE(Registry().At(1), nullptr);
  EXPECT_TRUE(Registry().At(1)->free);
}

TEST_F(ControlBaseTest, DetachingGivesTheWindowItsProcedureBackAndTheObjectMayBindAgain) {
  HWND window = Plain();
  HWND other = Plain();
  Probe probe;
  ASSERT_TRUE(probe.AttachSubclassed(window));
  probe.Detach();
  EXPECT_EQ(probe.detached, 1);
  EXPECT_EQ(probe.Window(), nullptr);
  EXPECT_EQ(probe.RegistryIndex(), 1) << "kept after the release";
  EXPECT_EQ(ControlOf<Probe>(window), nullptr);

  // The message the object used to answer reaches the original procedure.
  EXPECT_EQ(SendMessageW(window, kHandled, 8, 9), 501);
  EXPECT_TRUE(probe.seen.empty());
  EXPECT_EQ(g_original, (std::vector<Seen>{{kHandled, 8, 9}}));

  ASSERT_TRUE(probe.AttachSubclassed(other));
  EXPECT_EQ(probe.RegistryIndex(), 1);
  EXPECT_EQ(ControlOf<Probe>(other), &probe);
  EXPECT_EQ(SendMessageW(other, kHandled, 0, 0), 42);
}

TEST_F(ControlBaseTest, TheSkinsCommandsReachTheControlByItsIndex) {
  HWND window = Plain();
  Probe probe;
  ASSERT_TRUE(probe.AttachSubclassed(window));
  const int index = probe.RegistryIndex();
  const auto packed = [](int low, int high) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(high) << 16 | (static_cast<std::uint32_t>(low) & 0xFFFF));
  };

  struct Case {
    const char* what;
    bool flag_before;
    int code, a, b;
    std::int32_t answer;
    bool flag_after;
  };
  const Case cases[] = {
      {"1 with a = 1 sets the flag", false, 1, 1, 0, 0, true},
      {"1 with a = 2 clears it", true, 1, 2, 0, 0, false},
      {"1 with a = 0 clears it", true, 1, 0, 0, 0, false},
      {"2 answers 1 for a set flag", true, 2, 0, 0, 1, true},
      {"2 answers 0 for a clear flag", false, 2, 0, 0, 0, false},
      {"an unknown code answers 0", true, 4, 1, 1, 0, true},
      {"another unknown code", true, 7, 1, 1, 0, true},
  };
  for (const Case& c : cases) {
    probe.SetRedrawFlag(c.flag_before);
    EXPECT_EQ(CallControlCommand(index, c.code, c.a, c.b), c.answer) << c.what;
    EXPECT_EQ(probe.RedrawFlag(), c.flag_after) << c.what;
  }

  // 2 answers exactly 1, never the flag's own value.
  probe.Command(1, 1, 0);
  EXPECT_EQ(CallControlCommand(index, 2, 0, 0), 1);

  // 5 packs the client size; 6 sets it from b, each half sign-extended.
  probe.SetClientSize(300, 40);
  const std::int32_t size = CallControlCommand(index, 5, 0, 0);
  EXPECT_EQ(size & 0xFFFF, 300);
  EXPECT_EQ((size >> 16) & 0xFFFF, 40);
  EXPECT_EQ(CallControlCommand(index, 6, 0, packed(-3, 120)), 0);
  EXPECT_EQ(probe.ClientWidth(), -3);
  EXPECT_EQ(probe.ClientHeight(), 120);
  EXPECT_EQ(CallControlCommand(index, 5, 0, 0), packed(-3, 120)) << "a negative width keeps to its 16 bits";
  EXPECT_EQ(CallControlCommand(index, 6, 0, packed(640, -1)), 0);
  EXPECT_EQ(probe.ClientWidth(), 640);
  EXPECT_EQ(probe.ClientHeight(), -1);

  // 3 redraws.
  probe.SetRedrawFlag(false);
  EXPECT_EQ(CallControlCommand(index, 3, 0, 0), 0);
  EXPECT_EQ(probe.redraws, 1);
  EXPECT_TRUE(probe.RedrawFlag());

  // Outside the registry: 0, and the control is not reached.
  for (int outside : {0, -1, Registry().Size() + 1}) {
    EXPECT_EQ(CallControlCommand(outside, 2, 0, 0), 0) << outside;
    EXPECT_EQ(CallControlCommand(outside, 3, 0, 0), 0) << outside;
  }
  EXPECT_EQ(probe.redraws, 1);
}

TEST_F(ControlBaseTest, AnObjectDestroyedByItsOwnMessageIsNotTouchedAfterwards) {
  for (UINT destroy_on : {kPassed, static_cast<UINT>(WM_NCDESTROY)}) {
    HWND window = Plain();
    HWND next = Plain();
    auto* object = new SelfDestroying();
    object->destroy_on = destroy_on;
    object->next_window = next;
    ASSERT_TRUE(object->AttachSubclassed(window));
    const int index = object->RegistryIndex();
    if (destroy_on == kPassed) {
      EXPECT_EQ(SendMessageW(window, kPassed, 1, 1), 502);
      EXPECT_EQ(ControlOf<SelfDestroying>(window), nullptr) << "the window is its own again";
    }
    DestroyWindow(window);
    EXPECT_EQ(ControlOf<SelfDestroying>(window), nullptr);

    // The successor stands where the old object stood and keeps its binding.
    SelfDestroying* successor = SelfDestroying::InSlot();
    ASSERT_NE(successor, nullptr);
    EXPECT_EQ(ControlOf<SelfDestroying>(next), successor) << destroy_on;
    EXPECT_EQ(successor->Window(), next) << destroy_on;
    EXPECT_EQ(successor->RegistryIndex(), index) << "the old entry was given back first";
    delete successor;
  }
}

}  // namespace
