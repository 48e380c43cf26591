/*
 * Maps what a classifier says of a draw or pool number to the column carrying that label. Both
 * label rules take their labels in Prepare, which has to run before hits are asked for; one then
 * compares texts, the other reads a value-to-column table. No matching column means zero hits and
 * an untouched buffer.
 */
#include "stats/core/engine/column_rule.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/settings/settings.hpp"

namespace stats {

void ColumnRule::PoolKeys(std::span<int, 1000> keys) const {
  const NumberTexts& texts = NumberTexts::Get();
  for (int i = 0; i < 1000; ++i) keys[static_cast<std::size_t>(i)] = PoolKey(texts.Text(i));
}

void HitBuffer::Overflow(int i) {
  std::fprintf(stderr, "a column rule wrote entry %d past the room of its hit buffer\n", i);
  std::abort();
}

// Copies the texts, so the views need not outlive the call.
void LabelRule::Prepare(std::span<const std::string_view> labels) {
  labels_.assign(labels.begin(), labels.end());
}

int LabelRule::Find(std::string_view value) const {
  for (std::size_t k = 0; k < labels_.size(); ++k) {
    if (labels_[k] == value) return static_cast<int>(k);
  }
  return -1;
}

int LabelRule::Hits(const DrawContext& draw, HitBuffer out) const {
  const int k = Find(draw_(draw));
  if (k < 0) return 0;
  out[0] = k;
  return 1;
}

int LabelRule::PoolHits(std::string_view number, HitBuffer out) const {
  // Calling an empty std::function would throw; without a pool classifier nothing is counted.
  if (!pool_) return 0;
  const int k = Find(pool_(number));
  if (k < 0) return 0;
  out[0] = k;
  return 1;
}

void NumberLabelRule::Prepare(std::span<const std::string_view> labels) {
  std::fill(std::begin(column_of_), std::end(column_of_), -1);
  // Runs backwards so that a lower column overwrites a higher one: labels "5" and "05" in columns
  // 0 and 1 leave column_of_[5] at 0.
  for (std::size_t k = labels.size(); k-- > 0;) {
    // A label is taken as the number its text spells; the first column of
    // a value wins.
    const std::string_view label = labels[k];
    // At most two digits keep the index within 0 to kMaxValue.
    if (label.empty() || label.size() > 2 ||
        !std::all_of(label.begin(), label.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      continue;
    }
    column_of_[settings::TextToWholeNumber(label)] = static_cast<int>(k);
  }
}

int NumberLabelRule::PoolHits(std::string_view number, HitBuffer out) const {
  const int v = value_(number);
  if (v < 0 || v > kMaxValue || column_of_[v] < 0) return 0;
  out[0] = column_of_[v];
  return 1;
}

}  // namespace stats
