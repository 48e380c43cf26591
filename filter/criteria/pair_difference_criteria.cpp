#include "filter/criteria/catalogue.hpp"

namespace filter {

std::span<const FilterCriterion> PairDifferenceCriteria() { return {}; }

}  // namespace filter
