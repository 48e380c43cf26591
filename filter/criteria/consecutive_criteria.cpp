#include "filter/criteria/catalogue.hpp"

namespace filter {

std::span<const FilterCriterion> ConsecutiveCriteria() { return {}; }

}  // namespace filter
