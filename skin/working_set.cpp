#include "skin/working_set.hpp"

namespace skin::core {

void TrimWorkingSet() {}

}  // namespace skin::core
