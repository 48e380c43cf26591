#pragma once
// The control registry: the numbered list of the bound control windows,
// through which the skin reaches a control without knowing its class, and
// the lookup from a window to the control objects bound to it.
//
// Entries are numbered from 1. Binding takes the lowest free entry, or
// appends exactly one; releasing marks the entry free and clears its
// window, so the numbers of the other entries never move while the program
// runs. Only Empty (the skin's start-up) drops entries.
//
// The lookup does not go through the entries: a control stays findable by
// its window from its binding to its release, also across Empty. A window
// may carry several controls (a list and the scroll bar inside it); they
// are found in the order they were bound.
//
// The registry holds no window handles of its own type: a window is an
// opaque key, so the arithmetic is the same on every system. UI thread only.

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace controls {

class ControlBase;

struct ControlRegistryEntry {
  const void* window = nullptr;    // nullptr once released
  ControlBase* control = nullptr;  // nullptr once released
  bool free = false;               // released: the next binding may take it
};

class ControlRegistry {
 public:
  // The number an entry had in the registry before it was emptied is
  // stale: its release changes nothing.
  struct Ticket {
    int index = 0;            // 0: not bound
    std::uint64_t era = 0;    // which emptying of the registry the index belongs to
  };

  // Enters `control` for `window`; the ticket names the entry taken.
  Ticket Bind(const void* window, ControlBase* control);
  // Makes `control` findable by `window` without taking an entry; the
  // ticket is empty.
  Ticket Follow(const void* window, ControlBase* control);
  // Frees the entry and forgets the control's window. A stale or empty
  // ticket leaves the entries alone (the lookup still forgets the control).
  void Release(const Ticket& ticket, const void* window, const ControlBase* control);
  // Drops every entry; bound controls stay findable by their windows.
  void Empty();

  int Size() const { return static_cast<int>(entries_.size()); }
  // nullptr outside 1..Size().
  const ControlRegistryEntry* At(int index) const;
  // The lowest free entry; 0 when none is free.
  int FirstFree() const;

  // The controls bound to `window`, oldest binding first.
  const std::vector<ControlBase*>& On(const void* window) const;

 private:
  std::vector<ControlRegistryEntry> entries_;
  std::unordered_map<const void*, std::vector<ControlBase*>> by_window_;
  std::uint64_t era_ = 1;
};

// The program's one registry.
ControlRegistry& Registry();

}  // namespace controls
