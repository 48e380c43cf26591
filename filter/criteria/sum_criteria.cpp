#include "filter/criteria/catalogue.hpp"

namespace filter {

std::span<const FilterCriterion> SumCriteria() { return {}; }

}  // namespace filter
