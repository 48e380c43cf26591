#include "filter/period_selection.hpp"

#include <string>
#include <vector>

namespace filter {

namespace {

constexpr std::string_view kSeparator = "========";

struct PeriodItem {
  std::string text;
  std::optional<PeriodRule> rule;
};

// "期数连续", then the odd and even draws, then one group per modulus 3 to
// 7 with an item per remainder ("除3余0期" ..), each group after a
// separator.
std::vector<PeriodItem> MakePeriodItems() {
  std::vector<PeriodItem> items;
  items.push_back({"期数连续", std::nullopt});
  items.push_back({std::string(kSeparator), std::nullopt});
  items.push_back({"奇期数", PeriodRule{2, 1}});
  items.push_back({"偶期数", PeriodRule{2, 0}});
  for (int n = 3; n <= 7; ++n) {
    items.push_back({std::string(kSeparator), std::nullopt});
    for (int r = 0; r < n; ++r) {
      items.push_back({"除" + std::to_string(n) + "余" + std::to_string(r) + "期", PeriodRule{n, r}});
    }
  }
  return items;
}

const std::vector<PeriodItem> &PeriodItems() {
  static const std::vector<PeriodItem> items = MakePeriodItems();
  return items;
}

}  // namespace

void PeriodRule::ClearOthers(std::span<std::uint8_t> set) const {
  if (modulus <= 0) return;
  // The place's remainder counted along instead of divided out.
  int place_remainder = 1 % modulus;  // of place 1
  for (std::uint8_t &kept : set) {
    if (place_remainder != remainder) kept = 0;
    if (++place_remainder == modulus) place_remainder = 0;
  }
}

std::span<const std::string_view> PeriodSelectionList() {
  static const std::vector<std::string_view> texts = [] {
    std::vector<std::string_view> v;
    for (const PeriodItem &item : PeriodItems()) v.push_back(item.text);
    return v;
  }();
  return texts;
}

std::optional<PeriodRule> PeriodRuleOf(std::string_view item) {
  for (const PeriodItem &entry : PeriodItems()) {
    if (entry.text == item) return entry.rule;
  }
  return std::nullopt;
}

}  // namespace filter
