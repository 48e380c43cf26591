#include "filter/criteria/catalogue.hpp"

namespace filter {

std::span<const FilterCriterion> HeavenEarthManCriteria() { return {}; }

}  // namespace filter
