/*
 * Keeps two separate structures: a vector of numbered entries and a map from window key to control
 * pointers. Bind writes both, Follow only the map, and Release undoes either with the ticket its
 * caller kept. Empty clears the vector and raises the era, by which Release tells an old ticket
 * from a current one.
 */
#include "controls/base/registry.hpp"

#include <algorithm>

namespace controls {

ControlRegistry::Ticket ControlRegistry::Bind(const void* window, ControlBase* control) {
  int index = FirstFree();
  if (index == 0) {
    entries_.emplace_back();
    index = Size();
  }
  entries_[static_cast<std::size_t>(index - 1)] = ControlRegistryEntry{window, control, false};
  by_window_[window].push_back(control);
  return Ticket{index, era_};
}

ControlRegistry::Ticket ControlRegistry::Follow(const void* window, ControlBase* control) {
  by_window_[window].push_back(control);
  return {};
}

void ControlRegistry::Release(const Ticket& ticket, const void* window, const ControlBase* control) {
  if (auto found = by_window_.find(window); found != by_window_.end()) {
    std::erase(found->second, control);
    // Dropping the empty list keeps the map from growing with windows long gone.
    if (found->second.empty()) by_window_.erase(found);
  }
  if (ticket.era != era_ || ticket.index < 1 || ticket.index > Size()) return;
  ControlRegistryEntry& entry = entries_[static_cast<std::size_t>(ticket.index - 1)];
  // The entry may have been freed and retaken since: a repeated release then finds another control
  // here and must not free it.
  if (entry.control != control) return;
  entry = ControlRegistryEntry{nullptr, nullptr, true};
}

void ControlRegistry::Empty() {
  entries_.clear();
  ++era_;
}

const ControlRegistryEntry* ControlRegistry::At(int index) const {
  if (index < 1 || index > Size()) return nullptr;
  return &entries_[static_cast<std::size_t>(index - 1)];
}

int ControlRegistry::FirstFree() const {
  const auto free = std::find_if(entries_.begin(), entries_.end(), [](const auto& e) { return e.free; });
  return free == entries_.end() ? 0 : static_cast<int>(free - entries_.begin()) + 1;
}

// The reference points into the map, so a Bind or Release on the same window while a caller loops
// over it invalidates the loop.
const std::vector<ControlBase*>& ControlRegistry::On(const void* window) const {
  static const std::vector<ControlBase*> none;
  const auto found = by_window_.find(window);
  return found == by_window_.end() ? none : found->second;
}

ControlRegistry& Registry() {
  // Allocated and never deleted, so it stays usable by code that runs during static destruction.
  static auto* registry = new ControlRegistry();
  return *registry;
}

}  // namespace controls
