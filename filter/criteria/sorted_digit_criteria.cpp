#include "filter/criteria/catalogue.hpp"

namespace filter {

std::span<const FilterCriterion> SortedDigitCriteria() { return {}; }

}  // namespace filter
