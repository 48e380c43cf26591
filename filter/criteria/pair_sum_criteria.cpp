#include "filter/criteria/catalogue.hpp"

namespace filter {

std::span<const FilterCriterion> PairSumCriteria() { return {}; }

}  // namespace filter
