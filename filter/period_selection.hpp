#pragma once
// The period box: which draws of the working history a run selects from,
// by each draw's place in the history (the oldest draw is 1), not by its
// issue number.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace filter {

// Keeps the draws whose place k has k mod modulus == remainder.
struct PeriodRule {
  int modulus = 1;
  int remainder = 0;

  // Clears element r of `set` (the draw at place r + 1) for every place the
  // rule does not keep.
  void ClearOthers(std::span<std::uint8_t> set) const;
  friend bool operator==(const PeriodRule &, const PeriodRule &) = default;
};

// The 34 item texts of the period box, in order.
std::span<const std::string_view> PeriodSelectionList();

// The rule of a period item; nothing for "期数连续", the separators and any
// text that is not an item (every draw is kept).
std::optional<PeriodRule> PeriodRuleOf(std::string_view item);

}  // namespace filter
