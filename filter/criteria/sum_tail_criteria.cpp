#include "filter/criteria/catalogue.hpp"

namespace filter {

std::span<const FilterCriterion> SumTailCriteria() { return {}; }

}  // namespace filter
