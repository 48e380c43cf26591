#include "filter/criteria/catalogue.hpp"

namespace filter {

std::span<const FilterCriterion> PairShapeCriteria() { return {}; }

}  // namespace filter
