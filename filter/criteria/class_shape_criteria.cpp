#include "filter/criteria/catalogue.hpp"

namespace filter {

std::span<const FilterCriterion> ClassShapeCriteria() { return {}; }

}  // namespace filter
