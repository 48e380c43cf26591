// The control registry's numbering and its lookup by window.
#include "controls/base/registry.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using controls::ControlBase;
using controls::ControlRegistry;

// Stand-ins: the registry only keeps and compares the addresses.
std::array<int, 4> windows_storage{};
std::array<int, 4> controls_storage{};
const void* WindowAt(int i) { return &windows_storage[static_cast<std::size_t>(i)]; }
// ControlBase is only declared here, so its pointers come from casting int addresses and must not
// be dereferenced. Valid values of i are 0 to 3.
ControlBase* ControlAt(int i) { return reinterpret_cast<ControlBase*>(&controls_storage[static_cast<std::size_t>(i)]); }

TEST(ControlRegistryTest, EntriesAreTakenLowestFreeFirstAndGrowOneAtATime) {
  ControlRegistry registry;
  const auto first = registry.Bind(WindowAt(0), ControlAt(0));
  const auto second = registry.Bind(WindowAt(1), ControlAt(1));
  const auto third = registry.Bind(WindowAt(2), ControlAt(2));
  EXPECT_EQ(first.index, 1);
  EXPECT_EQ(second.index, 2);
  EXPECT_EQ(third.index, 3);
  // Zero means no entry is free: a Bind at this point would append entry 4.
  EXPECT_EQ(registry.FirstFree(), 0);

  // Released in the order 2, 1 on purpose: a registry that reused entries in order of release
  // would offer 2 first, while FirstFree must answer 1.
  registry.Release(second, WindowAt(1), ControlAt(1));
  registry.Release(first, WindowAt(0), ControlAt(0));
  EXPECT_EQ(registry.Size(), 3);  // released entries stay
  for (int index : {1, 2}) {
    const auto* entry = registry.At(index);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->free);
    EXPECT_EQ(entry->window, nullptr);
    EXPECT_EQ(entry->control, nullptr);
  }
  EXPECT_EQ(registry.FirstFree(), 1);

  // The lowest free entry goes first, then the next; only then the list grows, by one.
  EXPECT_EQ(registry.Bind(WindowAt(3), ControlAt(3)).index, 1);
  EXPECT_EQ(registry.Bind(WindowAt(0), ControlAt(0)).index, 2);
  EXPECT_EQ(registry.Size(), 3);
  EXPECT_EQ(registry.Bind(WindowAt(1), ControlAt(1)).index, 4);
  EXPECT_EQ(registry.Size(), 4);
  // Entry 1 first belonged to window 0 and control 0. It must now carry the new pair, with the
  // free mark cleared.
  const auto* reused = registry.At(1);
  ASSERT_NE(reused, nullptr);
  EXPECT_FALSE(reused->free);
  EXPECT_EQ(reused->window, WindowAt(3));
  EXPECT_EQ(reused->control, ControlAt(3));
}

TEST(ControlRegistryTest, IndexesOutsideTheListNameNoEntry) {
  ControlRegistry registry;
  registry.Bind(WindowAt(0), ControlAt(0));
  // With one entry bound, 2 is the first number past the end, and 0 is the index of a ticket that
  // holds no entry.
  for (int index : {-1, 0, 2}) EXPECT_EQ(registry.At(index), nullptr) << index;
  EXPECT_NE(registry.At(1), nullptr);
}

TEST(ControlRegistryTest, AWindowFindsItsControlsInTheOrderTheyWereBoundUntilReleased) {
  ControlRegistry registry;
  // This control and the next share window 0, so the lookup has to keep a list for each window and
  // not a single pointer.
  const auto bar = registry.Bind(WindowAt(0), ControlAt(1));
  const auto list = registry.Bind(WindowAt(0), ControlAt(2));
  registry.Bind(WindowAt(1), ControlAt(3));
  EXPECT_EQ(registry.On(WindowAt(0)), (std::vector<ControlBase*>{ControlAt(1), ControlAt(2)}));
  // Window 2 was never bound: On answers with its shared empty list and adds no key to the map.
  EXPECT_TRUE(registry.On(WindowAt(2)).empty());

  registry.Release(bar, WindowAt(0), ControlAt(1));
  EXPECT_EQ(registry.On(WindowAt(0)), (std::vector<ControlBase*>{ControlAt(2)}));
  // The last control leaves, which erases window 0 from the map; window 1 must keep its own list.
  registry.Release(list, WindowAt(0), ControlAt(2));
  EXPECT_TRUE(registry.On(WindowAt(0)).empty());
  EXPECT_EQ(registry.On(WindowAt(1)), (std::vector<ControlBase*>{ControlAt(3)}));
}

TEST(ControlRegistryTest, AFollowedControlIsFoundByItsWindowButTakesNoEntry) {
  ControlRegistry registry;
  const auto followed = registry.Follow(WindowAt(0), ControlAt(0));
  // A followed control's ticket has index 0 and era 0. Eras start at 1, so it can match no entry.
  EXPECT_EQ(followed.index, 0);
  EXPECT_EQ(registry.Size(), 0);
  // The followed control used up no number, so this one gets entry 1 although On lists it second.
  const auto listed = registry.Bind(WindowAt(0), ControlAt(1));
  EXPECT_EQ(listed.index, 1);
  EXPECT_EQ(registry.On(WindowAt(0)), (std::vector<ControlBase*>{ControlAt(0), ControlAt(1)}));

  // Its release forgets it and leaves the listed control's entry alone.
  registry.Release(followed, WindowAt(0), ControlAt(0));
  EXPECT_EQ(registry.On(WindowAt(0)), (std::vector<ControlBase*>{ControlAt(1)}));
  ASSERT_NE(registry.At(1), nullptr);
  EXPECT_FALSE(registry.At(1)->free);
  EXPECT_EQ(registry.At(1)->control, ControlAt(1));
}

TEST(ControlRegistryTest, EmptyingStartsTheNumbersAgainAndAnOlderReleaseLeavesTheNewEntriesAlone) {
  ControlRegistry registry;
  // The ticket holds index 1 and era 1; Empty then raises the registry's era to 2.
  const auto old_ticket = registry.Bind(WindowAt(0), ControlAt(0));
  registry.Empty();
  EXPECT_EQ(registry.Size(), 0);
  EXPECT_EQ(registry.On(WindowAt(0)), (std::vector<ControlBase*>{ControlAt(0)}));  // still findable

  const auto fresh = registry.Bind(WindowAt(1), ControlAt(1));
  EXPECT_EQ(fresh.index, old_ticket.index);  // 1 again
  // Index 1 now names control 1's entry. The ticket's era 1 differs from the registry's 2, so
  // Release returns before it looks at that entry.
  registry.Release(old_ticket, WindowAt(0), ControlAt(0));
  const auto* entry = registry.At(1);
  ASSERT_NE(entry, nullptr);
  EXPECT_FALSE(entry->free);
  EXPECT_EQ(entry->control, ControlAt(1));
  // The lookup part of the stale release ran all the same, so window 0 no longer finds its
  // control.
  EXPECT_TRUE(registry.On(WindowAt(0)).empty());
}

}  // namespace
