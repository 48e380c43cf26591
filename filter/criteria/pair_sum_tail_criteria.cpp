#include "filter/criteria/catalogue.hpp"

namespace filter {

std::span<const FilterCriterion> PairSumTailCriteria() { return {}; }

}  // namespace filter
