#include "stats/tables/shape_tables/class_value_rule.hpp"

#include <algorithm>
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

// What the columns of a rule's blocks follow from, with the row-1 labels.
struct KeyedBlock {
  int count;
  ClassLabelKey key;
  friend bool operator==(const KeyedBlock&, const KeyedBlock&) = default;
};

}  // namespace

void ClassValueRule::Prepare(std::span<const std::string_view> labels) {
  static KeptPreparations<std::vector<KeyedBlock>, Columns> kept;
  std::vector<KeyedBlock> key;
  kept_ = false;
  for (const ClassBlock& block : blocks_) {
    if (!block.key) {
      prepared_ = std::make_shared<const Columns>(WorkOut(blocks_, labels));
      return;
    }
    key.push_back({block.count, *block.key});
  }
  kept_ = true;
  prepared_ = kept.FindOrMake(std::move(key), labels, [&] { return WorkOut(blocks_, labels); });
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
