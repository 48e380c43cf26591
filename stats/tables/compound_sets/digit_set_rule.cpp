/*
 * Turns digit-set membership into slices of one flat column list. Prepare builds or fetches that
 * list from the labels and has to run before Hits or PoolHits can name a column. Both read the
 * same slice of a triple: Hits takes all of it, PoolHits stops where the summary columns begin.
 */
#include "stats/tables/compound_sets/digit_set_rule.hpp"

#include "stats/core/engine/value_rules.hpp"

namespace stats {

std::shared_ptr<const DigitSetRule::Prepared> DigitSetRule::Unprepared() {
  // All offsets are zero here, so each slice is empty and the lookups need no null test before
  // Prepare.
  static const auto none = std::make_shared<const Prepared>();
  return none;
}

void DigitSetRule::Prepare(std::span<const std::string_view> labels) {
  static KeptPreparations<std::pair<int, int>, Prepared> kept;
  // The shape belongs to the key because the same labels give other columns when grouped
  // differently.
  prepared_ = kept.FindOrMake(std::pair(group_count_, group_size_), labels, [&] { return WorkOut(labels); });
}

DigitSetRule::Prepared DigitSetRule::WorkOut(std::span<const std::string_view> labels) const {
  Prepared out;
  const int columns = static_cast<int>(labels.size());
  const int sets_from = group_count_;
  // IsNumberInDigitSet looks for each digit's character in the set text;
  // a set is thus the mask of the digit characters it contains, and a triple
  // lies in it when the triple's digits are in the mask.
  std::vector<unsigned> set_masks(static_cast<std::size_t>(columns), 0);
  for (int k = sets_from; k < columns; ++k) {
    for (char c : labels[static_cast<std::size_t>(k)]) {
      if (c >= '0' && c <= '9') set_masks[static_cast<std::size_t>(k)] |= 1u << (c - '0');
    }
  }
  out.columns.reserve(4000);
  for (int index = 0; index < 1000; ++index) {
    // Repeated digits share a bit: 112 gives the mask of 1 and 2, binary 110. The mask is never
    // zero, so an empty label holds no number.
    const unsigned digits = (1u << (index / 100)) | (1u << (index / 10 % 10)) | (1u << (index % 10));
    out.set_first[static_cast<std::size_t>(index)] = static_cast<int>(out.columns.size());
    unsigned groups_hit = 0;
    for (int k = sets_from; k < columns; ++k) {
      if ((digits & ~set_masks[static_cast<std::size_t>(k)]) != 0) continue;
      out.columns.push_back(k);
      if (group_size_ > 0) {
        // With three groups of ten, columns 3-12 give block 0 and column 13 gives (13 - 3) / 10 =
        // 1.
        const int g = (k - sets_from) / group_size_;
        if (g < group_count_ && g < 32) groups_hit |= 1u << g;
      }
    }
    out.set_end[static_cast<std::size_t>(index)] = static_cast<int>(out.columns.size());
    for (int g = 0; g < group_count_ && g < 32; ++g) {
      if (groups_hit & (1u << g)) out.columns.push_back(g);
    }
  }
  // Closes the slice of 999, as Hits reads set_first[index + 1].
  out.set_first[1000] = static_cast<int>(out.columns.size());
  return out;
}

int DigitSetRule::Hits(const DrawContext& draw, HitBuffer out) const {
  const Prepared& p = *prepared_;
  const std::size_t index = static_cast<std::size_t>(PositionIndex(draw.number));
  const int first = p.set_first[index];
  const int end = p.set_first[index + 1];
  for (int i = first; i < end; ++i) out[i - first] = p.columns[static_cast<std::size_t>(i)];
  return end - first;
}

int DigitSetRule::PoolHits(std::string_view number, HitBuffer out) const {
  const Prepared& p = *prepared_;
  const std::size_t index = static_cast<std::size_t>(PositionIndex(number));
  const int first = p.set_first[index];
  const int end = p.set_end[index];
  for (int i = first; i < end; ++i) out[i - first] = p.columns[static_cast<std::size_t>(i)];
  return end - first;
}

void DigitSetRule::SumOfBlocks(int group_count, int group_size, std::span<long long> counts) {
  for (int g = 0; g < group_count; ++g) {
    long long sum = 0;
    // Reads lie behind the summary columns, so writing a sum never disturbs a later one.
    for (int k = 0; k < group_size; ++k) sum += counts[static_cast<std::size_t>(group_count + g * group_size + k)];
    counts[static_cast<std::size_t>(g)] = sum;
  }
}

}  // namespace stats
