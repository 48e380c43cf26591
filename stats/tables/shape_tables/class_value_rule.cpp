#include "stats/tables/shape_tables/class_value_rule.hpp"

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>

namespace stats::shape_tables_detail {

ClassValueRule::Columns ClassValueRule::WorkOut(std::span<const ClassBlock> blocks,
                                                std::span<const std::string_view> labels) {
  const std::size_t width = blocks.size();
  Columns out;
  out.columns.assign(1000 * width, 0);
  out.counts.assign(1000, 0);
  // A block's texts are few: each is matched with the labels once. The
  // classifiers answer with views of their fixed texts, so a text is
  // mostly known again by where it lies.
  struct Known {
    std::string text;
    std::string_view view;
    int column;
  };
  std::vector<std::vector<Known>> known(width);
  for (int index = 0; index < 1000; ++index) {
    int first = 0;
    for (std::size_t b = 0; b < width; ++b) {
      const ClassBlock& block = blocks[b];
      const std::string_view text = block.label(index);
      std::vector<Known>& seen = known[b];
      // By where the text lies first, for all the known texts, and only
      // then by its bytes: most texts are one of a few fixed views, and a
      // comparison of bytes costs a call each.
      auto it = std::find_if(seen.begin(), seen.end(), [&](const Known& k) {
        return k.view.data() == text.data() && k.view.size() == text.size();
      });
      if (it == seen.end()) {
        it = std::find_if(seen.begin(), seen.end(), [&](const Known& k) { return k.text == text; });
        // The same text from elsewhere: known by that place from now on.
        if (it != seen.end()) {
          Known alias{it->text, text, it->column};
          seen.push_back(std::move(alias));
          it = seen.end() - 1;
        }
      }
      if (it == seen.end()) {
        int column = -1;
        const int end = std::min(first + block.count, static_cast<int>(labels.size()));
        for (int k = first; k < end && !text.empty(); ++k) {
          if (labels[static_cast<std::size_t>(k)] == text) {
            column = k;
            break;
          }
        }
        seen.push_back({std::string(text), text, column});
        it = seen.end() - 1;
      }
      if (it->column >= 0) {
        const auto place = static_cast<std::size_t>(out.counts[static_cast<std::size_t>(index)]++);
        out.columns[static_cast<std::size_t>(index) * width + place] = it->column;
      }
      first += block.count;
    }
  }
  return out;
}

namespace {

// The columns worked out before, for the process: a few tables' worth,
// the oldest dropped first. An entry is never changed once made, so a rule
// keeps the one it took however the list changes.
class KeptColumns {
 public:
  using Columns = ClassValueRule::Columns;

  static KeptColumns& Get() {
    static KeptColumns kept;
    return kept;
  }

  // The columns of `blocks` (every one with a key) for `labels`.
  std::shared_ptr<const Columns> Find(std::span<const ClassBlock> blocks, std::span<const std::string_view> labels) {
    const std::lock_guard lock(mutex_);
    for (const std::unique_ptr<Entry>& entry : entries_) {
      if (entry->Matches(blocks, labels)) return entry->columns;
    }
    return nullptr;
  }

  void Keep(std::span<const ClassBlock> blocks, std::span<const std::string_view> labels,
            std::shared_ptr<const Columns> columns) {
    auto entry = std::make_unique<Entry>();
    for (const ClassBlock& block : blocks) entry->blocks.push_back({block.count, *block.key});
    entry->labels.assign(labels.begin(), labels.end());
    entry->columns = std::move(columns);
    const std::lock_guard lock(mutex_);
    if (entries_.size() >= kEntries) entries_.erase(entries_.begin());
    entries_.push_back(std::move(entry));
  }

 private:
  // About the class tables' rules: the Tavrin tables and the shape tables
  // with user classes have one or a few each.
  static constexpr std::size_t kEntries = 48;

  struct Entry {
    struct Block {
      int count;
      ClassLabelKey key;
    };
    std::vector<Block> blocks;
    std::vector<std::string> labels;
    std::shared_ptr<const Columns> columns;

    bool Matches(std::span<const ClassBlock> with, std::span<const std::string_view> with_labels) const {
      if (with.size() != blocks.size() || with_labels.size() != labels.size()) return false;
      for (std::size_t b = 0; b < blocks.size(); ++b) {
        if (with[b].count != blocks[b].count || with[b].key->made_by != blocks[b].key.made_by ||
            with[b].key->classifier != blocks[b].key.classifier || with[b].key->parameter != blocks[b].key.parameter) {
          return false;
        }
      }
      if (!std::equal(labels.begin(), labels.end(), with_labels.begin())) return false;
      for (std::size_t b = 0; b < blocks.size(); ++b) {
        if (!(*with[b].key == blocks[b].key)) return false;
      }
      return true;
    }
  };

  std::mutex mutex_;
  std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace

void ClassValueRule::Prepare(std::span<const std::string_view> labels) {
  const bool keyed = std::all_of(blocks_.begin(), blocks_.end(), [](const ClassBlock& b) { return b.key.has_value(); });
  if (keyed) {
    prepared_ = KeptColumns::Get().Find(blocks_, labels);
    if (prepared_) return;
  }
  prepared_ = std::make_shared<const Columns>(WorkOut(blocks_, labels));
  if (keyed) KeptColumns::Get().Keep(blocks_, labels, prepared_);
}

int ClassValueRule::PoolHits(std::string_view number, HitBuffer out) const {
  if (!prepared_) return 0;
  const std::size_t index = static_cast<std::size_t>(PositionIndex(number));
  const int n = prepared_->counts[index];
  const int* columns = prepared_->columns.data() + index * blocks_.size();
  for (int i = 0; i < n; ++i) out[i] = columns[i];
  return n;
}

std::optional<std::span<const int>> ClassValueRule::KeptHits(int index) const {
  if (!prepared_ || index < 0 || index >= 1000) return std::nullopt;
  const auto i = static_cast<std::size_t>(index);
  return std::span<const int>(prepared_->columns.data() + i * blocks_.size(),
                              static_cast<std::size_t>(prepared_->counts[i]));
}

KeyedClassLabel SpanEndClassPair(const DigitClasses& classes, int custom_class) {
  return {[classes, custom_class](int index) {
            return GetSpanEndCustomClassPair(classes, IndexNumber(index), custom_class);
          },
          LabelKey(&SpanEndClassPair, &GetSpanEndCustomClassPair, custom_class, classes)};
}

}  // namespace stats::shape_tables_detail
