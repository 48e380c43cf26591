#pragma once
// Work a rule does when it prepares, kept for the process.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace stats {

// What a rule works out when it prepares, kept for the process when it
// follows from what the rule was made of (`Key`: equal keys, equal work)
// and the row-1 labels alone. A table declares its rules anew for every
// build, and matching a thousand values with the labels costs more than
// the rest of its preparation; the next build with the same key and labels
// takes the work already done. A few tables' worth are kept, the oldest
// dropped first; an entry is never changed once made, so a rule keeps the
// one it took however the list changes. Builds run on the UI thread and on
// the worker, one at a time; the list is locked all the same.
template <typename Key, typename Value, std::size_t kEntries = 64>
class KeptPreparations {
 public:
  std::shared_ptr<const Value> Find(const Key& key, std::span<const std::string_view> labels) {
    const std::lock_guard lock(mutex_);
    for (const Entry& entry : entries_) {
      if (entry.labels.size() == labels.size() && std::equal(labels.begin(), labels.end(), entry.labels.begin()) &&
          entry.key == key) {
        return entry.value;
      }
    }
    return nullptr;
  }
  // Replaces what was kept for the same key and labels.
  void Keep(Key key, std::span<const std::string_view> labels, std::shared_ptr<const Value> value) {
    Entry entry{std::move(key), std::vector<std::string>(labels.begin(), labels.end()), std::move(value)};
    const std::lock_guard lock(mutex_);
    std::erase_if(entries_, [&](const Entry& e) { return e.labels == entry.labels && e.key == entry.key; });
    if (entries_.size() >= kEntries) entries_.erase(entries_.begin());
    entries_.push_back(std::move(entry));
  }
  // The kept value, or the one `make()` works out (returning a Value), kept.
  template <typename Make>
  std::shared_ptr<const Value> FindOrMake(Key key, std::span<const std::string_view> labels, Make make) {
    if (std::shared_ptr<const Value> found = Find(key, labels)) return found;
    auto made = std::make_shared<const Value>(make());
    Keep(std::move(key), labels, made);
    return made;
  }

 private:
  // kEntries: by default the tables' rules of one kind, with room for a
  // few sets of classes.
  struct Entry {
    Key key;
    std::vector<std::string> labels;
    std::shared_ptr<const Value> value;
  };
  std::mutex mutex_;
  std::vector<Entry> entries_;
};

}  // namespace stats
