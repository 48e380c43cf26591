#include "stats/tables/shape_tables/class_value_rule.hpp"

#include <algorithm>
#include <string>
#include <utility>

namespace stats::shape_tables_detail {

void ClassValueRule::Prepare(std::span<const std::string_view> labels) {
  const std::size_t width = blocks_.size();
  columns_.assign(1000 * width, 0);
  counts_.assign(1000, 0);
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
      const ClassBlock& block = blocks_[b];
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
        columns_[static_cast<std::size_t>(index) * width + static_cast<std::size_t>(counts_[index]++)] = it->column;
      }
      first += block.count;
    }
  }
}

int ClassValueRule::PoolHits(std::string_view number, HitBuffer out) const {
  if (counts_.empty()) return 0;
  const std::size_t index = static_cast<std::size_t>(PositionIndex(number));
  const int n = counts_[index];
  for (int i = 0; i < n; ++i) out[i] = columns_[index * blocks_.size() + static_cast<std::size_t>(i)];
  return n;
}

}  // namespace stats::shape_tables_detail
